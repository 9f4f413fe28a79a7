// The geometry of the graphic links under editing: the routed branches of
// added arcs, removed arcs, renumbered identifiers, and the polylines,
// branches and links that follow moved steps, transitions and segments.
#include <gtest/gtest.h>

#include "gt_test_util.h"
#include "tests/support/capture_stderr.h"

namespace {

using coords = std::list<long>;

// One arc added to a link: step s at (sx, sy), transition t at (tx, ty).
struct arc {
  // In the expectations below a grid position maps to 20 units per column and per row, e.g. step 3
  // at (2, 5) gives a branch end at (40, 100).
  int s, sx, sy, t, tx, ty;
};

// A link's branches as (end kind, direction, identifier, coordinates).
struct expected_branch {
  // kind is 1 for the transition branch and 0 for a step branch; in these expectations direction
  // is 2 or 3, and a convergence gets the opposite pair to a divergence.
  int kind, direction, id;
  coords line;
};

void expect_branches(const lien_graphique& l, const std::vector<expected_branch>& expected,
                     const std::string& what) {
  // Stops on a size mismatch so that the walk below never runs past either list.
  ASSERT_EQ(l.ma_liste_liens_elem().size(), expected.size()) << what;
  // e advances in step with the link's branch list, so order matters, not only contents.
  auto e = expected.begin();
  for (const lien_graphique_elem& b : l.ma_liste_liens_elem()) {
    EXPECT_EQ(b.type_of_link(), e->kind) << what;
    EXPECT_EQ(b.sens_of_link(), e->direction) << what;
    EXPECT_EQ(b.mon_identifiant(), e->id) << what;
    EXPECT_EQ(b.my_line().my_coords(), e->line) << what;
    ++e;
  }
}

// The polyline is built from the coordinates and handed to the branch together with its end kind,
// direction and identifier.
lien_graphique_elem branch_of(int kind, int direction, int id, const coords& line) {
  const tpe_graphique g(&line);
  return lien_graphique_elem(kind, direction, id, &g);
}

// A link as the reader builds it: directions, bar and smoothing.
lien_graphique geometry_link(int kind, const std::list<lien_graphique_elem>& branches) {
  return lien_graphique(kind, &branches);
}

}  // namespace

// --- Adding arcs ------------------------------------------------------------------------------

