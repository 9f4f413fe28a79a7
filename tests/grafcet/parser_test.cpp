// The .gt grammar: accepted charts, syntax errors, the explain trace, and
// what the reading builds.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "gt_test_util.h"
#include "tests/support/capture_stderr.h"

namespace {

// The sections before the steps, without inputs or outputs.
const std::string kHeader = "Name: m Input: EndInput: Output: EndOutput: ";
// Each constant appends the next section, empty, so a syntax case can stop right after any
// section.
const std::string kSteps = kHeader + "Step: EndStep: ";
const std::string kTransitions = kSteps + "Transition: EndTransition: ";
const std::string kLinks = kTransitions + "Link: EndLinkTable: ";
// kSmallest is the complete chart with every section empty, the least text the grammar accepts.
const std::string kSmallest = kLinks + "Assertion: EndAssertion:";

// A chart whose transition section is `transitions`, over two steps.
std::string with_transitions(const std::string& transitions) {
  // Steps IS 1 and NS 2 take positions 0 and 1, so the step lists of a transition can name only 0
  // and 1 and stay in range.
  return kHeader + "Step: IS: 1 0 0 NS: 2 0 0 EndStep: Transition: " + transitions +
         " EndTransition: Link: EndLinkTable: Assertion: EndAssertion:";
}

}  // namespace

TEST(GtParser, SmallestChartHasNothing) {
  // parse_outcome gathers the status, the built chart, the text written to standard error and the
  // explain log.
  parse_outcome p = parse_chart(kSmallest);
  ASSERT_EQ(p.status, 0) << p.errors;
  ASSERT_TRUE(p.chart);
  const tpen_fichier& c = *p.chart;
  EXPECT_EQ(c.mon_nom_module(), "m");
  EXPECT_EQ(c.nbr_inputs(), 0);
  EXPECT_EQ(c.nbr_outputs(), 0);
  EXPECT_EQ(c.nbr_etapes(), 0);
  EXPECT_EQ(c.nbr_transitions(), 0);
  EXPECT_EQ(c.nbr_liens(), 0);
  EXPECT_EQ(c.nbr_assertions(), 0);
  EXPECT_EQ(p.errors, "");
  EXPECT_EQ(p.log, "");  // no explain, nothing echoed
}

// Each row: the text read, then the message after "syntax error, unexpected ".
struct syntax_case {
  std::string text;
  std::string message;
};

// Each parameter is one syntax_case row.
class GtSyntaxError : public ::testing::TestWithParam<syntax_case> {};

// Status 1 marks a syntax error, and the error text holds exactly one line, with nothing else
// written to standard error.
TEST_P(GtSyntaxError, GivesTheExpectedTokens) {
  parse_outcome p = parse_chart(GetParam().text);
  EXPECT_EQ(p.status, 1);
  EXPECT_EQ(p.errors, "syntax error, unexpected " + GetParam().message + "\n");
}

