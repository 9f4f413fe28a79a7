// The automaton's own netlist (option -intern, file .fba): the BLIF header
// and latches, then the forcing conditions as they are stored, the
// forcing-to-0 ones between .begin_falling and .end_falling, the
// forcing-to-1 ones between .begin_rising and .end_rising, then the
// emission conditions.
#include "automaton/FBA_writers.h"
#include "automaton/FBA_cover_tables.h"

void write_fba(const FBA_writing& w, std::ostream& os)
{
  cover_table_writer tables(w, "FBA_put", os);
  write_netlist_header(os, w);

  os << ".begin_falling\n";
  for (int i = 0; i < w.nb_states(); ++i) tables.write(w.forcing_to_0(i), w.next_states[i]);
  os << ".end_falling\n\n";
  os << ".begin_rising\n";
  for (int i = 0; i < w.nb_states(); ++i) tables.write(w.forcing_to_1(i), w.next_states[i]);
  os << ".end_rising\n\n";
  for (int a = 0; a < w.nb_actions(); ++a) tables.write(w.emission(a), w.actions[a]);
  os << "\n.end\n\n";
}

void FBA::FBA_put(std::ostream& os, int level) const
{
  write_fba(FBA_writing(*this, level), os);
}