TEST(GtLinkEdit, RoutedBranchesOfAddedArcs) {
  // Each case copies its start link, so these constants are left untouched.
  const lien_graphique empty;
  // A link whose bar is at height 100 (its transition branch starts there).
  const lien_graphique conv_at_100 = geometry_link(1, {branch_of(1, 0, 1, {60, 100, 60, 120})});
  const lien_graphique div_at_100 = geometry_link(0, {branch_of(1, 0, 1, {60, 100, 60, 80})});
  const struct {
    const char* what;
    const lien_graphique& start;
    bool convergence;
    std::vector<arc> arcs;
    std::vector<expected_branch> branches;
    // The expected bar: x is half way between the outermost branch columns and width is their
    // span, e.g. columns 40, 60 and 100 give x 70 and width 60; a single branch gives width 0.
    int x, y, width;
  } cases[] = {
      {"step below its transition: detour from the transition's column", empty, true,
       {{3, 2, 5, 1, 2, 4}},
       {{1, 2, 1, {40, 70, 40, 80}}, {0, 3, 3, {40, 70, 40, 60, 20, 60, 20, 120, 40, 120, 40, 100}}},
       40, 70, 0},
      {"a second step above the bar: straight", empty, true,
       {{3, 2, 5, 1, 2, 4}, {4, 4, 2, 1, 2, 4}},
       {{1, 2, 1, {40, 70, 40, 80}},
        {0, 3, 3, {40, 70, 40, 60, 20, 60, 20, 120, 40, 120, 40, 100}},
        {0, 3, 4, {80, 70, 80, 40}}},
       60, 70, 40},
      {"detour column left of a step two columns right", empty, true,
       {{5, 5, 5, 1, 2, 4}},
       {{1, 2, 1, {40, 70, 40, 80}}, {0, 3, 5, {40, 70, 40, 60, 80, 60, 80, 120, 100, 120, 100, 100}}},
       40, 70, 0},
      {"a later step below: detour from its own column", empty, true,
       {{0, 1, 1, 2, 2, 4}, {1, 3, 6, 2, 2, 4}},
       {{1, 2, 2, {40, 70, 40, 80}},
        {0, 3, 0, {20, 70, 20, 20}},
        {0, 3, 1, {60, 70, 60, 60, 40, 60, 40, 140, 60, 140, 60, 120}}},
       40, 70, 40},
      {"divergence to a step above", empty, false,
       {{0, 2, 3, 1, 2, 4}},
       {{1, 3, 1, {40, 90, 40, 80}}, {0, 2, 0, {40, 90, 40, 100, 20, 100, 20, 40, 40, 40, 40, 60}}},
       40, 90, 0},
      {"divergence: straight below, later detour above", empty, false,
       {{0, 2, 3, 1, 2, 4}, {1, 3, 6, 1, 2, 4}, {2, 5, 2, 1, 2, 4}},
       {{1, 3, 1, {40, 90, 40, 80}},
        {0, 2, 0, {40, 90, 40, 100, 20, 100, 20, 40, 40, 40, 40, 60}},
        {0, 2, 1, {60, 90, 60, 120}},
        {0, 2, 2, {100, 90, 100, 100, 80, 100, 80, 20, 100, 20, 100, 40}}},
       70, 90, 60},
      {"convergence: a step level with the bar is straight", conv_at_100, true,
       {{7, 3, 5, 1, 3, 6}},
       {{1, 2, 1, {60, 100, 60, 120}}, {0, 3, 7, {60, 100, 60, 100}}},
       60, 100, 0},
      {"divergence: a step level with the bar is straight", div_at_100, false,
       {{7, 3, 5, 1, 3, 4}},
       {{1, 3, 1, {60, 100, 60, 80}}, {0, 2, 7, {60, 100, 60, 100}}},
       60, 100, 0},
  };
  for (const auto& k : cases) {
    lien_graphique l = k.start;
    for (const arc& a : k.arcs) {
      // The two add calls take the same arc with step and transition in opposite order.
      if (k.convergence)
        l.add_etape_transition_sublink(a.s, a.sx, a.sy, a.t, a.tx, a.ty);
      else
        l.add_transition_etape_sublink(a.t, a.tx, a.ty, a.s, a.sx, a.sy);
    }
    // The first arc added to an empty link sets its kind, so it is checked against the case flag.
    EXPECT_EQ(l.suisje_convergence(), k.convergence ? 1 : 0) << k.what;
    expect_branches(l, k.branches, k.what);
    // In every case the bar sits 10 above the transition's point in a convergence (70 for row 4 at
    // 80) and 10 below it in a divergence (90).
    EXPECT_EQ(l.mon_x(), k.x) << k.what;
    EXPECT_EQ(l.mon_y(), k.y) << k.what;
    EXPECT_EQ(l.ma_largeur(), k.width) << k.what;
  }
}

// --- Removing arcs and renumbering ---------------------------------------------------------

