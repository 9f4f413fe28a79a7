// The .gt writer: the text of each piece and of a whole file, the round trip
// through the reader (example charts, edited charts, selections), and the
// charts it refuses because they would not read back the same.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "gt_test_util.h"
#include "tests/support/capture_stderr.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

// Parses the text and records a non-zero status as a test failure that shows the parser's errors,
// yet still hands back the outcome's chart, so a caller must not rely on it being usable when that
// expectation fails.
std::unique_ptr<tpen_fichier> parsed_chart(const std::string& text) {
  parse_outcome p = parse_chart(text);
  EXPECT_EQ(p.status, 0) << p.errors;
  return std::move(p.chart);
}

// The chart of the format's description: one input, two steps in a cycle,
// a divergence link and an assertion.
const char* const kDemo =
    "Name: demo Input: \"a\" : bool EndInput: Output: EndOutput: "
    "Step: IS: 1 10 20 Action: 0 \"N\" : \"a\" EndAction: NS: 2 10 60 EndStep: "
    "Transition: 1 10 40 FR: (0) TO: (1) : \"a\", 2 10 80 FR: (1) TO: (0) : \"a\" EndTransition: "
    "Link: BeginLink: Div: IdentT: 1 Line: 1 2 3 4 EndLine: IdentS: 0 Line: 5 6 7 8 9 10 EndLine: "
    "EndLink: EndLinkTable: Assertion: \"1\" EndAssertion:";

// Serves pieces whose put_gt takes only a stream, such as declarations and links; actions, steps
// and transitions take the chart as a second argument and are written directly in the tests.
template <class T>
std::string gt_of(const T& piece) {
  std::ostringstream out;
  piece.put_gt(out);
  return out.str();
}

// The dump of the chart with its links as the reader builds them from the
// written branches (bar recomputed, two-branch links smoothed).
std::string dump_as_read(const tpen_fichier& c) {
  // The dump is cut at its links header and the links section is rebuilt from each link's
  // convergence flag and branch list, so the expected text holds the links in the form the reader
  // produces rather than as stored.
  std::string dump = dump_of(c);
  dump.erase(dump.find("LIENS GRAPHIQUES"));
  std::ostringstream links;
  links << "LIENS GRAPHIQUES " << c.nbr_liens() << std::endl;
  for (const lien_graphique& l : c.ma_table_liens())
    links << lien_graphique(l.suisje_convergence(), &l.ma_liste_liens_elem()) << std::endl;
  return dump + links.str();
}

// Writes the whole chart, reads it back and compares the dumps.
void expect_round_trip(const tpen_fichier& c, const std::string& what) {
  // The chart is always written under the module name "m", so the expected dump below must carry
  // that name instead of the chart's own.
  written_chart w = write_and_read(c, "m");
  ASSERT_TRUE(w.written) << what << ": " << w.errors;
  EXPECT_EQ(w.errors, "") << what;
  // Asserting here ends the helper before the read chart is dumped, so a failed read reports its
  // errors and the written text instead of comparing a chart that was not built.
  ASSERT_EQ(w.read.status, 0) << what << ": " << w.read.errors << "\n" << w.text;
  EXPECT_EQ(w.read.errors, "") << what;
  EXPECT_EQ(w.read.log, "") << what;
  std::string expected = dump_as_read(c);
  // Swaps " : name\n" for " : m\n"; the length is the name's size plus 4 for the three characters
  // of " : " and the line end, so a module "demo" replaces the 8 characters " : demo\n".
  expected.replace(expected.find(" : " + c.mon_nom_module() + "\n"), c.mon_nom_module().size() + 4,
                   " : m\n");
  EXPECT_EQ(dump_of(*w.read.chart), expected) << what << "\n" << w.text;
}

}  // namespace

// --- The text -------------------------------------------------------------------------

