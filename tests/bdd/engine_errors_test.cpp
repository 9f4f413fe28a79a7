// The engine's faults reach the caller as the run's error: a misuse (a null
// node, a handle of another manager, a constant where a literal or a
// variable is needed) throws run_error with its message, and running out of
// memory throws std::bad_alloc.  Neither ends the process, and the manager
// stays usable afterwards.
#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <new>
#include <set>
#include <sstream>
#include <unistd.h>

#include "bdd_test_util.h"
#include "tests/support/process.h"
#include "utils/run_error.h"

namespace {

std::string printed(const bdd& f) {
  std::ostringstream os;
  os << f;
  return os.str();
}

std::string printed(const void* address) {
  std::ostringstream os;
  os << address;
  return os.str();
}

// The manager with a, b, c and another one with six variables; foreign is
// the other's sixth variable.  Handles are declared after their managers.
class engine_error_test : public abc_test {
 protected:
  bddpp_manager other;
  bdd ab = m.Bdd_and(a, b);
  bdd foreign = [this] {
    for (const char* name : {"p", "q", "r", "s", "t"}) other.New_var_last(name);
    return other.New_var_last("u");
  }();
};

TEST_F(engine_error_test, each_misuse_throws_its_message_and_leaves_the_manager_usable) {
  const std::string null_reference = " with null reference";
  const std::string foreign_sop = "ERROR in bddpp_manager::Bdd_sop():\n   bdd : " +
                                  printed(foreign) +
                                  ", is not allocated or associated with a bad BDD manager...";
  int literals[3] = {2, 2, 2};
  bdd list[8];
  const struct {
    const char* what;
    std::function<void()> call;
    std::string text;     // the error's text
    std::string written;  // what the call writes on the error stream before
  } cases[] = {
      {"conjunction with a null operand", [&] { m.Bdd_and(a, bdd()); },
       "ERROR: call bddpp_manager::Bdd_and()" + null_reference + "\nBdd_and(" +
           printed(a.node()) + "," + printed(nullptr) + ")",
       ""},
      {"disjunction with a null operand", [&] { m.Bdd_or(bdd(), a); },
       "ERROR: call bddpp_manager::Bdd_or()" + null_reference, ""},
      {"if-then-else on a position past the variables", [&] { m.Bdd_ite(1, m.nb_vars, a, b); },
       "ERROR: call bddpp_manager::Bdd_and()" + null_reference + "\nBdd_and(" +
           printed(nullptr) + "," + printed(a.node()) + ")",
       "ERROR: abnormal index in bddpp_manager::Bdd_ite()\n"},
      {"conjunction with another manager's variable", [&] { m.Bdd_and(a, foreign); },
       "ERROR: call bddpp_manager::Bdd_and() with a bdd of another manager\n" + printed(foreign),
       ""},
      {"one implicant of another manager's function", [&] { m.Bdd_one_implicant(foreign); },
       "ERROR in bddpp_manager::Bdd_one_implicant():\n   bdd : " + printed(foreign) +
           ", is not allocated or associated with a bad BDD manager...",
       ""},
      {"cover of another manager's function", [&] { m.Bdd_sop(foreign, list, 0); }, foreign_sop,
       ""},
      {"cover list of another manager's function", [&] { m.Bdd_sop_products(foreign, 1); },
       foreign_sop, ""},
      {"cover of an empty handle", [&] { m.Bdd_sop(bdd(), list, 2); },
       "ERROR in bddpp_manager::Bdd_sop():\n   bdd : " + printed(bdd()) +
           ", is not allocated or associated with a bad BDD manager...",
       ""},
      {"restriction of a null function", [&] { m.Bdd_cube_reduce(bdd(), a); },
       "Error in Bdd_cube_reduce(): bdd has a Null pointer!", ""},
      {"restriction by a null assertion", [&] { m.Bdd_cube_reduce(ab, bdd()); },
       "Error in Bdd_cube_reduce(): assertion has a Null pointer!", ""},
      {"one satisfying cube of a null node", [&] { m.Bdd_OneSat(nullptr, 1, literals); },
       "ERROR: call bddpp_manager::Bdd_OneSat()" + null_reference, ""},
      {"simplification of a null function", [&] { m.Bdd_simplify3(bdd(), a, 0); },
       "ERROR: call bddpp_manager::Bdd_simplify3()" + null_reference, ""},
      {"cut of a null function", [&] { m.Bdd_keep_first_variables(bdd(), 1); },
       "ERROR: call bddpp_manager::Bdd_keep_first_variables()" + null_reference, ""},
      {"prime implicants of a null function", [&] { m.Bdd_prime_implicants(bdd(), list); },
       "ERROR: call bddpp_manager::Bdd_prime_implicants()" + null_reference, ""},
      {"name of another manager's variable", [&] { m.Name_var_by_bdd(foreign); },
       "error in bddpp_manager::Name_var_by_bdd()\nbdd defined by: " + printed(foreign) +
           ", is not correct ...\n(typebdd = 5)",
       "Error in bddpp_manager::Bdd_if_id(): bad Bdd manager or bdd not initialized!\n"},
      {"literals of the constant 1", [&] { m.Bdd_to_literals(one, literals); },
       "ERROR in  bddpp_manager::Bdd_node_to_literals() :\nconstant 1 is not a literal ...", ""},
      {"evaluation of an empty handle", [&] { m.Bdd_eval_for_literal(bdd(), literals); },
       "error in bddpp_manager::Bdd_eval(): unknown bdd type ...", ""},
      {"evaluation of a variable past the manager's",
       [&] { m.Bdd_eval_for_literal(foreign, literals); },
       "error in bddpp_manager::Bdd_eval(): unknown bdd type ...", ""},
      {"association to a negated variable", [&] { m.Bdd_assoc_bdd_to_var(ab, m.Bdd_not(c)); },
       "error in bddpp_manager::Bdd_assoc_bdd_to_var():\n     second parameter is not a var !\n"
       "replace from: !c by expression: a.b",
       ""},
      {"association of 0 to the constant 1", [&] { m.Bdd_assoc_bdd_to_var(zero, one); },
       "error in bddpp_manager::Bdd_assoc_bdd_to_var():\n     second parameter is not a var !\n"
       "replace from: 1 by expression: 0",
       ""},
  };
  const std::vector<const bdd*> held = {&a, &b, &c, &ab};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<int> counts;
    for (const bdd* h : held) counts.push_back(h->node()->refs);
    const long nodes = m.Unique_table_size();
    capture_stderr err;
    try {
      k.call();
      ADD_FAILURE() << "no error";
    } catch (const run_error& error) {
      EXPECT_EQ(error.text(), k.text);
      EXPECT_EQ(error.status(), 1);
      EXPECT_FALSE(error.in_message_box());
    }
    EXPECT_EQ(err.text(), k.written);
    for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i]->node()->refs, counts[i]);
    EXPECT_EQ(m.Unique_table_size(), nodes);
    EXPECT_EQ(m.Bdd_or(m.Bdd_and(a, c), m.Bdd_and(b, c)), m.Bdd_and(m.Bdd_or(a, b), c));
  }
}