// The rows walk through the sections in order; the token names are those of the grammar (Line:
// reads as LIGNE, FR: as FROM, Conv: as CONVERGENCE). As the cases show, a polyline needs x/y
// pairs and at least two of them, parentheses may not be empty, and a comma may not end the
// transition list.
INSTANTIATE_TEST_SUITE_P(
    EveryPlace, GtSyntaxError,
    ::testing::Values(
        syntax_case{"", "$end, expecting NAME"},
        syntax_case{"Input:", "INPUT, expecting NAME"},
        syntax_case{"Name: 12", "NUMBER, expecting WORD"},
        syntax_case{"Name: bool", "BOOL, expecting WORD"},
        syntax_case{"Name: m Output:", "OUTPUT, expecting INPUT"},
        syntax_case{"Name: m Input: bool", "BOOL, expecting ENDINPUT or STRING"},
        syntax_case{"Name: m Input: OR", "O_R, expecting ENDINPUT or STRING"},
        syntax_case{"Name: m Input: EndInput: Output: 3", "NUMBER, expecting ENDOUTPUT or STRING"},
        syntax_case{"Name: m Input: \"a\" bool", "BOOL, expecting DEUX_POINTS"},
        syntax_case{"Name: m Input: \"a\" : boolean", "WORD, expecting BOOL or EVENT"},
        syntax_case{"Name: m Input: EndInput: Step:", "STEP, expecting OUTPUT"},
        syntax_case{kHeader + "Transition:", "TRANSITION, expecting STEP"},
        // Ten tokens could follow: no list.
        syntax_case{kHeader + "Step: Transition:", "TRANSITION"},
        syntax_case{kHeader + "Step: IS: 1 2 3 Transition:", "TRANSITION"},  // no EndStep:
        syntax_case{kHeader + "Step: XS: 1 2 3", "WORD"},
        syntax_case{kHeader + "Step: IS: Action:", "ACTION, expecting NUMBER"},
        syntax_case{kHeader + "Step: IS: 1 EndStep:", "ENDSTEP, expecting NUMBER"},
        syntax_case{kHeader + "Step: IS: 1 2 EndStep:", "ENDSTEP, expecting NUMBER"},
        syntax_case{kHeader + "Step: IS: 1 2 3 Action: EndStep:", "ENDSTEP, expecting ENDACTION or NUMBER"},
        syntax_case{kHeader + "Step: IS: 1 2 3 Action: 0 :", "DEUX_POINTS, expecting STRING"},
        syntax_case{kHeader + "Step: IS: 1 2 3 Action: 0 \"N\" \"1\"", "STRING, expecting DEUX_POINTS"},
        syntax_case{kHeader + "Step: IS: 1 2 3 Action: 0 \"N\" : EndAction:", "ENDACTION, expecting STRING"},
        syntax_case{kSteps + "Link:", "LINK, expecting TRANSITION"},
        syntax_case{kSteps + "Transition: EndLinkTable:", "ENDLINKTABLE, expecting VIRGULE or ENDTRANSITION"},
        syntax_case{with_transitions("1 0 0 FR: TO: : \"a\" 2 0 0 FR: TO: : \"b\""),
                    "NUMBER, expecting VIRGULE or ENDTRANSITION"},
        syntax_case{with_transitions(","), "ENDTRANSITION, expecting NUMBER"},
        syntax_case{with_transitions(", ,"), "VIRGULE, expecting NUMBER"},
        syntax_case{with_transitions("1 0 0 FR: TO: : \"a\" ,"), "ENDTRANSITION, expecting NUMBER"},
        syntax_case{with_transitions("1 FR:"), "FROM, expecting NUMBER"},
        syntax_case{with_transitions("1 2 FR:"), "FROM, expecting NUMBER"},
        syntax_case{with_transitions("1 2 3 TO: FR: : \"a\""), "TO, expecting FROM"},
        syntax_case{with_transitions("1 2 3 FR: : \"a\""), "DEUX_POINTS, expecting TO"},
        syntax_case{with_transitions("1 2 3 FR: TO: \"a\""), "STRING, expecting DEUX_POINTS"},
        syntax_case{with_transitions("1 2 3 FR: () TO: : \"a\""),
                    "PARENTHESE_FERMANTE, expecting NUMBER"},
        syntax_case{with_transitions("1 2 3 FR: (0,) TO: : \"a\""),
                    "PARENTHESE_FERMANTE, expecting NUMBER"},
        syntax_case{with_transitions("1 2 3 FR: (0 1) TO: : \"a\""),
                    "NUMBER, expecting VIRGULE or PARENTHESE_FERMANTE"},
        syntax_case{with_transitions("1 2 3 FR: TO: : "), "ENDTRANSITION, expecting STRING"},
        syntax_case{kTransitions + "Assertion:", "ASSERTION, expecting LINK"},
        syntax_case{kTransitions + "Link: Conv:", "CONVERGENCE, expecting ENDLINKTABLE or BEGINLINK"},
        syntax_case{kTransitions + "Link: BeginLink: IdentS:", "IDENTS, expecting CONVERGENCE or DIVERGENCE"},
        syntax_case{kTransitions + "Link: BeginLink: Conv: EndLink:",
                    "ENDLINK, expecting IDENTS or IDENTT"},
        syntax_case{kTransitions + "Link: BeginLink: Div: IdentS: 0 Line: 1 2 3 4 EndLine: EndLinkTable:",
                    "ENDLINKTABLE, expecting ENDLINK or IDENTS or IDENTT"},
        syntax_case{kTransitions + "Link: BeginLink: Div: IdentS: Line:", "LIGNE, expecting NUMBER"},
        syntax_case{kTransitions + "Link: BeginLink: Div: IdentT: 0 EndLine:", "ENDLIGNE, expecting LIGNE"},
        syntax_case{kTransitions + "Link: BeginLink: Div: IdentT: 0 Line: 1 2 3 EndLine:",
                    "ENDLIGNE, expecting NUMBER"},
        syntax_case{kTransitions + "Link: BeginLink: Div: IdentT: 0 Line: 1 2 3 4 5 EndLine:",
                    "ENDLIGNE, expecting NUMBER"},
        syntax_case{kTransitions + "Link: BeginLink: Div: IdentT: 0 Line: 1 2 3 4 EndLink:",
                    "ENDLINK, expecting ENDLIGNE or NUMBER"},
        syntax_case{kTransitions + "Link: BeginLink: Div: IdentT: 0 Line: 1 2 3 4 5 6 EndLink:",
                    "ENDLINK, expecting ENDLIGNE or NUMBER"},
        syntax_case{kLinks + "EndAssertion:", "ENDASSERTION, expecting ASSERTION"},
        syntax_case{kLinks + "Assertion:", "$end, expecting VIRGULE or ENDASSERTION"},
        syntax_case{kLinks + "Assertion: \"a\" \"b\"", "STRING, expecting VIRGULE or ENDASSERTION"},
        syntax_case{kLinks + "Assertion: \"a\" , EndAssertion:", "ENDASSERTION, expecting STRING"},
        syntax_case{kSmallest + " Name:", "NAME, expecting $end"},
        syntax_case{kSmallest + " 3", "NUMBER, expecting $end"}));

