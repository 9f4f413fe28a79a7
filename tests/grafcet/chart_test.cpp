// The chart: queries by position and their misuse messages, the set queries,
// the three checks, the dump into the log and the export of step activity.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "gt_test_util.h"
#include "tests/support/capture_stderr.h"

namespace {

// A chart read from the sections after the header's name.
std::unique_ptr<tpen_fichier> chart(const std::string& body) {
  // Every chart here is named M, so the body has to supply all the sections that follow the name,
  // through to the assertions.
  parse_outcome p = parse_chart("Name: M " + body);
  // EXPECT rather than ASSERT lets the calling test carry on, and the parser's error text is
  // printed only when the status is not 0.
  EXPECT_EQ(p.status, 0) << p.errors;
  return std::move(p.chart);
}

// Empty input and output sections for charts that need no variables. The trailing space lets a
// step section follow directly.
const std::string kNoIo = "Input: EndInput: Output: EndOutput: ";
// Closes a chart with an empty link table and no assertions. The leading space lets it follow the
// transition section directly.
const std::string kEndSections = " Link: EndLinkTable: Assertion: EndAssertion:";

// Steps of the given kinds, numbered from 1.
std::unique_ptr<tpen_fichier> chart_of_kinds(const std::vector<std::string>& kinds) {
  std::string steps;
  int number = 1;
  // Each kind becomes "KIND: n 0 0 ", with n counting from 1. For example, {"IS", "NS"} gives "IS:
  // 1 0 0 NS: 2 0 0 ".
  for (const std::string& kind : kinds) steps += kind + ": " + std::to_string(number++) + " 0 0 ";
  // The transition section is empty, so every pre and post set of these charts is empty.
  return chart(kNoIo + "Step: " + steps + "EndStep: Transition: EndTransition:" + kEndSections);
}

}  // namespace

// --- The dump -----------------------------------------------------------------------

TEST(GtDump, OneStepChart) {
  // One bool input, one event output, an initial step with one action on output 0, and a
  // transition from that step back to itself.
  auto c = chart("Input: \"a\" : bool EndInput: Output: \"o\" : event EndOutput: "
                 "Step: IS: 1 0 0 Action: 0 \"P\" : \"1\" EndAction: EndStep: "
                 "Transition: 1 0 0 FR: (0) TO: (0) : \"a\" EndTransition:" + kEndSections);
  // The action prints as "(0 4 1)". That is output 0, the number the "P" qualifier is stored as
  // (4, as in the export test), and its condition "1".
  const std::string expected =
      "  NOM MODULE : M\n\n"
      "  NB INPUTS : 1\n\n"
      "  TABLE DES INPUTS\n"
      "  n  variables : type\n"
      "  0 a : bool\n\n"
      "  NB OUTPUTS : 1\n\n"
      "  TABLE DES OUTPUTS\n"
      "  n  variables : type\n"
      "  0 o : event\n\n"
      "  NB ASSERTIONS : 0\n\n"
      "  TABLE DES ASSERTIONS\n"
      "  n  bdd \n\n"
      "  NB ETAPES : 1\n\n"
      "  TABLE DES ETAPES \n"
      "  n   type        nom    actions associees  transitions associees\n"
      "  0 IS 1 (0 4 1)  PRE={0}  POST={0}\n\n"
      "  NB TRANSITIONS : 1\n\n"
      "  TABLE DES TRANSITIONS\n"
      "  n nom gardee receptivite   etapes associees\n"
      "  0 1 \"a\"   PRE={0}  POST={0}\n\n"
      " ENSEMBLE DES IDENTIFICATEURS DES CONDITIONS EXTERNES\n{}\n\n"
      " ENSEMBLE DES IDENTIFICATEURS DES EVENEMENTS EXTERNES\n{}\n\n"
      " ENSEMBLE DES IDENTIFICATEURS DES CONDITIONS INTERNES\n{}\n\n"
      " ENSEMBLE DES IDENTIFICATEURS DES EVENEMENTS INTERNES\n{}\n\n\n"
      "LIENS GRAPHIQUES 0\n";
  // The whole dump is compared, so any change of spacing or blank lines in it fails here.
  EXPECT_EQ(dump_of(*c), expected);
}