// The consistency check of the plain recursions (computed table off): a
// result above both operands.  Only a broken variable order gives one; here
// position 1 is made to name a, which stays at position 0, and the order is
// restored afterwards.
TEST_F(engine_error_test, a_result_above_its_operands_throws_the_three_graphs) {
  m.Set_computed_table(false);
  const std::vector<long> saved = m.index_to_id;
  m.index_to_id[1] = 0;
  try {
    m.Bdd_and(b, c);
    ADD_FAILURE() << "no error";
  } catch (const run_error& error) {
    const std::string text = error.text();
    EXPECT_EQ(text.rfind("INTERNAL ERROR in Bdd_and(): result has an index (0) less than the "
                         "operands (1) and (2)!\n\n\nx= \n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("\ny=\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nresult=\n"), std::string::npos) << text;
    EXPECT_NE(text.back(), '\n');
  }
  m.index_to_id = saved;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif

// The process's address space in bytes (from /proc/self/statm).
rlim_t address_space_in_use() {
  std::ifstream statm("/proc/self/statm");
  unsigned long pages = 0;
  statm >> pages;
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Step k of a family whose diagrams grow with k: the previous function
// xor the product of two variables that are mostly far apart in the order.
bdd grown(bddpp_manager& m, const std::vector<bdd>& vars, const bdd& previous, std::size_t k) {
  const std::size_t n = vars.size();
  return m.Bdd_xor(previous, m.Bdd_and(vars[(k * 37) % n], vars[(k * k * 17 + 5) % n]));
}

// The functions of the family held by a manager, and the nodes they use
// after a collection.
struct grown_family {
  bddpp_manager m;
  std::vector<bdd> vars, steps;
  explicit grown_family(std::size_t variables) {
    for (std::size_t i = 0; i < variables; ++i)
      vars.push_back(m.New_var_last("x" + std::to_string(i)));
    steps.reserve(4096);  // no growth of the vector while memory is short
    steps.push_back(m.Bdd_zero());
  }
  void grow_to(std::size_t count) {
    while (steps.size() < count) steps.push_back(grown(m, vars, steps.back(), steps.size()));
  }
  long live_nodes() {
    m.Bdd_gc();
    return m.Unique_table_size();
  }
};

// Runs the family until memory runs out, with `margin` bytes of address
// space left, then compares the manager with one that never failed: it
// makes the next step (new nodes past the failure); after a collection it
// holds exactly the nodes of the functions it kept (no node half filed or
// filed twice); and with the computed table cleared the last steps are found
// again through the unique table.  Writes the number of nodes made when
// memory ran out; a difference is thrown.
void run_out_of_memory(rlim_t margin) {
  grown_family failing(97);
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  const rlimit saved = limit;
  limit.rlim_cur = address_space_in_use() + margin;
  setrlimit(RLIMIT_AS, &limit);
  bool ran_out = false;
  try {
    failing.grow_to(4000);
  } catch (const std::bad_alloc&) {
    ran_out = true;
  }
  setrlimit(RLIMIT_AS, &saved);
  if (!ran_out) throw run_error::internal("memory never ran out");
  const std::size_t kept = failing.steps.size();
  const long made = failing.m.Bdd_total_size();

  failing.grow_to(kept + 1);
  grown_family fresh(97);
  fresh.grow_to(kept + 1);
  const long nodes = failing.live_nodes(), expected = fresh.live_nodes();
  if (nodes != expected)
    throw run_error::internal(std::to_string(nodes) + " nodes, not " + std::to_string(expected));
  failing.m.Set_computed_table(true);
  for (std::size_t k = kept > 3 ? kept - 3 : 1; k <= kept; ++k)
    if (grown(failing.m, failing.vars, failing.steps[k - 1], k) != failing.steps[k])
      throw run_error::internal("step " + std::to_string(k) + " is not found again");
  std::cerr << made;
}

// Memory runs out in the middle of the engine's work (the address space is
// bounded in a child process), at several points: the growth of the unique
// table, of the computed table, a node chunk, a compact chunk (margins
// measured in a fresh process; in a process with freed chunks to reuse the
// points move).  std::bad_alloc reaches the caller, and once memory is back
// the manager goes on as one that never failed.
TEST(engine_memory, running_out_throws_and_leaves_the_manager_consistent) {
  if (address_sanitizer) GTEST_SKIP() << "the sanitizer's allocator ends the run itself";
  std::set<std::string> failure_points;
  for (rlim_t margin_kb : {0, 256, 512, 1024, 2688, 2944, 3328, 3584, 4608, 6656, 7168}) {
    SCOPED_TRACE(std::to_string(margin_kb) + " KB left");
    const command_result child = run_in_child([margin_kb] { run_out_of_memory(margin_kb << 10); });
    EXPECT_EQ(child.status, 0) << child.err;
    failure_points.insert(child.err);
  }
  EXPECT_GT(failure_points.size(), 1u);
}

}  // namespace
