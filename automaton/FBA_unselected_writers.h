// The writers of the explicit automaton that no option selects: the
// chart-level VHDL design unit, the LaTeX article, the C# class and the
// scenario file.  Each reads the automaton through the shared view of the
// writers (FBA_writing.h); the FBA members of the same purpose
// (VHDL_grafcet_put, LATEX_put, CSHARP_put, SCENARIO_put) forward to them.
//
// Before writing the C# class or the chart-level VHDL, a caller checks the
// names with csharp_names_refusal or chart_vhdl_names_refusal
// (FBA_code_names.h), as for the other code targets.
#ifndef TOVK_AUTOMATON_FBA_UNSELECTED_WRITERS_H
#define TOVK_AUTOMATON_FBA_UNSELECTED_WRITERS_H

#include <ostream>
#include <set>
#include <string>

#include "automaton/FBA_writing.h"

// The chart-level VHDL design unit (FBA_chart_vhdl.cpp); `altera` types
// the ports and signals std_logic, else bit.
void write_chart_vhdl(const FBA_writing& w, std::ostream& os, bool altera);

// The LaTeX article, in French, that documents the automaton
// (FBA_latex.cpp).  Every name is escaped for LaTeX (latex_escaped,
// utils/Stringpp.h).
void write_latex(const FBA_writing& w, std::ostream& os);

// The C# class named after the automaton (FBA_csharp.cpp).
void write_csharp(const FBA_writing& w, std::ostream& os);

// The caller's tables of a scenario file, each with one entry per state
// number 0 .. states - 1.
struct scenario_tables {
  FBA_state_number states;
  const std::set<std::set<int>>* awaited;
  const std::set<int>* trigger_first;
  const std::set<int>* trigger_second;  // written after the inputs' indices
};

// The scenario file (FBA_scenario.cpp).  The automaton must have exactly
// three actions (the verdicts START, SUCCESS and FAILURE, in order) and
// enough state variables to number the states; otherwise nothing is
// written and the answer is the error text.  The empty text once written.
std::string write_scenario(const FBA_writing& w, std::ostream& os, const scenario_tables& tables);

#endif
