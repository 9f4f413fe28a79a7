// Editing a chart: appending, adding and removing arcs (both sides and the
// graphic links), removing steps and transitions with the renumbering of
// later positions, the operations that are only announced, the largest
// numbers, and the links following moved steps.
#include <gtest/gtest.h>

#include "gt_test_util.h"
#include "tests/support/capture_stderr.h"
#include "tests/support/text.h"

namespace {

std::unique_ptr<tpen_fichier> edited_chart(const std::string& steps_and_transitions,
                                    const std::string& links = "") {
  parse_outcome p = parse_chart("Name: M Input: EndInput: Output: EndOutput: " + steps_and_transitions +
                                " Link: " + links + " EndLinkTable: Assertion: EndAssertion:");
  EXPECT_EQ(p.status, 0) << p.errors;
  return std::move(p.chart);
}

// step 0 -> transition 0 -> step 1 -> transition 1 -> step 2
std::unique_ptr<tpen_fichier> chain() {
  return edited_chart("Step: IS: 1 2 2 NS: 2 2 6 NS: 3 2 10 EndStep: "
               "Transition: 1 2 4 FR: (0) TO: (1) : \"a\", 2 2 8 FR: (1) TO: (2) : \"b\" EndTransition:");
}

// The chart's links in their printed forms, one per line.
std::string printed_links(const tpen_fichier& c) {
  std::string text;
  for (const lien_graphique& l : c.ma_table_liens()) text += printed(l) + "\n";
  return text;
}

}  // namespace

TEST(GtEdit, AppendingStepsAndTransitions) {
  auto c = chain();
  const std::string before = dump_of(*c);
  c->add_fin_etape(tpen_etape(2, 9, 4, 4, nullptr));
  ASSERT_EQ(c->nbr_etapes(), 4);
  EXPECT_EQ(c->nom_etape(3), "9");
  EXPECT_TRUE(c->ens_ident_pre_etape(3).empty());
  // The first three steps and every set are unchanged.
  const std::string after = dump_of(*c);
  const std::size_t first = before.find("  0 IS 1");
  EXPECT_EQ(after.substr(after.find("  0 IS 1"), after.find("  3 NS 9") - after.find("  0 IS 1")),
            before.substr(first, before.find("\n\n  NB TRANSITIONS") - first) + "\n");

  tpen_transition t(1, 1, 7);
  t.etapes_amont = {0};  // kept as given, no link made
  c->add_fin_transition(t);
  ASSERT_EQ(c->nbr_transitions(), 3);
  EXPECT_EQ(c->ens_ident_pre_transition(2), std::set<int>{0});
  EXPECT_EQ(c->ens_ident_post_etape(0), std::set<int>{0});
}

TEST(GtEdit, AddingArcsKeepsBothSidesAndDrawsThem) {
  auto c = chain();
  // Invalid positions: nothing, silently.
  EXPECT_EQ(errors_of([&] {
              c->add_etape_transition_link(0, 2);
              c->add_transition_etape_link(-1, 0);
            }),
            "");
  EXPECT_EQ(c->nbr_liens(), 0);

  c->add_etape_transition_link(2, 1);  // step 3 also into transition 2
  EXPECT_EQ(c->ens_ident_pre_transition(1), (std::set<int>{1, 2}));
  EXPECT_EQ(c->ens_ident_post_etape(2), std::set<int>{1});
  ASSERT_EQ(c->nbr_liens(), 1);
  const lien_graphique& conv = c->ma_table_liens()[0];
  EXPECT_EQ(conv.trans_aval(), 1);
  EXPECT_EQ(conv.nombre_sousliens(), 2);

  c->add_transition_etape_link(1, 0);  // and transition 2 back to step 1
  EXPECT_EQ(c->ens_ident_post_transition(1), (std::set<int>{0, 2}));
  EXPECT_EQ(c->ens_ident_pre_etape(0), std::set<int>{1});
  ASSERT_EQ(c->nbr_liens(), 2);
  EXPECT_EQ(c->ma_table_liens()[1].trans_amont(), 1);

  // A second step into the same transition joins its convergence.
  c->add_etape_transition_link(0, 1);
  ASSERT_EQ(c->nbr_liens(), 2);
  EXPECT_EQ(c->ma_table_liens()[0].nombre_sousliens(), 3);

  // An arc that exists changes nothing: no second branch for it.
  const std::string before = dump_of(*c);
  c->add_etape_transition_link(0, 1);
  c->add_transition_etape_link(1, 0);
  c->add_etape_transition_link(0, 0);  // read from the file, drawn by no link
  EXPECT_EQ(dump_of(*c), before);
}