TEST(GtLinkEdit, RemovingArcs) {
  lien_graphique one;
  one.add_etape_transition_sublink(3, 2, 5, 1, 2, 4);
  // The only step branch goes, and the transition branch with it; the bar
  // stays where it was.
  lien_graphique l = one;
  // Removing the arc of step 3 from transition 1 leaves no step branch, so the transition branch
  // goes too.
  l.sup_etape_transition_sublink(3, 1);
  EXPECT_TRUE(l.ma_liste_liens_elem().empty());
  EXPECT_EQ(l.mon_x(), 40);
  EXPECT_EQ(l.mon_y(), 70);
  // -1 is what trans_aval gives once the link has no transition branch.
  EXPECT_EQ(l.trans_aval(), -1);

  // One of three step branches: the bar is recomputed from the others.
  lien_graphique three;
  three.add_etape_transition_sublink(0, 1, 1, 2, 2, 4);
  three.add_etape_transition_sublink(1, 4, 1, 2, 2, 4);
  three.add_etape_transition_sublink(5, 6, 1, 2, 2, 4);
  // Removing step 5 (column 120) leaves columns 20 and 80, so the bar moves to x 50 with width 60.
  three.sup_etape_transition_sublink(5, 2);
  expect_branches(three, {{1, 2, 2, {40, 70, 40, 80}}, {0, 3, 0, {20, 70, 20, 20}}, {0, 3, 1, {80, 70, 80, 20}}},
                  "three");
  EXPECT_EQ(three.mon_x(), 50);
  EXPECT_EQ(three.ma_largeur(), 60);

  // Another transition, or a link of the other kind: nothing changes.
  lien_graphique other = one;
  // Transition 2 has no branch here, and the divergence-side removal does not apply to a
  // convergence, so the link compares equal afterwards.
  other.sup_etape_transition_sublink(3, 2);
  other.sup_transition_etape_sublink(1, 3);
  EXPECT_EQ(other, one);
  lien_graphique divergence;
  // A divergence from transition 1 at (2, 4) to step 3 at (2, 6).
  divergence.add_transition_etape_sublink(1, 2, 4, 3, 2, 6);
  lien_graphique unchanged = divergence;
  unchanged.sup_etape_transition_sublink(3, 1);
  EXPECT_EQ(unchanged, divergence);
  divergence.sup_transition_etape_sublink(1, 3);
  EXPECT_TRUE(divergence.ma_liste_liens_elem().empty());
}

TEST(GtLinkEdit, RenumberingAfterARemovedStep) {
  const coords line{0, 0, 0, 20};
  // Three step branches numbered 3, 5 and 2, then the transition branch 4.
  lien_graphique l = geometry_link(1, {branch_of(0, 0, 3, line), branch_of(0, 0, 5, line),
                                                     branch_of(0, 0, 2, line), branch_of(1, 0, 4, line)});
  // Step identifiers above 2 drop by one (3 to 2, 5 to 4); 2 itself and the transition branch keep
  // theirs.
  l.decrement_identification(lien_vers_etape, 2);
  std::vector<int> ids;
  for (const lien_graphique_elem& b : l.ma_liste_liens_elem()) ids.push_back(b.mon_identifiant());
  EXPECT_EQ(ids, (std::vector<int>{2, 4, 2, 4}));
  // Only transition identifiers change now: 4 is above 1 and becomes 3.
  l.decrement_identification(lien_vers_transition, 1);
  EXPECT_EQ(l.trans_aval(), 3);
}

// --- Polylines following moves ---------------------------------------------------------------

