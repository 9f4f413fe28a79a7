// Helpers of the compiler tests: charts built in code, their encoding, and
// evolutions as texts.
#ifndef TOVK_TESTS_COMPILER_COMPILER_TEST_UTIL_H
#define TOVK_TESTS_COMPILER_COMPILER_TEST_UTIL_H

#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "compiler/tovk_compil.h"

// A chart filled table by table, as the .gt reader would leave it (with
// both sides of the step/transition links).  Steps are added before the
// transitions that link them; positions count from 0.
class test_chart : public tpen_fichier {
 public:
  test_chart& input(const std::string& name, const std::string& type = "bool");
  test_chart& output(const std::string& name, const std::string& type = "event");
  test_chart& step(int number, int kind = etape_NS);
  // An action on the last step added (qualifier 1 N, 4 P).
  test_chart& action(int output, int qualifier, const std::string& condition = "1");
  test_chart& transition(int number, const std::set<int>& from, const std::set<int>& to,
                         const std::string& receptivity);
  test_chart& assertion(const std::string& text);
};

std::unique_ptr<tpen_BDD_fichier> encode(test_chart& chart);

// The printed form of each evolution, in order.
std::vector<std::string> printed(const std::list<trans_instantanee>& evolutions);

// The text of a BDD of the chart.
std::string text_of(const tpen_BDD_fichier& chart, const bdd& f);

#endif
