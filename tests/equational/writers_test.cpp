// The writers of the equational mode: the files of every example chart
// through the command (the .blif read by berkeley-abc and yosys with one
// latch per step, every net driven once), the two-step example's Lustre,
// QUD, Pelnor and Esterel files against golden files worked out by hand,
// and the texts of small automata built in code for the edge cases.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "equational/b_automaton_writing.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

using names = std::list<std::string>;

// The example charts that compile in this mode, with their step counts.
const std::vector<std::pair<std::string, int>> charts{
    {"choice", 4}, {"cycle2", 2}, {"parallel", 6}, {"sequence", 3}, {"unstable", 3}};

int count_of(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// What is wrong with the nets of a BLIF model: a net driven by two tables
// or latches, a primary input driven inside the model, or a net read but
// never driven; empty when every net is driven once.
std::string net_faults(const std::string& blif) {
  std::istringstream in(blif);
  std::set<std::string> inputs;
  std::map<std::string, int> drivers;
  std::set<std::string> read;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    if (w[0] == ".inputs") {
      inputs.insert(w.begin() + 1, w.end());
    } else if (w[0] == ".outputs") {
      read.insert(w.begin() + 1, w.end());
    } else if (w[0] == ".latch" && w.size() >= 3) {
      read.insert(w[1]);
      ++drivers[w[2]];
    } else if (w[0] == ".names") {
      read.insert(w.begin() + 1, w.end() - 1);
      ++drivers[w.back()];
    }
  }
  std::string faults;
  for (const auto& [net, count] : drivers) {
    if (count > 1) faults += net + " driven " + std::to_string(count) + " times; ";
    if (inputs.count(net)) faults += "input " + net + " driven; ";
  }
  for (const std::string& net : read)
    if (!drivers.count(net) && !inputs.count(net)) faults += net + " never driven; ";
  return faults;
}

