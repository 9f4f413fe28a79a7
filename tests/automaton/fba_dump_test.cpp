// The automaton's log dump, the transition printer, the text queries and
// the enumeration of sub-functions.
#include <gtest/gtest.h>

#include <sstream>

#include "automaton/FBA.h"
#include "tests/support/capture_stderr.h"
#include "tests/support/text.h"

namespace {

// Steps 1 (initial) and 2, inputs a (bool) and go (event), actions lamp and
// done: lamp is a level output of step 2, and the evolution from {0} to {1}
// under a emits done when go is present.
class demo : public ::testing::Test {
 protected:
  // The members are initialised in declaration order, so the automaton is built before m, a, go
  // and evolution, which all read its manager. The evolution's action conditions are zero for lamp
  // and go for done, taken from a temporary vector that lives until the end of the constructor
  // call.
  demo()
      : automaton("demo", {0}, {FSM_input(FSM_bool, "a"), FSM_input(FSM_pure, "go")},
                  {"lamp", "done"}, {"1", "2"}),
        m(automaton.get_manager()),
        a(m->Bdd_var_by_name("a")),
        go(m->Bdd_var_by_name("go")),
        evolution(&automaton, {0}, {1}, std::vector<bdd>{m->Bdd_zero(), go}.data(), a)
  {
    // The arguments are step, action and condition: step index 1 drives action 0 (lamp) under the
    // condition one, so the dump shows lamp's emission as X2next.
    automaton.add_post_evolution(1, 0, m->Bdd_one());
    // This gives X1.!X2.a, the condition a restricted to situation {0}, in X2's forcing to 1 and
    // X1's forcing to 0, and that term anded with go in done's emission.
    automaton.add_evolution(evolution);
  }

  FBA automaton;
  bddpp_manager* m;
  bdd a, go;
  FBA_transition evolution;
};

}  // namespace

TEST_F(demo, DumpWritesEveryTable)
{
  // The base BDD table lists the manager's variables in creation order: state variables, then
  // next-state variables, then inputs.
  EXPECT_EQ(printed(automaton),
            "NOM: demo\n"
            "\n"
            "nombre d'entrees: 2\n"
            "\n"
            "table des entrees\n"
            "n  (type,nom)\n"
            "0 (bool,a)\n"
            "1 (pure,go)\n"
            "\n"
            "nombre de variables d'etat: 2\n"
            "\n"
            "table des variables d'etat\n"
            "n  nom\n"
            "0: 1\n"
            "1: 2\n"
            "\n"
            "table des BDDs de base\n"
            "n  nom\n"
            "0: X1\n"
            "1: X2\n"
            "2: X1next\n"
            "3: X2next\n"
            "4: a\n"
            "5: go\n"
            "\n"
            "nombre d'actions: 2\n"
            "n  nom\n"
            "0: lamp\n"
            "1: done\n"
            "\n"
            "etat initial: \n"
            "X1= 1 \n"
            "X2= 0 \n"
            "\n"
            "\n"
            "table des BDDs de forcage a 0\n"
            "n  expression\n"
            "0: X1.!X2.a\n"
            "1: 0\n"
            "\n"
            "table des BDDs de forcage a 1\n"
            "n  expression\n"
            "0: 0\n"
            "1: X1.!X2.a\n"
            "\n"
            "table des BDDs des emissions d'actions\n"
            "n  expression\n"
            "0: X2next\n"
            "1: X1.!X2.a.go\n");
}

TEST(FBA_dump, EmptyAutomatonWritesHeadingsOnly)
{
  // With no steps, inputs or actions, each table keeps its heading and column line but has no
  // rows.
  FBA automaton("e", {}, {}, {}, {});
  EXPECT_EQ(printed(automaton),
            "NOM: e\n\n"
            "nombre d'entrees: 0\n\n"
            "table des entrees\nn  (type,nom)\n\n"
            "nombre de variables d'etat: 0\n\n"
            "table des variables d'etat\nn  nom\n\n"
            "table des BDDs de base\nn  nom\n\n"
            "nombre d'actions: 0\nn  nom\n\n"
            "etat initial: \n\n\n"
            "table des BDDs de forcage a 0\nn  expression\n\n"
            "table des BDDs de forcage a 1\nn  expression\n\n"
            "table des BDDs des emissions d'actions\nn  expression\n");
}

TEST_F(demo, TransitionPrintsSituationsAndConditions)
{
  // Situations print as index sets, the condition through my_bddtoa, and each action index with
  // its condition.
  EXPECT_EQ(printed(evolution),
            "[ initial: {0}, final:{1}, cond: a, cond actions : 0--> 0 1--> go ]\n");
  // Only the "+ " separator of a disjunction is checked, not the order of its terms.
  EXPECT_EQ(automaton.my_bddtoa(m->Bdd_or(m->Bdd_not(a), go)).find("+ ") != std::string::npos,
            true);
  EXPECT_EQ(automaton.my_bddtoa(m->Bdd_one()), "1");
  // A default-constructed transition prints empty sets, an empty condition and no action entries.
  EXPECT_EQ(printed(FBA_transition()), "[ initial: {}, final:{}, cond: , cond actions : ]\n");
}

