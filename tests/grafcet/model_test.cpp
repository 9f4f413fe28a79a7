// The element records of the chart model: declarations, actions, steps,
// transitions, polylines, branches and links.
#include <gtest/gtest.h>

#include <sstream>

#include "grafcet/gt_norm.h"
#include "tests/support/text.h"

namespace {

// Takes the coordinates by value, so the address handed to the polyline constructor points at this
// call's own list for the length of the call.
tpe_graphique line_of(std::list<long> coords) { return tpe_graphique(&coords); }

// end_kind 0 ends the branch at a step and 1 at a transition, as the printed forms below show; the
// polyline is built first because the constructor takes its address, and the constructor's order
// differs from this helper's: direction comes second, before the identifier.
lien_graphique_elem branch(int end_kind, int identifier, std::list<long> coords, int direction = 0) {
  tpe_graphique line = line_of(coords);
  return lien_graphique_elem(end_kind, direction, identifier, &line);
}

// Kind 1 prints as CONVERGENCE and 0 as DIVERGENCE; building a link recomputes its bar and branch
// directions, which the link tests below check.
lien_graphique link_of(int kind, std::list<lien_graphique_elem> branches) {
  return lien_graphique(kind, &branches);
}

}  // namespace

// --- Declarations and actions ------------------------------------------------

TEST(GtDeclaration, DefaultsPrintingAndComparison) {
  // A default declaration reports "?" for both its type and its name.
  gt_declaration_variables d;
  EXPECT_EQ(d.typev(), "?");
  EXPECT_EQ(d.nom(), "?");
  const std::string a = "a";
  // Both declarations share the name "a", so == and != can only be told apart by the type.
  gt_declaration_variables bool_a("bool", &a), event_a("event", &a);
  EXPECT_EQ(printed(bool_a), "a : bool");
  EXPECT_TRUE(bool_a != event_a);
  EXPECT_FALSE(bool_a == event_a);
  const std::string type = "bool";
  // The constructor that takes the type by address builds a declaration equal to one built from a
  // literal type.
  EXPECT_TRUE(gt_declaration_variables(&type, &a) == bool_a);
}

TEST(GtAction, DefaultsWordsAndPrinting) {
  tpen_action none;
  // A default action prints as output -1, qualifier code 10 and condition "1"; code 10 is the word
  // "VIDE".
  EXPECT_EQ(printed(none), "-1 10 1");
  EXPECT_EQ(none.convert_qualificatif(), "VIDE");
  // The word table is indexed by qualifier code; codes 0 and 11 map to an empty word, as does -1
  // further down.
  const char* const words[] = {"", "N", "R", "S", "P", "L", "D", "SD", "DS", "SL", "VIDE", ""};
  for (int code = 0; code <= 11; ++code)
    EXPECT_EQ(tpen_action(0, code, "1").convert_qualificatif(), words[code]) << code;
  EXPECT_EQ(tpen_action(0, -1, "1").convert_qualificatif(), "");

  tpen_action p(3, 4, "a and b");  // output first, then the qualifier
  EXPECT_EQ(p.mon_ident(), 3);
  EXPECT_EQ(p.mon_qualificatif(), 4);
  EXPECT_EQ(printed(p), "3 4 a and b");
  // Equality covers the condition text, since these two actions differ only there.
  EXPECT_TRUE(p != tpen_action(3, 4, "a"));
  EXPECT_TRUE(p == tpen_action(3, 4, std::string("a and b")));
}

// --- Steps and transitions -----------------------------------------------------

TEST(GtStep, NameComesFromTheNumber) {
  // The name is the number printed as unsigned, so -1 becomes 4294967295, which is 2^32 - 1.
  EXPECT_EQ(tpen_etape(1, 0, 0, 0, nullptr).mon_nom(), "0");
  EXPECT_EQ(tpen_etape(1, 7, 0, 0, nullptr).mon_nom(), "7");
  EXPECT_EQ(tpen_etape(1, -1, 0, 0, nullptr).mon_nom(), "4294967295");
  // A default step has kind 2, which prints as "NS", and an empty name.
  tpen_etape e;
  EXPECT_EQ(e.mon_type(), 2);
  EXPECT_EQ(e.mon_nom(), "");
}