TEST(GtDump, EmptyTablesAssertionsAndLinks) {
  // A transition with an empty receptivity, and one convergence drawn with a single step branch.
  auto c = chart(kNoIo + "Step: NS: 3 0 0 EndStep: Transition: 4 0 0 FR: TO: : \"\" EndTransition: "
                 "Link: BeginLink: Conv: IdentS: 0 Line: 1 2 3 4 EndLine: EndLink: EndLinkTable: "
                 "Assertion: \"not (a and b)\", \"c\" EndAssertion:");
  const std::string dump = dump_of(*c);
  // An empty table prints its column header followed directly by the blank line.
  EXPECT_NE(dump.find("  TABLE DES INPUTS\n  n  variables : type\n\n  NB OUTPUTS : 0\n"), std::string::npos);
  // Assertions are numbered from 0 and printed without their quotes.
  EXPECT_NE(dump.find("  n  bdd \n  0 not (a and b)\n  1 c\n\n"), std::string::npos);
  EXPECT_NE(dump.find("  0 NS 3 ()  PRE={}  POST={}\n\n"), std::string::npos);
  EXPECT_NE(dump.find("  0 4 \"\"   PRE={}  POST={}\n\n"), std::string::npos);
  const std::string links = "LIENS GRAPHIQUES 1\n1 0 0 CONVERGENCE  (from step: 0 : (1, 2, 3, 4)\n)\n";
  // The link section ends the dump, so it is checked as the dump's suffix.
  EXPECT_EQ(dump.substr(dump.size() - links.size()), links);
}

// --- Export of step activity ----------------------------------------------------------

TEST(GtExport, TwoOutputsAndTwoActionsPerStep) {
  // Step 1 has one N action and one P action. Step 5 has none.
  auto c = chart("Input: EndInput: Output: \"o1\" : bool \"o2\" : event EndOutput: "
                 "Step: IS: 1 0 0 Action: 0 \"N\" : \"1\" 1 \"P\" : \"x\" EndAction: NS: 5 0 0 EndStep: "
                 "Transition: EndTransition:" + kEndSections);
  // Appends, per step, an output EXPORTED_ZX<name> of type bool and one EXPORTED_RE<name> of type
  // event. It also appends to that step an action on each, with condition "1" and qualifier codes
  // 1 and 4.
  c->export_etapes();
  // Two declared outputs plus two per step: 2 + 2 × 2 = 6.
  ASSERT_EQ(c->nbr_outputs(), 6);
  const char* const names[] = {"o1", "o2", "EXPORTED_ZX1", "EXPORTED_RE1", "EXPORTED_ZX5", "EXPORTED_RE5"};
  const char* const types[] = {"bool", "event", "bool", "event", "bool", "event"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(c->nom_output(i), names[i]);
    EXPECT_EQ(c->type_output(i), types[i]);
  }
  // The step's own actions stay first. The exported ones, on outputs 2 and 3, follow them.
  EXPECT_EQ(c->ma_table_etapes()[0].actions,
            (std::list<tpen_action>{tpen_action(0, 1, "1"), tpen_action(1, 4, "x"), tpen_action(2, 1, "1"),
                                    tpen_action(3, 4, "1")}));
  EXPECT_EQ(c->ma_table_etapes()[1].actions,
            (std::list<tpen_action>{tpen_action(4, 1, "1"), tpen_action(5, 4, "1")}));
  const std::string dump = dump_of(*c);
  EXPECT_NE(dump.find("  4 EXPORTED_ZX5 : bool\n  5 EXPORTED_RE5 : event\n\n"), std::string::npos);
  EXPECT_NE(dump.find("  1 NS 5 (4 1 1, 5 4 1)  PRE={}  POST={}\n"), std::string::npos);

  // A second call exports every step again.
  c->export_etapes();
  EXPECT_EQ(c->nbr_outputs(), 10);
  // Step 5's two earlier exported actions plus two new ones.
  EXPECT_EQ(c->nbr_actions(1), 4);
  // Step 5's fourth action is its second RE output, number 9.
  EXPECT_EQ(c->ident_output(1, 3), 9);
}

TEST(GtExport, ChartWithoutStepsIsUnchanged) {
  auto c = chart("Input: EndInput: Output: \"o\" : bool EndOutput: Step: EndStep: Transition: EndTransition:" +
                 kEndSections);
  // With no steps there is nothing to export, and the declared output stays alone.
  c->export_etapes();
  EXPECT_EQ(c->nbr_outputs(), 1);
}

