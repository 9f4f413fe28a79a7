#include "driver/tovk_targets.h"

#include "automaton/FBA_writers.h"
#include "driver/formspp.h"
#include "driver/tovk_equational.h"
#include "driver/tovk_explicit.h"
#include "driver/tovk_pending_file.h"
#include "equational/b_automaton_writing.h"
#include "utils/mode_flags.h"

#include <iostream>
#include <memory>

const char* const no_output_warning =
    "Warning: no outputs required : only generation of .log file ...";

namespace {

// The writers of the default mode: the explicit automaton's writer of each
// target, over its view at the run's optimisation level.
FBA_writing explicit_view(const tovk_run& r)
{
  return FBA_writing(explicit_automaton_of(r), optimisation_mode);
}
template <void (*write)(const FBA_writing&, std::ostream&)>
void on_explicit_view(tovk_run& r, std::ostream& o, std::ostream&)
{
  write(explicit_view(r), o);
}
void default_c(tovk_run& r, std::ostream& o, std::ostream& h) { write_c(explicit_view(r), o, h); }
void default_ino(tovk_run& r, std::ostream& o, std::ostream&)
{
  write_ino(explicit_view(r), o, r.event_outputs);
}
void default_vhdl(tovk_run& r, std::ostream& o, std::ostream&)
{
  write_vhdl(explicit_view(r), o, altera_mode);
}

// The writers of the equational mode, over its automaton and the chart's
// module name.
const equational_compiled& equational_of(const tovk_run& r)
{
  return static_cast<const equational_compiled&>(*r.automaton);
}
template <void (*write)(const b_automaton&, std::ostream&, int, const std::string&)>
void on_equational(tovk_run& r, std::ostream& o, std::ostream&)
{
  write(equational_of(r).automaton(), o, optimisation_mode, equational_of(r).module());
}

void equational_c(tovk_run& r, std::ostream& o, std::ostream& h)
{
  C_put(equational_of(r).automaton(), o, h, optimisation_mode, equational_of(r).module());
}
void equational_ino(tovk_run& r, std::ostream& o, std::ostream&)
{
  INO_put_grafcet(equational_of(r).automaton(), o, optimisation_mode, equational_of(r).module(),
                  r.event_outputs);
}
void equational_vhdl(tovk_run& r, std::ostream& o, std::ostream&)
{
  VHDL_put(equational_of(r).automaton(), o, altera_mode, equational_of(r).module());
}

const equational_handling write = equational_handling::write;

// FLTK's normal label size, which the "pn" box has instead of the small one.
const int normal_label_size = 14;

const target_row standard_rows[] = {
    {"-sc", &sc_mode, nullptr, ".sc", nullptr,
     {"sc", 25, 361, 125, 0},
     {2, 1, "genere un fichier sc causal d'equations booleennes\n"
             "            pour reintegrer la chaine de compilation Esterel"},
     on_explicit_view<write_sc>, nullptr, equational_handling::refuse,
     "SC generation is incompatible with the equationnal compilation mode", code_names::none},
    {"-qud", &qud_mode, nullptr, ".qd", nullptr,
     {"qud", 25, 326, 125, 0},
     {1, 2, "genere un fichier qd d'equations booleennes pour l'analyseur QUD"},
     on_explicit_view<write_qud>, on_equational<QUD_put>, write, nullptr, code_names::none},
    {"-esterel", &esterel_mode, nullptr, ".strl", nullptr,
     {"esterel", 25, 115, 125, 0},
     {4, 4, "genere un module ESTEREL de comportement equivalent"},
     on_explicit_view<write_esterel>, on_equational<ESTEREL_put>, write, nullptr, code_names::none},
    {"-lustre", &lustre_mode, nullptr, ".lus", nullptr,
     {"lustre", 25, 150, 125, 0},
     {3, 3, "genere un noeud LUSTRE de comportement equivalent"},
     on_explicit_view<write_lustre>, on_equational<LUSTRE_put>, write, nullptr, code_names::none},
    {"-blif", &blif_mode, nullptr, ".blif", nullptr,
     {"blif", 25, 256, 125, 0},
     {6, 5, "genere un fichier au format blif"},
     on_explicit_view<write_blif>, on_equational<BLIF_put>, write, nullptr, code_names::none},
    {"-pn", &pn_mode, nullptr, ".pn", nullptr,
     {"pn", 25, 291, 125, normal_label_size},
     {5, 6, "genere un module Pelnor "},
     on_explicit_view<write_pn>, on_equational<PN_put>, write, nullptr, code_names::none},
    {"-intern", &internal_mode, nullptr, ".fba", nullptr,
     {nullptr, 0, 0, 0, 0},
     {0, 0, nullptr},
     on_explicit_view<write_fba>, nullptr, equational_handling::skip, nullptr, code_names::none},
    {"-c", &c_mode, nullptr, ".c", ".h",
     {"c", 25, 396, 125, 0},
     {10, 9, "genere l'automate en langage c\n"
             "           un fichier d'entete .h est aussi genere"},
     default_c, equational_c, write, nullptr, code_names::c},
    {"-ino", &ino_mode, nullptr, ".ino", nullptr,
     {"ino", 25, 432, 125, 0},
     {11, 10, "genere un fichier ino pour l'environnement arduino"},
     default_ino, equational_ino, write, nullptr, code_names::ino},
    {"-vhdl", &vhdl_mode, nullptr, ".vhd", nullptr,
     {"vhdl", 25, 185, 125, 0},
     {7, 7, "genere un fichier d'equations booleennes au format vhdl"},
     default_vhdl, equational_vhdl, write, nullptr, code_names::vhdl},
    {"-altera", &altera_mode, &vhdl_mode, nullptr, nullptr,
     {"altera", 55, 220, 95, 0},  // indented under "vhdl"
     {8, 8, "generation vhdl specifique a la famille Altera"},
     nullptr, nullptr, write, nullptr, code_names::none},
    {"-doc", &doc_mode, nullptr, ".doc", nullptr,
     {"documentation", 25, 469, 125, 0},
     {9, 0, "genere un fichier de documentation"},
     on_explicit_view<write_doc>, on_equational<DOC_put>, write, nullptr, code_names::none},
};

// A code target (C, Arduino, VHDL) whose language cannot take one of the
// chart's names: the error is shown, nothing is written for it (its
// temporary files are dropped and its previous files stay, so no file its
// compiler would reject is left behind), and the run ends with status 1
// once the other targets are written.
void refuse_code_target(tovk_run& run, const std::string& refusal)
{
  fl_show_Smessages(refusal);
  run.write_failed = true;
}

// A target's files, written under temporary names (see pending_file): a
// file that cannot be written is reported at once, as it was when opened
// in place.  The files take their own names together, and only when every
// one of them is complete; otherwise the previous files stay as they were.
class target_files {
 public:
  target_files(tovk_run& run, const std::string& name, const std::string& header_name)
      : run(run), out(name), header(header_name.empty() ? nullptr : new pending_file(header_name))
  {
    report_if_closed(out);
    if (header) report_if_closed(*header);
  }

