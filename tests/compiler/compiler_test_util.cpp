/*
 * Builds charts for the compiler tests by appending straight to the tables of tpen_fichier, and
 * each builder returns the chart so that calls can be chained. encode passes the filled chart to
 * tpen_BDD_fichier. Steps must be added before the transitions that name their positions, and
 * action attaches to whichever step was added last.
 */
#include "compiler_test_util.h"

#include <cstdlib>
#include <sstream>

namespace {

// The message box must never wait for a user in a test.
const bool no_display = [] {
  // This runs during static initialization, so DISPLAY is already unset when the first test
  // starts.
  unsetenv("DISPLAY");
  return true;
}();

}  // namespace

test_chart& test_chart::input(const std::string& name, const std::string& type)
{
  table_inputs.push_back(gt_declaration_variables(type, &name));
  return *this;
}

test_chart& test_chart::output(const std::string& name, const std::string& type)
{
  table_outputs.push_back(gt_declaration_variables(type, &name));
  return *this;
}

test_chart& test_chart::step(int number, int kind)
{
  table_etapes.push_back(tpen_etape(kind, number, 0, 0, nullptr));
  return *this;
}

test_chart& test_chart::action(int output, int qualifier, const std::string& condition)
{
  table_etapes.back().actions.push_back(tpen_action(output, qualifier, condition));
  return *this;
}

test_chart& test_chart::transition(int number, const std::set<int>& from, const std::set<int>& to,
                                   const std::string& receptivity)
{
  // The index is read before push_back, so it is the transition's position; the step links below
  // store it.
  const int t = static_cast<int>(table_transitions.size());
  tpen_transition transition(0, 0, number);
  transition.ma_receptivite(receptivity);
  transition.etapes_amont = from;
  transition.etapes_aval = to;
  table_transitions.push_back(transition);
  // Steps are indexed by position, so every position in from and to must already have been added.
  for (int s : from) table_etapes[s].transitions_aval.insert(t);
  for (int s : to) table_etapes[s].transitions_amont.insert(t);
  return *this;
}

test_chart& test_chart::assertion(const std::string& text)
{
  table_assertions.push_back(text);
  return *this;
}

std::unique_ptr<tpen_BDD_fichier> encode(test_chart& chart)
{
  return std::unique_ptr<tpen_BDD_fichier>(new tpen_BDD_fichier(&chart));
}

std::vector<std::string> printed(const std::list<trans_instantanee>& evolutions)
{
  std::vector<std::string> texts;
  for (const trans_instantanee& e : evolutions) {
    std::ostringstream out;
    out << e;
    texts.push_back(out.str());
  }
  return texts;
}

std::string text_of(const tpen_BDD_fichier& chart, const bdd& f)
{
  return chart.bddtoString(f, 0, "", "");
}