TEST(GtParser, OpeningCommaAndBracketsAreAccepted) {
  // A comma may come before the first transition or the first assertion, and square brackets can
  // stand in for parentheses around a step list.
  parse_outcome p = parse_chart(with_transitions(", 1 0 0 FR: [0] TO: [1] : \"a\""));
  ASSERT_EQ(p.status, 0) << p.errors;
  EXPECT_EQ(p.chart->ens_ident_pre_transition(0), std::set<int>{0});
  EXPECT_EQ(p.chart->ens_ident_post_transition(0), std::set<int>{1});

  p = parse_chart(kLinks + "Assertion: , \"a\", \"b\" EndAssertion:");
  ASSERT_EQ(p.status, 0) << p.errors;
  EXPECT_EQ(p.chart->nbr_assertions(), 2);
  // Assertions are numbered from 0 in the order they are written, so number 1 is "b".
  EXPECT_EQ(p.chart->assertion_textuelle(1), "b");
}

TEST(GtParser, EmptyActionListAndStepWithoutActions) {
  // An empty Action: EndAction: block and a step with no block at all both give a step with zero
  // actions.
  parse_outcome p = parse_chart(kHeader + "Step: IS: 1 0 0 Action: EndAction: NS: 2 0 0 EndStep: " +
                                "Transition: EndTransition: Link: EndLinkTable: Assertion: EndAssertion:");
  ASSERT_EQ(p.status, 0) << p.errors;
  EXPECT_EQ(p.chart->nbr_etapes(), 2);
  EXPECT_EQ(p.chart->nbr_actions(0), 0);
  EXPECT_EQ(p.chart->nbr_actions(1), 0);
}

TEST(GtParser, ExplainTraceOfASmallChart) {
  const std::string text = "Name: demo Input: \"a\" : bool EndInput: Output: EndOutput: "
                           "Step: IS: 1 2 3 EndStep: Transition: EndTransition: "
                           "Link: EndLinkTable: Assertion: EndAssertion:";
  // The second argument turns on explain: every rule the parser reduces writes "rule[,alternative]
  // --> text" to the log, innermost rules first, ending with "1 --> grafcet cree".
  parse_outcome p = parse_chart(text, 1);
  ASSERT_EQ(p.status, 0) << p.errors;
  const std::string expected =
      "3 --> demo\n"
      "5 --> liste inoutput vide\n"
      "7 --> \"a\"\n"
      "6 --> input/output bool\n"
      "5,2 --> ajoute inoutput liste\n"
      "4 --> definition de la liste des inputs\n"
      "5 --> liste inoutput vide\n"
      "8 --> definition de la liste des outputs\n"
      "2 --> entete et table bdd cree\n"
      "11 --> generation liste vide d'etapes\n"
      "15 --> etape de type IS\n"
      "16,2 --> 1\n"
      "13 --> 2\n"
      "14 --> 3\n"
      "12,2 --> genere etape\n"
      "11,2 --> ajoute etape liste\n"
      "10 --> definition table etape\n"
      "25 --> generation liste de transition vide\n"
      "24 --> definition table transition\n"
      "35 --> generation liste lien graphiques vide\n"
      "34 --> definition table liens graphiques\n"
      "43 --> cree liste assertion vide\n"
      "42 --> definition table des assertions\n"
      "9 --> corps cree\n"
      "1 --> grafcet cree\n";
  EXPECT_EQ(p.log, expected);

  // Without the flag the log receives nothing from the parser.
  EXPECT_EQ(parse_chart(text, 0).log, "");
}