TEST(GtEdit, RemovingArcs) {
  auto c = chain();
  c->add_etape_transition_link(2, 1);
  c->add_etape_transition_link(0, 1);
  // Out of range: a message, nothing changes.
  const std::string before = dump_of(*c);
  EXPECT_EQ(errors_of([&] { c->sup_etape_transition_link(3, 0); }),
            "ERROR in tpen_fichier::sup_etape_transition_link(): OUT OF RAGE\n");
  EXPECT_EQ(errors_of([&] { c->sup_transition_etape_link(0, -1); }),
            "ERROR in tpen_fichier::sup_transition_etape_link(): out of range\n");
  EXPECT_EQ(dump_of(*c), before);

  c->sup_etape_transition_link(2, 1);
  EXPECT_EQ(c->ens_ident_pre_transition(1), (std::set<int>{0, 1}));
  EXPECT_TRUE(c->ens_ident_post_etape(2).empty());
  ASSERT_EQ(c->nbr_liens(), 1);
  EXPECT_EQ(c->ma_table_liens()[0].nombre_sousliens(), 2);
  // The last drawn step goes: the emptied link goes with it.
  c->sup_etape_transition_link(0, 1);
  EXPECT_EQ(c->nbr_liens(), 0);
  // An arc without a link is removed from both sides alone.
  c->sup_transition_etape_link(0, 1);
  EXPECT_TRUE(c->ens_ident_post_transition(0).empty());
  EXPECT_TRUE(c->ens_ident_pre_etape(1).empty());
}

TEST(GtEdit, RemovingAnArcLeavesUnrelatedLinksAlone) {
  // A convergence drawn without its transition branch, and a divergence.
  auto c = edited_chart("Step: IS: 1 2 2 NS: 2 2 6 EndStep: "
                 "Transition: 1 2 4 FR: (0) TO: (1) : \"a\", 2 2 8 FR: (1) TO: (0) : \"b\" EndTransition:",
                 "BeginLink: Conv: IdentS: 0 Line: 40 70 40 40 EndLine: IdentS: 1 Line: 80 70 80 40 EndLine: "
                 "EndLink: BeginLink: Div: IdentT: 0 Line: 40 90 40 80 EndLine: IdentS: 1 Line: 40 90 40 120 "
                 "EndLine: IdentS: 0 Line: 60 90 60 120 EndLine: EndLink:");
  c->sup_etape_transition_link(0, 0);
  c->sup_transition_etape_link(1, 0);
  EXPECT_EQ(c->nbr_liens(), 2);
  c->sup_transition_etape_link(0, 1);  // the divergence keeps step 1's branch...
  ASSERT_EQ(c->nbr_liens(), 2);
  c->sup_transition_etape_link(0, 0);  // ...until its last step goes
  ASSERT_EQ(c->nbr_liens(), 1);
  EXPECT_EQ(c->ma_table_liens()[0].suisje_convergence(), 1);
}

TEST(GtEdit, RemovingAStepRenumbers) {
  auto c = chain();
  c->sup_etape(1);
  ASSERT_EQ(c->nbr_etapes(), 2);
  EXPECT_EQ(c->nom_etape(1), "3");  // names keep their gap
  EXPECT_EQ(c->ens_ident_pre_transition(0), std::set<int>{0});
  EXPECT_TRUE(c->ens_ident_post_transition(0).empty());
  EXPECT_TRUE(c->ens_ident_pre_transition(1).empty());
  EXPECT_EQ(c->ens_ident_post_transition(1), std::set<int>{1});
  EXPECT_EQ(c->ens_ident_pre_etape(1), std::set<int>{1});
  EXPECT_EQ(c->ens_ident_post_etape(0), std::set<int>{0});

  for (int bad : {-1, 2}) {
    const std::string before = dump_of(*c);
    EXPECT_EQ(errors_of([&] { c->sup_etape(bad); }), "ERROR in tpen_fichier::sup_etape: out of range\n");
    EXPECT_EQ(dump_of(*c), before);
  }
  c->sup_etape(0);
  c->sup_etape(0);
  EXPECT_EQ(c->nbr_etapes(), 0);
  EXPECT_TRUE(c->ens_ident_post_transition(1).empty());
}

