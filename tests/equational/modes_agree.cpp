/*
 * Parses .gt charts, from a file or from a text, and decides whether a chart is one on which the
 * equational mode and the default mode must behave alike. Each parse builds its own lexer and
 * parser over the stream and writes their log to a stream that is then dropped. A nonzero parse
 * result fails the test, but the chart is still returned. modes_must_agree rejects a chart with
 * any textual assertion. It also rejects a chart with any receptivity or action condition that
 * reads something other than inputs and step activities, or with any action other than qualifier 1
 * on a bool output or qualifier 4 on an event output.
 */
#include "tests/equational/modes_agree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "grafcet/parse_gt.h"

namespace {

std::unique_ptr<tpen_fichier> parsed_chart(std::istream& in, const std::string& what) {
  std::ostringstream log;
  gtFlexLexer lexer(&in, &log);
  class_gt_parser parser;
  parser.lexer = &lexer;
  // EXPECT rather than ASSERT, so a failed parse marks the test as failed and still hands back the
  // parser's result.
  EXPECT_EQ(parser.parse(log, 0), 0) << what;
  // The caller owns the parsed chart from here on.
  return std::unique_ptr<tpen_fichier>(parser.result);
}

}  // namespace

std::unique_ptr<tpen_fichier> read_chart(const std::string& path) {
  std::ifstream in(path);
  return parsed_chart(in, path);
}

std::unique_ptr<tpen_fichier> chart_of_text(const std::string& text) {
  std::istringstream in(text);
  return parsed_chart(in, text);
}

namespace {

// Whether f (a BDD of the encoded chart) reads inputs and step activities
// only.
bool reads_inputs_and_steps(const tpen_BDD_fichier& chart, const bdd& f) {
  std::set<std::string> allowed;
  for (int i = 0; i < chart.nbr_inputs(); ++i) allowed.insert(chart.nom_input(i));
  // A step activity is the variable named "X" followed by the step's name.
  for (int j = 0; j < chart.nbr_etapes(); ++j) allowed.insert("X" + chart.nom_etape(j));
  // Any variable outside the inputs and the step activities, such as an output or a local, gives
  // false.
  for (long index : chart.man()->set_of_index_depend_on(f))
    if (!allowed.count(chart.man()->Name_var_by_index(index))) return false;
  return true;
}

}  // namespace

bool modes_must_agree(tpen_BDD_fichier& chart) {
  if (!chart.ma_table_assertions_textuelle().empty()) return false;
  for (int t = 0; t < chart.nbr_transitions(); ++t)
    if (!reads_inputs_and_steps(chart, chart.bdd_receptivite_transition(t))) return false;
  for (int j = 0; j < chart.nbr_etapes(); ++j) {
    // a numbers the actions of step j in table order, which is the index that bdd_cond_action
    // expects.
    int a = 0;
    for (const tpen_action& action : chart.ma_table_etapes()[j].actions) {
      const std::string type = chart.type_output(action.mon_ident());
      if (!(action.mon_qualificatif() == 1 && type == "bool") &&
          !(action.mon_qualificatif() == 4 && type == "event"))
        return false;
      if (!reads_inputs_and_steps(chart, chart.bdd_cond_action(j, a++))) return false;
    }
  }
  return true;
}