TEST(GtParser, ExplainTraceOfActionsTransitionsLinksAndAssertions) {
  // The output is an event and the step holds one action; the transition lists step 0 twice, and
  // the link has one step branch with three coordinate pairs.
  const std::string text =
      "Name: t Input: EndInput: Output: \"o\" : event EndOutput: "
      "Step: NS: 4 0 0 Action: 0 \"P\" : \"x\" EndAction: EndStep: "
      "Transition: 7 1 2 FR: (0, 0) TO: : \"a\" EndTransition: "
      "Link: BeginLink: Conv: IdentS: 0 Line: 1 2 3 4 5 6 EndLine: EndLink: EndLinkTable: "
      "Assertion: \"a\" EndAssertion:";
  parse_outcome p = parse_chart(text, 1);
  ASSERT_EQ(p.status, 0) << p.errors;
  const std::string expected_body =
      "11 --> generation liste vide d'etapes\n"
      "15,2 --> etape de type NS\n"
      "16,2 --> 4\n"
      "13 --> 0\n"
      "14 --> 0\n"
      "17 --> generation liste vide d'actions associee\n"
      "19 --> 0\n"
      "19,2 --> \"P\"\n"
      "20 --> \"x\"\n"
      "18 --> reconnaissance action associee\n"
      "17,2 --> ajoute action liste (actions associees)\n"
      "12 --> genere etape\n"
      "11,2 --> ajoute etape liste\n"
      "10 --> definition table etape\n"
      "27 --> 7\n"
      "28 --> 1\n"
      "29 --> 2\n"
      "16,2 --> 0\n"
      "32,2 --> creation etape sous-liste\n"
      "16,2 --> 0\n"
      "32 --> ajoute etape sous-liste\n"
      "30,3 --> inclue sous-liste etapes\n"
      "31 --> generation liste des etapes suiv vide\n"
      "20 --> \"a\"\n"
      "26 --> genere transition avec receptivite\n"
      "25,2 --> ajoute transition liste\n"
      "24 --> definition table transition\n"
      "35 --> generation liste lien graphiques vide\n"
      "16,2 --> 0\n"
      "41 -->  coordonnee\n"
      "41 -->  coordonnee\n"
      "41 -->  coordonnee\n"
      "41 -->  coordonnee\n"
      "40 --> generation liste couple entier vide\n"
      "41,2 -->  lcoordonnee\n"
      "41,2 -->  lcoordonnee\n"
      "40,2 --> add couple liste\n"
      "39 --> genere graphique\n"
      "38 --> genere lien graphique elementaire\n"
      "37 --> generation liste lien graphiques elem\n"
      "36 --> genere lien graphique de convergence\n"
      "35,2 --> ajoute lien liste\n"
      "34 --> definition table liens graphiques\n"
      "20 --> \"a\"\n"
      "44 --> assertion\n"
      "43,2 --> cree liste assertion\n"
      "42 --> definition table des assertions\n"
      "9 --> corps cree\n"
      "1 --> grafcet cree\n";
  // The comparison starts at the step section, so the header trace, which the previous test checks
  // in full, is skipped.
  const std::string::size_type start = p.log.find("11 --> ");
  ASSERT_NE(start, std::string::npos);
  EXPECT_EQ(p.log.substr(start), expected_body);
}

TEST(GtParser, TraceBeforeASyntaxErrorStaysInTheLog) {
  // The parser fails at "bool", where it expects a colon; the trace lines written before that
  // failure stay in the log, and nothing comes after them.
  parse_outcome p = parse_chart("Name: demo Input: \"a\" bool", 1);
  EXPECT_EQ(p.status, 1);
  EXPECT_EQ(p.log, "3 --> demo\n5 --> liste inoutput vide\n7 --> \"a\"\n");
}

// --- What the reading builds ----------------------------------------------