TEST(GtEdit, RemovingAStepOrATransitionRenumbersTheLinks) {
  auto c = read_example("parallel.gt");
  c->sup_etape(2);  // step 3: the convergence keeps step 5 (now position 3)
  ASSERT_EQ(c->nbr_liens(), 2);
  EXPECT_EQ(printed_links(*c),
            "100 80 80 DIVERGENCE  (from transition: 0 : (100, 80, 100, 60)\n"
            ", to step: 1 : (60, 80, 60, 100)\n, to step: 2 : (140, 80, 140, 100)\n)\n"
            "120 200 40 CONVERGENCE  (from step: 3 : (140, 200, 140, 180)\n"
            ", to transition: 3 : (100, 200, 100, 220)\n)\n");
  EXPECT_EQ(c->ens_ident_pre_transition(3), std::set<int>{3});

  c->sup_transition(0);  // the divergence goes with its transition
  ASSERT_EQ(c->nbr_liens(), 1);
  EXPECT_EQ(c->ma_table_liens()[0].trans_aval(), 2);
  EXPECT_TRUE(c->ens_ident_pre_etape(1).empty());
  EXPECT_EQ(c->ens_ident_post_etape(0), std::set<int>{});
  EXPECT_EQ(c->ens_ident_pre_etape(0), std::set<int>{3});  // transition 5, now position 3

  for (int bad : {-1, 4}) {
    const std::string before = dump_of(*c);
    EXPECT_EQ(errors_of([&] { c->sup_transition(bad); }),
              "ERROR in tpen_fichier::sup_transition: out of range\n");
    EXPECT_EQ(dump_of(*c), before);
  }
}

TEST(GtEdit, AnnouncedOperationsOnlyWriteALine) {
  auto c = chain();
  c->add_etape_transition_link(2, 1);
  const std::string before = dump_of(*c);
  EXPECT_EQ(errors_of([&] { c->add_fin_action(tpen_action()); }),
            "tpen_fichier::add_fin_action(tpen_action & action) a refaire !\n");
  EXPECT_EQ(errors_of([&] { c->sup_action(0); }), "tpen_fichier::sup_action(int num) a refaire !\n");
  EXPECT_EQ(errors_of([&] { c->sup_lien(0); }), " tpen_fichier::sup_lien(int numlien) a faire !\n");
  EXPECT_EQ(errors_of([&] { c->sup_lien(1); }), "");
  EXPECT_EQ(dump_of(*c), before);
}

TEST(GtEdit, LargestNumbers) {
  tpen_fichier empty;
  EXPECT_EQ(empty.identification_numero_etape_max(), 0);
  EXPECT_EQ(empty.identification_numero_transition_max(), 0);
  auto c = edited_chart("Step: NS: 3 0 0 NS: 12 0 0 NS: 7 0 0 EndStep: "
                 "Transition: 4 0 0 FR: TO: : \"1\", 9 0 0 FR: TO: : \"1\", 0 0 0 FR: TO: : \"1\" EndTransition:");
  EXPECT_EQ(c->identification_numero_etape_max(), 12);
  EXPECT_EQ(c->identification_numero_transition_max(), 9);
}

TEST(GtEdit, LinksFollowMovedSteps) {
  // parallel.gt with step 4 (position 3) drawn two grid units lower and one
  // right of where its branch of the divergence ends.
  std::string text = example_text("parallel.gt");
  text.replace(text.find("NS: 4 7 5"), 9, "NS: 4 8 6");
  parse_outcome p = parse_chart(text);
  ASSERT_EQ(p.status, 0);
  tpen_fichier& c = *p.chart;
  const lien_graphique untouched = c.ma_table_liens()[1];
  c.update_deplacements_liens();
  EXPECT_EQ(printed_links(c),
            "110 80 100 DIVERGENCE  (from transition: 0 : (100, 80, 100, 60)\n"
            ", to step: 1 : (60, 80, 60, 100)\n, to step: 3 : (160, 80, 160, 120)\n)\n" +
                printed(untouched) + "\n");
  // Nothing moved since: nothing changes.
  const std::string before = printed_links(c);
  c.update_deplacements_liens();
  EXPECT_EQ(printed_links(c), before);
}