TEST(GtLinkMoves, EndsOfPolylines) {
  enum op { first_x, first_y, last_x, last_y };
  const struct {
    const char* what;
    coords line;
    op move;
    long value;
    // dir is passed only to the y moves; 2 and 3 are the two directions a branch can have.
    int dir;
    coords expected;
  } cases[] = {
      {"last y far from the bend", {0, 0, 0, 50, 40, 50, 40, 60}, last_y, 100, 2, {0, 0, 0, 50, 40, 50, 40, 100}},
      {"last y pushes the bend up", {0, 0, 0, 50, 40, 50, 40, 60}, last_y, 60, 2, {0, 0, 0, 40, 40, 40, 40, 60}},
      {"last y pushes the bend down", {0, 100, 0, 50, 40, 50, 40, 40}, last_y, 40, 3,
       {0, 100, 0, 60, 40, 60, 40, 40}},
      {"last y of a straight line", {0, 0, 0, 50}, last_y, 10, 2, {0, 0, 0, 10}},
      {"last y of a 3-point line: the start stays on the bar", {10, 0, 10, 30, 40, 30}, last_y, 40, 2,
       {10, 0, 10, 20, 40, 40}},
      {"first y pushes the bend up", {0, 55, 0, 50, 40, 50, 40, 0}, first_y, 55, 3, {0, 55, 0, 45, 40, 45, 40, 0}},
      {"first y pushes the bend down", {0, 0, 0, 50, 40, 50, 40, 90}, first_y, 45, 2,
       {0, 45, 0, 55, 40, 55, 40, 90}},
      {"first y of a straight line", {0, 0, 0, 50}, first_y, 45, 2, {0, 45, 0, 50}},
      {"first y of a 3-point line: the end stays on its step", {10, 0, 10, 30, 40, 30}, first_y, 25, 2,
       {10, 25, 10, 35, 40, 30}},
      {"first x", {0, 0, 0, 50, 40, 50}, first_x, 7, 2, {7, 0, 7, 50, 40, 50}},
      {"last x", {0, 0, 0, 50, 40, 50}, last_x, 7, 2, {0, 0, 7, 50, 7, 50}},
  };
  // The traced cases show the clearances kept: a bend stays at least 20 from the last point and 10
  // from the first, e.g. a last y of 60 pushes the bend from 50 up to 40, while 100 leaves it at
  // 50.
  for (const auto& k : cases) {
    tpe_graphique g(&k.line);
    switch (k.move) {
      // Moving x shifts the end point and its neighbour together, keeping the first segment
      // vertical; the last_x case does the same at the other end.
      case first_x: g.update_first_x_and_co(k.value); break;
      case first_y: g.update_first_y_and_co(k.value, k.dir); break;
      case last_x: g.update_last_x_and_co(k.value); break;
      case last_y: g.update_last_y_and_co(k.value, k.dir); break;
    }
    EXPECT_EQ(g.my_coords(), k.expected) << k.what;
  }
}

TEST(GtLinkMoves, Segments) {
  // Every message line is written after this header, so a case with an expected message compares
  // against header plus message.
  const std::string header = "in tpe_graphique::update_segment(int seg, long x,long y)\n";
  // Segments are numbered from 1 between consecutive points, so segment 2 of this line is the one
  // from (0, 120) to (40, 120).
  const coords bend{0, 200, 0, 120, 40, 120, 40, 100};  // horizontal segment 2 at y 120
  const struct {
    const char* what;
    coords line;
    int seg;
    // end_y is the height of the branch's far end, which the moved horizontal segment must stay
    // clear of.
    long x, y, end_y;
    // end_kind 0 is a step end and needs 15 of clearance, 1 a transition end and needs 5;
    // direction 2 measures above the end, 3 below it.
    int end_kind, dir;
    // 0 for the refused cases and for a vertical segment left in its own column; 1 otherwise.
    int result;
    coords expected;
    const char* error;
  } cases[] = {
      {"one point", {0, 0}, 1, 5, 5, 0, 0, 3, 0, {0, 0}, "   error: less than 2 points !\n"},
      {"past the last point", {0, 0, 0, 50}, 2, 5, 5, 0, 0, 3, 0, {0, 0, 0, 50}, "   error: not enough points !\n"},
      {"segment 0", {0, 0, 0, 50}, 0, 5, 5, 0, 0, 3, 0, {0, 0, 0, 50}, "   error: segment number below 1 !\n"},
      {"vertical, same column", {0, 0, 0, 50}, 1, 0, 9, 0, 0, 3, 0, {0, 0, 0, 50}, ""},
      {"vertical, moved", {0, 0, 0, 50, 40, 50}, 1, 30, 9, 0, 0, 3, 1, {30, 0, 30, 50, 40, 50}, ""},
      {"horizontal, same height", bend, 2, 0, 120, 100, 0, 3, 0, bend, ""},
      {"step end, 15 clear", bend, 2, 0, 115, 100, 0, 3, 1, {0, 200, 0, 115, 40, 115, 40, 100}, ""},
      {"step end, too close", bend, 2, 0, 114, 100, 0, 3, 1, bend, ""},
      {"transition end, 5 clear", bend, 2, 0, 105, 100, 1, 3, 1, {0, 200, 0, 105, 40, 105, 40, 100}, ""},
      {"direction to, 15 clear", {0, 0, 0, 50, 40, 50, 40, 100}, 2, 0, 85, 100, 0, 2, 1,
       {0, 0, 0, 85, 40, 85, 40, 100}, ""},
      {"direction to, too close", {0, 0, 0, 50, 40, 50, 40, 100}, 2, 0, 86, 100, 0, 2, 1,
       {0, 0, 0, 50, 40, 50, 40, 100}, ""},
      {"unknown direction", bend, 2, 0, 150, 100, 0, 0, 1, bend, ""},
      {"oblique", {0, 0, 10, 50}, 1, 5, 5, 0, 0, 3, 1, {0, 0, 10, 50}, ""},
  };
  for (const auto& k : cases) {
    tpe_graphique g(&k.line);
    int result = -1;
    const std::string errors =
        errors_of([&] { result = g.update_segment(k.seg, k.x, k.y, k.end_y, k.end_kind, k.dir); });
    EXPECT_EQ(result, k.result) << k.what;
    EXPECT_EQ(g.my_coords(), k.expected) << k.what;
    // An empty expected message means nothing at all was written, not even the header.
    EXPECT_EQ(errors, std::string(k.error).empty() ? "" : header + k.error) << k.what;
  }
}