// --- Queries by position ------------------------------------------------------------------

TEST(GtChart, EmptyChart) {
  // A default-built chart, never parsed: every count is 0 and name lookups give -1.
  tpen_fichier c;
  EXPECT_EQ(c.nbr_etapes(), 0);
  EXPECT_EQ(c.nbr_transitions(), 0);
  EXPECT_EQ(c.nbr_inputs(), 0);
  EXPECT_EQ(c.nbr_outputs(), 0);
  EXPECT_EQ(c.nbr_liens(), 0);
  EXPECT_EQ(c.nbr_assertions(), 0);
  EXPECT_EQ(c.mon_nom_module(), "");
  EXPECT_EQ(c.ident_etape("1"), -1);
  EXPECT_EQ(c.ident_output("o"), -1);
  EXPECT_FALSE(c.etape_initiale(0));
  EXPECT_FALSE(c.verif_existence_etape_initiale());
  EXPECT_EQ(c.ens_var_internes(), std::set<int>{});
  EXPECT_EQ(c.ens_ident_etapes(), std::set<int>{});
  // With no steps, even the tilde set of the empty transition set is empty.
  EXPECT_EQ(c.ens_ident_pre_tilde_ens_transitions({}), std::set<int>{});
}

// `what` labels a failing case. `call` turns the query's result into text so results of any type
// can be compared. `message` is the exact text expected on stderr, and it may be empty.
struct misuse_case {
  const char* what;
  std::function<std::string(const tpen_fichier&)> call;  // the result as text
  std::string result;
  std::string message;
};

TEST(GtChart, MisuseMessagesAndNeutralResults) {
  // One input, one output, and one step whose two actions both target output 0, with conditions
  // "c" and "d".
  auto c = chart("Input: \"a\" : bool EndInput: Output: \"o\" : event EndOutput: "
                 "Step: IS: 1 0 0 Action: 0 \"N\" : \"c\" 0 \"P\" : \"d\" EndAction: EndStep: "
                 "Transition: 1 0 0 FR: (0) TO: (0) : \"a\" EndTransition:" + kEndSections);
  // Out-of-range input and output queries give "?". Step and transition names give "" and
  // transition numbers -1, while action queries give 0.
  const std::vector<misuse_case> cases = {
      {"nom_input", [](const tpen_fichier& f) { return f.nom_input(1); }, "?",
       "PROBLEME DANS L'UTILISATION DE 'nom_input()':\nAUCUNE VARIABLE DE CE TYPE\n"},
      {"type_input", [](const tpen_fichier& f) { return f.type_input(-1); }, "?",
       "PROBLEME DANS L'UTILISATION DE 'type_input()':\nIDENT HORS LIMITE\n"},
      {"nom_output", [](const tpen_fichier& f) { return f.nom_output(1); }, "?",
       "PROBLEME DANS L'UTILISATION DE 'nom_output()':\nIDENT HORS LIMITE\n"},
      {"type_output", [](const tpen_fichier& f) { return f.type_output(7); }, "?",
       "PROBLEME DANS L'UTILISATION DE 'type_output()':\nIDENT HORS LIMITE\n"},
      {"nom_etape", [](const tpen_fichier& f) { return f.nom_etape(-1); }, "",
       "PROBLEME DANS L'UTILISATION DE 'nom_etape()':\nIDENT -1 DEMANDE\n"},
      {"num_grafcet_transition", [](const tpen_fichier& f) { return std::to_string(f.num_grafcet_transition(1)); },
       "-1", "PROBLEME DANS L'UTILISATION DE 'num_grafcet_transition()':\nIDENT 1 DEMANDE\n"},
      {"receptivite_transition", [](const tpen_fichier& f) { return f.receptivite_transition(2); }, "",
       "PROBLEME DANS L'UTILISATION DE 'receptivite_transition()':\nIDENT 2 DEMANDE\n"},
      {"nbr_actions", [](const tpen_fichier& f) { return std::to_string(f.nbr_actions(1)); }, "0",
       "PROBLEME DANS L'UTILISATION DE `nbr_actions()':\nIDENT ETAPE 1 DEMANDE\n"},
      {"ident_output step", [](const tpen_fichier& f) { return std::to_string(f.ident_output(3, 0)); }, "0",
       "PROBLEME DANS L'UTILISATION DE `ident_output(int,int)':\nIDENT ETAPE 3 DEMANDE\n"},
      {"ident_output action", [](const tpen_fichier& f) { return std::to_string(f.ident_output(0, 5)); }, "0",
       "PROBLEME DANS L'UTILISATION DE `ident_output(int,int)':\nIDENT ACTION 5 DEMANDE\n"},
      {"cond_action step", [](const tpen_fichier& f) { return f.cond_action(-2, 0); }, "",
       "PROBLEME DANS L'UTILISATION DE `cond_action()':\nIDENT ETAPE -2 DEMANDE\n"},
      {"cond_action action", [](const tpen_fichier& f) { return f.cond_action(0, 5); }, "1", ""},
      {"cond_action largest", [](const tpen_fichier& f) { return f.cond_action(0, INT_MAX); }, "1", ""},
      {"assertion_textuelle", [](const tpen_fichier& f) { return f.assertion_textuelle(f.nbr_assertions()); },
       "1", ""},
  };
  // Each call runs inside the stderr capture, so its message and its result are checked together.
  for (const misuse_case& m : cases) {
    std::string result;
    EXPECT_EQ(errors_of([&] { result = m.call(*c); }), m.message) << m.what;
    EXPECT_EQ(result, m.result) << m.what;
  }
  // And the valid positions.
  EXPECT_EQ(c->nom_input(0), "a");
  EXPECT_EQ(c->nbr_actions(0), 2);
  EXPECT_EQ(c->cond_action(0, 1), "d");
  // Both actions target output 0, so position 1 also gives 0.
  EXPECT_EQ(c->ident_output(0, 1), 0);
  EXPECT_EQ(c->ident_output("o"), 0);
  EXPECT_EQ(c->receptivite_transition(0), "a");
}