TEST(GtReading, StepListsArePositionsAndOutOfRangeOnesAreDropped) {
  // Step lists hold positions counted from 0; with two steps, positions 2 and 5 are out of range
  // and dropped, and the repeated 0 collapses because the lists become sets.
  parse_outcome p = parse_chart(with_transitions("1 0 0 FR: (0) TO: (1) : \"a\", 2 0 0 FR: (1) TO: (2) : \"b\", "
                                                 "3 0 0 FR: (0, 0) TO: (5, 1) : \"c\""));
  ASSERT_EQ(p.status, 0) << p.errors;
  const tpen_fichier& c = *p.chart;
  EXPECT_EQ(c.ens_ident_pre_transition(0), std::set<int>{0});
  EXPECT_EQ(c.ens_ident_post_transition(0), std::set<int>{1});
  EXPECT_EQ(c.ens_ident_pre_transition(1), std::set<int>{1});
  EXPECT_EQ(c.ens_ident_post_transition(1), std::set<int>{});  // 2 is the step count
  EXPECT_EQ(c.ens_ident_pre_transition(2), std::set<int>{0});  // written twice
  EXPECT_EQ(c.ens_ident_post_transition(2), std::set<int>{1});
  // The other side of each link.
  EXPECT_EQ(c.ens_ident_post_etape(0), (std::set<int>{0, 2}));
  EXPECT_EQ(c.ens_ident_pre_etape(1), (std::set<int>{0, 2}));
  EXPECT_EQ(c.ens_ident_post_etape(1), std::set<int>{1});
  EXPECT_EQ(c.ens_ident_pre_etape(0), std::set<int>{});
  // The third transition keeps the number 3 written in the text.
  EXPECT_EQ(c.num_grafcet_transition(2), 3);
}

TEST(GtReading, QualifiersOtherThanNAndPReadAsN) {
  // Only "P" and "N" are recognised: "P" gets code 4 and every other qualifier gets code 1 ("N").
  // Each replaced qualifier (R, the lowercase p and the empty one) writes a two-line notice, and
  // the parse still succeeds.
  parse_outcome p = parse_chart(kHeader + "Step: IS: 1 0 0 Action: 0 \"P\" : \"1\" 1 \"R\" : \"a\" "
                                "2 \"p\" : \"1\" 3 \"N\" : \"b\" 4 \"\" : \"1\" EndAction: EndStep: "
                                "Transition: EndTransition: Link: EndLinkTable: Assertion: EndAssertion:");
  ASSERT_EQ(p.status, 0) << p.errors;
  EXPECT_EQ(p.errors,
            "type : R non encore implemente !\n remplace par : N\n"
            "type : p non encore implemente !\n remplace par : N\n"
            "type :  non encore implemente !\n remplace par : N\n");
  const std::list<tpen_action>& actions = p.chart->ma_table_etapes()[0].actions;
  std::vector<int> codes;
  for (const tpen_action& a : actions) codes.push_back(a.mon_qualificatif());
  EXPECT_EQ(codes, (std::vector<int>{4, 1, 1, 1, 1}));
  // The second action's condition, "a", is found at action position 1 of step 0.
  EXPECT_EQ(p.chart->cond_action(0, 1), "a");
}

TEST(GtReading, NumbersNamesAndOutputPositions) {
  // "007" reads as 7, so both steps are named "7": ident_etape returns the first one, and
  // verif_noms_identiques_etapes reports the shared name.
  parse_outcome p = parse_chart(
      "Name: m Input: EndInput: Output: \"o1\" : bool \"o2\" : event EndOutput: "
      "Step: IS: 007 3 4 Action: 5 \"N\" : \"1\" EndAction: NS: 7 0 0 EndStep: "
      "Transition: EndTransition: Link: EndLinkTable: Assertion: EndAssertion:");
  ASSERT_EQ(p.status, 0) << p.errors;
  const tpen_fichier& c = *p.chart;
  EXPECT_EQ(c.nom_etape(0), "7");
  EXPECT_EQ(c.nom_etape(1), "7");
  EXPECT_EQ(c.ident_etape("7"), 0);
  EXPECT_EQ(c.verif_noms_identiques_etapes(), "7");
  EXPECT_EQ(c.ma_table_etapes()[0].mon_xpos(), 3);
  // Action output 5 lies past the two declared outputs but is stored unchanged; the dump shows it
  // as ident 5, qualifier 1, condition 1.
  EXPECT_EQ(c.ident_output(0, 0), 5);  // past the output table, kept as written
  EXPECT_EQ(c.ens_ident_outputs_cont_etape(0), std::set<int>{5});
  EXPECT_NE(dump_of(c).find("  0 IS 7 (5 1 1)  PRE={}  POST={}\n"), std::string::npos);
  EXPECT_EQ(c.nbr_transitions(), 0);
  EXPECT_EQ(c.nom_output(1), "o2");
  EXPECT_EQ(c.type_output(1), "event");
}