// --- Branches following their step or transition ----------------------------------------------

TEST(GtLinkMoves, BranchEndsAndDetours) {
  // A branch leaving the bar at 200 whose end rose to 180: down 10 to 210, out to column 80, up to
  // 160 (20 past the end), back to column 100 and into the end.
  const coords detour_to{100, 200, 100, 210, 80, 210, 80, 160, 100, 160, 100, 180};
  const struct {
    const char* what;
    int direction;
    coords line;
    long y;
    // few is 1 when the link has only two branches; the detour then starts straight from column 80
    // instead of stepping down first.
    int few;
    coords expected;
  } cases[] = {
      {"to: still below the bar", 2, {100, 200, 100, 300}, 250, 0, {100, 200, 100, 250}},
      {"to: above the bar, three branches", 2, {100, 200, 100, 300}, 180, 0, detour_to},
      {"to: above the bar, two branches", 2, {100, 200, 100, 300}, 180, 1, {80, 200, 80, 160, 100, 160, 100, 180}},
      {"to: detour stays above", 2, detour_to, 150, 0, {100, 200, 100, 210, 80, 210, 80, 130, 100, 130, 100, 150}},
      {"to: detour back below", 2, detour_to, 260, 0, {100, 200, 100, 260}},
      {"to: level with the bar", 2, {100, 200, 100, 300}, 200, 0, {100, 200, 100, 200}},
      {"from: still above the bar", 3, {100, 200, 100, 100}, 150, 0, {100, 200, 100, 150}},
      {"from: below the bar, three branches", 3, {100, 200, 100, 100}, 220, 0,
       {100, 200, 100, 190, 80, 190, 80, 240, 100, 240, 100, 220}},
      {"from: below the bar, two branches", 3, {100, 200, 100, 100}, 220, 1, {80, 200, 80, 240, 100, 240, 100, 220}},
      {"from: detour back above", 3, {100, 200, 100, 190, 80, 190, 80, 240, 100, 240, 100, 220}, 150, 0,
       {100, 200, 100, 150}},
  };
  for (const auto& k : cases) {
    lien_graphique_elem b = branch_of(0, k.direction, 0, k.line);
    // An end back on its own side of the bar undoes the detour, and a detour that stays is redrawn
    // with its far bend 20 past the new end, e.g. 150 gives 130.
    b.update_last_y(k.y, k.few);
    EXPECT_EQ(b.my_line().my_coords(), k.expected) << k.what;
  }
  lien_graphique_elem odd = branch_of(0, 0, 0, {1, 2, 3, 4});
  // Direction 0 is neither 2 nor 3: the message is written and the coordinates stay as they were.
  EXPECT_EQ(errors_of([&] { odd.update_last_y(50, 0); }), "PROBLEME SUR LIEN\n");
  EXPECT_EQ(odd.my_line().my_coords(), (coords{1, 2, 3, 4}));
}

