// The forest dump of the log, the equation's debug texts and the
// dependency tree.
#include <gtest/gtest.h>

#include <regex>

#include "equations/Bddexpression.h"
#include "forest_fixture.h"
#include "tests/support/capture_stderr.h"

namespace {

// Replaces every lowercase hex literal that starts with 0x by @, so pointer values in the dumps
// compare equal from run to run: "(0x7ffd10) <y>" becomes "(@) <y>".
std::string without_addresses(const std::string& text) {
  return std::regex_replace(text, std::regex("0x[0-9a-f]+"), "@");
}

// Variables a, b, x, y; x = a.b, y = x + !b: x early 1, y early 2; late
// dates a 2, b 2 (through x), x 1, y 0; level count 3.
TEST(ForestDump, SmallForestAfterDating) {
  forest_fixture t;
  t.vars({"a", "b", "x", "y"});
  t.eq("x", "a & b");
  t.eq("y", "x | !b");
  t.wood->compute_dates();
  std::ostringstream os;
  os << *t.wood;
  // Each level lists the equation variables whose date equals it. x (2), with dates (1,1), sits at
  // level 1 in both lists; y (3), with (2,0), is early at level 2 and late at level 0. The inputs
  // a and b are on no level.
  EXPECT_EQ(without_addresses(os.str()),
            "wood Bddexpression statistics:\n"
            "  - adress: @\n"
            "  - bbd variables number of the bdd manager: 4\n"
            "  - variables number used : 4\n"
            "  - arrays's length  : 4\n"
            "  - expression ids set {2,3}\n"
            "  - nb levels 3\n"
            "      level: 0\n"
            "        early date: \n"
            "        late date: 3 \n"
            "      level: 1\n"
            "        early date: 2 \n"
            "        late date: 2 \n"
            "      level: 2\n"
            "        early date: 3 \n"
            "        late date: \n"
            "      level: 3\n"
            "        early date: \n"
            "        late date: \n"
            "\n"
            "   earliest date sorting:\n"
            "2 3 \n"
            "\n"
            "   latest date sorting:\n"
            "2 3 \n"
            "\n"
            "Equations list:\n"
            "0: a = - dates (0,2)  to vars {2}\n"
            "1: b = - dates (0,2)  to vars {2,3}\n"
            "2: (@) <x> [type:0]x = a * b  weight: 1 usertype: 0 dates (1,1) from vars {0,1}"
            "  to vars {3}\n"
            "3: (@) <y> [type:0]y = x + !b  weight: 1 usertype: 0 dates (2,0) from vars {1,2}"
            "  to vars {}\n");
}

TEST(ForestDump, EmptyForestAndLaggingManager) {
  forest_fixture t;
  t.vars({"a"});
  t.m()->New_var_last("late");  // not yet covered by the forest
  std::ostringstream os;
  os << *t.wood;
  // The variable made through the manager alone is not counted by the forest. The dump reports 2
  // against 1, prints the mismatch line and keeps arrays of length 1; with no equation the id set
  // and both sortings are empty.
  EXPECT_EQ(without_addresses(os.str()),
            "wood Bddexpression statistics:\n"
            "  - adress: @\n"
            "  - bbd variables number of the bdd manager: 2\n"
            "  - variables number used : 1\n"
            "INTERNAL ERROR: bdd variables number doesn't corresponding !!!\n"
            "  - arrays's length  : 1\n"
            "  - expression ids set {}\n"
            "  - nb levels 0\n"
            "      level: 0\n"
            "        early date: \n"
            "        late date: \n"
            "\n"
            "   earliest date sorting:\n"
            "\n"
            "\n"
            "   latest date sorting:\n"
            "\n"
            "\n"
            "Equations list:\n"
            "0: a = - dates (0,0)  to vars {}\n");
}

TEST(EquationText, DebugTextsOfEveryKind) {
  forest_fixture t;
  t.vars({"a", "b", "y"});
  Bddexpression* y = t.eq("y", "a & b");
  std::ostringstream os;
  os << *y;
  EXPECT_EQ(without_addresses(os.str()), "(@) <y> [type:0]y = a * b  weight: 1 usertype: 0");
  EXPECT_EQ(y->debug_in_string(), "<y> y = a * b  weight: 1 usertype: 0");
  // A definition text set on an equation that has a right member is appended straight after the
  // formula, with no space.
  y->setExpDef("f");
  EXPECT_EQ(y->debug_in_string(), "<y> y = a * bwarning ABSTRACTION by f()!  weight: 1 usertype: 0");

  // A default-built equation has neither left member nor forest; its definition prints as a call,
  // and no weight or user type follows.
  Bddexpression standalone;
  standalone.setExpDef("f");
  std::ostringstream s1;
  s1 << standalone;
  EXPECT_EQ(without_addresses(s1.str()), "(@) <> [type:0]- = f()");
  Bddexpression attached(t.wood);  // no left member
  attached.setAbstraction(0);
  EXPECT_EQ(attached.debug_in_string(), "<> - = --  weight: 1 usertype: 0");

  capture_stdout out;
  long levels[] = {4, 5};
  // Writes the first n variables as name:level, then a line end, so n 0 gives only the line end.
  affiche_level(2, t.m(), levels);
  affiche_level(0, t.m(), levels);
  EXPECT_EQ(out.text(), "a:4 b:5 \n\n");
}

TEST(ForestDump, DependencyTree) {
  forest_fixture t;
  t.vars({"a", "b", "X", "Y"});
  t.eq("X", "a & Y");
  t.eq("Y", "a | b");
  std::ostringstream os;
  // The tree starts at variable 2 and indents each read variable three more columns per depth. a,
  // met again under Y, carries an arrow; b, met once, does not.
  t.wood->stat_early_dep(os, 2);
  EXPECT_EQ(os.str(),
            "X (2)\n"
            "   | a (0)\n"
            "   | Y (3)\n"
            "      | a (0) -->\n"
            "      | b (1)\n");
}

}  // namespace
