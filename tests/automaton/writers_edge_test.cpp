// The writers on the edges that matter: an automaton without state
// variable, the optimisation level reaching every cover, and the product
// limit of the cover tables.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/files.h"
#include "utils/run_error.h"
#include "writers_test_util.h"

namespace {

// Input a, action o emitted under a, no step.
std::unique_ptr<FBA> stateless_automaton()
{
  std::unique_ptr<FBA> automaton = make_automaton("s", {}, {"a"}, {"o"}, {});
  const bdd a = var(*automaton, "a");
  add_evolution(*automaton, {}, {}, a, {a});
  return automaton;
}

// Step 1 (initial), inputs a and b, action o emitted under a or b from
// every situation: its cover is a, not a and b at -O0, and a, b above.
std::unique_ptr<FBA> two_covers_automaton()
{
  std::unique_ptr<FBA> automaton = make_automaton("lv", {0}, {"a", "b"}, {"o"}, {"1"});
  bddpp_manager* m = automaton->get_manager();
  const bdd a_or_b = m->Bdd_or(var(*automaton, "a"), var(*automaton, "b"));
  add_evolution(*automaton, {0}, {0}, m->Bdd_one(), {a_or_b});
  add_evolution(*automaton, {}, {0}, m->Bdd_one(), {a_or_b});
  return automaton;
}

struct expected_part {
  level_writer put;
  std::string text;
};

}  // namespace

TEST(Writers, NoStateVariable)
{
  const std::unique_ptr<FBA> automaton = stateless_automaton();
  const std::vector<expected_part> cases = {
      {&FBA::PN_put, "module s:\nInput: a;\nOutput: o;\n\nMealy Machine\nRegister:\n\n\n  o= a;\n"},
      {&FBA::QUD_put, "inputs a;\nlocals o;\n\ninitial 1;\n\ntransition\n\ndefinitions\n\no= a;\n\n"},
      {&FBA::DOC_put, "Sortie(s) booleenne(s): o\n\nBascule(s) D: \n\n"
                      "Equation(s) d'etat futur associee(s):\n\nEmission de(s) sortie(s):\n o= a\n"},
      {&FBA::LUSTRE_put, "node s(a: bool)\n     returns (o: bool);\n\nlet\n\n\n  o= a;\n\ntel\n\n"},
      {&FBA::ESTEREL_put, "output o;\n\n\n  loop\n    [\n\n"
                          "    present [ a ] then \n      emit o\n    end present\n"
                          "    ]\n  each tick\n\nend module\n\n"},
      {&FBA::BLIF_put, ".model s\n.inputs a\n.outputs o\n\n\n.names  a o\n1 1\n\n.end\n\n"},
      {&FBA::FBA_put, ".outputs o\n\n.begin_falling\n.end_falling\n\n.begin_rising\n.end_rising\n\n"
                      ".names  a o\n1 1\n\n.end\n\n"},
      {&FBA::SC_put, "nets: 1\nregisters: 0\nsignals: 2\n\n0: a out: 1 act: 1 in: 0 ift: 0\nend:\n"},
  };
  for (const expected_part& c : cases) {
    const std::string text = written(*automaton, c.put);
    EXPECT_NE(text.find(c.text), std::string::npos) << text;
  }
  EXPECT_EQ(sc_problems(written(*automaton, &FBA::SC_put)), std::vector<std::string>{});
}

TEST(Writers, LevelChoosesTheCover)
{
  const std::unique_ptr<FBA> automaton = two_covers_automaton();
  struct level_case {
    level_writer put;
    std::string at_0, above_0;
  };
  const std::vector<level_case> cases = {
      {&FBA::PN_put, "  o= a or not a and b;\n", "  o= a or b;\n"},
      {&FBA::QUD_put, "\no= a or not a and b;\n", "\no= a or b;\n"},
      {&FBA::DOC_put, " o= a or not a and b\n", " o= a or b\n"},
      {&FBA::LUSTRE_put, "  o= a or not a and b;\n", "  o= a or b;\n"},
      {&FBA::ESTEREL_put, "present [ a or not a and b ] then \n",
       "present [ a or b ] then \n"},
      {&FBA::SC_put, "-- a or not a and b\n", "-- a or b\n"},
      {&FBA::BLIF_put, ".names  a b o\n1- 1\n01 1\n", ".names  a b o\n1- 1\n-1 1\n"},
      {&FBA::FBA_put, ".names  a b o\n1- 1\n01 1\n", ".names  a b o\n1- 1\n-1 1\n"},
  };
  for (const level_case& c : cases) {
    for (int level : {0, 1, 2}) {
      const std::string text = written(*automaton, c.put, level);
      const std::string& expected = level == 0 ? c.at_0 : c.above_0;
      EXPECT_NE(text.find(expected), std::string::npos) << level << "\n" << text;
    }
  }
}