TEST(GtLinkMoves, BranchFollowsItsElement) {
  // Step index 1 sits at (5, 15), which gives the point (100, 300).
  std::vector<tpen_etape> steps{tpen_etape(1, 1, 5, 5, nullptr), tpen_etape(2, 2, 5, 15, nullptr)};
  std::vector<tpen_transition> transitions{tpen_transition(5, 10, 1)};
  // Step 1 moved from (5, 12) to (5, 15): its straight branch follows.
  lien_graphique_elem b = branch_of(0, 2, 1, {100, 220, 100, 240});
  // The identifier 1 indexes steps[1]; the end moves to (100, 300) and 1 reports a change.
  EXPECT_EQ(b.update_deplacements(steps.data(), 2, transitions.data(), 1, 0), 1);
  EXPECT_EQ(b.my_line().my_coords(), (coords{100, 220, 100, 300}));
  // A second call with the same tables finds nothing to move and gives 0.
  EXPECT_EQ(b.update_deplacements(steps.data(), 2, transitions.data(), 1, 0), 0);  // already there
  // A transition branch, moved sideways.
  lien_graphique_elem t = branch_of(1, 3, 0, {80, 210, 80, 200});
  // Transition 0 is at column 5, so both points go to x 100 and the heights stay.
  EXPECT_EQ(t.update_deplacements(steps.data(), 2, transitions.data(), 1, 0), 1);
  EXPECT_EQ(t.my_line().my_coords(), (coords{100, 210, 100, 200}));
  // An identifier outside the table: a message, nothing moves.
  lien_graphique_elem lost = branch_of(1, 3, 4, {80, 190, 80, 200});
  // Identifier 4 is outside a table of one transition.
  EXPECT_EQ(errors_of([&] { EXPECT_EQ(lost.update_deplacements(steps.data(), 2, transitions.data(), 1, 0), 0); }),
            "internal erreur 1 in lien_graphique_elem::update_deplacements()\n");
  EXPECT_EQ(lost.my_line().my_coords(), (coords{80, 190, 80, 200}));

  // Following the bar: the start moves; a detour whose end is below the
  // bar again becomes straight.
  lien_graphique_elem bent = branch_of(0, 2, 1, {0, 0, 0, 50, 40, 50, 40, 80});
  // The start is already at (0, 0), so nothing changes.
  EXPECT_EQ(bent.update_deplacements(0L, 0L, 0), 0);
  // With the start at 45 and the end at 80 below it the detour is no longer needed, and the
  // straight branch takes the end's column 40.
  EXPECT_EQ(bent.update_deplacements(0L, 45L, 0), 1);
  EXPECT_EQ(bent.my_line().my_coords(), (coords{40, 45, 40, 80}));
  // A detour around a bar moved down keeps its first bend 10 below it.
  lien_graphique_elem above = branch_of(0, 2, 1, {100, 200, 100, 210, 80, 210, 80, 160, 100, 160, 100, 180});
  // The first bend goes from 210 to 215, 10 below the new bar at 205; the later points stay.
  EXPECT_EQ(above.update_deplacements(0L, 205L, 0), 1);
  EXPECT_EQ(above.my_line().my_coords(), (coords{100, 205, 100, 215, 80, 215, 80, 160, 100, 160, 100, 180}));
  // Moving a segment.
  EXPECT_EQ(bent.update_deplacements(1, 10L, 0L), 1);
  EXPECT_EQ(bent.my_line().my_coords(), (coords{10, 45, 10, 80}));
}