TEST_F(demo, TextQueriesAnswerQuestionMarkOutOfRange)
{
  EXPECT_EQ(automaton.get_input(1), "go");
  EXPECT_EQ(automaton.get_action(0), "lamp");
  EXPECT_EQ(automaton.get_variable(1), "X2");
  // Capture starts after the valid queries, so only the three failing calls' messages are
  // expected, one line each, in call order.
  capture_stderr errors;
  // Both one past the end and a negative index count as out of range and give "?".
  EXPECT_EQ(automaton.get_input(2), "?");
  EXPECT_EQ(automaton.get_action(-1), "?");
  EXPECT_EQ(automaton.get_variable(2), "?");
  EXPECT_EQ(errors.text(),
            "ERREUR d'acces dans FBA::get_input()\n"
            "ERREUR d'acces dans FBA::get_action()\n"
            "ERREUR d'acces dans FBA::get_variable()\n");
}

TEST_F(demo, TermsAreTheManagersVariables)
{
  // The six terms are X1, X2, X1next, X2next, a and go, the manager's variables.
  EXPECT_EQ(automaton.get_bdd_termes_number(), 6);
  EXPECT_EQ(automaton.termetobdd("go"), go);
  // An unknown name gives the zero BDD, not an error.
  EXPECT_EQ(automaton.termetobdd("nothing"), m->Bdd_zero());
  // The array comes from new[], so the caller frees it with delete[], as done after the checks.
  std::string* names = automaton.my_table_bdd_nom_termes();
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names[0], "X1");
  EXPECT_EQ(names[3], "X2next");
  EXPECT_EQ(names[5], "go");
  delete[] names;

  FBA empty("e", {}, {}, {}, {});
  // With no variables it returns nullptr rather than an empty array.
  EXPECT_EQ(empty.my_table_bdd_nom_termes(), nullptr);
}

TEST_F(demo, EnumerationListsSubFunctionsChildrenFirst)
{
  const bdd x1 = m->Bdd_var_by_name("X1");
  const bdd f = m->Bdd_and(x1, a);
  std::list<bdd> table;
  // Constants and a default bdd add nothing to the list.
  automaton.enumeration_bdd(table, m->Bdd_one());
  automaton.enumeration_bdd(table, bdd());
  EXPECT_TRUE(table.empty());

  // With f = X1.a, X1 is created before a, so f's node tests X1 and has a as a child; the child a
  // is listed before f.
  automaton.enumeration_bdd(table, f);
  EXPECT_EQ(table, (std::list<bdd>{a, f}));
  // A second enumeration of the same function adds no duplicate.
  automaton.enumeration_bdd(table, f);
  EXPECT_EQ(table.size(), 2u);

  // The complement and its complemented sub-functions are new entries.
  automaton.enumeration_bdd(table, m->Bdd_not(f));
  EXPECT_EQ(table, (std::list<bdd>{a, f, m->Bdd_not(a), m->Bdd_not(f)}));
}

TEST_F(demo, EnumeratedTermsAreNumberedAndNamed)
{
  const bdd x1 = m->Bdd_var_by_name("X1");
  const bdd f = m->Bdd_and(x1, a);
  // a appears twice: the last position wins.
  bdd table[] = {a, f, a, m->Bdd_not(a), m->Bdd_one()};
  // The position of the last equal entry is returned: a sits at positions 0 and 2 and gives 2. The
  // constant one gets -1 even though it is at position 4.
  EXPECT_EQ(automaton.internal_enum_numero_associee_bdd(a, table, 5), 2);
  EXPECT_EQ(automaton.internal_enum_numero_associee_bdd(f, table, 5), 1);
  EXPECT_EQ(automaton.internal_enum_numero_associee_bdd(m->Bdd_one(), table, 5), -1);
  EXPECT_EQ(automaton.internal_enum_numero_associee_bdd(go, table, 5), -1);

  // Constants print as 0 and 1, and a variable prints by its name even when it is listed. Another
  // listed function prints as wire followed by its position (not a at 3, f at 1), and an unlisted
  // one prints as wire?.
  EXPECT_EQ(automaton.internal_enum_nom_associee_bdd(m->Bdd_zero(), table, 5), "0");
  EXPECT_EQ(automaton.internal_enum_nom_associee_bdd(m->Bdd_one(), table, 5), "1");
  EXPECT_EQ(automaton.internal_enum_nom_associee_bdd(a, table, 5), "a");
  EXPECT_EQ(automaton.internal_enum_nom_associee_bdd(m->Bdd_not(a), table, 5), "wire3");
  EXPECT_EQ(automaton.internal_enum_nom_associee_bdd(f, table, 5), "wire1");
  EXPECT_EQ(automaton.internal_enum_nom_associee_bdd(m->Bdd_not(f), table, 5), "wire?");
}