  std::ostream& stream() { return out.stream(); }
  // The C header's stream; a stream that takes nothing for the others.
  std::ostream& header_stream() { return header ? header->stream() : no_header; }

  // After the writer: every file complete takes its name, or none does.
  void install()
  {
    bool complete = finish(out);
    if (header) complete = finish(*header) && complete;
    if (!complete) return;
    const stopping_signals_held held;  // a signal stops the run before both or after both
    install(out);
    if (header) install(*header);
  }

 private:
  void report_if_closed(pending_file& file)
  {
    if (!file.is_open()) report_unwritable(run, file.name(), file.error());
  }
  // A file that could not be opened was reported then.
  bool finish(pending_file& file)
  {
    if (!file.is_open()) return false;
    if (file.finish()) return true;
    report_unwritable(run, file.name(), file.error());
    return false;
  }
  void install(pending_file& file)
  {
    if (!file.install()) report_unwritable(run, file.name(), file.error());
  }

  tovk_run& run;
  pending_file out;
  std::unique_ptr<pending_file> header;
  std::ostream no_header{nullptr};
};

// Writes one requested target in the current compilation mode.
void generate_one(tovk_run& run, const target_row& row)
{
  if (equ_mode && row.in_equational_mode == equational_handling::skip) return;
  if (equ_mode && row.in_equational_mode == equational_handling::refuse) {
    fl_show_Smessages(row.refusal);
    return;
  }

  const std::string file_name = target_file(run.files, row.extension);
  const target_writer writer = run.automaton ? run.automaton->writer(row) : nullptr;
  if (writer == nullptr) {
    std::cerr << "ERROR: no writer for " << file_name << " in this build\n";
    run.write_failed = true;
    return;
  }

  // The same streams serve every target: the C header one only for C.
  target_files files(run, file_name,
                     row.header_extension ? target_file(run.files, row.header_extension) : "");
  const std::string refusal = run.automaton->names_refusal(row.names, run);
  if (!refusal.empty()) {
    refuse_code_target(run, refusal);
    return;
  }
  writer(run, files.stream(), files.header_stream());
  files.install();
}

}  // namespace

target_table standard_targets()
{
  return {standard_rows, sizeof standard_rows / sizeof standard_rows[0]};
}

void select_target(const target_row& row)
{
  *row.flag = 1;
  if (row.also) *row.also = 1;
}

std::string target_file(const run_files& files, const char* extension)
{
  return files.base + extension;
}

bool outputs_requested()
{
  if (simul_mode) return true;
  for (const target_row& row : standard_targets())
    if (row.extension && *row.flag) return true;
  return false;
}

void generate_targets(tovk_run& run, target_table targets)
{
  if (!outputs_requested()) {
    fl_show_Smessages(no_output_warning);
    return;
  }
  if (show_mode) std::cout << "GENERATION" << std::endl;
  for (const target_row& row : targets) {
    if (row.extension && *row.flag) generate_one(run, row);
  }
}
