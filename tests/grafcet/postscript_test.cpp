// The PostScript drawing of a chart: the lines written for steps, actions,
// transitions and each kind of link, and Ghostscript running every drawing
// (the example charts, large step numbers, texts with parentheses and
// backslashes) without an error and with nothing left on the stack.
#include <gtest/gtest.h>

#include "gt_test_util.h"
#include "tests/support/capture_stderr.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/text.h"

namespace {

// This is the last procedure defined in the file's prologue; the drawing's body is taken as
// everything after it.
const std::string kLastProcedure =
    "/trace_simple_barre {epaisseur add dup 2 div 4 3 roll exch sub 3 1 roll 3 1 roll moveto 0 "
    "rlineto stroke} def\n";

// written is put_postscripts' result; text is empty if no file was produced, and body stays empty
// if the marker procedure is absent.
struct drawing {
  bool written = false;
  std::string text;  // the whole file
  std::string body;  // what follows the procedure definitions
  std::string out;   // the standard output
  std::string ghostscript;  // gs's output and operand stack count, "" without gs
};

// Draws the chart into a scratch folder and runs Ghostscript on it.
drawing draw(const tpen_fichier& c, float a = 10, bool run_ghostscript = true) {
  scratch_dir dir;
  drawing d;
  {
    capture_stdout out;
    // The path is given without its extension; ".ps" is added to it, the full path is printed on
    // standard output, and the first argument is not used.
    d.written = c.put_postscripts("unused", dir.file("chart"), a);
    d.out = out.text();
  }
  d.text = dir.read("chart.ps");
  const std::size_t end = d.text.find(kLastProcedure);
  if (end != std::string::npos) d.body = d.text.substr(end + kLastProcedure.size());
  const std::string gs = find_tool("gs");
  if (run_ghostscript && !gs.empty()) {
    // The null page device renders nothing; "-c count ==" prints the operand stack depth after the
    // file has run, so a clean run prints only "0".
    command_result run = run_tool(
        dir, gs, {"-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=nullpage", "chart.ps", "-c", "count =="});
    // A non-zero exit status is put in front of gs's output, so the comparison with "0\n" fails
    // and the message shows it.
    d.ghostscript = (run.status == 0 ? "" : "status " + std::to_string(run.status) + ": ") + run.out;
  }
  return d;
}

// Ghostscript ran the drawing without an error and left nothing on the
// operand stack (skipped without gs).
void expect_clean_run(const drawing& d, const std::string& what) {
  // Without gs, ghostscript stays empty, so the check is skipped rather than failed.
  if (find_tool("gs").empty()) return;
  EXPECT_EQ(d.ghostscript, "0\n") << what << "\n" << d.body;
}

std::unique_ptr<tpen_fichier> chart(const std::string& io, const std::string& steps,
                                    const std::string& transitions, const std::string& links = "") {
  // Wraps the given sections in a complete chart with an empty assertion table; on a parse failure
  // the expectation fails and the chart returned may be null.
  parse_outcome p = parse_chart("Name: M " + io + " Step: " + steps + " EndStep: Transition: " +
                                transitions + " EndTransition: Link: " + links +
                                " EndLinkTable: Assertion: EndAssertion:");
  EXPECT_EQ(p.status, 0) << p.errors;
  return std::move(p.chart);
}

const std::string kNoIo = "Input: EndInput: Output: EndOutput:";

}  // namespace

TEST(GtPostScript, HeaderAndOneInitialStep) {
  auto c = chart(kNoIo, "IS: 1 3 4", "");
  const drawing d = draw(*c);
  ASSERT_TRUE(d.written);
  const std::string header =
      "%!PS-Adobe-2.0\n%%BoundingBox 0 0 70 100\n35 -50 translate\n2.8346 2.8346 scale\n"
      "/a 10 def\n/epaisseur a 20 div  def\nepaisseur setlinewidth\n"
      "/translate_coord_etape {a 2 div sub exch a 2 div sub exch} def\n";
  EXPECT_EQ(d.text.substr(0, header.size()), header);
  // Grid coordinates are scaled by a, and y is measured down from 297, so step 1 at (3, 4) is
  // drawn at a*3 and 297 - a*4.
  EXPECT_EQ(d.body, "1 a 3 mul 297 a 4 mul sub trace_etape_initiale\nshowpage\n");
  EXPECT_TRUE(ends_with(d.out, "/chart.ps\n")) << d.out;
  expect_clean_run(d, "one step");
  // A fractional a is written as given, here 7.5.
  EXPECT_NE(draw(*c, 7.5f, false).text.find("/a 7.5 def\n"), std::string::npos);
}

