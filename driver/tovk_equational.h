// The automaton of the equational compilation mode, in the run's
// compiled-automaton slot.
#ifndef TOVK_DRIVER_TOVK_EQUATIONAL_H
#define TOVK_DRIVER_TOVK_EQUATIONAL_H

#include "driver/tovk_run.h"
#include "equational/b_automaton.h"

#include <memory>
#include <string>

// Puts an equational b_automaton in the run's compiled-automaton slot. Node counting, garbage
// collection and reordering all go to the automaton's own BDD manager.
class equational_compiled : public compiled_automaton {
 public:
  // Takes ownership of the automaton, which owns its BDD manager. The module name is kept because
  // the equational name checks need it alongside the automaton.
  equational_compiled(std::unique_ptr<b_automaton> automaton, std::string module)
      : equations(std::move(automaton)), module_name(std::move(module))
  {
  }

  b_automaton& automaton() const { return *equations; }
  const std::string& module() const { return module_name; }

  target_writer writer(const target_row& row) const override;
  std::string names_refusal(code_names rules, const tovk_run& run) const override;
  long node_count() const override { return equations->manager_associe()->Bdd_total_size(); }
  void collect_garbage() override { equations->manager_associe()->Bdd_gc(); }
  void reorder_variables() override { equations->manager_associe()->Bdd_var_reorder(); }
  void dump(std::ostream& log) const override { log << *equations; }

 private:
  std::unique_ptr<b_automaton> equations;  // owns its BDD manager
  std::string module_name;                 // the chart's, for the writers
};

#endif