TEST(GtReading, LinksAndPolylines) {
  // Divergence, with the transition branch first: the first x are 100, 60 and 140, so the width is
  // 80 and the midpoint is 100; y 80 comes from the transition branch, which becomes the upstream
  // transition 0.
  parse_outcome p = parse_chart(kTransitions +
                                "Link: BeginLink: Div: IdentT: 0 Line: 100 80 100 60 EndLine: "
                                "IdentS: 1 Line: 60 80 60 100 EndLine: "
                                "IdentS: 3 Line: 140 80 140 90 140 100 EndLine: EndLink: "
                                "EndLinkTable: Assertion: EndAssertion:");
  ASSERT_EQ(p.status, 0) << p.errors;
  ASSERT_EQ(p.chart->nbr_liens(), 1);
  const lien_graphique& l = p.chart->ma_table_liens()[0];
  EXPECT_FALSE(l.suisje_convergence());
  EXPECT_EQ(l.mon_x(), 100);
  EXPECT_EQ(l.mon_y(), 80);
  EXPECT_EQ(l.ma_largeur(), 80);
  EXPECT_EQ(l.trans_amont(), 0);
  const lien_graphique_elem& last = l.ma_liste_liens_elem().back();
  // A three-point line keeps all its pairs, and in a divergence the step branches get sens_to
  // while the transition branch gets sens_from.
  EXPECT_EQ(last.my_line().my_coords(), (std::list<long>{140, 80, 140, 90, 140, 100}));
  EXPECT_EQ(last.sens_of_link(), sens_to);
  EXPECT_EQ(l.ma_liste_liens_elem().front().sens_of_link(), sens_from);
}

TEST(GtReading, ModuleAndDeclarationNamesLoseTheirQuotes) {
  // An unquoted module name keeps its underscore and digit; quoted names lose their quotes, an
  // empty quoted name is allowed, and the spaces and parentheses inside the text are kept.
  parse_outcome p = parse_chart("Name: Ctl_2 Input: \"a b\" : event \"\" : bool EndInput: "
                                "Output: EndOutput: Step: EndStep: Transition: EndTransition: "
                                "Link: EndLinkTable: Assertion: \"not (a)\" EndAssertion:");
  ASSERT_EQ(p.status, 0) << p.errors;
  EXPECT_EQ(p.chart->mon_nom_module(), "Ctl_2");
  EXPECT_EQ(p.chart->nom_input(0), "a b");
  EXPECT_EQ(p.chart->nom_input(1), "");
  EXPECT_EQ(p.chart->type_input(0), "event");
  EXPECT_EQ(p.chart->assertion_textuelle(0), "not (a)");
}

// Every numeric place refuses a value past 2^31 - 1 with a clear message and
// the status of a syntax error; the largest value is accepted.
class GtNumberRange : public ::testing::TestWithParam<std::string> {};

TEST_P(GtNumberRange, TooLargeIsAnInputError) {
  const std::string pattern = GetParam();
  // The pattern holds a single '#', which is replaced by the number under test.
  auto chart_with = [&](const std::string& number) {
    std::string text = pattern;
    text.replace(text.find('#'), 1, number);
    return text;
  };
  // 2147483647 is 2^31 - 1, the largest accepted value.
  parse_outcome fits = parse_chart(chart_with("2147483647"));
  EXPECT_EQ(fits.status, 0) << fits.errors;

  parse_outcome too_large = parse_chart(chart_with("2147483648"));
  EXPECT_EQ(too_large.status, 1);
  EXPECT_EQ(too_large.errors, "number too large: 2147483648 (at most 2147483647)\n");

  // A 400-digit number must also be refused; only the status is checked for it.
  const std::string huge(400, '9');
  EXPECT_EQ(parse_chart(chart_with(huge)).status, 1);
}