TEST(GtPostScript, ActionsAndTransitions) {
  auto c = chart("Input: EndInput: Output: \"o1\" : bool \"o2\" : bool EndOutput:",
                 "NS: 2 3 4 Action: 0 \"N\" : \"1\" 1 \"N\" : \"c\" EndAction: "
                 "NS: 3 3 8 Action: 1 \"P\" : \"d\" 0 \"N\" : \"1\" EndAction:",
                 "5 3 6 FR: (0) TO: (1) : \"x\"");
  const drawing d = draw(*c);
  // Action output idents name the outputs, 0 as o1 and 1 as o2, and the transition's number is
  // written inside double parentheses after its receptivity.
  EXPECT_EQ(d.body,
            "2 a 3 mul 297 a 4 mul sub trace_etape\n"
            "a 3 mul 297 a 4 mul sub lien_direct\n"
            "(o1) (N) a 3 mul  297 a 4 mul sub  trace_action\n"
            "(o2) (N) a 3 mul  297 a 4 mul sub 2 a mul sub trace_action\n"
            "(c) a 3 mul  297 a 4 mul sub a 2 mul sub addcondition\n"
            "3 a mul 297 4 a  mul sub 2 lien_decale\n"
            // The first action's condition takes no row of its own.
            "3 a 3 mul 297 a 8 mul sub trace_etape\n"
            "a 3 mul 297 a 8 mul sub lien_direct\n"
            "(o2) (P) a 3 mul  297 a 8 mul sub  trace_action\n"
            "(d) a 3 mul  297 a 8 mul sub addcondition\n"
            "(o1) (N) a 3 mul  297 a 8 mul sub 1 a mul sub trace_action\n"
            "3 a mul 297 8 a  mul sub 1 lien_decale\n"
            "(x) ((5)) 3 a mul 297 6 a mul sub texte_transition\n"
            "showpage\n");
  expect_clean_run(d, "actions");
}

TEST(GtPostScript, LinksOfEachShape) {
  // Link coordinates are divided by 20 before scaling, so 40 becomes "2 a mul" and 90 becomes "a
  // 4.5 mul".
  const struct {
    const char* what;
    const char* links;
    const char* body;  // the link lines
  } cases[] = {
      {"point bar, two single segments: one stroke between the ends",
       "BeginLink: Conv: IdentS: 0 Line: 40 60 40 40 EndLine: IdentT: 0 Line: 40 60 40 80 EndLine: EndLink:",
       "2 a mul 297 2 a mul a 2 div add sub 2 a mul 297 4 a mul sub trace_trait\n"},
      {"point bar, three single segments: the first end joined to the others",
       "BeginLink: Div: IdentT: 0 Line: 40 60 40 40 EndLine: IdentS: 0 Line: 40 60 40 80 EndLine: "
       "IdentS: 1 Line: 40 60 40 80 EndLine: EndLink:",
       "2 a mul 297 2 a mul sub 2 a mul 297 4 a mul a 2 div sub sub trace_trait\n"
       "2 a mul 297 2 a mul sub 2 a mul 297 4 a mul a 2 div sub sub trace_trait\n"},
      {"point bar, one branch: nothing to join",
       "BeginLink: Conv: IdentT: 0 Line: 40 60 40 80 EndLine: EndLink:", ""},
      {"two branches with a detour: paths, no bar",
       "BeginLink: Div: IdentT: 0 Line: 40 90 40 80 EndLine: "
       "IdentS: 0 Line: 40 90 40 100 20 100 20 40 40 40 40 60 EndLine: EndLink:",
       "2 a mul  297 a 4.5 mul sub moveto\n2 a mul  297 a 4 mul sub lineto\nstroke\n"
       "2 a mul  297 a 4.5 mul sub moveto\n2 a mul  297 a 5 mul sub lineto\n"
       "1 a mul  297 a 5 mul sub lineto\n1 a mul  297 a 2 mul sub lineto\n"
       "2 a mul  297 a 2 mul sub lineto\n2 a mul  297 a 3 mul a 2 div sub sub lineto\nstroke\n"},
      {"two branches on a wide bar: a single bar and the paths",
       "BeginLink: Div: IdentS: 0 Line: 20 70 20 100 EndLine: IdentT: 0 Line: 60 70 60 60 EndLine: EndLink:",
       "2 a mul 297 3.5 a mul sub 2 a mul trace_simple_barre\n"
       "1 a mul  297 a 3.5 mul sub moveto\n1 a mul  297 a 5 mul a 2 div sub sub lineto\nstroke\n"
       "3 a mul  297 a 3.5 mul sub moveto\n3 a mul  297 a 3 mul sub lineto\nstroke\n"},
      {"three branches: a double bar, paths starting off it",
       "BeginLink: Conv: IdentS: 0 Line: 20 70 20 40 EndLine: IdentS: 1 Line: 100 70 100 40 EndLine: "
       "IdentT: 0 Line: 60 70 60 80 EndLine: EndLink:",
       "3 a mul 297 3.5 a mul sub 4 a mul trace_double_barre\n"
       "1 a mul  297 a 3.5 mul a 8 div  sub sub  moveto\n1 a mul  297 a 2 mul a 2 div add sub lineto\nstroke\n"
       "5 a mul  297 a 3.5 mul a 8 div  sub sub  moveto\n5 a mul  297 a 2 mul a 2 div add sub lineto\nstroke\n"
       "3 a mul  297 a 3.5 mul a 8 div  add sub  moveto\n3 a mul  297 a 4 mul sub lineto\nstroke\n"},
  };
  for (const auto& k : cases) {
    // The chart has no steps or transitions, so the body holds only the link lines.
    auto c = chart(kNoIo, "", "", k.links);
    ASSERT_TRUE(c) << k.what;
    const drawing d = draw(*c);
    EXPECT_EQ(d.body, std::string(k.body) + "showpage\n") << k.what;
    expect_clean_run(d, k.what);
  }
}

