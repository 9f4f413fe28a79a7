// Constants, cofactors, lookups by name, id and position, top variables.
#include "bdd_test_util.h"

TEST_F(abc_test, cofactors) {
  // The terminal's cofactors are the constant 1 whatever the sign of the handle.
  EXPECT_EQ(m.Bdd_then(one), one);
  EXPECT_EQ(m.Bdd_else(one), one);
  EXPECT_EQ(m.Bdd_then(zero), one);
  EXPECT_EQ(m.Bdd_else(zero), one);
  bdd not_a = m.Bdd_not(a);
  // The complement on a handle carries into its cofactors: not a has then 0 and else 1.
  EXPECT_EQ(m.Bdd_else(not_a), one);
  EXPECT_EQ(m.Bdd_then(not_a), zero);
  // f is "if a then b else c", so its cofactors are exactly b and c, and negating f negates both.
  bdd f = m.Bdd_or(m.Bdd_and(a, b), m.Bdd_and(m.Bdd_not(a), c));
  EXPECT_EQ(m.Bdd_then(f), b);
  EXPECT_EQ(m.Bdd_else(f), c);
  EXPECT_EQ(m.Bdd_then(m.Bdd_not(f)), m.Bdd_not(b));
  EXPECT_EQ(m.Bdd_else(m.Bdd_not(f)), m.Bdd_not(c));
  // Bdd_if gives the top variable whatever the sign of the handle.
  EXPECT_EQ(m.Bdd_if(m.Bdd_not(f)), a);
  EXPECT_EQ(m.Bdd_if(not_a), a);
  EXPECT_EQ(m.Bdd_node_one(), m.one_node);
}

TEST_F(abc_test, misused_cofactors_give_a_message_and_a_neutral_value) {
  capture_stderr err;
  // The terminal reports index -1 and an uninitialized handle -3; both give the constant 0, while
  // then and else of an empty handle give an empty handle.
  EXPECT_EQ(m.Bdd_if(one), zero);
  EXPECT_EQ(m.Bdd_if(bdd()), zero);
  EXPECT_EQ(m.Bdd_then(bdd()), bdd());
  EXPECT_EQ(m.Bdd_else(bdd()), bdd());
  EXPECT_EQ(err.text(),
            "\ncalling bddpp_manager::Bdd_if() with bdd index= -1 :out of range!\n"
            "\ncalling bddpp_manager::Bdd_if() with bdd index= -3 :out of range!\n"
            "Error in bddpp_manager::Bdd_then(): bdd not initialized!\n"
            "Error in bddpp_manager::Bdd_else(): bdd not initialized!\n");
}

TEST_F(abc_test, variables_by_name_id_and_position) {
  EXPECT_EQ(m.Bdd_var_by_name("b"), b);
  EXPECT_EQ(m.Bdd_var_by_id(2), c);
  EXPECT_EQ(m.Bdd_var_by_index(0), a);
  EXPECT_EQ(m.Id_var_by_name("c"), 2);
  EXPECT_EQ(m.Index_var_by_name("c"), 2);
  EXPECT_EQ(m.Name_var_by_id(1), "b");
  EXPECT_EQ(m.Name_var_by_index(2), "c");

  capture_stderr err;
  // An unknown name gives the constant 0 or -1, and position -1 (the terminal's) gives the
  // constant 1, none of them writing a message.
  EXPECT_EQ(m.Bdd_var_by_name("zz"), zero);
  EXPECT_EQ(m.Id_var_by_name("zz"), -1);
  EXPECT_EQ(m.Index_var_by_name("zz"), -1);
  EXPECT_EQ(m.Bdd_var_by_index(-1), one);
  EXPECT_EQ(err.text(), "");  // these answer silently

  // Out-of-range positions give an empty handle, out-of-range ids give the constant 0, and names
  // give "?", each with a message.
  EXPECT_EQ(m.Bdd_var_by_index(3), bdd());
  EXPECT_EQ(m.Bdd_var_by_index(-2), bdd());
  EXPECT_EQ(m.Bdd_var_by_id(-1), zero);
  EXPECT_EQ(m.Bdd_var_by_id(3), zero);
  EXPECT_EQ(m.Name_var_by_id(3), "?");
  EXPECT_EQ(m.Name_var_by_index(-1), "?");
  EXPECT_EQ(err.text(),
            "calling bddpp_manager::Bdd_var_by_index() with index= 3 :out of range!\n"
            "calling bddpp_manager::Bdd_var_by_index() with index= -2 :out of range!\n"
            "calling bddpp_manager::Bdd_var_by_id() with id= -1 :out of range!\n"
            "calling bddpp_manager::Bdd_var_by_id() with id= 3 :out of range!\n"
            "calling bddpp_manager::Name_var_by_id() with id= 3 :out of range!\n"
            "calling bddpp_manager::Name_var_by_index() with index= -1 :out of range!\n");
}

TEST_F(abc_test, top_variable_of_a_function) {
  bdd bc = m.Bdd_and(b, c);
  // The top variable of b and c is b (id 1, position 1); the terminal has position -1 and is named
  // "1" or "0" by the sign of the handle.
  EXPECT_EQ(m.Bdd_if_id(bc), 1);
  EXPECT_EQ(m.Bdd_if_index(bc), 1);
  EXPECT_EQ(m.Id_var_by_bdd(m.Bdd_not(bc)), 1);
  EXPECT_EQ(m.Index_var_by_bdd(one), -1);
  EXPECT_EQ(m.Name_var_by_bdd(bc), "b");
  EXPECT_EQ(m.Name_var_by_bdd(m.Bdd_not(c)), "c");
  EXPECT_EQ(m.Name_var_by_bdd(one), "1");
  EXPECT_EQ(m.Name_var_by_bdd(zero), "0");

  // Ids and positions differ once a variable is inserted.
  bdd x = m.New_var_before(0L, "x");
  // x takes the next id, 3, but position 0, so every existing variable moves one place down and b
  // ends at position 2.
  EXPECT_EQ(m.Bdd_if_id(x), 3);
  EXPECT_EQ(m.Bdd_if_index(x), 0);
  EXPECT_EQ(m.Bdd_if_index(bc), 2);

  bddpp_manager other;
  bdd foreign = other.New_var_last("a");
  capture_stderr err;
  // A node of another manager and an uninitialized handle both give -3 with a message.
  EXPECT_EQ(m.Index_var_by_bdd(foreign), -3);
  EXPECT_EQ(m.Bdd_if_id(bdd()), -3);
  // The name is still "1", although a Bdd_if_id message is written.
  EXPECT_EQ(m.Name_var_by_bdd(other.Bdd_one()), "1");  // a terminal still answers
  EXPECT_EQ(err.text(),
            "Error in bddpp_manager::Bdd_if_index(): bad Bdd manager or bdd not initialized!\n"
            "Error in bddpp_manager::Bdd_if_id(): bad Bdd manager or bdd not initialized!\n"
            "Error in bddpp_manager::Bdd_if_id(): bad Bdd manager or bdd not initialized!\n");
}

TEST(bddpp_manager, version) {
  bddpp_manager m;
  // The manager's version and the free function give the same string.
  EXPECT_EQ(m.Bdd_version(), "4.0b");
  EXPECT_EQ(Bdd_version(), "4.0b");
}
