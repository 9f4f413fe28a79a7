// A chart of a .gt file compiled into an equational automaton in this
// process, as the command compiles it under -equational, and the run of
// that automaton straight from its BDDs (no generator involved).
//
//   equational_chart chart(path);
//   chart.compiles()           the chart is accepted and its loops broken
//   chart.automaton()          the automaton (when it compiles)
//   chart.modes_must_agree()   the default mode gives the same reactions
//   chart.trace(inputs, outputs, steps, sequence)
//                              the reaction trace (code_model.h's form)
#ifndef TOVK_TESTS_EQUATIONAL_EQUATIONAL_CHART_H
#define TOVK_TESTS_EQUATIONAL_EQUATIONAL_CHART_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/tovk_encoded_chart.h"
#include "equational/b_automaton.h"
#include "grafcet/gt_norm.h"
#include "tests/equational/modes_agree.h"

class equational_chart {
 public:
  explicit equational_chart(const std::string& gt_path);
  ~equational_chart();
  equational_chart(const equational_chart&) = delete;
  equational_chart& operator=(const equational_chart&) = delete;

  bool compiles() const { return equations != nullptr; }
  const b_automaton& automaton() const { return *equations; }
  std::string module() const { return chart->mon_nom_module(); }
  bool modes_must_agree() { return ::modes_must_agree(*encoded); }

  // The trace of the automaton on a sequence whose rows give one value per
  // name of `inputs`: first "S=" and the registers X<step> for `steps`,
  // then per reaction "O=" and the values of `outputs`, a blank, and the
  // registers after the reaction.
  std::vector<std::string> trace(const std::vector<std::string>& inputs,
                                 const std::vector<std::string>& outputs,
                                 const std::vector<std::string>& steps,
                                 const std::vector<std::vector<int>>& sequence) const;

 private:
  std::unique_ptr<tpen_fichier> chart;
  std::unique_ptr<tpen_BDD_fichier> encoded;
  std::unique_ptr<b_automaton> equations;
};

#endif