TEST(GtWriter, WholeFile) {
  auto c = parsed_chart(kDemo);
  // kDemo names its module "demo" and the same name is passed here, so the first written line is
  // expected unchanged as "Name: demo".
  written_chart w = write_and_read(*c, "demo");
  ASSERT_TRUE(w.written) << w.errors;
  // The reader smoothed the two-branch divergence into a vertical passage
  // at x 3, y (4 + 10) / 2: that is what the chart holds and what is written.
  EXPECT_EQ(w.text,
            "Name: demo\n\n"
            "Input:\n\"a\": bool\nEndInput:\n\n"
            "Output:\nEndOutput:\n\n"
            "Step:\nIS: 1 10 20 \nAction:\n0 \"N\" : \"a\"\nEndAction:\nNS: 2 10 60 \nEndStep:\n\n"
            "Transition:\n1 10 40 FR: (0) TO: (1)  : \"a\",\n2 10 80 FR: (1) TO: (0)  : \"a\"\n"
            "EndTransition:\n\n"
            "Link:\nBeginLink: Div:\nIdentT: 1 Line: 1 7 3 4 EndLine:\n"
            "IdentS: 0 Line: 3 7 9 10 EndLine:\nEndLink:\nEndLinkTable:\n\n"
            "Assertion:\n\"1\"\nEndAssertion:  \n\n");
}

// A default chart has no module name, so its dump shows " : \n" and the read chart, written as
// "M", must show " : M\n"; the 4 characters replaced are exactly " : \n".
TEST(GtWriter, EmptyChart) {
  tpen_fichier c;
  written_chart w = write_and_read(c, "M");
  ASSERT_TRUE(w.written) << w.errors;
  EXPECT_EQ(w.text,
            "Name: M\n\nInput:\nEndInput:\n\nOutput:\nEndOutput:\n\nStep:\nEndStep:\n\n"
            "Transition:\n\nEndTransition:\n\nLink:\nEndLinkTable:\n\n"
            "Assertion:\nEndAssertion:  \n\n");
  ASSERT_EQ(w.read.status, 0);
  // dump_of is called twice on the same chart, so the position found in one dump is valid in the
  // copy being edited.
  EXPECT_EQ(dump_of(*w.read.chart), dump_of(c).replace(dump_of(c).find(" : \n"), 4, " : M\n"));
}

TEST(GtWriter, Pieces) {
  const std::string output = "o";
  // A declaration is written as the quoted name, a colon right after the closing quote, a blank
  // and the type.
  EXPECT_EQ(gt_of(gt_declaration_variables("event", &output)), "\"o\": event");

  tpen_fichier c;
  std::ostringstream out;
  tpen_action().put_gt(out, c);  // the default action: code 10, no output
  EXPECT_EQ(out.str(), "-1 \"VIDE\" : \"1\"");

  // A step without actions, or with an empty action list, is one line
  // ending with a blank (the line end is the chart's).
  const std::list<tpen_action> none;
  // Step kinds 2 and 6 are written from the kind's own keyword through convert_type, so the
  // expectation holds for both without spelling out each keyword.
  for (const tpen_etape& e : {tpen_etape(2, 7, 3, 4, nullptr), tpen_etape(6, 7, 3, 4, &none)}) {
    std::ostringstream step;
    e.put_gt(step, c);
    EXPECT_EQ(step.str(), e.convert_type() + ": 7 3 4 ");
  }
  // The second action argument selects the quoted kind: 3 is written as "S" and 4 as "P", each
  // line giving the first argument, the kind and the quoted condition.
  const std::list<tpen_action> two{tpen_action(1, 3, "x"), tpen_action(0, 4, "1")};
  std::ostringstream step;
  // Kind 1 is written with the keyword "IS", and the action block follows the step line after its
  // trailing blank and a line end.
  tpen_etape(1, 12, 0, 5, &two).put_gt(step, c);
  EXPECT_EQ(step.str(), "IS: 12 0 5 \nAction:\n1 \"S\" : \"x\"\n0 \"P\" : \"1\"\nEndAction:");

  // Empty step sets write nothing between the keywords.
  tpen_transition t(4, 6, 9);
  // The constructor arguments (4, 6, 9) come out as "9 4 6": the third argument is written first,
  // then the first two.
  t.ma_receptivite("go");
  std::ostringstream transition;
  t.put_gt(transition, c);
  EXPECT_EQ(transition.str(), "9 4 6 FR: TO:  : \"go\"");
  // The set {3, 1} is written as "(1,3)": ascending, comma-separated, with no blanks.
  t.etapes_amont = {3, 1};
  t.etapes_aval = {0};
  std::ostringstream linked;
  t.put_gt(linked, c);
  EXPECT_EQ(linked.str(), "9 4 6 FR: (1,3) TO: (0)  : \"go\"");

  // A link as it stands, without the reader's smoothing.
  lien_graphique l;
  // Both branches share one four-number line; the first element argument 1 gives an IdentT branch
  // and 0 an IdentS branch, each with its third argument as the ident, and a default-constructed
  // link is written as a convergence.
  const tpe_graphique line{1, 2, 3, 4};
  l.ma_liste_liens_elem().push_back(lien_graphique_elem(1, 2, 5, &line));
  l.ma_liste_liens_elem().push_back(lien_graphique_elem(0, 3, 0, &line));
  EXPECT_EQ(gt_of(l), "BeginLink: Conv:\nIdentT: 5 Line: 1 2 3 4 EndLine:\n"
                      "IdentS: 0 Line: 1 2 3 4 EndLine:\nEndLink:");
}

