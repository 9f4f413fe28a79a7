// The example charts of the examples folder: each one reads without a
// message, passes the chart checks and shows what it is there to teach.
#include <gtest/gtest.h>

#include "gt_test_util.h"
#include "tests/support/capture_stderr.h"

namespace {

// Every condition text of the chart is a well-formed expression over its
// inputs and step variables.
void expect_valid_expressions(const tpen_fichier& c, const std::string& file_name) {
  capture_stderr checker_trace;
  for (int t = 0; t < c.nbr_transitions(); ++t)
    EXPECT_TRUE(c.expression_valide(c.receptivite_transition(t))) << file_name << " transition " << t;
  for (int s = 0; s < c.nbr_etapes(); ++s)
    for (int k = 0; k < c.nbr_actions(s); ++k)
      EXPECT_TRUE(c.expression_valide(c.cond_action(s, k))) << file_name << " step " << s;
  for (int i = 0; i < c.nbr_assertions(); ++i)
    EXPECT_TRUE(c.expression_valide(c.assertion_textuelle(i))) << file_name << " assertion " << i;
}

}  // namespace

TEST(GtExamples, EveryExampleReadsAndPassesTheChecks) {
  const std::vector<std::string> files = example_files();
  EXPECT_GE(files.size(), 6u);
  for (const std::string& file_name : files) {
    std::unique_ptr<tpen_fichier> c = read_example(file_name);
    ASSERT_TRUE(c) << file_name;
    EXPECT_EQ(c->verif_traitement_tout_type_etape_tovk(), "") << file_name;
    EXPECT_TRUE(c->verif_existence_etape_initiale()) << file_name;
    EXPECT_EQ(c->verif_noms_identiques_etapes(), "") << file_name;
    EXPECT_GT(c->nbr_transitions(), 0) << file_name;
    // Every transition is linked on both sides and every action drives a
    // declared output.
    for (int t = 0; t < c->nbr_transitions(); ++t) {
      EXPECT_FALSE(c->ens_ident_pre_transition(t).empty()) << file_name << " transition " << t;
      EXPECT_FALSE(c->ens_ident_post_transition(t).empty()) << file_name << " transition " << t;
    }
    for (int s = 0; s < c->nbr_etapes(); ++s)
      for (int k = 0; k < c->nbr_actions(s); ++k) {
        EXPECT_GE(c->ident_output(s, k), 0) << file_name;
        EXPECT_LT(c->ident_output(s, k), c->nbr_outputs()) << file_name;
      }
    expect_valid_expressions(*c, file_name);
  }
}

TEST(GtExamples, EachShowsItsConstruct) {
  auto cycle = read_example("cycle2.gt");
  EXPECT_EQ(cycle->nbr_etapes(), 2);
  EXPECT_EQ(cycle->ens_ident_post_transition(1), std::set<int>{0});  // back to the start

  auto sequence = read_example("sequence.gt");
  EXPECT_EQ(sequence->ens_ident_outputs_cont_etape(1), (std::set<int>{0, 3}));
  EXPECT_EQ(sequence->ens_ident_outputs_impuls_etape(2), std::set<int>{2});
  EXPECT_EQ(sequence->type_output(2), "event");
  EXPECT_EQ(sequence->type_input(0), "event");

  auto parallel = read_example("parallel.gt");
  EXPECT_EQ(parallel->ens_ident_post_transition(0), (std::set<int>{1, 3}));  // AND divergence
  EXPECT_EQ(parallel->ens_ident_pre_transition(3), (std::set<int>{2, 4}));   // AND convergence
  ASSERT_EQ(parallel->nbr_liens(), 2);
  EXPECT_FALSE(parallel->ma_table_liens()[0].suisje_convergence());
  EXPECT_EQ(parallel->ma_table_liens()[0].trans_amont(), 0);
  EXPECT_EQ(parallel->ma_table_liens()[1].trans_aval(), 3);
  EXPECT_EQ(parallel->ma_table_liens()[1].ma_largeur(), 80);

  auto choice = read_example("choice.gt");
  EXPECT_EQ(choice->ens_ident_post_etape(0), (std::set<int>{0, 1}));  // OR divergence
  EXPECT_EQ(choice->ens_ident_pre_etape(3), (std::set<int>{2, 3}));   // OR convergence

  auto tank = read_example("tank.gt");
  EXPECT_EQ(tank->nbr_assertions(), 1);

  auto unstable = read_example("unstable.gt");
  EXPECT_EQ(unstable->ens_ident_outputs_impuls_etape(1), std::set<int>{0});
}
