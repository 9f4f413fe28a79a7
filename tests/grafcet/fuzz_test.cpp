// The reader fed with mutated example charts: truncations, byte flips,
// huge numbers, very long lines, shuffled pieces.  Every run must end with a
// parse result, and an accepted chart must be consistent and dump safely.
#include <gtest/gtest.h>

#include <random>

#include "gt_test_util.h"
#include "tests/support/mutations.h"

namespace {

// The two sides of every step/transition link agree and stay in the tables.
void expect_consistent(const tpen_fichier& c) {
  for (int t = 0; t < c.nbr_transitions(); ++t) {
    for (int s : c.ens_ident_pre_transition(t)) {
      ASSERT_GE(s, 0);
      ASSERT_LT(s, c.nbr_etapes());
      EXPECT_EQ(c.ens_ident_post_etape(s).count(t), 1u);
    }
    for (int s : c.ens_ident_post_transition(t)) {
      ASSERT_GE(s, 0);
      ASSERT_LT(s, c.nbr_etapes());
      EXPECT_EQ(c.ens_ident_pre_etape(s).count(t), 1u);
    }
  }
}

}  // namespace

TEST(GtFuzz, MutatedExamplesAlwaysGiveAResult) {
  std::mt19937 random(20240611);
  int accepted = 0, refused = 0;
  for (const std::string& file_name : example_files()) {
    const std::string original = example_text(file_name);
    for (int run = 0; run < 1000; ++run) {
      std::string text = original;
      const int changes = 1 + run % 4;
      for (int i = 0; i < changes; ++i) text = mutate(text, random);
      parse_outcome p = parse_chart(text, run % 3 == 0);
      ASSERT_TRUE(p.status == 0 || p.status == 1) << file_name << " run " << run << ": " << p.status;
      if (p.status != 0) {
        ++refused;
        EXPECT_FALSE(p.errors.empty());
        continue;
      }
      ++accepted;
      ASSERT_TRUE(p.chart);
      expect_consistent(*p.chart);
      p.chart->verif_noms_identiques_etapes();
      EXPECT_FALSE(dump_of(*p.chart).empty());
      p.chart->export_etapes();
      EXPECT_FALSE(dump_of(*p.chart).empty());
    }
  }
  // The mutations reach both outcomes.
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}