TEST(GtWriter, TwoAssertionsOnTwoLines) {
  auto c = parsed_chart("Name: M Input: EndInput: Output: EndOutput: Step: EndStep: Transition: "
                 "EndTransition: Link: EndLinkTable: Assertion: \"not (a and b)\", \"c\" EndAssertion:");
  written_chart w = write_and_read(*c, "M");
  // Two assertions are separated by a comma and a line end, and the written condition keeps its
  // parentheses and lowercase operators inside the quotes.
  EXPECT_NE(w.text.find("Assertion:\n\"not (a and b)\",\n\"c\"\nEndAssertion:  \n"), std::string::npos)
      << w.text;
}

// --- Round trips --------------------------------------------------------------------------

TEST(GtWriterRoundTrip, EveryExample) {
  // Every example file must read, then write and read back to the same dump under the module name
  // "m".
  for (const std::string& file_name : example_files()) {
    auto c = read_example(file_name);
    ASSERT_TRUE(c) << file_name;
    expect_round_trip(*c, file_name);
  }
}

TEST(GtWriterRoundTrip, EditedCharts) {
  // Steps and transitions added and linked, with links drawn for the arcs.
  auto grown = read_example("parallel.gt");
  // Kind 2 with step number 7 at (9, 9), appended after the example's own steps; the links below
  // use positions, not step numbers.
  grown->add_fin_etape(tpen_etape(2, 7, 9, 9, nullptr));
  tpen_transition t(9, 11, 6);
  t.ma_receptivite("hot and not full");
  grown->add_fin_transition(t);
  grown->add_etape_transition_link(6, 5);
  grown->add_etape_transition_link(4, 5);   // a second step into the new transition
  grown->add_transition_etape_link(5, 0);   // back above: a detour
  grown->add_transition_etape_link(0, 6);   // a third step of the first divergence
  expect_round_trip(*grown, "parallel.gt grown");

  // Steps and transitions removed: arcs, positions and links renumbered.
  auto shrunk = read_example("parallel.gt");
  // The expected dump comes from the edited chart itself, so renumbering done by the removals is
  // checked against what the chart holds after them.
  shrunk->sup_etape(2);
  shrunk->sup_transition(1);
  expect_round_trip(*shrunk, "parallel.gt shrunk");

  // The transition is removed before the step, and the new link then uses positions as they stand
  // after both removals.
  auto choice = read_example("choice.gt");
  choice->sup_transition(4);
  choice->sup_etape(0);
  choice->add_etape_transition_link(2, 2);
  expect_round_trip(*choice, "choice.gt edited");
}

TEST(GtWriterRoundTrip, NamesWithBackslashesAndQuotesOfOtherKinds) {
  // The same list serves as inputs and outputs; the backslash in the name and the single quotes,
  // brackets, hash, percent, tilde and trailing backslash in the receptivity must all survive
  // inside the quotes, unlike a double quote, which is refused.
  const std::string name = "a\\b", type = "bool";
  std::list<gt_declaration_variables> inputs{gt_declaration_variables(type, &name)};
  const std::string module = "M";
  tpen_fichier c(&module, &inputs, &inputs);
  tpen_transition t;
  t.ma_receptivite("'x' and [y] or {z} # 100% ~ \\");
  c.add_fin_transition(t);
  expect_round_trip(c, "backslashes");
}

// --- Selections -------------------------------------------------------------------------