TEST(GtStep, KindWordsAndPrinting) {
  // Kind words exist for codes 1 to 9; codes 0 and 10 give an empty word.
  const char* const words[] = {"", "IS", "NS", "MS", "BMS", "EMS", "ES", "EIS", "SES", "SEIS", ""};
  for (int kind = 0; kind <= 10; ++kind)
    EXPECT_EQ(tpen_etape(kind, 1, 0, 0, nullptr).convert_type(), words[kind]) << kind;

  // The printed form is the kind word, the number, x, y and a trailing space, so kind 0 leaves a
  // leading space; each action is then written as its ident, its quoted qualifier code and its
  // quoted condition.
  EXPECT_EQ(printed(tpen_etape(1, 3, 4, 5, nullptr)), "IS 3 4 5 ");
  EXPECT_EQ(printed(tpen_etape(0, 3, 4, 5, nullptr)), " 3 4 5 ");
  std::list<tpen_action> actions = {tpen_action(0, 1, "1"), tpen_action(2, 4, "a")};
  EXPECT_EQ(printed(tpen_etape(2, 3, 4, 5, &actions)),
            "NS 3 4 5 table des actions:\n: 0 \"1\" : \"1\": 2 \"4\" : \"a\"");
}

TEST(GtStep, Comparison) {
  std::list<tpen_action> ab = {tpen_action(0, 1, "a"), tpen_action(1, 1, "b")};
  std::list<tpen_action> ba = {tpen_action(1, 1, "b"), tpen_action(0, 1, "a")};
  // Action lists are compared in order, so the same two actions in swapped order make the steps
  // differ.
  EXPECT_TRUE(tpen_etape(1, 1, 0, 0, &ab) != tpen_etape(1, 1, 0, 0, &ba));

  tpen_etape one(1, 1, 0, 0, &ab), two(1, 1, 0, 0, &ab);
  // The upstream transitions form a set, so filling it in another order gives an equal step, while
  // one added downstream transition is enough to make the steps differ.
  one.transitions_amont = {3, 1};
  two.transitions_amont.insert(1);
  two.transitions_amont.insert(3);
  EXPECT_FALSE(one != two);
  two.transitions_aval.insert(0);
  EXPECT_TRUE(one != two);
}

TEST(GtStep, UpdateOutputsIdent) {
  std::list<tpen_action> actions = {tpen_action(0, 1, "a"), tpen_action(1, 4, "b"),
                                    tpen_action(0, 4, "c"), tpen_action(2, 1, "d")};
  // The table maps an action's old output ident, used as a position, to the new ident, and -1
  // removes the action.
  tpen_etape e(2, 1, 0, 0, &actions);
  const int same[] = {0, 1, 2};
  e.update_outputs_ident(same, 3);
  EXPECT_EQ(e.actions, actions);

  const int without_0[] = {-1, 0, 1};
  // Trace: a (0 maps to -1) is dropped, b (1 maps to 0) is kept, c (0) is dropped and d (2 maps to
  // 1) is kept, which leaves b on output 0 and d on output 1.
  e.update_outputs_ident(without_0, 3);
  EXPECT_EQ(e.actions, (std::list<tpen_action>{tpen_action(0, 4, "b"), tpen_action(1, 1, "d")}));

  // A position the table does not cover is dropped, never read.
  const int short_table[] = {5};
  // b (0 maps to 5) is kept; d's ident 1 lies past the one-entry table, so d is dropped.
  e.update_outputs_ident(short_table, 1);
  EXPECT_EQ(e.actions, std::list<tpen_action>{tpen_action(5, 4, "b")});
}

TEST(GtTransition, DefaultsAndSetters) {
  // A default transition has an empty receptivity and grafcet number 0.
  tpen_transition t;
  EXPECT_EQ(t.ma_receptivite(), "");
  EXPECT_EQ(t.mon_numero_grafcet(), 0);
  tpen_transition u(3, 4, 12);
  EXPECT_EQ(u.mon_xpos(), 3);
  EXPECT_EQ(u.mon_ypos(), 4);
  EXPECT_EQ(u.mon_numero_grafcet(), 12);
  // The setters share the getters' names and differ only by taking an argument.
  u.ma_receptivite("a:b");
  u.mon_numero_grafcet(5);
  EXPECT_EQ(u.ma_receptivite(), "a:b");
  EXPECT_EQ(u.mon_numero_grafcet(), 5);
}

TEST(GtReadTransition, PrintingAndComparison) {
  std::list<int> fr = {0, 0}, to = {1};
  const std::string r = "a";
  // The read form of a transition holds its number, x, y, the from list, the to list and the
  // receptivity; the lists keep both order and duplicates, so (0, 0) and (1, 0) differ.
  tpe_transition t(7, 1, 2, &fr, &to, &r);
  EXPECT_EQ(printed(t), "7 a 1 2 (0, 0) (1)\n");
  std::list<int> other = {1, 0};
  EXPECT_TRUE(t != tpe_transition(7, 1, 2, &other, &to, &r));
  EXPECT_FALSE(t != tpe_transition(7, 1, 2, &fr, &to, &r));
}

