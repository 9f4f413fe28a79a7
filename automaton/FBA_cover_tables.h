// The netlists of covers shared by the .fba and BLIF writers: the BLIF
// header with its latches, and one function written as a table of rows,
// one row per product of its cover.
#ifndef TOVK_AUTOMATON_FBA_COVER_TABLES_H
#define TOVK_AUTOMATON_FBA_COVER_TABLES_H

#include <ostream>
#include <string>
#include <vector>

#include "automaton/FBA_writing.h"

// ".model", ".inputs" (an empty line without input), ".outputs" (no line
// without action), one ".latch Xinext Xi v" per state variable, an empty
// line.
void write_netlist_header(std::ostream& os, const FBA_writing& w);

// Writes functions as cover tables for one writer's call: the working
// storage serves every function of the call.
class cover_table_writer {
 public:
  // `writer` names the writer in the product-limit message.
  cover_table_writer(const FBA_writing& w, const std::string& writer, std::ostream& os);

  // ".names  " then f's support in variable order and `output`, each name
  // followed by a blank but the last; then one row per product: per listed
  // variable "1", "0" or "-", then " 1".  A constant has the row "0" or "1".
  // More than 9,999 products throw an internal error (FBA_cover_collector).
  void write(const bdd& f, const std::string& output);

 private:
  const FBA_writing& w;
  std::ostream& os;
  FBA_cover_collector collector;
  std::vector<int> support;  // by variable position: 1 when f depends on it
};

#endif