TEST(GtWriterSelection, ReferencesRenumberedAndDropped) {
  auto c = parsed_chart("Name: M Input: EndInput: Output: EndOutput: "
                 "Step: IS: 1 0 0 NS: 2 0 0 NS: 3 0 0 EndStep: "
                 "Transition: 1 0 0 FR: (2) TO: (0, 1) : \"1\", 2 0 0 FR: (1) TO: (2) : \"1\" "
                 "EndTransition: Link: EndLinkTable: Assertion: EndAssertion:");
  // Keeping steps 0 and 2 writes them at positions 0 and 1, so transition 0's FR (2) becomes (1)
  // and its TO (0, 1) loses the unwritten step 1 and becomes (0).
  const std::set<int> steps{0, 2}, transitions{0};
  written_chart w = write_and_read(*c, "M", &steps, &transitions);
  ASSERT_TRUE(w.written) << w.errors;
  EXPECT_NE(w.text.find("Step:\nIS: 1 0 0 \nNS: 3 0 0 \nEndStep:"), std::string::npos) << w.text;
  // Step 2 is now the second written step; step 1 is not written.
  EXPECT_NE(w.text.find("Transition:\n1 0 0 FR: (1) TO: (0)  : \"1\"\nEndTransition:"),
            std::string::npos)
      << w.text;
  ASSERT_EQ(w.read.status, 0);
  // Reading the text back confirms the renumbered arcs, not just their spelling in the file.
  EXPECT_EQ(w.read.chart->ens_ident_pre_transition(0), std::set<int>{1});
  EXPECT_EQ(w.read.chart->ens_ident_post_transition(0), std::set<int>{0});
}

TEST(GtWriterSelection, LinksFollowTheSelection) {
  auto c = read_example("parallel.gt");
  // Without step 3 (position 2) and transition 2 (position 1): the
  // divergence keeps its three branches, renumbered; the convergence loses
  // step 3's branch and keeps the others.
  const std::set<int> steps{0, 1, 3, 4, 5}, transitions{0, 2, 3, 4};
  // The selection holds positions, and links are rewritten with the positions of the written steps
  // and transitions.
  written_chart w = write_and_read(*c, "parallel", &steps, &transitions);
  ASSERT_TRUE(w.written) << w.errors;
  EXPECT_NE(w.text.find("BeginLink: Div:\nIdentT: 0 Line: 100 80 100 60 EndLine:\n"
                        "IdentS: 1 Line: 60 80 60 100 EndLine:\n"
                        "IdentS: 2 Line: 140 80 140 100 EndLine:\nEndLink:"),
            std::string::npos)
      << w.text;
  EXPECT_NE(w.text.find("BeginLink: Conv:\nIdentS: 3 Line: 140 200 140 180 EndLine:\n"
                        "IdentT: 2 Line: 100 200 100 220 EndLine:\nEndLink:"),
            std::string::npos)
      << w.text;
  ASSERT_EQ(w.read.status, 0) << w.read.errors;

  // Without the transitions of the links, the links go.
  const std::set<int> middle{1, 2};
  // Keeping only transitions 1 and 2 removes every transition that a link branches from or into,
  // so the link table is written empty.
  w = write_and_read(*c, "parallel", &steps, &middle);
  ASSERT_TRUE(w.written) << w.errors;
  EXPECT_NE(w.text.find("Link:\nEndLinkTable:"), std::string::npos) << w.text;
  // A link left with its transition branch alone goes too.
  const std::set<int> first_step{0}, first_transition{0};
  // With one step and one transition kept, a link would keep only its transition branch and is
  // dropped as well.
  w = write_and_read(*c, "parallel", &first_step, &first_transition);
  EXPECT_NE(w.text.find("Link:\nEndLinkTable:"), std::string::npos) << w.text;
}

