#include "driver/tovk_targets.h"

#include "automaton/FBA.h"
#include "automaton/FBA_code_names.h"
#include "driver/formspp.h"
#include "equational/b_automaton_writing.h"
#include "utils/mode_flags.h"

#include <cstdio>
#include <initializer_list>
#include <iostream>

const char* const no_output_warning =
    "Warning: no outputs required : only generation of .log file ...";

namespace {

// A code target (C, Arduino, VHDL) whose language cannot take one of the
// chart's names: the error is shown, the files just opened for it are
// removed, so that no file its compiler would reject is left behind, and
// the run ends with status 1 once the other targets are written.
void refuse_code_target(tovk_run& run, const std::string& refusal,
                        std::initializer_list<const std::string*> files)
{
  fl_show_Smessages(refusal);
  for (const std::string* file : files) std::remove(file->c_str());
  run.write_failed = true;
}

// The writers of each target are filled in as the automata and their
// writers are built; until then a row has null writers.
const target_row standard_rows[] = {
    {&sc_mode, &run_files::sc, nullptr,
     [](tovk_run& r, std::ostream& o, std::ostream&) {
       r.explicit_automaton->SC_put(o, optimisation_mode);
     },
     nullptr, equational_handling::refuse,
     "SC generation is incompatible with the equationnal compilation mode"},
    {&qud_mode, &run_files::qd, nullptr,
     [](tovk_run& r, std::ostream& o, std::ostream&) {
       r.explicit_automaton->QUD_put(o, optimisation_mode);
     },
     nullptr, equational_handling::write, nullptr},
    {&esterel_mode, &run_files::strl, nullptr,
     [](tovk_run& r, std::ostream& o, std::ostream&) {
       r.explicit_automaton->ESTEREL_put(o, optimisation_mode);
     },
     nullptr, equational_handling::write, nullptr},
    {&lustre_mode, &run_files::lus, nullptr,
     [](tovk_run& r, std::ostream& o, std::ostream&) {
       r.explicit_automaton->LUSTRE_put(o, optimisation_mode);
     },
     nullptr, equational_handling::write, nullptr},
    {&blif_mode, &run_files::blif, nullptr,
     [](tovk_run& r, std::ostream& o, std::ostream&) {
       r.explicit_automaton->BLIF_put(o, optimisation_mode);
     },
     [](tovk_run& r, std::ostream& o, std::ostream&) {
       BLIF_put(*r.equational_automaton, o, optimisation_mode, r.module_name);
     },
     equational_handling::write, nullptr},
    {&pn_mode, &run_files::pn, nullptr,
     [](tovk_run& r, std::ostream& o, std::ostream&) {
       r.explicit_automaton->PN_put(o, optimisation_mode);
     },
     nullptr, equational_handling::write, nullptr},
    {&internal_mode, &run_files::fba, nullptr,
     [](tovk_run& r, std::ostream& o, std::ostream&) {
       r.explicit_automaton->FBA_put(o, optimisation_mode);
     },
     nullptr, equational_handling::skip, nullptr},
    {&c_mode, &run_files::c, &run_files::h,
     [](tovk_run& r, std::ostream& o, std::ostream& h) {
       const std::string refusal = c_names_refusal(*r.explicit_automaton);
       if (!refusal.empty()) {
         refuse_code_target(r, refusal, {&r.files.c, &r.files.h});
         return;
       }
       r.explicit_automaton->c_put(o, h, optimisation_mode);
     },
     nullptr, equational_handling::write, nullptr},
    {&ino_mode, &run_files::ino, nullptr,
     [](tovk_run& r, std::ostream& o, std::ostream&) {
       const std::string refusal = ino_names_refusal(*r.explicit_automaton, r.event_outputs);
       if (!refusal.empty()) {
         refuse_code_target(r, refusal, {&r.files.ino});
         return;
       }
       r.explicit_automaton->ino_put_grafcet(o, optimisation_mode, r.event_outputs);
     },
     nullptr, equational_handling::write, nullptr},
    {&vhdl_mode, &run_files::vhd, nullptr,
     [](tovk_run& r, std::ostream& o, std::ostream&) {
       const std::string refusal = vhdl_names_refusal(*r.explicit_automaton);
       if (!refusal.empty()) {
         refuse_code_target(r, refusal, {&r.files.vhd});
         return;
       }
       r.explicit_automaton->VHDL_put(o, altera_mode, optimisation_mode);
     },
     nullptr, equational_handling::write, nullptr},
    {&doc_mode, &run_files::doc, nullptr,
     [](tovk_run& r, std::ostream& o, std::ostream&) {
       r.explicit_automaton->DOC_put(o, optimisation_mode);
     },
     [](tovk_run& r, std::ostream& o, std::ostream&) {
       DOC_put(*r.equational_automaton, o, optimisation_mode, r.module_name);
     },
     equational_handling::write, nullptr},
};

// Closes a target stream and reports its file when anything written to it
// was lost.  A stream that could not be opened was reported at opening.
void close_target(tovk_run& run, std::ofstream& stream, const std::string& file_name)
{
  if (!stream.is_open()) return;
  stream.close();
  if (stream.fail()) report_unwritable(run, file_name);
}

// Opens a target file for writing, reporting it when it cannot be created.
void open_target(tovk_run& run, std::ofstream& stream, const std::string& file_name)
{
  stream.open(file_name, std::ios::out | std::ios::trunc);
  if (!stream.is_open()) report_unwritable(run, file_name);
}

// Writes one requested target in the current compilation mode.
void generate_one(tovk_run& run, const target_row& row)
{
  if (equ_mode && row.in_equational_mode == equational_handling::skip) return;
  if (equ_mode && row.in_equational_mode == equational_handling::refuse) {
    fl_show_Smessages(row.refusal);
    return;
  }

  const std::string& file_name = run.files.*row.file;
  const target_writer writer = equ_mode ? row.equational_writer : row.default_writer;
  if (writer == nullptr) {
    std::cerr << "ERROR: no writer for " << file_name << " in this build\n";
    run.write_failed = true;
    return;
  }

  // The same streams serve every target: the C header one only for C.
  std::ofstream out, header;
  open_target(run, out, file_name);
  if (row.header_file != nullptr) open_target(run, header, run.files.*row.header_file);
  writer(run, out, header);
  close_target(run, out, file_name);
  if (row.header_file != nullptr) close_target(run, header, run.files.*row.header_file);
}

}  // namespace

target_table standard_targets()
{
  return {standard_rows, sizeof standard_rows / sizeof standard_rows[0]};
}

bool outputs_requested()
{
  return sc_mode || qud_mode || lustre_mode || esterel_mode || blif_mode || pn_mode ||
         internal_mode || simul_mode || c_mode || ino_mode || vhdl_mode || doc_mode;
}

void generate_targets(tovk_run& run, target_table targets)
{
  if (!outputs_requested()) {
    fl_show_Smessages(no_output_warning);
    return;
  }
  if (show_mode) std::cout << "GENERATION" << std::endl;
  for (std::size_t i = 0; i < targets.size; ++i) {
    if (*targets.rows[i].flag) generate_one(run, targets.rows[i]);
  }
}