TEST(GtChart, InitialKinds) {
  // Of these five kinds, IS, EIS and SEIS count as initial, while NS and MS do not.
  auto c = chart_of_kinds({"IS", "NS", "EIS", "SEIS", "MS"});
  const bool expected[] = {true, false, true, true, false};
  for (int s = 0; s < 5; ++s) EXPECT_EQ(c->etape_initiale(s), expected[s]) << s;
  // Positions outside the table give false and, unlike the misuse cases above, no message is
  // checked.
  EXPECT_FALSE(c->etape_initiale(5));
  EXPECT_FALSE(c->etape_initiale(-1));
}

// --- The three checks ---------------------------------------------------------------------------

TEST(GtChecks, StepKindNotImplemented) {
  // The check returns "" for kinds it handles and a description of the first kind it does not
  // handle.
  const std::vector<std::pair<std::string, std::string>> kinds = {
      {"IS", ""}, {"NS", ""}, {"MS", "Macro Step"}, {"BMS", "Begin Macro Step"},
      {"EMS", "End Macro Step"}, {"ES", "Encapsulated Step"}, {"EIS", "Encapsulated Initial Step"},
      {"SES", "Start Encapsulated Step"}, {"SEIS", "Start Encapsulated Initial Step"}};
  for (const auto& k : kinds)
    EXPECT_EQ(chart_of_kinds({"IS", k.first})->verif_traitement_tout_type_etape_tovk(), k.second) << k.first;
  // Both MS and EMS are present here and MS is reported, the one at the earlier position.
  EXPECT_EQ(chart_of_kinds({"NS", "MS", "EMS"})->verif_traitement_tout_type_etape_tovk(), "Macro Step");
}

TEST(GtChecks, InitialStepExists) {
  EXPECT_TRUE(chart_of_kinds({"NS", "IS"})->verif_existence_etape_initiale());
  EXPECT_TRUE(chart_of_kinds({"NS", "EIS"})->verif_existence_etape_initiale());
  EXPECT_FALSE(chart_of_kinds({"NS", "NS"})->verif_existence_etape_initiale());
  // An empty chart has no initial step.
  EXPECT_FALSE(chart_of_kinds({})->verif_existence_etape_initiale());
}