TEST(EquationalWriters, EveryTargetOfEveryExample) {
  const std::string abc = find_tool("berkeley-abc"), yosys = find_tool("yosys");
  if (abc.empty() || yosys.empty()) std::cout << "note: berkeley-abc or yosys missing\n";
  for (const auto& chart : charts) {
    SCOPED_TRACE(chart.first);
    scratch_dir dir;
    dir.write(chart.first + ".gt", read_file(std::string(TOVK_EXAMPLES_DIR) + "/" +
                                             chart.first + ".gt"));
    command_result r = run_tovk(dir, {chart.first, "-equational", "-doc", "-lustre", "-qud",
                                      "-blif", "-pn", "-esterel"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    const std::string doc = dir.read(chart.first + ".doc");
    EXPECT_EQ(doc.rfind("module: ", 0), 0u) << doc;
    EXPECT_EQ(count_of(doc, "valeur initiale: "), chart.second);
    EXPECT_NE(doc.find("\nEquation(s):\n"), std::string::npos);
    // One register per step in every target.
    EXPECT_EQ(count_of(dir.read(chart.first + ".lus"), "-> pre("), chart.second);
    EXPECT_EQ(count_of(dir.read(chart.first + ".qd"), "'= "), chart.second);
    EXPECT_EQ(count_of(dir.read(chart.first + ".pn"), "next,\n") + 1, chart.second);
    EXPECT_EQ(count_of(dir.read(chart.first + ".strl"), "run my_pre"), chart.second);

    const std::string blif = dir.read(chart.first + ".blif");
    EXPECT_EQ(count_of(blif, "\n.latch "), chart.second);
    EXPECT_TRUE(blif.size() > 8 && blif.compare(blif.size() - 8, 8, "\n\n.end\n\n") == 0);
    EXPECT_EQ(net_faults(blif), "");
    if (!abc.empty()) {
      command_result a = run_tool(dir, abc, {"-c", "read_blif " + chart.first + ".blif; print_stats"});
      EXPECT_EQ(a.status, 0) << a.out;
      EXPECT_TRUE(std::regex_search(a.out, std::regex("lat = +" + std::to_string(chart.second) + " ")))
          << a.out;
    }
    if (!yosys.empty()) {
      command_result y =
          run_tool(dir, yosys, {"-p", "read_blif " + chart.first + ".blif; hierarchy -check"});
      EXPECT_EQ(y.status, 0) << y.out;
      EXPECT_EQ(y.out.find("ERROR"), std::string::npos) << y.out;
    }
  }
}

// The two-step example (checked by hand against the forest of
// golden/cycle2.log): the equations in earliest-date order, the constant
// right sides written false in Lustre and "not tick" in Esterel, the
// register module my_pre referred to and not written.
TEST(EquationalWriters, TwoStepExampleTexts) {
  scratch_dir dir;
  dir.write("cycle2.gt", read_file(std::string(TOVK_EXAMPLES_DIR) + "/cycle2.gt"));
  command_result r =
      run_tovk(dir, {"cycle2", "-equational", "-lustre", "-qud", "-pn", "-esterel"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* extension : {".lus", ".qd", ".pn", ".strl"})
    EXPECT_EQ(dir.read(std::string("cycle2") + extension),
              read_file(std::string(TOVK_GOLDEN_DIR) + "/cycle2" + extension))
        << extension;
  EXPECT_EQ(dir.read("cycle2.strl").find("module my_pre"), std::string::npos);

  // The level reaches the sums of products: -O2 covers RTL1_b by two
  // products where -O0 writes "X1 or not X1 and X1_Set_b".
  r = run_tovk(dir, {"cycle2", "-equational", "-lustre", "-qud", "-pn", "-esterel", "-O2"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& [extension, line] : std::map<std::string, std::string>{
           {".lus", "\nRTL1_b = X1 or X1_Set_b;\n"},
           {".qd", "\nRTL1_b= X1 or X1_Set_b;\n"},
           {".pn", "\nRTL1_b = X1 or X1_Set_b;\n"},
           {".strl", "\n  present [X1 or X1_Set_b] then\n    emit RTL1_b\n"}})
    EXPECT_NE(dir.read("cycle2" + extension).find(line), std::string::npos) << extension;
}

// The Lustre writer's count of locals is a progress line of -show only.
TEST(EquationalWriters, LustreCountOfLocalsUnderShowOnly) {
  scratch_dir dir;
  dir.write("cycle2.gt", read_file(std::string(TOVK_EXAMPLES_DIR) + "/cycle2.gt"));
  command_result quiet = run_tovk(dir, {"cycle2", "-equational", "-lustre"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out + quiet.err, "");
  command_result shown = run_tovk(dir, {"cycle2", "-equational", "-lustre", "-show"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.out.find("GENERATION\nnb_var locale detecte: 20\n"), std::string::npos)
      << shown.out;
  EXPECT_EQ(shown.err, "");
}

// ---------------------------------------------------------------------------
// Automata built in code

// An automaton of the given registers (next-state variables named
// "<register>next"), inputs, outputs and locals, with equations given as
// texts "variable", "right side", dated by the forest.
class hand_built {
 public:
  hand_built(names state, names inputs, names outputs, names locals, std::vector<int> init,
             const std::vector<std::pair<std::string, std::string>>& equations) {
    names next;
    for (const std::string& s : state) next.push_back(s + "next");
    dec = std::make_unique<b_autom_dec>(state, next, inputs, outputs, locals);
    bddpp_manager* m = dec->manager_associe();
    for (const auto& [variable, text] : equations) {
      int priority = 0, error = 0;
      bdd right = m->Parse_expression(text, &priority, &error);
      EXPECT_EQ(error, 0) << text;
      new Bddexpression(variable, dec->wood_associee(), dec->bdd_ident_associe(variable), right,
                        0, 0);  // owned by the forest
    }
    init.push_back(0);  // init.data() must not be null
    automaton = std::make_unique<b_automaton>(dec.get(), init.data(), bdd(), bdd());
    automaton->wood_associee()->compute_dates();
  }

  using writer = void (*)(const b_automaton&, std::ostream&, int, const std::string&);
  std::string text(writer write, int level = 2) const {
    std::ostringstream os;
    write(*automaton, os, level, "m");
    return os.str();
  }
  std::string restricted(const std::vector<int>& mask) const {
    std::ostringstream os;
    BLIF_restrict_put(*automaton, os, 0, "m", mask.data());
    return os.str();
  }

 private:
  std::unique_ptr<b_autom_dec> dec;
  std::unique_ptr<b_automaton> automaton;
};

TEST(EquationalWriters, AutomatonWithoutAnything) {
  hand_built nothing({}, {}, {}, {}, {}, {});
  EXPECT_EQ(nothing.text(DOC_put),
            "module: m\n\nAucune Entree ...\n\nAucune Sortie ...\n\nRegistre(s):\n\n"
            "fin de la documentation ...\n\n");
  // A node without flows still takes one input and returns one output.
  EXPECT_EQ(nothing.text(LUSTRE_put),
            "node m(useless : bool)\n     returns (useless_output: bool);\n\n\nlet\n\n"
            "useless_output = false;\n\ntel\n\n");
  EXPECT_EQ(nothing.text(QUD_put), "\ninitial 1;\n\ntransition\n\ndefinitions\n\n");
  EXPECT_EQ(nothing.text(BLIF_put), ".model m\n\n\n\n.end\n\n");
  EXPECT_EQ(nothing.text(PN_put), "module m:\n\n\nMealy Machine\n\nend\n\n");
  EXPECT_EQ(nothing.text(ESTEREL_put), "module m:\n\n\n\n\n\nend module\n\n");
}

// Three registers (initially 1, 0 and a value out of range), three inputs,
// one output, one local; constant right sides.
TEST(EquationalWriters, RegistersInputsAndConstants) {
  hand_built a({"X1", "X2", "X3"}, {"a", "b", "c"}, {"o"}, {"u"}, {1, 0, 2},
               {{"X1next", "a and X2"}, {"X2next", "0"}, {"X3next", "1"}, {"u", "X1 or c"},
                {"o", "not u"}});
  // Earliest-date order: the constants (date 0), the equations that read
  // registers and inputs only (date 1), by index, then o, which reads u.
  const std::string equations =
      "X2next = 0;\nX3next = 1;\nX1next = X2 and a;\nu = X1 or c;\no = not u;\n";
  EXPECT_EQ(a.text(DOC_put),
            "module: m\n\nEntree(s) booleenne(s): a, b, c\n\nSortie(s) booleenne(s): o\n\n"
            "Registre(s):\n"
            " - X1: valeur initiale: true, prochaine valeur: X1next\n"
            " - X2: valeur initiale: false, prochaine valeur: X2next\n"
            " - X3: valeur initiale: ???, prochaine valeur: X3next\n\n"
            "Equation(s):\n" + equations + "\nfin de la documentation ...\n\n");
  EXPECT_EQ(a.text(LUSTRE_put),
            "node m(a, b, c: bool)\n     returns (o: bool);\n\n"
            "var u, X1, X2, X3, X1next, X2next, X3next: bool;\n"
            "let\n"
            "  X1= true-> pre(X1next);\n"
            "  X2= false-> pre(X2next);\n"
            "  X3= false-> pre(X3next);\n\n"
            "  /* internal definitions */\n"
            "X2next = false;\nX3next = true;\nX1next = X2 and a;\nu = X1 or c;\no = not u;\n\n"
            "tel\n\n");
  EXPECT_EQ(a.text(QUD_put),
            "state X1, X2, X3;\ninputs a, b, c;\nlocals X1next, X2next, X3next, o, u;\n\n"
            "initial X1 and not X2 and not X3;\n\n"
            "transition\nX1'= X1next;\nX2'= X2next;\nX3'= X3next;\n\n"
            "definitions\n"
            "X2next= 0;\nX3next= 1;\nX1next= X2 and a;\nu= X1 or c;\no= not u;\n\n");
  EXPECT_EQ(a.text(PN_put),
            "module m:\nInput: a, b, c;\nOutput: o;\n\nlocal u\n{\nMealy Machine\n\n"
            "Register: \nX1 : 1 : X1next,\nX2 : 0 : X2next,\nX3 : 0 : X3next;\n\n" +
                equations + "\n}\nend\n\n");
  EXPECT_EQ(a.text(ESTEREL_put),
            "module m:\ninput a, \n       b, \n       c;\noutput o;\n\n"
            "signal X1, X2, X3, X1next, X2next, X3next, u in\n\n"
            "  [\n    emit X1;\n    run my_pre [signal X1next / S,   X1 / preS]\n  ]\n  ||\n"
            "  [\n    run my_pre [signal X2next / S,   X2 / preS]\n  ]\n  ||\n"
            "  [\n    run my_pre [signal X3next / S,   X3 / preS]\n  ]\n  ||\n\n"
            "  loop\n    [\n"
            "  present [not tick] then\n    emit X2next\n  end present\n  ||\n"
            "  present [tick] then\n    emit X3next\n  end present\n  ||\n"
            "  present [X2 and a] then\n    emit X1next\n  end present\n  ||\n"
            "  present [X1 or c] then\n    emit u\n  end present\n  ||\n"
            "  present [not u] then\n    emit o\n  end present\n\n"
            "    ]\n  each tick\n\n"
            "end signal\nend module\n\n");
}

// One register, one input, no output, no local: the Lustre node returns a
// flow of its own, named apart from the input.
TEST(EquationalWriters, NoOutputNoLocal) {
  hand_built a({"X1"}, {"useless_output"}, {}, {}, {0}, {{"X1next", "useless_output"}});
  EXPECT_EQ(a.text(LUSTRE_put),
            "node m(useless_output: bool)\n     returns (useless_output0: bool);\n\n"
            "var X1, X1next: bool;\n"
            "let\n  X1= false-> pre(X1next);\n\n"
            "  /* internal definitions */\nX1next = useless_output;\n\n"
            "useless_output0 = false;\n\ntel\n\n");
  EXPECT_EQ(a.text(PN_put),
            "module m:\nInput: useless_output;\n\n\nMealy Machine\n\n"
            "Register: \nX1 : 0 : X1next;\n\nX1next = useless_output;\n\nend\n\n");
  EXPECT_EQ(a.text(ESTEREL_put),
            "module m:\ninput useless_output;\n\n\nsignal X1, X1next in\n\n"
            "  [\n    run my_pre [signal X1next / S,   X1 / preS]\n  ]\n  ||\n\n"
            "  loop\n    [\n  present [useless_output] then\n    emit X1next\n  end present\n\n"
            "    ]\n  each tick\n\nend signal\nend module\n\n");
  EXPECT_EQ(a.text(BLIF_put),
            ".model m\n.inputs useless_output\n.latch X1next X1 0\n\n"
            ".names useless_output X1next\n1 1\n\n\n.end\n\n");
}

// Two equations that share a BDD node: its table is written once, with
// the first of them; an input named like a node signal moves the node
// signals to another prefix.  Two calls write the same text.
TEST(EquationalWriters, BlifNetsAreDrivenOnce) {
  for (const std::string input : {"a", "node_3"}) {
    SCOPED_TRACE(input);
    hand_built shared({"X1"}, {input, "b", "c"}, {"o"}, {"u"}, {1},
                      {{"X1next", "X1 and not b"}, {"o", "b and c"}, {"u", input + " or b and c"}});
    const std::string blif = shared.text(BLIF_put);
    EXPECT_EQ(net_faults(blif), "") << blif;
    EXPECT_EQ(shared.text(BLIF_put), blif);
    // The node of "b and c" is o's root and u's else child.
    const std::string prefix = input == "a" ? "node_" : "node0_";
    std::smatch root;
    ASSERT_TRUE(std::regex_search(blif, root, std::regex("\\.names (" + prefix + "[0-9]+) o\n1 1")))
        << blif;
    EXPECT_EQ(count_of(blif, " " + root[1].str() + "\n"), 1) << blif;
    EXPECT_NE(blif.find(" " + root[1].str() + " "), std::string::npos) << blif;
  }
}

// The restricted netlist: a mask of all ones writes the full netlist; a
// mask that leaves out an input, a register and an equation drops them and
// keeps an empty line in the equation's place.
TEST(EquationalWriters, RestrictedBlif) {
  // Indices: X1 0, X2 1, X1next 2, X2next 3, a 4, b 5, o 6.
  hand_built a({"X1", "X2"}, {"a", "b"}, {"o"}, {}, {1, 0},
               {{"X1next", "a"}, {"X2next", "b"}, {"o", "X1"}});
  EXPECT_EQ(a.restricted(std::vector<int>(7, 1)), a.text(BLIF_put));
  EXPECT_EQ(a.restricted({1, 0, 1, 0, 1, 0, 1}),
            ".model m\n.inputs a\n.outputs o\n.latch X1next X1 1\n\n"
            ".names a X1next\n1 1\n\n"
            "\n"
            ".names X1 o\n1 1\n\n"
            "\n.end\n\n");
  EXPECT_EQ(a.restricted({1, 0, 1, 0, 0, 0, 0}),
            ".model m\n.inputs\n.outputs o\n.latch X1next X1 1\n\n"
            ".names a X1next\n1 1\n\n\n\n\n.end\n\n");
}

}  // namespace
