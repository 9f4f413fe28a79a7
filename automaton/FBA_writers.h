// The writers of the explicit automaton, one per target, each in a source
// of its own: free functions over the read-only view of the automaton
// (FBA_writing), which holds the optimisation level.  The members of FBA
// with the writers' names (SC_put, ...) forward to them.
#ifndef TOVK_AUTOMATON_FBA_WRITERS_H
#define TOVK_AUTOMATON_FBA_WRITERS_H

#include <list>
#include <ostream>
#include <string>

#include "automaton/FBA_writing.h"

void write_sc(const FBA_writing& w, std::ostream& os);       // -sc, .sc
void write_qud(const FBA_writing& w, std::ostream& os);      // -qud, .qd
void write_esterel(const FBA_writing& w, std::ostream& os);  // -esterel, .strl
void write_lustre(const FBA_writing& w, std::ostream& os);   // -lustre, .lus
void write_blif(const FBA_writing& w, std::ostream& os);     // -blif, .blif
void write_pn(const FBA_writing& w, std::ostream& os);       // -pn, .pn
void write_fba(const FBA_writing& w, std::ostream& os);      // -intern, .fba
void write_doc(const FBA_writing& w, std::ostream& os);      // -doc, .doc
// -c: the .c source and its .h header.
void write_c(const FBA_writing& w, std::ostream& c_file, std::ostream& h_file);
// -ino: the Arduino sketch; `events` are the chart's event outputs, which
// get one function each instead of a _true and a _false one.
void write_ino(const FBA_writing& w, std::ostream& os, const std::list<std::string>& events);
// -vhdl and -altera (altera non-zero): the VHDL entity.
void write_vhdl(const FBA_writing& w, std::ostream& os, int altera);

#endif