TEST(GtChecks, StepsWithTheSameName) {
  auto numbered = [](const std::vector<int>& numbers) {
    std::string steps;
    for (int n : numbers) steps += "NS: " + std::to_string(n) + " 0 0 ";
    return chart(kNoIo + "Step: " + steps + "EndStep: Transition: EndTransition:" + kEndSections);
  };
  // Gives the name of the earliest step that has a later step with the same name. Step 0's 3
  // matches step 3, and that wins over the adjacent 4s.
  EXPECT_EQ(numbered({3, 4, 4, 3})->verif_noms_identiques_etapes(), "3");
  EXPECT_EQ(numbered({1, 4, 2, 4})->verif_noms_identiques_etapes(), "4");
  EXPECT_EQ(numbered({1, 2, 3})->verif_noms_identiques_etapes(), "");
  // No duplicates, or no steps at all, gives "".
  EXPECT_EQ(numbered({})->verif_noms_identiques_etapes(), "");
}

// --- Set queries -------------------------------------------------------------------------------------

namespace {

// Steps 0 .. 3; transitions:
//   0: {0, 1} -> {2}     1: {2} -> {3}     2: {3} -> {0, 1}     3: {0} -> {3}
std::unique_ptr<tpen_fichier> set_chart() {
  // Inputs a and b are bool and e is an event. Outputs o and q are bool and p is an event. Step 0
  // has N actions on o and q and a P action on p. Step 1 has one P action on p.
  return chart("Input: \"a\" : bool \"e\" : event \"b\" : bool EndInput: "
               "Output: \"o\" : bool \"p\" : event \"q\" : bool EndOutput: "
               "Step: IS: 1 0 0 Action: 0 \"N\" : \"1\" 1 \"P\" : \"1\" 2 \"N\" : \"a\" EndAction: "
               "NS: 2 0 0 Action: 1 \"P\" : \"1\" EndAction: NS: 3 0 0 NS: 4 0 0 EndStep: "
               "Transition: 1 0 0 FR: (0, 1) TO: (2) : \"a\", 2 0 0 FR: (2) TO: (3) : \"b\", "
               "3 0 0 FR: (3) TO: (0, 1) : \"e\", 4 0 0 FR: (0) TO: (3) : \"b\" EndTransition:" +
               kEndSections);
}

}  // namespace

