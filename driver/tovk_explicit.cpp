/*
 * Carries out the per-mode calls of both compiled-automaton kinds. Each kind picks its own writer
 * column of the target row and its own name checks. The explicit kind passes node counting,
 * garbage collection, variable reordering and dumping on to its FBA.
 */
#include "driver/tovk_explicit.h"

#include "automaton/FBA_code_names.h"
#include "driver/tovk_equational.h"
#include "driver/tovk_targets.h"
#include "equational/b_automaton_writing.h"

target_writer explicit_compiled::writer(const target_row& row) const
{
  return row.default_writer;
}

std::string explicit_compiled::names_refusal(code_names rules, const tovk_run& run) const
{
  // code_names::none gives the empty string. Only the ino rules also read the run's event outputs.
  switch (rules) {
    case code_names::c:
      return c_names_refusal(*fba);
    case code_names::ino:
      return ino_names_refusal(*fba, run.event_outputs);
    case code_names::vhdl:
      return vhdl_names_refusal(*fba);
    case code_names::none:
      break;
  }
  return "";
}

long explicit_compiled::node_count() const
{
  return fba->get_bdd_nodes_number();
}

void explicit_compiled::collect_garbage()
{
  fba->bdd_garbage_collector();
}

void explicit_compiled::reorder_variables()
{
  fba->bdd_var_reorder();
}

void explicit_compiled::dump(std::ostream& log) const
{
  log << *fba;
}

const FBA& explicit_automaton_of(const tovk_run& run)
{
  // The static_cast checks nothing, so the run's slot must already hold an explicit_compiled, that
  // is, the default mode filled it.
  return static_cast<const explicit_compiled&>(*run.automaton).automaton();
}

target_writer equational_compiled::writer(const target_row& row) const
{
  return row.equational_writer;
}

std::string equational_compiled::names_refusal(code_names rules, const tovk_run& run) const
{
  switch (rules) {
    case code_names::c:
      return C_names_refusal(*equations, module_name);
    case code_names::ino:
      return INO_names_refusal(*equations, module_name, run.event_outputs);
    case code_names::vhdl:
      return VHDL_names_refusal(*equations, module_name);
    case code_names::none:
      break;
  }
  return "";
}