TEST(GtPostScript, LargeNumbersAndTextsWithParentheses) {
  // The step numbers include 2^31 - 1, and the texts put parentheses and a backslash into
  // PostScript strings.
  auto c = chart("Input: EndInput: Output: \"o(1\" : bool EndOutput:",
                 "IS: 1000 1 1 Action: 0 \"N\" : \"a) \\ (b\" EndAction: NS: 2147483647 4 1 NS: 0 7 1 NS: 99 1 5",
                 "9 1 3 FR: (0) TO: (1) : \"((x)\"");
  const drawing d = draw(*c);
  EXPECT_NE(d.body.find("1000 a 1 mul 297 a 1 mul sub trace_etape_initiale\n"), std::string::npos);
  // Each parenthesis and backslash is escaped with a backslash, so "o(1" is written as (o\(1).
  EXPECT_NE(d.body.find("(o\\(1) (N) a 1 mul  297 a 1 mul sub  trace_action\n"
                        "(a\\) \\\\ \\(b) a 1 mul  297 a 1 mul sub addcondition\n"),
            std::string::npos)
      << d.body;
  EXPECT_NE(d.body.find("(\\(\\(x\\)) ((9)) "), std::string::npos) << d.body;
  expect_clean_run(d, "large numbers");

  // A step that has no number (a default step) is drawn as step 0; an
  // action on an output that does not exist shows "?".
  tpen_fichier edited;
  const std::list<tpen_action> lost{tpen_action(3, 1, "1")};
  // The action names output 3 in a chart that declares no outputs, which writes the nom_output
  // notice to standard error and draws the label "?".
  edited.add_fin_etape(tpen_etape(0, 0, 2, 2, &lost));
  edited.add_fin_etape(tpen_etape());
  std::string errors;
  drawing e;
  {
    capture_stderr capture;
    e = draw(edited);
    errors = capture.text();
  }
  EXPECT_EQ(errors, "PROBLEME DANS L'UTILISATION DE 'nom_output()':\nIDENT HORS LIMITE\n");
  EXPECT_NE(e.body.find("(?) (N) "), std::string::npos) << e.body;
  EXPECT_NE(e.body.find("\n0 a 0 mul 297 a 0 mul sub trace_etape\n"), std::string::npos) << e.body;
  expect_clean_run(e, "edited");
}

TEST(GtPostScript, EveryExampleRuns) {
  // Every example must parse, be written and contain an initial step.
  for (const std::string& file_name : example_files()) {
    auto c = read_example(file_name);
    ASSERT_TRUE(c) << file_name;
    const drawing d = draw(*c);
    EXPECT_TRUE(d.written) << file_name;
    EXPECT_NE(d.body.find("trace_etape_initiale"), std::string::npos) << file_name;
    expect_clean_run(d, file_name);
  }
}

TEST(GtPostScript, Extent) {
  tpen_fichier empty;
  // An empty chart reports width 10 and height 0; here the largest x is 8 and the width 18, while
  // the height, 12, equals the largest y.
  EXPECT_EQ(empty.largueur_max(), 10);
  EXPECT_EQ(empty.hauteur_max(), 0);
  auto c = chart(kNoIo, "IS: 1 3 12 NS: 2 5 2", "1 8 4 FR: TO: : \"1\"");
  EXPECT_EQ(c->largueur_max(), 18);
  EXPECT_EQ(c->hauteur_max(), 12);
}

TEST(GtPostScript, FileThatCannotBeOpened) {
  tpen_fichier c;
  scratch_dir dir;
  capture_stderr errors;
  capture_stdout out;
  // The folder "none" does not exist, so opening fails and the call returns false, but the path is
  // still printed on standard output before the error message.
  EXPECT_FALSE(c.put_postscripts("", dir.file("none/x"), 10));
  EXPECT_EQ(out.text(), dir.file("none/x.ps") + "\n");
  EXPECT_EQ(errors.text(), "ERROR: cannot open " + dir.file("none/x.ps") + " for writing\n");
}
