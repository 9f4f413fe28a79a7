// Everything that one compilation holds, from its file names to its
// automaton.  There is one run per process; what is not released explicitly
// ends with the process.
#ifndef TOVK_DRIVER_TOVK_RUN_H
#define TOVK_DRIVER_TOVK_RUN_H

#include "driver/tovk_options.h"
#include "grafcet/parse_gt.h"
#include "utils/g_time.h"

#include <fstream>
#include <list>
#include <string>

class tpen_BDD_fichier;
class bddpp_manager;
class FBA;
class b_automaton;

struct tovk_run {
  run_files files;

  std::ifstream chart_input;
  std::fstream log;

  class_gt_parser parser;  // owns nothing; the scanner and chart live to the end
  tpen_fichier* chart = nullptr;             // the parsed chart
  tpen_BDD_fichier* encoded_chart = nullptr; // its BDD encoding (a deep copy)
  std::list<std::string> event_outputs;      // outputs declared "event", before -simul

  // The compiled automaton: one of the two, by the compilation mode.
  FBA* explicit_automaton = nullptr;
  b_automaton* equational_automaton = nullptr;
  bddpp_manager* equational_manager = nullptr;  // owned by the equational automaton
  std::string module_name;                      // the chart's, for the equational writers

  g_chrono chrono;

  // Set when a file of the run (the .log or a target) could not be written;
  // the run then ends with status 1 after everything else is written.
  bool write_failed = false;
};

// Reports a file that cannot be written and marks the run as failed.
void report_unwritable(tovk_run& run, const std::string& file_name);

#endif
