// The header and the cover tables of the .fba and BLIF writers.
#include "automaton/FBA_cover_tables.h"

void write_netlist_header(std::ostream& os, const FBA_writing& w)
{
  os << ".model " << w.name << "\n";
  if (w.nb_inputs() > 0) os << ".inputs " << joined(w.inputs, " ");
  os << "\n";
  if (w.nb_actions() > 0) os << ".outputs " << joined(w.actions, " ") << "\n";
  for (int i = 0; i < w.nb_states(); ++i) {
    os << ".latch " << w.next_states[i] << " " << w.states[i] << " "
       << (w.initially_true(i) ? "1" : "0") << "\n";
  }
  os << "\n";
}

cover_table_writer::cover_table_writer(const FBA_writing& writing, const std::string& writer,
                                       std::ostream& stream)
    : w(writing),
      os(stream),
      collector(writing.manager, writer, stream),
      support(static_cast<std::size_t>(writing.manager.nb_vars))
{
}

void cover_table_writer::write(const bdd& f, const std::string& output)
{
  w.manager.Present_variables(f, support.data());
  bool constant = true;
  for (int present : support)
    if (present) constant = false;
  // The rows are made before anything of the table is written, so that a
  // cover over the limit leaves no half table behind.
  std::string rows;
  if (!constant)
    collector.rows(f, w.level, [&](const std::vector<signed char>& product) {
      for (std::size_t v = 0; v < support.size(); ++v)
        if (support[v]) rows += product[v] == 1 ? '1' : product[v] == 0 ? '0' : '-';
      rows += " 1\n";
    });

  os << ".names  ";
  for (std::size_t v = 0; v < support.size(); ++v) {
    if (support[v]) os << w.manager.Name_var_by_index(static_cast<long>(v)) << " ";
  }
  os << output << "\n";
  if (constant) {
    os << (w.is_zero(f) ? "0" : "1") << "\n";
    return;
  }
  os << rows;
}
