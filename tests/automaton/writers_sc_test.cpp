// The SC6 nets: shared sub-functions, branches, tags and the net checker
// that the other tests rely on.
#include <gtest/gtest.h>

#include "writers_test_util.h"

namespace {

// Step 1 (initial), inputs a and b, actions p and q emitted under a and b,
// r under not b, from every situation.
std::unique_ptr<FBA> shared_automaton()
{
  std::unique_ptr<FBA> automaton = make_automaton("sh", {0}, {"a", "b"}, {"p", "q", "r"}, {"1"});
  bddpp_manager* m = automaton->get_manager();
  const bdd a = var(*automaton, "a"), b = var(*automaton, "b");
  const std::vector<bdd> emits = {m->Bdd_and(a, b), m->Bdd_and(a, b), m->Bdd_not(b)};
  add_evolution(*automaton, {0}, {0}, m->Bdd_one(), emits);
  add_evolution(*automaton, {}, {0}, m->Bdd_one(), emits);
  return automaton;
}

}  // namespace

// Terms: X1, X1next, a, b, a and b (4), not b (5): V = 4, K = 6, so
// 3K - 2V = 10 nets.  p and q share the net of a and b.
TEST(ScWriter, SharedTermsBranchesAndTags)
{
  const std::string text = written(*shared_automaton(), &FBA::SC_put);
  const std::string nets = text.substr(text.find("nets: "));
  EXPECT_EQ(nets,
            "nets: 10\n"
            "registers: 1\n"
            "signals: 5\n"
            "\n"
            "0: X1\n"
            "reg: $1 1\n"
            "1: X1next\n"
            "$1\n"
            "2: a in: 0 ift: 0\n"
            "3: b in: 1 ift: 1\n"
            "-- a and b\n"
            "4: wire4 out: 2 act: 2 out: 3 act: 3\n"
            "or: (5 6)\n"
            "-- a and b\n"
            "5: wire4_THEN\n"
            " and: (2 3)\n"
            "-- 0\n"
            "6: wire4_ELSE\n"
            "$0\n"
            "-- not b\n"
            "7: wire5 out: 4 act: 4\n"
            "or: (8 9)\n"
            "-- 0\n"
            "8: wire5_THEN\n"
            "$0\n"
            "-- not b\n"
            "9: wire5_ELSE\n"
            "!3\n"
            "end:\n"
            "\n"
            "endmodule:\n");
  EXPECT_NE(text.find("signals: 5\n0: input: a 0 pure: bool: 0\n1: input: b 1 pure: bool: 1\n"
                      "2: output: p 2 pure:\n3: output: q 3 pure:\n4: output: r 4 pure:\nend:\n"),
            std::string::npos);
  EXPECT_NE(text.find("actions: 5\n0: present: 0\n1: present: 1\n2: output: 2\n3: output: 3\n"
                      "4: output: 4\nend:\n"),
            std::string::npos);
  EXPECT_EQ(sc_problems(text), std::vector<std::string>{});
}

// The checker finds what it is meant to find.
TEST(ScWriter, NetCheckerFindsDamage)
{
  const std::string good = written(*shared_automaton(), &FBA::SC_put);
  auto damaged = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return sc_problems(text);
  };
  EXPECT_EQ(damaged("nets: 10", "nets: 11"),
            (std::vector<std::string>{"nets: 11 but 10 opened", "net never opened: 10"}));
  EXPECT_EQ(damaged(" out: 4 act: 4", ""),
            std::vector<std::string>{"output 4 driven by 0 nets"});
  EXPECT_EQ(damaged(" and: (2 3)", " and: (2 12)"),
            std::vector<std::string>{"net referred to but not opened: 12"});
  EXPECT_EQ(damaged("7: wire5", "6: wire5"),
            (std::vector<std::string>{"net opened twice: 6", "nets: 10 but 9 opened",
                                      "net never opened: 7"}));
  EXPECT_EQ(damaged("registers: 1", "registers: 2"),
            std::vector<std::string>{"registers: 2 but 1 registers"});
}
