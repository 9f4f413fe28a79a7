// The texts of the library generators of the equational automaton (LaTeX
// article, SystemC module, C# class) on small automata built by hand, and
// the names that the SystemC and C# generators refuse.  The generated code
// of every example chart is built and run in generators_tools_test.cpp.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "equational/b_automaton_writing.h"
#include "built_automaton.h"

namespace {

using names = std::list<std::string>;

// m: input a_b, output o, register X1 (initially active):
// X1next = a_b, o = X1 and not a_b.
built_automaton small_automaton() {
  // The register is given by its number "1", which the generators show as X1 with next state
  // X1next; its initial value 1 is written true in LaTeX and !false in SystemC and C#.
  built_automaton h({"a_b"}, {"o"}, {"1"}, {1});
  h.eq("X1next", [](bddpp_manager& m) { return m.Bdd_var_by_name("a_b"); });
  h.eq("o", [](bddpp_manager& m) {
    // The same equation is written X1.\overline{a\_b} in LaTeX and X1 && ! a_b in SystemC.
    return m.Bdd_and(m.Bdd_var_by_name("X1"), m.Bdd_not(m.Bdd_var_by_name("a_b")));
  });
  return h;
}

}  // namespace

TEST(LatexArticle, SmallAutomatonWithEveryNameEscaped) {
  built_automaton h = small_automaton();
  std::ostringstream os;
  // Only the sorted automaton is passed to the generators in these tests.
  LATEX_put(h.sorted(), os, 0, "my_module");
  const std::string text = os.str();
  // The article is compared from \begin{document} on, and its preamble is checked separately
  // below. Underscores in the module name and in a_b come out as \_, while X1 and o are left
  // untouched.
  EXPECT_EQ(text.substr(text.find("\\begin{document}")),
            "\\begin{document}\n"
            "{\\bf \\noindent Universit\\'e de Maravenne}\\\\\n"
            "\\vspace{1cm}\n"
            "\\begin{center}\n"
            "{\\huge module: my\\_module}\n"
            "\\end{center}\n"
            "\\section{Entr\\'ee(s) bool\\'eenne(s):} \n"
            "\\begin{itemize}\n"
            "\\item $a\\_b$: \n"
            "\\end{itemize}\n"
            "\n"
            "\n"
            "\\section{Sortie(s) bool\\'eenne(s):} \n"
            "\\begin{itemize}\n"
            "\\item $o$\n"
            "\\end{itemize}\n"
            "\n"
            "\\section{Registre(s):}\n"
            "\\begin{itemize}\n"
            "\\item $X1$ valeur initiale: $true$, nouvelle valeur sur front: $X1next$\n"
            "\\end{itemize}\n"
            "\n"
            "\\section{\\'Equation(s):}\n"
            "\\begin{itemize}\n"
            "\\item $X1next = a\\_b$\n"
            "\\item $o = X1.\\overline{a\\_b}$\n"
            "\\end{itemize}\n"
            "\n"
            "\\end{document}\n"
            "\n");
  // rfind(…, 0) == 0 holds exactly when the text starts with the document class and babel lines.
  EXPECT_EQ(text.rfind("\\documentclass[11pt,a4paper]{article}\n\\usepackage[francais]{babel}\n", 0),
            0u);
}

