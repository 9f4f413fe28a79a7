// The explicit automaton of the default compilation mode, in the run's
// compiled-automaton slot.
#ifndef TOVK_DRIVER_TOVK_EXPLICIT_H
#define TOVK_DRIVER_TOVK_EXPLICIT_H

#include "automaton/FBA.h"
#include "driver/tovk_run.h"

#include <memory>

class explicit_compiled : public compiled_automaton {
 public:
  explicit explicit_compiled(std::unique_ptr<FBA> automaton) : fba(std::move(automaton)) {}

  const FBA& automaton() const { return *fba; }

  target_writer writer(const target_row& row) const override;
  std::string names_refusal(code_names rules, const tovk_run& run) const override;
  long node_count() const override;
  void collect_garbage() override;
  void reorder_variables() override;
  void dump(std::ostream& log) const override;

 private:
  std::unique_ptr<FBA> fba;
};

// The run's explicit automaton, for the writers of the default mode, which
// only run when the default mode filled the slot.
const FBA& explicit_automaton_of(const tovk_run& run);

#endif