TEST(GtLinkMoves, LinkFollowsAndIsSmoothed) {
  // A convergence of two steps into transition 0 whose second step moved
  // two columns right: its branch follows and the bar widens.
  std::vector<tpen_etape> steps{tpen_etape(1, 1, 3, 2, nullptr), tpen_etape(2, 2, 7, 2, nullptr)};
  // Transition 0 sits at (4, 4), i.e. (80, 80).
  std::vector<tpen_transition> transitions{tpen_transition(4, 4, 1)};
  lien_graphique l = geometry_link(1, {branch_of(0, 0, 0, {60, 70, 60, 40}),
                                                     branch_of(0, 0, 1, {100, 70, 100, 40}),
                                                     branch_of(1, 0, 0, {80, 70, 80, 80})});
  // Step 1 at (7, 2) moves its branch from column 100 to 140; the bar is recomputed over 60 and
  // 140, giving x 100 and width 80.
  EXPECT_EQ(l.update_deplacements(steps.data(), 2, transitions.data(), 1), 1);
  EXPECT_EQ(l.mon_x(), 100);
  EXPECT_EQ(l.ma_largeur(), 80);
  // Position 2 here picks the second branch, the one of step 1.
  EXPECT_EQ(read_number(l.ma_liste_liens_elem(), 2).my_line().my_coords(), (coords{140, 70, 140, 40}));
  // Repeating the call with the same tables changes nothing and gives 0.
  EXPECT_EQ(l.update_deplacements(steps.data(), 2, transitions.data(), 1), 0);

  // Two branches forming a vertical passage once the step moved above the
  // transition: the bar becomes a point half way.
  std::vector<tpen_etape> above{tpen_etape(1, 1, 4, 2, nullptr)};
  // The step at (4, 2) is now above the transition at (4, 4), both in column 80.
  lien_graphique pair = geometry_link(1, {branch_of(1, 0, 0, {80, 70, 80, 80}),
                                                        branch_of(0, 0, 0, {60, 70, 60, 100})});
  // The two ends are at heights 40 and 80 in the same column, so the bar shrinks to a point at 60
  // with width 0.
  EXPECT_EQ(pair.update_deplacements(above.data(), 1, transitions.data(), 1), 1);
  EXPECT_EQ(pair.ma_largeur(), 0);
  EXPECT_EQ(pair.mon_x(), 80);
  EXPECT_EQ(pair.mon_y(), 60);

  // The bar moved to height 60: every branch starts there.
  lien_graphique moved = l;
  // The bar moves to height 60.
  moved.update_deplacements(0L, 60L);
  for (const lien_graphique_elem& b : moved.ma_liste_liens_elem()) EXPECT_EQ(b.first_y(), 60);

  // One segment of one branch; a branch number outside the link does nothing.
  lien_graphique bent = geometry_link(0, {branch_of(1, 0, 0, {80, 90, 80, 80}),
                                                        branch_of(0, 0, 0, {80, 90, 80, 100, 40, 100, 40, 140}),
                                                        branch_of(0, 0, 1, {120, 90, 120, 140})});
  const lien_graphique before = bent;
  // Branch numbers count from 1, so 4 in a link of three branches and 0 are both outside it and
  // nothing changes.
  bent.update_deplacements_souslien(4, 1, 0, 0);
  bent.update_deplacements_souslien(0, 1, 0, 0);
  EXPECT_EQ(bent, before);
  // Segment 3 of branch 2 is the vertical one; x 20 moves both of its points and the rest of the
  // line stays.
  bent.update_deplacements_souslien(2, 3, 20, 0);  // the vertical segment from (40, 100) to (40, 140)
  EXPECT_EQ(read_number(bent.ma_liste_liens_elem(), 2).my_line().my_coords(),
            (coords{80, 90, 80, 100, 20, 100, 20, 140}));
}
