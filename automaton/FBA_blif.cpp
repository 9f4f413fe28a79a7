// The BLIF writer (option -blif, file .blif): one latch per state variable,
// one cover table per next-state variable and one per output.
#include <iostream>

#include "automaton/FBA_writers.h"
#include "automaton/FBA_cover_tables.h"

void write_blif(const FBA_writing& w, std::ostream& os)
{
  cover_table_writer tables(w, "BLIF_put", os);
  write_netlist_header(os, w);

  // The next value of a state variable: forcing_to_1 enlarged, variable by
  // variable, as far as it stays disjoint from forcing_to_0.
  for (int i = 0; i < w.nb_states(); ++i)
    tables.write(w.manager.Bdd_simplify(w.forcing_to_1(i), w.forcing_to_0(i)), w.next_states[i]);
  os << "\n";
  for (int a = 0; a < w.nb_actions(); ++a) tables.write(w.emission(a), w.actions[a]);
  os << "\n.end\n\n";
  std::cout << "BLIF_PUT terminated ..." << std::endl;
}

void FBA::BLIF_put(std::ostream& os, int level) const
{
  write_blif(FBA_writing(*this, level), os);
}