// ---------------------------------------------------------------------------
// The product limit of the cover tables

namespace {

const int wide = 15;  // inputs i0 .. i14, i0 the least significant bit

// The even-weight values below `bound`: no two of them are neighbours, so
// every cover holds one product per value.
bdd even_values_below(FBA& automaton, unsigned bound)
{
  bddpp_manager* m = automaton.get_manager();
  bdd below = m->Bdd_zero(), odd = m->Bdd_zero();
  for (int k = 0; k < wide; ++k) {
    const bdd x = var(automaton, "i" + std::to_string(k));
    below = (bound >> k) & 1 ? m->Bdd_or(m->Bdd_not(x), below) : m->Bdd_and(m->Bdd_not(x), below);
    odd = m->Bdd_xor(odd, x);
  }
  return m->Bdd_and(below, m->Bdd_not(odd));
}

// One step, the fifteen inputs, action o emitted under the even values
// below `bound` from every situation.
std::unique_ptr<FBA> many_products(unsigned bound)
{
  std::vector<std::string> inputs;
  for (int k = 0; k < wide; ++k) inputs.push_back("i" + std::to_string(k));
  std::unique_ptr<FBA> automaton = make_automaton("big", {0}, inputs, {"o"}, {"1"});
  bddpp_manager* m = automaton->get_manager();
  const bdd f = even_values_below(*automaton, bound);
  add_evolution(*automaton, {0}, {0}, m->Bdd_one(), {f});
  add_evolution(*automaton, {}, {0}, m->Bdd_one(), {f});
  return automaton;
}

std::size_t rows_of(const std::string& text, const std::string& head)
{
  std::size_t at = text.find(head);
  if (at == std::string::npos) return 0;
  std::size_t rows = 0;
  for (at = text.find('\n', at) + 1; at < text.size() && text[at] != '.' && text[at] != '\n';
       at = text.find('\n', at) + 1)
    ++rows;
  return rows;
}

const char* const o_head = ".names  i0 i1 i2 i3 i4 i5 i6 i7 i8 i9 i10 i11 i12 i13 i14 o\n";

}  // namespace

TEST(Writers, CoverOf9999ProductsIsWritten)
{
  const std::unique_ptr<FBA> automaton = many_products(19998);
  EXPECT_EQ(rows_of(written(*automaton, &FBA::BLIF_put), o_head), 9999u);
  EXPECT_EQ(rows_of(written(*automaton, &FBA::FBA_put), o_head), 9999u);
}

TEST(Writers, CoverOf10000ProductsIsAnInternalError)
{
  const std::unique_ptr<FBA> automaton = many_products(19999);
  scratch_dir dir;
  const struct {
    level_writer put;
    const char* name;
  } writers[] = {{&FBA::BLIF_put, "BLIF_put"}, {&FBA::FBA_put, "FBA_put"}};
  for (const auto& writer : writers) {
    const std::string file = dir.file(writer.name);
    try {
      std::ofstream out(file);
      (automaton.get()->*writer.put)(out, 0);
      ADD_FAILURE() << writer.name << " wrote the whole table";
    } catch (const run_error& error) {
      EXPECT_EQ(error.text(), std::string("internal error in void FBA::") + writer.name +
                                  "()\n product term number exceded limit");
      EXPECT_EQ(error.status(), 1);
      EXPECT_FALSE(error.in_message_box());
    }
    // What came before the table stays in the file; nothing of the table.
    const std::string text = read_file(file);
    EXPECT_NE(text.find(".latch X1next X1 1\n"), std::string::npos) << writer.name;
    EXPECT_EQ(text.find(o_head), std::string::npos) << writer.name;
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n") << writer.name;
  }
}