// --- Polylines and branches ----------------------------------------------------

TEST(GtPolyline, EndsOfShortLines) {
  // On an empty line, every end reads as 0.
  tpe_graphique empty;
  EXPECT_EQ(printed(empty), "()\n");
  EXPECT_EQ(empty.first_x(), 0);
  EXPECT_EQ(empty.first_y(), 0);
  EXPECT_EQ(empty.last_x(), 0);
  EXPECT_EQ(empty.last_y(), 0);

  // With a single value, the first end is (9, 0) and the last end is (0, 9): whichever value of a
  // pair falls outside the list reads as 0.
  tpe_graphique one = line_of({9});
  EXPECT_EQ(one.first_x(), 9);
  EXPECT_EQ(one.first_y(), 0);
  EXPECT_EQ(one.last_x(), 0);
  EXPECT_EQ(one.last_y(), 9);

  // The last end is the last two values, (5, 6); reversing the order of the points makes the lines
  // unequal.
  tpe_graphique three = line_of({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(printed(three), "(1, 2, 3, 4, 5, 6)\n");
  EXPECT_EQ(three.last_x(), 5);
  EXPECT_EQ(three.last_y(), 6);
  EXPECT_TRUE(three != line_of({5, 6, 3, 4, 1, 2}));
}

TEST(GtBranch, PrintingAndComparison) {
  // A default branch prints as from step -1 with an empty line; direction 2 prints as "to", while
  // 0 and, in the link tests, 3 print as "from".
  EXPECT_EQ(printed(lien_graphique_elem()), "from step: -1 : ()\n");
  EXPECT_EQ(printed(branch(0, 3, {1, 2}, 2)), "to step: 3 : (1, 2)\n");
  EXPECT_EQ(printed(branch(0, 3, {1, 2}, 0)), "from step: 3 : (1, 2)\n");
  EXPECT_EQ(printed(branch(1, 4, {}, 2)), "to transition: 4 : ()\n");
  EXPECT_EQ(printed(branch(1, 4, {}, 0)), "from transition: 4 : ()\n");
  // Directions 2 and 3 make the branches unequal even though both have the same end and line.
  EXPECT_TRUE(branch(0, 3, {1, 2}, 2) != branch(0, 3, {1, 2}, 3));
  EXPECT_TRUE(branch(0, 3, {1, 2}, 2) == branch(0, 3, {1, 2}, 2));
}

// --- Links ------------------------------------------------------------------------

TEST(GtLink, WithoutBranches) {
  // With no branches the bar stays at x 0, y 0 and width 0; the printed form is x, y, width, the
  // kind word and the branch list in parentheses.
  lien_graphique l = link_of(1, {});
  EXPECT_EQ(l.mon_x(), 0);
  EXPECT_EQ(l.mon_y(), 0);
  EXPECT_EQ(l.ma_largeur(), 0);
  EXPECT_EQ(printed(l), "0 0 0 CONVERGENCE  ()");
  EXPECT_EQ(printed(link_of(0, {})), "0 0 0 DIVERGENCE  ()");
}

TEST(GtLink, ConvergenceBarAndDirections) {
  // The bar spans the first x of the branches, 40 to 160, so its width is 120 and its x is the
  // midpoint, 100; its y, 200, is the transition branch's first y, and that transition's
  // identifier 2 becomes the downstream transition.
  lien_graphique l = link_of(1, {branch(0, 0, {40, 200, 40, 180}), branch(0, 1, {160, 200, 160, 180}),
                                 branch(1, 2, {100, 200, 100, 220})});
  EXPECT_EQ(l.mon_x(), 100);
  EXPECT_EQ(l.ma_largeur(), 120);
  EXPECT_EQ(l.mon_y(), 200);
  EXPECT_EQ(l.trans_aval(), 2);
  EXPECT_EQ(l.trans_amont(), -1);
  std::vector<int> directions;
  // In a convergence, the branches to steps get direction 3 and the branch to the transition gets
  // direction 2, whatever direction they were built with.
  for (const lien_graphique_elem& b : l.ma_liste_liens_elem()) directions.push_back(b.sens_of_link());
  EXPECT_EQ(directions, (std::vector<int>{3, 3, 2}));
  EXPECT_EQ(l.ma_liste_liens_elem().front().my_line().my_coords(), (std::list<long>{40, 200, 40, 180}));
  EXPECT_EQ(printed(l),
            "100 200 120 CONVERGENCE  (from step: 0 : (40, 200, 40, 180)\n"
            ", from step: 1 : (160, 200, 160, 180)\n"
            ", to transition: 2 : (100, 200, 100, 220)\n)");
}

TEST(GtLink, DivergenceBarTruncatesAndKeepsYWithoutTransition) {
  lien_graphique l = link_of(0, {branch(0, 0, {1, 50, 1, 60}), branch(0, 1, {4, 50, 4, 60}),
                                 branch(0, 2, {2, 50, 2, 60})});
  EXPECT_EQ(l.mon_x(), 2);
  EXPECT_EQ(l.ma_largeur(), 3);
  EXPECT_EQ(l.mon_y(), 0);
  EXPECT_EQ(l.ma_liste_liens_elem().front().sens_of_link(), sens_to);
  EXPECT_EQ(l.trans_amont(), -1);
}

TEST(GtLink, TwoBranchesFormingAVerticalPassageAreSmoothed) {
  // First case: the first branch (direction 2) ends below the second.
  lien_graphique l = link_of(1, {branch(1, 0, {10, 5, 30, 5, 60, 300}), branch(0, 1, {20, 7, 60, 100})});
  EXPECT_EQ(l.mon_x(), 60);
  EXPECT_EQ(l.mon_y(), 200);
  EXPECT_EQ(l.ma_largeur(), 0);
  EXPECT_EQ(l.ma_liste_liens_elem().front().my_line().my_coords(), (std::list<long>{60, 200, 60, 300}));
  EXPECT_EQ(l.ma_liste_liens_elem().back().my_line().my_coords(), (std::list<long>{20, 200, 60, 100}));

  // Smoothing again changes nothing.
  lien_graphique again = l;
  // A second smoothing pass leaves the link equal to its first result.
  again.lissage_simple_trait();
  EXPECT_TRUE(again == l);

  // Second case, the other order; the last x are not compared.
  lien_graphique m = link_of(1, {branch(0, 1, {20, 7, 60, 100}), branch(1, 0, {10, 5, 90, 300})});
  EXPECT_EQ(m.mon_x(), 60);
  EXPECT_EQ(m.mon_y(), 200);
  EXPECT_EQ(m.ma_largeur(), 0);
}

TEST(GtLink, NoSmoothingOtherwise) {
  // Both branches end at the same height: no vertical passage.
  lien_graphique l = link_of(1, {branch(0, 0, {40, 200, 40, 180}), branch(1, 1, {100, 200, 100, 180})});
  EXPECT_EQ(l.mon_x(), 70);
  EXPECT_EQ(l.ma_largeur(), 60);
  EXPECT_EQ(l.mon_y(), 200);
}

TEST(GtLink, KindTwoActsAsAConvergenceWhenPrintedOnly) {
  // Kind 2 gives the step branches direction sens_to and records neither a downstream nor an
  // upstream transition, yet the bar is still built: x (1 + 5) / 2 = 3, y 6 from the transition
  // branch's first y, and width 5 - 1 = 4.
  lien_graphique l = link_of(2, {branch(0, 0, {1, 2, 3, 4}), branch(1, 1, {5, 6, 7, 8}),
                                 branch(0, 2, {1, 2, 3, 4})});
  EXPECT_EQ(l.ma_liste_liens_elem().front().sens_of_link(), sens_to);
  EXPECT_EQ(l.trans_aval(), -1);
  EXPECT_EQ(l.trans_amont(), -1);
  EXPECT_EQ(printed(l).substr(0, 19), "3 6 4 CONVERGENCE  ");
}

TEST(GtLink, HugeCoordinatesDoNotOverflow) {
  // The left end of a bar starts at 2^30, so it never lies right of it.
  lien_graphique l = link_of(1, {branch(0, 0, {2147483647, 0, 0, 0}), branch(1, 1, {2147483646, 0, 0, 0}),
                                 branch(0, 1, {2147483645, 0, 0, 0})});
  EXPECT_EQ(l.mon_x(), 1610612735);
  EXPECT_EQ(l.ma_largeur(), 1073741823);
  // Here the left x, 1073741823, lies below 2^30, so the width is 2147483647 - 1073741823 =
  // 1073741824 and the x is 1073741823 + 536870912 = 1610612735.
  lien_graphique m = link_of(1, {branch(0, 0, {1073741823, 0, 0, 0}), branch(0, 1, {2147483647, 0, 0, 0}),
                                 branch(0, 1, {2147483647, 0, 0, 0})});
  EXPECT_EQ(m.mon_x(), 1610612735);
  EXPECT_EQ(m.ma_largeur(), 1073741824);
}
