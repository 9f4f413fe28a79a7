// The encoded chart: variables, receptivities, assertions, step variables,
// action conditions, and the charts it refuses.
#include <gtest/gtest.h>

#include "compiler_test_util.h"
#include "tests/support/capture_stderr.h"
#include "tests/support/process.h"
#include "tests/support/text.h"

namespace {

// Every refusal message ends with this line followed by one blank line, which the ends_with checks
// below append.
const std::string break_line = "  --> break compilation processing ...\n";

// Inputs a (bool), go (event), b (bool); steps 1 and 2.
void three_inputs_two_steps(test_chart& c)
{
  // Positions: a is input 0, go 1, b 2; step 1 (initial) is step position 0 and step 2 is position
  // 1. The transitions below name steps by these positions.
  c.input("a").input("go", "event").input("b").step(1, etape_IS).step(2);
}

std::vector<std::string> names(const tpen_BDD_fichier& f)
{
  std::vector<std::string> all;
  // Names are read by index from 0 to nombre_variables() - 1, so the vector is in encoding order.
  for (int i = 0; i < f.nombre_variables(); ++i) all.push_back(f.nom_variable(i));
  return all;
}

TEST(EncodedChart, CreatesTheVariablesInTheirFixedOrder)
{
  test_chart c;
  three_inputs_two_steps(c);
  c.input("odd", "word");  // neither bool nor event: no variable
  auto f = encode(c);
  // Each bool input is followed by its _pre_ variable and the event go has none; then each step
  // gets RE, FE, X, RTL in that order: 5 + 4 * 2 = 13.
  EXPECT_EQ(names(*f), (std::vector<std::string>{"a", "a_pre_", "go", "b", "b_pre_", "RE1", "FE1",
                                                 "X1", "RTL1", "RE2", "FE2", "X2", "RTL2"}));
  EXPECT_EQ(f->nombre_variables(), 13);
  EXPECT_EQ(f->nom_variable(1), "a_pre_");
  // External conditions are the bool inputs (0 and 3) and the only external event is go (2); every
  // other index is internal, and the steps' RE and FE (5, 6, 9, 10) are the internal events.
  EXPECT_EQ(f->ens_conditions_externes(), (std::set<int>{0, 3}));
  EXPECT_EQ(f->ens_evenements_externes(), (std::set<int>{2}));
  EXPECT_EQ(f->ens_conditions_internes(), (std::set<int>{1, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(f->ens_evenements_internes(), (std::set<int>{5, 6, 9, 10}));
  EXPECT_EQ(f->ens_var_internes(), f->ens_conditions_internes());
}

TEST(EncodedChart, CopiesTheParsedChart)
{
  test_chart c;
  three_inputs_two_steps(c);
  c.output("lamp", "bool").transition(7, {0}, {1}, "a").assertion("not b");
  auto f = encode(c);
  EXPECT_EQ(f->mon_nom_module(), c.mon_nom_module());
  EXPECT_EQ(f->nbr_etapes(), 2);
  EXPECT_EQ(f->nbr_inputs(), 3);
  EXPECT_EQ(f->nom_output(0), "lamp");
  // This is the number written in the chart (7), not the transition's position 0.
  EXPECT_EQ(f->num_grafcet_transition(0), 7);
  // The transitions downstream of step position 0 are only transition 0.
  EXPECT_EQ(f->ens_ident_post_etape(0), (std::set<int>{0}));
  EXPECT_EQ(f->assertion_textuelle(0), "not b");
}

struct receptivity_case {
  const char* text;
  const char* bdd_text;
  int guarded;
};

TEST(EncodedChart, EncodesEachKindOfReceptivity)
{
  // guarded is 1 exactly when the text has a colon, and a guarded text gives the conjunction of
  // its two sides. A side whose function is 0, blank ones included, counts as 1, so "a and not a :
  // b" gives b.
  const receptivity_case cases[] = {
      {"=1", "1", 0},
      {"not b =1 and", "1", 0},  // "=1" anywhere: the constant 1, not parsed
      {"a and b", "a and b", 0},
      {"not a", "not a", 0},
      {"b or X1", "b or not b and X1", 0},
      {"", "0", 0},  // empty: the constant 0, silently
      {"  ", "0", 0},  // blanks only: empty as well
      {"0", "0", 0},
      {":", "1", 1},
      {"a :", "a", 1},
      {" a : ", "a", 1},
      {": b", "b", 1},
      {"0 : b", "b", 1},  // a false side counts as true
      {"a : 0", "a", 1},
      {"a : b", "a and b", 1},
      {"a and not a : b", "b", 1},
  };
  test_chart c;
  three_inputs_two_steps(c);
  // All transitions share number 1 and positions 0 to 1, so transition t is cases[t].
  for (const receptivity_case& k : cases) c.transition(1, {0}, {1}, k.text);
  std::unique_ptr<tpen_BDD_fichier> f;
  {
    // Encoding must print nothing for any of these texts, including the empty and blank ones that
    // become 0.
    capture_stderr quiet;
    f = encode(c);
    EXPECT_EQ(quiet.text(), "");
  }
  for (int t = 0; t < f->nbr_transitions(); ++t) {
    SCOPED_TRACE(cases[t].text);
    EXPECT_EQ(text_of(*f, f->bdd_receptivite_transition(t)), cases[t].bdd_text);
    EXPECT_EQ(f->transition_gardee(t), cases[t].guarded);
  }

  // Forcing the guard marks every transition guarded and leaves every receptivity BDD as it was.
  f->force_garde_transitions();
  for (int t = 0; t < f->nbr_transitions(); ++t) {
    EXPECT_EQ(f->transition_gardee(t), 1);
    EXPECT_EQ(text_of(*f, f->bdd_receptivite_transition(t)), cases[t].bdd_text);
  }
}

// K exclusive alternatives, alternative k on "c_k and not c_0 ... and not
// c_(k-1)": each receptivity is built one node per literal, where the order
// of the text makes about k^2 / 2.  Then the same chart with assertions
// whose parse leaves much garbage ("xor" runs are built in the order of the
// text): what the texts leave is collected between them, so the manager
// ends near the nodes that the tables hold.
TEST(EncodedChart, BuildsReceptivitiesInNodesProportionalToThem)
{
  const int K = 96;
  std::string parity = "c_0";
  for (int k = 1; k < K; ++k) parity += " xor c_" + std::to_string(k);
  for (bool with_assertions : {false, true}) {
    SCOPED_TRACE(with_assertions ? "with assertions" : "receptivities alone");
    test_chart c;
    for (int k = 0; k < K; ++k) c.input("c_" + std::to_string(k));
    c.step(0, etape_IS);
    for (int k = 0; k < K; ++k) c.step(k + 1);
    for (int k = 0; k < K; ++k) {
      std::string text = "c_" + std::to_string(k);
      for (int i = 0; i < k; ++i) text += " and not c_" + std::to_string(i);
      c.transition(k, {0}, {k + 1}, text);
      // Every third transition adds an assertion "parity or c_k", whose 96-input xor chain, built
      // in text order, leaves its intermediate results as garbage.
      if (with_assertions && k % 3 == 0) c.assertion(parity + " or c_" + std::to_string(k));
    }
    std::unique_ptr<tpen_BDD_fichier> f = encode(c);
    bddpp_manager* m = f->man();
    // held starts with one node per variable plus the terminal.
    long held = f->nombre_variables() + 1;
    for (int t = 0; t < f->nbr_transitions(); ++t) {
      // Receptivity t has t + 1 literals, one node each, plus the terminal; for example t = 2 (c_2
      // and not c_0 and not c_1) gives 4.
      ASSERT_EQ(m->Bdd_size(f->bdd_receptivite_transition(t)), t + 2);  // with the terminal
      // Only t of those nodes are added; the remaining one is shared with the variable already
      // counted.
      held += t;
    }
    for (const bdd& a : f->ma_table_assertions()) held += m->Bdd_size(a);
    if (!with_assertions) {
      // One node per literal: K^2 / 2 made; the text order makes K^3 / 6.
      EXPECT_EQ(m->Bdd_total_size(), held + 1);
    }
    // Staying under twice held requires the garbage of each assertion parse to be collected before
    // the next text.
    EXPECT_LT(m->Unique_table_size(), 2 * held);
  }
}

TEST(EncodedChart, NamesAnyVariableOfTheEncoding)
{
  test_chart c;
  three_inputs_two_steps(c);
  c.transition(1, {0}, {1}, "RE2 or not X1 or a_pre_ or RTL1");
  auto f = encode(c);
  // By the fixed order a_pre_ is 1, X1 is 7, RTL1 is 8 and RE2 is 9; the negation does not change
  // the support.
  EXPECT_EQ(f->man()->set_of_index_depend_on(f->bdd_receptivite_transition(0)),
            (std::set<long>{1, 7, 8, 9}));
}

// Whether the receptivities read inputs and step activities only: what a
// receptivity reads is its function's support, not its text.
TEST(EncodedChart, TellsWhetherReceptivitiesReadInputsAndActivitiesOnly)
{
  // A tautology or a contradiction reads nothing, so "a_pre_ or not a_pre_" and "RE2 and 0" count
  // as reading inputs and activities only.
  const struct {
    const char* receptivity;
    bool only;
  } cases[] = {
      {"a and not go", true},     {"X1 or not X2 and b", true}, {"a_pre_", false},
      {"not b_pre_ and a", false}, {"RE1", false},               {"FE2 or a", false},
      {"RTL1 and X2", false},     {"a_pre_ or not a_pre_", true}, {"RE2 and 0", true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.receptivity);
    test_chart c;
    three_inputs_two_steps(c);
    // Transition 0 reads only a; the case under test is the receptivity of transition 1.
    c.transition(1, {0}, {1}, "a").transition(2, {1}, {0}, k.receptivity);
    EXPECT_EQ(encode(c)->reads_inputs_and_activities_only(), k.only);
  }
}

// Whether a receptivity shows its inputs: wherever it still depends on an
// input, whatever the edges, previous values and RTL<N> known, the input
// part on which the rules split depends on it too.  The step activities
// count as known.
TEST(EncodedChart, TellsWhetherAReceptivityShowsItsInputs)
{
  // A text whose function reduces to inputs and activities, such as the a_pre_ case that equals b
  // or the RTL1 case that equals RTL1 and (a or b), is judged by its function and not by the names
  // it contains.
  const struct {
    const char* receptivity;
    bool shown;
  } cases[] = {
      {"a and not go", true},
      {"a and not RE1", true},
      {"(a or b) and FE2", true},
      {"a and not a_pre_", true},
      {"RTL1 and b or RTL1 and not b and a", true},
      {"X1 or a", true},
      {"RE2 and 0 or b", true},
      {"a_pre_ and b or not a_pre_ and b", true},
      {"a_pre_ or b", false},
      {"RE2 or not a", false},
      {"a xor RE1", false},
      {"RE1 and (a_pre_ or b)", false},
      {"a and RE1 or b and not RE1", false},
      {"X1 and (RE2 or a)", false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.receptivity);
    test_chart c;
    three_inputs_two_steps(c);
    c.transition(1, {0}, {1}, "a").transition(2, {1}, {0}, k.receptivity);
    const auto f = encode(c);
    // Transition 0 is a alone, so the answer for the whole chart follows transition 1.
    EXPECT_TRUE(f->receptivity_shows_its_inputs(0));
    EXPECT_EQ(f->receptivity_shows_its_inputs(1), k.shown);
    EXPECT_EQ(f->receptivities_show_their_inputs(), k.shown);
  }
}

TEST(EncodedChart, AnswersNeutralValuesOutsideItsTables)
{
  test_chart c;
  three_inputs_two_steps(c);
  auto f = encode(c);
  bddpp_manager* m = f->man();
  // Questions past the tables get neutral values: not guarded, an assertion of 1, and a
  // receptivity of 0 with a message on stderr.
  EXPECT_EQ(f->transition_gardee(0), 0);
  EXPECT_TRUE(f->ma_table_assertions().empty());
  EXPECT_TRUE(m->Bdd_is_tautology(f->assertion(0), 1));
  {
    capture_stderr errors;
    EXPECT_TRUE(m->Bdd_is_tautology(f->bdd_receptivite_transition(0), 0));
    EXPECT_EQ(errors.text(),
              "PROBLEME DANS L'UTILISATION DE 'bdd_receptivite_transition()':\nIDENT 0 DEMANDE\n");
  }
  // The names 0 and 1 give the constants and an unknown name gives 0; looking b up by name or by
  // index 3 gives the same BDD.
  EXPECT_TRUE(m->Bdd_is_tautology(f->bdd_variable("0"), 0));
  EXPECT_TRUE(m->Bdd_is_tautology(f->bdd_variable("1"), 1));
  EXPECT_TRUE(m->Bdd_is_tautology(f->bdd_variable("unknown"), 0));
  EXPECT_EQ(f->bdd_variable("b"), f->bdd_variable(3));
}

TEST(EncodedChart, ParsesTheAssertionsWhole)
{
  test_chart c;
  three_inputs_two_steps(c);
  c.assertion("not (a and b)").assertion("a : b =1");
  // The ":" and "=1" rules are the receptivities' own: this one is refused.
  const command_result refused = run_in_child([&] { encode(c); });
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(ends_with(refused.err, "ERROR: the assertion :\"a : b =1\" has an uncorrect "
                                        "syntax!\n" + break_line + "\n"))
      << refused.err;

  test_chart d;
  three_inputs_two_steps(d);
  d.assertion("not (a and b)").assertion("go");
  auto f = encode(d);
  ASSERT_EQ(f->ma_table_assertions().size(), 2u);
  // This is the printer's cover of not (a and b).
  EXPECT_EQ(text_of(*f, f->assertion(0)), "a and not b or not a");
  EXPECT_EQ(text_of(*f, f->assertion(1)), "go");
  // Index 2 lies past the two assertions and reads as 1.
  EXPECT_TRUE(f->man()->Bdd_is_tautology(f->assertion(2), 1));
}

// ---------------------------------------------------------------------------
// Refused charts: one message, status 1.

struct refusal_case {
  const char* receptivity;
  const char* quoted;  // the text the message quotes
};

TEST(EncodedChart, RefusesReceptivitiesThatDoNotParse)
{
  // With a colon, the two sides are parsed separately and only the failing side is quoted.
  // Everything after the first colon is the condition side, so a second colon makes that side
  // fail.
  const refusal_case cases[] = {
      {"a and", "a and"},           // syntax error
      {"a/b", "a/b"},               // "/"
      {"(a or b", "(a or b"},       // unbalanced brackets
      {"a or b)", "a or b)"},
      {"a or zz", "a or zz"},       // unknown name
      {"a b", "a b"},               // trailing tokens
      {"and : b", "and "},          // the guard side alone is quoted
      {"a : b or", " b or"},        // the condition side alone
      {"a : b : c", " b : c"},      // a second colon stays in the condition
  };
  for (const refusal_case& k : cases) {
    SCOPED_TRACE(k.receptivity);
    test_chart c;
  three_inputs_two_steps(c);
    c.transition(1, {0}, {1}, "a").transition(2, {1}, {0}, k.receptivity);
    // Transition 0 parses, so the refusal comes from transition 1's text.
    const command_result outcome = run_in_child([&] { encode(c); });
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(ends_with(outcome.err, std::string("ERROR: the receptivity :\"") + k.quoted +
                                              "\" has an uncorrect syntax!\n" + break_line + "\n"))
        << outcome.err;
  }
}

TEST(EncodedChart, ReportsTheFirstRefusedTextOnly)
{
  test_chart c;
  three_inputs_two_steps(c);
  // Encoding stops at the first refused text: transition 0 before transition 1, and receptivities
  // before assertions.
  c.transition(1, {0}, {1}, "a or").transition(2, {1}, {0}, "b or").assertion("go or");
  const command_result outcome = run_in_child([&] { encode(c); });
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(ends_with(outcome.err,
                        "ERROR: the receptivity :\"a or\" has an uncorrect syntax!\n" +
                            break_line + "\n"));
  EXPECT_EQ(outcome.err.find("b or\""), std::string::npos);
  EXPECT_EQ(outcome.err.find("assertion"), std::string::npos);
}

struct name_clash_case {
  std::vector<std::pair<std::string, std::string>> inputs;
  std::vector<std::string> outputs;
  const char* message;
};

TEST(EncodedChart, RefusesNamesThatCollide)
{
  // An input is checked against the other inputs, against every step's X, RE, FE and RTL names,
  // and against the _pre_ name of a bool input.
  const name_clash_case cases[] = {
      {{{"a", "bool"}, {"a", "event"}}, {}, "two inputs have the same name :\"a\"!"},
      {{{"X2", "bool"}}, {}, "the input :\"X2\" has the name of a variable of the step \"2\"!"},
      {{{"RE1", "event"}}, {}, "the input :\"RE1\" has the name of a variable of the step \"1\"!"},
      {{{"FE1", "bool"}}, {}, "the input :\"FE1\" has the name of a variable of the step \"1\"!"},
      {{{"RTL2", "bool"}}, {}, "the input :\"RTL2\" has the name of a variable of the step \"2\"!"},
      {{{"a_pre_", "event"}, {"a", "bool"}},
       {},
       "the input :\"a_pre_\" has the name of the previous value of the input \"a\"!"},
  };
  for (const name_clash_case& k : cases) {
    SCOPED_TRACE(k.message);
    test_chart c;
    for (const auto& in : k.inputs) c.input(in.first, in.second);
    for (const std::string& out : k.outputs) c.output(out);
    // Steps 1 and 2 exist so that the names X2, RE1, FE1 and RTL2 belong to a step.
    c.step(1, etape_IS).step(2);
    const command_result outcome = run_in_child([&] { encode(c); });
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, std::string("ERROR: ") + k.message + "\n" + break_line + "\n");
  }
}

TEST(EncodedChart, AcceptsNamesThatOnlyLookAlike)
{
  test_chart c;
  // No previous value for an event; X3 and RE are no step's variables.
  c.input("a", "event").input("a_pre_").input("X3").input("RE").input("X1a");
  c.output("a").output("X1", "bool");
  c.step(1, etape_IS).step(2);
  auto f = encode(c);
  // Event a gives 1 variable, the bools a_pre_, X3, RE and X1a give 2 each, and the two steps give
  // 8; the outputs a and X1 add none.
  EXPECT_EQ(f->nombre_variables(), 1 + 2 + 2 + 2 + 2 + 8);
  EXPECT_EQ(f->nom_variable(1), "a_pre_");
  EXPECT_EQ(f->nom_variable(2), "a_pre__pre_");
}

// ---------------------------------------------------------------------------
// Step variables

TEST(StepVariables, FindTheVariablesOfEachStep)
{
  test_chart c;
  three_inputs_two_steps(c);
  // Step 30 is position 2. Transition 0 goes from position 0 to positions 1 and 2, and transition
  // 1 goes from positions 1 and 2 to no step.
  c.step(30).transition(1, {0}, {1, 2}, "a").transition(2, {1, 2}, {}, "b");
  auto f = encode(c);
  // A step's variables start at 5 + 4 * position in the order RE, FE, X, RTL: RE of 0 is 5, FE of
  // 1 is 10, X of 2 is 15.
  EXPECT_EQ(f->ident_garde_RE_etape(0), 5);
  EXPECT_EQ(f->ident_garde_FE_etape(1), 10);
  EXPECT_EQ(f->ident_cond_X_etape(2), 15);
  EXPECT_EQ(f->nom_variable(f->ident_cond_X_etape(2)), "X30");
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(f->re_index(s), f->ident_garde_RE_etape(s));
    EXPECT_EQ(f->fe_index(s), f->ident_garde_FE_etape(s));
    EXPECT_EQ(f->x_index(s), f->ident_cond_X_etape(s));
  }

  EXPECT_EQ(f->ens_ident_etape_by_RE({}), (std::set<int>{}));
  EXPECT_EQ(f->ens_ident_etape_by_RE({5, 9, 13}), (std::set<int>{0, 1, 2}));
  // Indices that are no step's RE are passed over: 6 is FE of position 0 and 0 is input a, so only
  // 9 maps to position 1.
  EXPECT_EQ(f->ens_ident_etape_by_RE({6, 9, 0}), (std::set<int>{1}));
  // Transition 0 leads to positions 1 and 2, whose FE indices are 10 and 14; transition 1 leads to
  // no step.
  EXPECT_EQ(f->ens_ident_FEk_post_transition(0), (std::set<int>{10, 14}));
  EXPECT_EQ(f->ens_ident_FEk_post_transition(1), (std::set<int>{}));
  EXPECT_EQ(f->FE_post(0), f->ens_ident_FEk_post_transition(0));
  EXPECT_EQ(f->concurrentes(0), f->ens_ident_post_pre_transitions(0));
}

TEST(StepVariables, MisusesOutsideTheStepTable)
{
  test_chart c;
  three_inputs_two_steps(c);
  c.step(3);
  auto f = encode(c);
  const struct {
    std::function<void()> call;
    const char* text;
  } fatal[] = {
      {[&] { f->ident_garde_RE_etape(3); },
       "ERREUR INTERNE 2 D'ACCES DANS 'ident_garde_RE_etape()'\n"
       "acces a l'etape 3 avec seulement 3 etapes!\n"},
      {[&] { f->ident_garde_FE_etape(-1); },
       "ERREUR INTERNE 2 D'ACCES DANS 'ident_garde_FE_etape()'\n"
       "acces a l'etape -1 avec seulement 3 etapes!\n"},
      {[&] { f->ident_nongarde_RE_etape(7); },
       "ERREUR INTERNE 2 D'ACCES DANS 'ident_nongarde_RE_etape()'\n"
       "acces a l'etape 7 avec seulement 3 etapes!\n"},
      {[&] { f->ident_nongarde_FE_etape(3); },
       "ERREUR INTERNE 2 D'ACCES DANS 'ident_nongarde_FE_etape()'\n"
       "acces a l'etape 3 avec seulement 3 etapes!\n"},
  };
  // These four lookups end the process with status 1, so each one runs in a child.
  for (const auto& k : fatal) {
    const command_result outcome = run_in_child(k.call);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, k.text);
  }

  // These three lookups print a message and return 0 without ending the run, including the
  // non-guarded ones at positions inside the table.
  capture_stderr errors;
  EXPECT_EQ(f->ident_cond_X_etape(3), 0);
  EXPECT_EQ(f->ident_nongarde_RE_etape(0), 0);
  EXPECT_EQ(f->ident_nongarde_FE_etape(2), 0);
  EXPECT_EQ(errors.text(),
            "ERREUR INTERNE 2 D'ACCES DANS 'ident_cond_X_etape()'\n"
            " tpen_fichier::ident_nongarde_RE_etape(int ident) arefaire ?\n"
            "tpen_fichier::ident_nongarde_FE_etape(int ident) a refaire ?\n");
}

TEST(ActionConditions, ParsesTheConditionOfEachAction)
{
  test_chart c;
  three_inputs_two_steps(c);
  c.output("o").output("p");
  // Step 3 is position 2; its action 0 keeps the default condition 1, and action 1 has a text.
  c.step(3).action(0, 4).action(1, 1, "a and not go");
  auto f = encode(c);
  bddpp_manager* m = f->man();
  EXPECT_TRUE(m->Bdd_is_tautology(f->bdd_cond_action(2, 0), 1));
  EXPECT_EQ(text_of(*f, f->bdd_cond_action(2, 1)), "a and not go");
  // A condition is parsed when it is asked for, and asking twice gives equal BDDs.
  EXPECT_EQ(f->bdd_cond_action(2, 1), f->bdd_cond_action(2, 1));

  capture_stderr errors;
  // Action 2 past the list, step position 3 past the table, and step 0, which has no actions, each
  // give 0 and a message.
  EXPECT_TRUE(m->Bdd_is_tautology(f->bdd_cond_action(2, 2), 0));
  EXPECT_TRUE(m->Bdd_is_tautology(f->bdd_cond_action(3, 0), 0));
  EXPECT_TRUE(m->Bdd_is_tautology(f->bdd_cond_action(0, 0), 0));
  EXPECT_EQ(errors.text(),
            "PROBLEME INTERNE DANS L'UTILISATION DE `cond_action()':\nIDENT ACTION 2 DEMANDE\n"
            "PROBLEME DANS L'UTILISATION DE `cond_action()':\nIDENT ETAPE 3 DEMANDE\n"
            "PROBLEME INTERNE DANS L'UTILISATION DE `cond_action()':\nIDENT ACTION 0 DEMANDE\n");
}

TEST(ActionConditions, RefusesAConditionThatDoesNotParse)
{
  for (const char* condition : {"a and", "zz", "a/b", "(a"}) {
    SCOPED_TRACE(condition);
    test_chart c;
  three_inputs_two_steps(c);
    c.output("o").step(12).action(0, 4, condition);
    auto f = encode(c);  // conditions are parsed when they are needed
    // The bad condition ends the child the first time it is asked for, and the message names the
    // step by its chart number 12, not by position 2.
    const command_result outcome = run_in_child([&] { f->bdd_cond_action(2, 0); });
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(ends_with(outcome.err, std::string("ERROR about the step :\"12\":\n") +
                                              "    action post-condition \"" + condition +
                                              "\" is unknown ...\n\n" + break_line + "\n"))
        << outcome.err;
  }
}

}  // namespace