TEST(GtSets, StepsAndTransitions) {
  auto c = set_chart();
  EXPECT_EQ(c->ens_ident_etapes(), (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(c->ens_ident_transitions(), (std::set<int>{0, 1, 2, 3}));
  // Union of upstream steps: pre(0) ∪ pre(1) = {0, 1} ∪ {2}.
  EXPECT_EQ(c->ens_ident_pre_ens_transitions({0, 1}), (std::set<int>{0, 1, 2}));
  // post(0) ∪ post(2) = {2} ∪ {0, 1}.
  EXPECT_EQ(c->ens_ident_post_ens_transitions({0, 2}), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(c->ens_ident_pre_ens_transitions({}), std::set<int>{});
  // Transitions feeding the steps: step 0 is fed by transition 2, and step 3 by transitions 1 and
  // 3.
  EXPECT_EQ(c->ens_ident_pre_ens_etapes({0, 3}), (std::set<int>{1, 2, 3}));
  // Transitions leaving the steps: step 0 leads to transitions 0 and 3, and step 1 to transition
  // 0.
  EXPECT_EQ(c->ens_ident_post_ens_etapes({0, 1}), (std::set<int>{0, 3}));
  // Transitions sharing an upstream step with transition 0: 0 and 3 (via step 0).
  EXPECT_EQ(c->ens_ident_post_pre_transitions(0), (std::set<int>{0, 3}));
  EXPECT_EQ(c->ens_ident_post_pre_transitions(1), (std::set<int>{1}));
  // Tilde forms: the steps that no transition outside T has upstream / downstream.
  EXPECT_EQ(c->ens_ident_pre_tilde_ens_transitions({0}), (std::set<int>{1}));
  // Transitions 0, 1 and 3 have steps 2, 3 and 3 downstream, which leaves steps 0 and 1.
  EXPECT_EQ(c->ens_ident_post_tilde_ens_transitions({2}), (std::set<int>{0, 1}));
  EXPECT_EQ(c->ens_ident_pre_tilde_ens_transitions({0, 1, 2, 3}), (std::set<int>{0, 1, 2, 3}));
  // Numbers that are not transitions are ignored and do not shrink the result.
  EXPECT_EQ(c->ens_ident_pre_tilde_ens_transitions({0, 1, 2, 3, 99, -4}), (std::set<int>{0, 1, 2, 3}));
  // Positions outside the tables give empty sets.
  for (int bad : {-1, 4, INT_MAX}) {
    EXPECT_EQ(c->ens_ident_pre_transition(bad), std::set<int>{});
    EXPECT_EQ(c->ens_ident_post_transition(bad), std::set<int>{});
    // INT_MAX is included so that no position arithmetic can wrap into a valid index.
    EXPECT_EQ(c->ens_ident_pre_etape(bad), std::set<int>{});
    EXPECT_EQ(c->ens_ident_post_etape(bad), std::set<int>{});
    EXPECT_EQ(c->ens_ident_post_pre_transitions(bad), std::set<int>{});
  }
}

TEST(GtSets, WithoutTransitions) {
  auto c = chart_of_kinds({"IS", "NS"});
  EXPECT_EQ(c->ens_ident_pre_etape(0), std::set<int>{});
  EXPECT_EQ(c->ens_ident_post_etape(1), std::set<int>{});
  // With no transitions, nothing excludes a step, so both tilde forms give every step.
  EXPECT_EQ(c->ens_ident_pre_tilde_ens_transitions({}), (std::set<int>{0, 1}));
  EXPECT_EQ(c->ens_ident_post_tilde_ens_transitions({}), (std::set<int>{0, 1}));
}

TEST(GtSets, InputsAndOutputsByTypeAndQualifier) {
  auto c = set_chart();
  // a and b are bool inputs. e is the only event input.
  EXPECT_EQ(c->nombre_input_bool(), 2);
  EXPECT_EQ(c->nombre_input_ev(), 1);
  EXPECT_EQ(c->ens_entrees("bool"), (std::set<std::string>{"a", "b"}));
  // The type is matched exactly, so "Bool" matches nothing.
  EXPECT_EQ(c->ens_entrees("Bool"), std::set<std::string>{});
  EXPECT_EQ(c->liste_outputs_impulsionnelles(), std::list<std::string>{"p"});
  // In this chart, p is both the only event output and the only target of P actions. Output 1 is
  // the impulse output, and o and q are continuous.
  EXPECT_EQ(c->ens_ident_outputs_impuls(), std::set<int>{1});
  EXPECT_EQ(c->ens_ident_outputs_cont(), (std::set<int>{0, 2}));
  EXPECT_EQ(c->ens_ident_outputs_impuls_etape(0), std::set<int>{1});
  EXPECT_EQ(c->ens_ident_outputs_cont_etape(0), (std::set<int>{0, 2}));
  // Step 1's only action is the P action on p, so it has no continuous output.
  EXPECT_EQ(c->ens_ident_outputs_cont_etape(1), std::set<int>{});
  EXPECT_EQ(c->ens_ident_outputs_impuls_etape(-1), std::set<int>{});
  // Step 7 does not exist and adds nothing to the union.
  EXPECT_EQ(c->ens_ident_outputs_cont_ens_etapes({0, 1, 7}), (std::set<int>{0, 2}));
}

TEST(GtSets, ExpressionValide) {
  auto c = set_chart();
  std::string trace;
  bool valid = false;
  // Besides the result, the parse writes a token trace containing "tok=" to stderr, and that trace
  // is captured here.
  trace = errors_of([&] { valid = c->expression_valide("a and not X2 or RE4"); });
  EXPECT_TRUE(valid);
  EXPECT_NE(trace.find("tok="), std::string::npos);
  // A trailing operator and the undeclared name z are both rejected. Their traces are captured and
  // then discarded.
  errors_of([&] { valid = c->expression_valide("a and"); });
  EXPECT_FALSE(valid);
  errors_of([&] { valid = c->expression_valide("z"); });
  EXPECT_FALSE(valid);
  // Brackets, tick, FE1 and a product with 1 are accepted as well.
  errors_of([&] { valid = c->expression_valide("[ tick + FE1 ] * 1"); });
  EXPECT_TRUE(valid);
}