// With no names at all, the input, output and equation sections disappear entirely. The register
// heading stays without a list, because LaTeX refuses an empty itemize.
TEST(LatexArticle, EmptyGroupsLeaveNoEmptyList) {
  built_automaton h({}, {}, {}, {});
  std::ostringstream os;
  LATEX_put(h.sorted(), os, 0, "m");
  const std::string text = os.str();
  EXPECT_NE(text.find("\\end{center}\n\n\\section{Registre(s):}\n\n\\end{document}\n\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("itemize"), std::string::npos);
}

TEST(SystemcModule, SmallAutomaton) {
  built_automaton h = small_automaton();
  std::ostringstream body, header;
  // An empty answer means the module was accepted; a refusal returns its message instead.
  ASSERT_EQ(SYSTEMC_put(h.sorted(), body, header, 0, "m"), "");
  // Inputs, reset and clk become sc_in ports and outputs become sc_out ports. The register and its
  // next state become signals. The method is sensitive to each input and to reset, and to the
  // rising edge of clk.
  EXPECT_EQ(header.str(),
            "#ifndef m_H\n"
            "#define m_H\n"
            "\n"
            "#include <systemc.h>\n"
            "\n"
            "SC_MODULE(m)\n"
            "{\n"
            "    // Port Declaration\n"
            "    sc_in<bool> a_b;\n"
            "    sc_in<bool> reset;\n"
            "    sc_in<bool> clk;\n"
            "    sc_out<bool> o;\n"
            "\n"
            "   // Data Members\n"
            "    sc_signal<bool> X1;\n"
            "    sc_signal<bool> X1next;\n"
            "\n"
            "    // Constructor\n"
            "    SC_CTOR(m)\n"
            "    {\n"
            "      SC_METHOD(m_thread);\n"
            "      sensitive(a_b);\n"
            "      sensitive(reset);\n"
            "      sensitive << clk.pos();\n"
            "    }\n"
            "\n"
            "    // Processes\n"
            "    void m_thread();\n"
            "};\n"
            "\n"
            "#endif\n");
  // Under reset the outputs are cleared and X1 takes its initial value. On a rising edge, locals
  // that shadow the ports receive the inputs and the register, and the equations run in order.
  // Then the output and X1next are written, and X1 is loaded from X1next last.
  EXPECT_EQ(body.str(),
            "#include <systemc.h>\n"
            "#include \"m.h\"\n"
            "\n"
            "// Processes\n"
            "void m::m_thread()\n"
            "{\n"
            "  // state and output computation\n"
            "  if (reset == !false){\n"
            "    o.write(false);\n"
            "\n"
            "    X1.write(!false);\n"
            "  }\n"
            "  else if ( clk.posedge()){ \n"
            "    bool a_b = this->a_b.read();\n"
            "    bool X1 = this->X1.read();\n"
            "    bool X1next = false;\n"
            "    bool o = false;\n"
            " //internal definitions\n"
            "    X1next = a_b;\n"
            "    o = X1 && ! a_b;\n"
            "\n"
            "    this->o.write(o);\n"
            "    this->X1next.write(X1next);\n"
            "    this->X1.write(X1next);\n"
            "  }\n"
            "};\n");
}

TEST(SystemcModule, WithoutInputsOrEquations) {
  built_automaton h({}, {"o"}, {"1"}, {0});
  std::ostringstream body, header;
  ASSERT_EQ(SYSTEMC_put(h.sorted(), body, header, 0, "m"), "");
  // With no input, the first sc_in port is reset itself, so the two finds give the same position.
  EXPECT_EQ(header.str().find("sc_in<bool> reset;"), header.str().find("sc_in<bool> "));
  EXPECT_NE(header.str().find("SC_METHOD(m_thread);\n      sensitive(reset);\n"),
            std::string::npos);
  EXPECT_EQ(body.str().find("internal definitions"), std::string::npos);
  // Initial value 0 is written false, and with no equation the output is written as its default
  // false.
  EXPECT_NE(body.str().find("    X1.write(false);\n"), std::string::npos);
  EXPECT_NE(body.str().find("    bool o = false;\n    this->o.write(o);\n"), std::string::npos)
      << body.str();
}

TEST(CsharpClass, SmallAutomatonUsesOneNamingSchemeAndCSharpValues) {
  // The fifth group declares u as a local, so o reads X1 through an intermediate name.
  built_automaton h({"a_b"}, {"o"}, {"1"}, {1}, {"u"});
  h.eq("u", [](bddpp_manager& m) { return m.Bdd_not(m.Bdd_var_by_name("a_b")); });
  h.eq("X1next", [](bddpp_manager& m) { return m.Bdd_zero(); });
  h.eq("o", [](bddpp_manager& m) {
    return m.Bdd_and(m.Bdd_var_by_name("X1"), m.Bdd_var_by_name("u"));
  });
  std::ostringstream os;
  ASSERT_EQ(CSHARP_put(h.sorted(), os, 0, "m"), "");
  const std::string text = os.str();
  // The separator line is "//" followed by 77 dots.
  const std::string rule = "//" + std::string(77, '.') + "\n";
  EXPECT_EQ(text.rfind(rule + "// Libraries :\n" + rule + "\n using System; \n", 0), 0u);
  // Inputs and outputs keep their plain names as fields, with properties prefixed P_ and GS_.
  // React declares the local u and ends by loading X1 from X1next.
  for (const char* piece :
       {"private bool a_b;\n", "private bool o;\n", "private bool X1,\n   X1next;\n",
        " public bool P_a_b\n", " public bool GS_o\n", "  X1 = !false;\n",
        "private void  React()\n {\n\n  bool[] m_def_node = new bool[",
        "  bool u;\n// internal definitions \n", "  X1 = X1next;\n\n }\n\n}\n"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
  // The equations over the field names, constants as C# Booleans.
  const std::string react = text.substr(text.find("// internal definitions"));
  // The right members go through entries of m_def_node; the constants appear as C# Booleans such
  // as !false.
  EXPECT_NE(react.find("= !false;"), std::string::npos) << react;
  EXPECT_NE(react.find("  X1next= !m_def_node["), std::string::npos) << react;
  EXPECT_NE(react.find("  o= m_def_node["), std::string::npos) << react;
  // No integer types, no pointers, no m_-prefixed register field, no numeric constant and no
  // property for the register.
  for (const char* absent : {"int ", "*", "m_X1", "!0", "P_X1"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

TEST(CsharpClass, EmptyGroups) {
  built_automaton h({}, {}, {}, {});
  std::ostringstream os;
  ASSERT_EQ(CSHARP_put(h.sorted(), os, 0, "m"), "");
  const std::string text = os.str();
  // Empty groups are replaced by placeholder comments, Reset_Inputs keeps an empty body, and no
  // definitions section is written.
  EXPECT_NE(text.find("// private input variables :\n\n// No inputs ...\n\n\n// get & set"),
            std::string::npos);
  EXPECT_NE(text.find("// private output variables :\n// No output ...\n\n\n"), std::string::npos);
  EXPECT_NE(text.find("// private registers variables :\n\n\n\n" + std::string("//....")),
            std::string::npos);
  EXPECT_NE(text.find(" private void Reset_Inputs()\n {\n\n }\n"), std::string::npos);
  EXPECT_EQ(text.find("internal definitions"), std::string::npos);
}

// A name that the target cannot take is refused, and nothing is written.
TEST(CodeGeneratorNames, RefusedBeforeAnythingIsWritten) {
  struct refusal_case {
    const char* target;  // "SystemC" or "C#"
    names inputs, outputs;
    const char* module;
    // The exact message expected from the generator.
    const char* error;  // empty: accepted
  };
  // Each refused case exercises one clash: a reserved word, the reset port, a name derived from
  // the module such as the include guard m_H of module m, a member of a SystemC module, a SystemC
  // name or header macro, the method React, or the setter parameter value.
  const std::vector<refusal_case> cases{
      {"SystemC", {"a"}, {"o"}, "m", ""},
      {"SystemC", {"int"}, {"o"}, "m",
       "ERROR: cannot write the SystemC module target: the input \"int\" gives the identifier "
       "\"int\", a reserved word of C++"},
      {"SystemC", {"reset"}, {"o"}, "m",
       "ERROR: cannot write the SystemC module target: the input \"reset\" gives the identifier "
       "\"reset\", which C++ cannot tell from \"reset\", given by the reset port"},
      {"SystemC", {"a"}, {"m_H"}, "m",
       "ERROR: cannot write the SystemC module target: the output \"m_H\" gives the identifier "
       "\"m_H\", which C++ cannot tell from \"m_H\", given by the module name \"m\""},
      {"SystemC", {"sensitive"}, {}, "m",
       "ERROR: cannot write the SystemC module target: the input \"sensitive\" gives the "
       "identifier \"sensitive\", a name that a SystemC module uses"},
      {"SystemC", {"sc_time"}, {}, "m",
       "ERROR: cannot write the SystemC module target: the input \"sc_time\" gives the identifier "
       "\"sc_time\", a name that SystemC reserves"},
      {"SystemC", {"stdin"}, {}, "m",
       "ERROR: cannot write the SystemC module target: the input \"stdin\" gives the identifier "
       "\"stdin\", a macro of the headers of SystemC"},
      {"SystemC", {"a"}, {}, "X1",
       "ERROR: cannot write the SystemC module target: the register \"X1\" gives the identifier "
       "\"X1\", which C++ cannot tell from \"X1\", given by the module name \"X1\""},
      {"C#", {"a"}, {"o"}, "m", ""},
      {"C#", {"a"}, {"o"}, "class",
       "ERROR: cannot write the C# class target: the module name \"class\" gives the identifier "
       "\"class\", a reserved word of C#"},
      {"C#", {"m"}, {"o"}, "m",
       "ERROR: cannot write the C# class target: the input \"m\" gives the identifier \"m\", "
       "which C# cannot tell from \"m\", given by the module name \"m\""},
      {"C#", {"a"}, {"React"}, "m",
       "ERROR: cannot write the C# class target: the output \"React\" gives the identifier "
       "\"React\", which C# cannot tell from \"React\", given by the method React of the class"},
      {"C#", {"a"}, {"m_def_node"}, "m",
       "ERROR: cannot write the C# class target: the output \"m_def_node\" gives the identifier "
       "\"m_def_node\", which C# cannot tell from \"m_def_node\", given by the module name \"m\""},
      {"C#", {"value"}, {"o"}, "m",
       "ERROR: cannot write the C# class target: the input \"value\" gives the identifier "
       "\"value\", the name of the value that a property's setter receives"},
  };
  for (const refusal_case& c : cases) {
    // Every case has one register "1", initially 1, so a module named X1 collides with the
    // register.
    built_automaton h(c.inputs, c.outputs, {"1"}, {1});
    std::ostringstream body, header;
    const std::string target(c.target);
    const std::string answer = target == "C#"
                                   ? CSHARP_put(h.sorted(), body, 0, c.module)
                                   : SYSTEMC_put(h.sorted(), body, header, 0, c.module);
    EXPECT_EQ(answer, c.error) << c.target << " " << c.module;
    // The body is empty exactly when the names were refused, so nothing is written before the
    // check.
    EXPECT_EQ(body.str().empty(), answer != "") << c.target << " " << c.module;
    // The header is written only by SystemC, and only when it accepts.
    EXPECT_EQ(header.str().empty(), target == "C#" || answer != "");
  }
}