TEST(GtWriterSelection, WrittenSelectionCompiles) {
  // The left branch of the parallel chart alone: steps 1, 2, 3 and 6 in a
  // cycle; the links keep the branches of the written steps.
  auto c = read_example("parallel.gt");
  const std::set<int> steps{0, 1, 2, 5}, transitions{0, 1, 3, 4};
  scratch_dir dir;
  {
    // Error output of put_gt is silenced only inside this block, so the capture has ended before
    // the file is parsed and compiled.
    capture_stderr quiet;
    ASSERT_TRUE(c->put_gt(dir.file("left.gt"), "left", steps, transitions));
  }
  parse_outcome read = parse_chart(dir.read("left.gt"));
  ASSERT_EQ(read.status, 0) << read.errors;
  const tpen_fichier& left = *read.chart;
  ASSERT_EQ(left.nbr_etapes(), 4);
  ASSERT_EQ(left.nbr_transitions(), 4);
  // The four kept steps form a cycle: transition t leads from step t to step (t + 1) % 4, so
  // transition 3 leads back to step 0.
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(left.ens_ident_pre_transition(t), std::set<int>{t});
    EXPECT_EQ(left.ens_ident_post_transition(t), std::set<int>{(t + 1) % 4});
  }
  EXPECT_EQ(left.nbr_liens(), 2);
  // The written selection must also pass the tool's own run with "-c", which must produce left.c
  // next to the chart.
  command_result run = run_tovk(dir, {"left", "-c"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(dir.exists("left.c"));
}

TEST(GtWriterSelection, ChartWithoutStepsKeepsItsTransitions) {
  tpen_fichier c;
  tpen_transition t(1, 2, 3);
  t.ma_receptivite("x");
  c.add_fin_transition(t);
  // With no steps, the transition is written with empty FR and TO sets and must read back with its
  // receptivity "x".
  written_chart w = write_and_read(c, "M");
  ASSERT_TRUE(w.written);
  ASSERT_EQ(w.read.status, 0);
  EXPECT_EQ(w.read.chart->nbr_transitions(), 1);
  EXPECT_EQ(w.read.chart->receptivite_transition(0), "x");
}

TEST(GtWriterSelection, StepPositionOutsideTheChart) {
  tpen_fichier c;
  c.add_fin_etape(tpen_etape(1, 1, 0, 0, nullptr));
  tpen_transition t;
  // Position 5 lies beyond the one step, so the writer reports an internal error but still writes
  // the file, keeping only the arc to step 0.
  t.etapes_amont = {0, 5};
  c.add_fin_transition(t);
  written_chart w = write_and_read(c, "M");
  ASSERT_TRUE(w.written);
  EXPECT_EQ(w.errors,
            "internal error in ``tpen_transition::renum_conserv_step()''\nident out of range ! \n");
  EXPECT_NE(w.text.find("0 0 0 FR: (0) TO:  : \"\""), std::string::npos) << w.text;
  // renum_conserv_step counts the written steps before a position: with keep {1, 0, 1}, position 2
  // has one written step before it and becomes 1; unwritten position 1 also gives 1, the place of
  // the next written step.
  std::vector<int> keep{1, 0, 1};
  EXPECT_EQ(t.renum_conserv_step(2, keep), 1);
  EXPECT_EQ(t.renum_conserv_step(1, keep), 1);  // not written: the next written step's place
}

// --- Refusals ---------------------------------------------------------------------------

TEST(GtWriterRefusal, WhatWouldNotReadBackIsNotWritten) {
  const std::string module = "M";
  const struct {
    const char* what;
    std::function<void(tpen_fichier&)> spoil;
    const char* message;
  } cases[] = {
      {"quote in a receptivity",
       [](tpen_fichier& c) {
         tpen_transition t;
         t.ma_receptivite("a\"b");
         c.add_fin_transition(t);
       },
       "transition 0: the receptivity \"a\"b\" holds a character"},
      {"minus in a condition",
       [](tpen_fichier& c) {
         const std::list<tpen_action> actions{tpen_action(0, 1, "a-b")};
         c.add_fin_etape(tpen_etape(1, 1, 0, 0, &actions));
       },
       "step 0: the condition of an action \"a-b\""},
      {"line end in a receptivity",
       [](tpen_fichier& c) {
         tpen_transition t;
         t.ma_receptivite("a\nb");
         c.add_fin_transition(t);
       },
       "the receptivity"},
      {"negative position",
       [](tpen_fichier& c) { c.add_fin_etape(tpen_etape(1, 1, -3, 0, nullptr)); },
       "step 0 x -3 is not a number from 0 to 2147483647"},
      {"action without output",
       [](tpen_fichier& c) {
         const std::list<tpen_action> actions{tpen_action()};
         c.add_fin_etape(tpen_etape(1, 1, 0, 0, &actions));
       },
       "step 0: the output of an action -1"},
      {"step without a number", [](tpen_fichier& c) { c.add_fin_etape(tpen_etape()); },
       "step 0 has the name \"\""},
      {"negative step number", [](tpen_fichier& c) { c.add_fin_etape(tpen_etape(1, -1, 0, 0, nullptr)); },
       "step 0 has the name \"4294967295\""},
      {"unknown step kind", [](tpen_fichier& c) { c.add_fin_etape(tpen_etape(12, 1, 0, 0, nullptr)); },
       "step 0 has the unknown kind 12"},
      {"link drawn left of the page",  // a detour one column left of column 0
       [](tpen_fichier& c) {
         c.add_fin_etape(tpen_etape(1, 1, 0, 5, nullptr));
         c.add_fin_transition(tpen_transition(0, 4, 1));
         c.add_etape_transition_link(0, 0);
       },
       "link 0: a coordinate -20 is not a number from 0 to 2147483647"},
  };
  for (const auto& k : cases) {
    // Each case starts from a fresh chart with module "M" and no input or output lists, so only
    // its own spoiling can cause the refusal.
    tpen_fichier c(&module, nullptr, nullptr);
    k.spoil(c);
    scratch_dir dir;
    capture_stderr errors;
    // positions_below selects every step and transition, so nothing is dropped that could hide the
    // faulty piece.
    const bool written = c.put_gt(dir.file("x.gt"), "M", positions_below(c.nbr_etapes()),
                                  positions_below(c.nbr_transitions()));
    // A refused chart leaves no file behind, and the message must begin with the common prefix:
    // rfind from position 0 returning 0 is a starts-with test.
    EXPECT_FALSE(written) << k.what;
    EXPECT_FALSE(dir.exists("x.gt")) << k.what;
    EXPECT_EQ(errors.text().rfind("ERROR: the chart is not written into " + dir.file("x.gt") + ": ", 0), 0u)
        << errors.text();
    EXPECT_NE(errors.text().find(k.message), std::string::npos) << k.what << ": " << errors.text();
  }
}

TEST(GtWriterRefusal, ModuleNamesAndDeclarations) {
  tpen_fichier c;
  // Each name scans as something other than one word: nothing, a number, a keyword, two words, a
  // keyword with its colon, or two words split by an echoed minus.
  for (const char* module : {"", "12", "bool", "or", "a b", "Name:", "a-b"}) {
    scratch_dir dir;
    capture_stderr errors;
    EXPECT_FALSE(c.put_gt(dir.file("x.gt"), module, {}, {})) << module;
    EXPECT_NE(errors.text().find("the module name \"" + std::string(module) + "\" is not a word"),
              std::string::npos)
        << errors.text();
  }
  // The input name holds double quotes, which would end its string early, and the output type
  // "int" is neither of the two types the writer accepts.
  const std::string quoted = "say \"hi\"", odd_type = "int", plain = "p";
  std::list<gt_declaration_variables> inputs{gt_declaration_variables("bool", &quoted)};
  std::list<gt_declaration_variables> outputs{gt_declaration_variables(odd_type, &plain)};
  const std::string module = "M";
  tpen_fichier bad_name(&module, &inputs, nullptr), bad_type(&module, nullptr, &outputs);
  written_chart w = write_and_read(bad_name, "M");
  EXPECT_FALSE(w.written);
  EXPECT_NE(w.errors.find("the name of input 0 \"say \"hi\"\" holds a character"), std::string::npos)
      << w.errors;
  w = write_and_read(bad_type, "M");
  EXPECT_FALSE(w.written);
  EXPECT_NE(w.errors.find("output 0 has the type \"int\", neither bool nor event"), std::string::npos)
      << w.errors;
}

TEST(GtWriterRefusal, FileThatCannotBeOpened) {
  tpen_fichier c;
  scratch_dir dir;
  capture_stderr errors;
  // A path through missing directories makes the open fail, and the only error output is the exact
  // cannot-open line.
  EXPECT_FALSE(c.put_gt(dir.file("no/such/dir/x.gt"), "M", {}, {}));
  EXPECT_EQ(errors.text(), "ERROR: cannot open " + dir.file("no/such/dir/x.gt") + " for writing\n");
}