// One pattern for each place a number is read: step number, x and y, action output, transition
// number, x and y, both step lists, branch identifiers and line coordinates.
INSTANTIATE_TEST_SUITE_P(
    EveryNumber, GtNumberRange,
    ::testing::Values(
        kHeader + "Step: IS: # 0 0 EndStep: Transition: EndTransition: Link: EndLinkTable: Assertion: EndAssertion:",
        kHeader + "Step: IS: 1 # 0 EndStep: Transition: EndTransition: Link: EndLinkTable: Assertion: EndAssertion:",
        kHeader + "Step: IS: 1 0 # EndStep: Transition: EndTransition: Link: EndLinkTable: Assertion: EndAssertion:",
        kHeader + "Step: IS: 1 0 0 Action: # \"N\" : \"1\" EndAction: EndStep: Transition: EndTransition: "
                  "Link: EndLinkTable: Assertion: EndAssertion:",
        with_transitions("# 0 0 FR: TO: : \"a\""),
        with_transitions("1 # 0 FR: TO: : \"a\""),
        with_transitions("1 0 # FR: TO: : \"a\""),
        with_transitions("1 0 0 FR: (0, #) TO: : \"a\""),
        with_transitions("1 0 0 FR: TO: (#) : \"a\""),
        kTransitions + "Link: BeginLink: Conv: IdentS: # Line: 1 2 3 4 EndLine: EndLink: EndLinkTable: "
                       "Assertion: EndAssertion:",
        kTransitions + "Link: BeginLink: Conv: IdentT: # Line: 1 2 3 4 EndLine: EndLink: EndLinkTable: "
                       "Assertion: EndAssertion:",
        kTransitions + "Link: BeginLink: Conv: IdentT: 0 Line: 1 2 3 # EndLine: EndLink: EndLinkTable: "
                       "Assertion: EndAssertion:",
        kTransitions + "Link: BeginLink: Conv: IdentT: 0 Line: 1 2 3 4 5 # EndLine: EndLink: EndLinkTable: "
                       "Assertion: EndAssertion:"));

TEST(GtParser, ANewParserBecomesTheCurrentOne) {
  // Constructing a parser sets the global pgt_parser to it, so the last one built wins; lexer and
  // result start out null.
  class_gt_parser first;
  EXPECT_EQ(pgt_parser, &first);
  EXPECT_EQ(first.lexer, nullptr);
  EXPECT_EQ(first.result, nullptr);
  class_gt_parser second;
  EXPECT_EQ(pgt_parser, &second);
}

TEST(GtParser, WithoutAScannerTheInputIsEmpty) {
  class_gt_parser parser;
  std::ostringstream log;
  std::string errors;
  int status;
  {
    capture_stderr capture;
    // With no lexer the parser sees the end of input at once; the error goes to standard error,
    // hence the capture.
    status = parser.parse(log, 0);
    errors = capture.text();
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors, "syntax error, unexpected $end, expecting NAME\n");
}

TEST(GtParser, TokenNames) {
  // Token codes start at 258; codes in the range that are not listed, such as 263 to 266, and
  // codes outside it both give "OTHER".
  EXPECT_EQ(type_lexeme(258), "I_S");
  EXPECT_EQ(type_lexeme(262), "E_M_S");
  EXPECT_EQ(type_lexeme(263), "OTHER");
  EXPECT_EQ(type_lexeme(266), "OTHER");
  EXPECT_EQ(type_lexeme(267), "DEUX_POINTS");
  EXPECT_EQ(type_lexeme(293), "OTHER");
  EXPECT_EQ(type_lexeme(294), "OTHER");
  EXPECT_EQ(type_lexeme(302), "STRING");
  EXPECT_EQ(type_lexeme(304), "EVENT");
  EXPECT_EQ(type_lexeme(0), "OTHER");
  EXPECT_EQ(type_lexeme(305), "OTHER");
}

TEST(GtParser, DebugLawLine) {
  std::ostringstream out;
  // Arguments are the rule, the alternative, the text, the explain flag and the stream;
  // alternative 1 is left out of the prefix, and flag 0 writes nothing.
  gt_debuger_law(15, 3, "etape de type MS", 1, out);
  gt_debuger_law(2, 1, "entete", 1, out);
  gt_debuger_law(2, 1, "hidden", 0, out);
  EXPECT_EQ(out.str(), "15,3 --> etape de type MS\n2 --> entete\n");
}
