#include "driver/tovk_pipeline.h"

#include "compiler/tovk_compil.h"
#include "compiler/tovk_search.h"
#include "driver/formspp.h"
#include "driver/tovk_equational.h"
#include "driver/tovk_explicit.h"
#include "driver/tovk_targets.h"
#include "equational/b_automaton.h"
#include "grafcet/parse_gt.h"
#include "utils/mode_flags.h"
#include "utils/run_error.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

const char* const break_processing = "\n    --> break compilation processing ...";

// Stages 1 to 3: the chronometer, then the chart and the .log.  The .log is
// created before a missing chart is reported, so a missing chart still
// leaves an empty .log behind.
void open_run_files(tovk_run& run)
{
  run.chrono.Go();
  // A chart that exists but cannot be read (a folder, a file without read
  // permission, a folder on its path that may not be searched) ends the run
  // before the .log is created.
  const auto cannot_read = [&run](const std::string& reason) {
    return run_error::input("ERROR: cannot read " + run.files.gt + ": " + reason +
                            break_processing);
  };
  struct stat chart_status;
  const bool chart_exists = stat(run.files.gt.c_str(), &chart_status) == 0;
  if (!chart_exists && errno != ENOENT && errno != ENOTDIR) throw cannot_read(std::strerror(errno));
  if (chart_exists && S_ISDIR(chart_status.st_mode)) throw cannot_read("it is a directory");
  errno = 0;
  run.chart_input.open(run.files.gt, std::ios::in);
  if (chart_exists && !run.chart_input.is_open())
    throw cannot_read(std::strerror(errno != 0 ? errno : EACCES));
  if (!run.log.open(run.files.log)) report_unwritable(run, run.files.log, run.log.error());
  if (!run.chart_input.is_open())
    throw run_error::input("file " + run.files.gt + " not found !" + break_processing);
}

// A step position of an FR: or TO: list that names no step leaves the
// transition without that arc; the run goes on, but the user is told, on
// the error stream and in the .log, with one line per arc.
void warn_of_dropped_arcs(tovk_run& run)
{
  const std::vector<tpen_arc_ignore>& dropped = run.chart->arcs_ignores();
  if (dropped.empty()) return;
  std::string text;
  for (const tpen_arc_ignore& arc : dropped)
    text += std::string(text.empty() ? "" : "\n") + "Warning: transition t" +
            std::to_string(run.chart->num_grafcet_transition(arc.transition)) + ": position " +
            std::to_string(arc.position) + " of its " + (arc.liste_FR ? "FR:" : "TO:") +
            " list names no step (the chart has " + std::to_string(run.chart->nbr_etapes()) +
            " steps): that arc is dropped";
  fl_show_Smessages(text);
  run.log << text << std::endl;
}

// Stages 5 and 6: parse the chart, tracing the grammar into the .log under
// -explain; unmatched characters of the chart are echoed into the .log.
void parse_chart(tovk_run& run)
{
  if (show_mode) std::cout << "PARSING" << std::endl;
  run.lexer = std::make_unique<gtFlexLexer>(&run.chart_input, &run.log);
  run.parser.lexer = run.lexer.get();
  const int status = run.parser.parse(run.log, explain_mode);
  run.chart.reset(run.parser.result);  // partly built after a failure
  run.parser.result = nullptr;
  if (status != 0)
    throw run_error::input("file " + run.files.gt + " not found or syntax error ...");
  warn_of_dropped_arcs(run);
}

// Stage 7: the chart's BDD encoding, a deep copy of the parsed chart in
// which every receptivity and assertion text is parsed; a text that does not
// parse ends the run there, before the checks.
void encode_chart(tovk_run& run)
{
  run.encoded_chart = std::make_unique<tpen_BDD_fichier>(run.chart.get());
}

// Stage 8: the event outputs, taken before -simul adds outputs of its own.
void take_event_outputs(tovk_run& run)
{
  run.event_outputs = run.chart->liste_outputs_impulsionnelles();
  if (show_mode) std::cout << "PARSING OK" << std::endl;
}

// Stage 9: the four checks of the parsed chart, in this order.
void check_chart(tovk_run& run)
{
  const std::string kind = run.chart->verif_traitement_tout_type_etape_tovk();
  if (!kind.empty())
    throw run_error::input("ERROR: " + kind +
                      " not yet implemented ... \n   --> break compilation processing ...");

  if (!run.chart->verif_existence_etape_initiale())
    throw run_error::input(std::string("ERROR: No initial step found !!!") + break_processing);

  const std::string namesake = run.chart->verif_noms_identiques_etapes();
  if (!namesake.empty())
    throw run_error::input("ERROR: Several steps have the same ident: \"" + namesake + "\" !!!" +
                      break_processing);

  int step = 0, output = 0;
  if (run.chart->verif_sorties_des_actions(step, output))
    throw run_error::input("ERROR: an action of the step \"" + run.chart->nom_etape(step) +
                           "\" is on the output " + std::to_string(output) +
                           ", which is not declared (the chart has " +
                           std::to_string(run.chart->nbr_outputs()) +
                           " outputs, numbered from 0) !!!" + break_processing);
}

// Stage 10: under -step every transition of the encoded chart is guarded,
// so that one level of transitions is crossed at a time.
void guard_every_transition(tovk_run& run)
{
  run.encoded_chart->force_garde_transitions();
}

// Stage 11: under -simul, step activity and step entry become outputs of
// the parsed chart (so that the dump shows them) and of the encoded chart
// (so that the compilers use them).  A declared output that already has
// one of those names would merge with it: the run ends there.
void export_step_activity(tovk_run& run)
{
  const std::string namesake = run.chart->verif_noms_exports_etapes();
  if (!namesake.empty())
    throw run_error::input("ERROR: the output \"" + namesake +
                      "\" has the name of a step export of -simul !!!" + break_processing);
  run.chart->export_etapes();
  run.encoded_chart->export_etapes();
}

// Stage 12: the chart dump, from the parsed chart.
void dump_chart(tovk_run& run)
{
  run.chart->put(run.log);
}

// Before compiling: assertions that no input satisfies would leave the
// compilation no input to work on.  The run ends there, quoting the
// assertion that is false by itself, or else all of them.
void check_assertions(tovk_run& run)
{
  const std::vector<std::string> never = run.encoded_chart->assertions_jamais_satisfaites();
  if (never.empty()) return;
  std::string quoted;
  for (const std::string& text : never) quoted += (quoted.empty() ? "\"" : ", \"") + text + "\"";
  throw run_error::input("ERROR: no input satisfies the assertion" +
                    std::string(never.size() > 1 ? "s " + quoted + " together" : " " + quoted) +
                    " !!!" + break_processing);
}

// Stage 13, default mode: the breadth-first search of the reachable
// situations builds the explicit automaton.  An instability cycle or an
// undeterminism ends the run inside the search.
void compile_by_reachable_situations(tovk_run& run)
{
  run.automaton = std::make_unique<explicit_compiled>(
      std::unique_ptr<FBA>(genere_FBA_symbolique(*run.encoded_chart, run.log)));
}

// Stage 13, equational mode: the chart as a system of Boolean equations,
// whose causality loops are then broken by expansion on the inputs.  A
// chart that the equations cannot express is refused before anything is
// written; a loop that no input breaks ends the run as possibly unstable.
void compile_by_equations(tovk_run& run)
{
  const std::string refusal = equational_refusal(*run.encoded_chart);
  if (!refusal.empty()) throw run_error::input(refusal);
  if (explain_mode) run.log << std::endl << "EFFECTIVE COMPILATION:" << std::endl;
  std::unique_ptr<b_automaton> equations(genere_systeme_equationnel(*run.encoded_chart, run.log));
  if (!equations->make_sortable(show_mode, explain_mode, run.log))
    throw run_error::input("Error: possibly unstable grafcet! compilation aborted ...", 2);
  run.automaton =
      std::make_unique<equational_compiled>(std::move(equations), run.chart->mon_nom_module());
}

// Stage 14: unless -noarrange (always set at level 0), collect the
// unreferenced BDD nodes and reorder the variables.
void clean_up_bdds(tovk_run& run)
{
  if (noarrange_mode || !run.automaton) return;
  if (show_mode) std::cout << "RE-ENUMERATION of BDD variables" << std::endl;
  if (explain_mode)
    run.log << "RE-ENUMARATION of BDD variables" << std::endl
            << "  before garbage collector: " << run.automaton->node_count() << " BDD nodes"
            << std::endl;
  run.automaton->collect_garbage();
  if (explain_mode)
    run.log << "  after garbage collector: " << run.automaton->node_count() << " BDD nodes"
            << std::endl;
  run.automaton->reorder_variables();
  if (explain_mode)
    run.log << "  after scheduling: " << run.automaton->node_count() << " BDD nodes" << std::endl
            << std::endl;
}

// Stage 15: under -explain, the automaton's dump after its heading.
void dump_automaton(tovk_run& run)
{
  if (!explain_mode || !run.automaton) return;
  run.log << std::endl
          << (equ_mode ? "IMPLICITE BOOLEAN AUTOMATON:" : "BOOLEAN AUTOMATON:") << std::endl
          << std::endl;
  run.log.flush();
  run.automaton->dump(run.log);
}

// After generation the automaton is deleted with its BDD manager.
void release_automaton(tovk_run& run)
{
  run.automaton.reset();
}

// Stage 17: the user CPU time since stage 1, in seconds, in the stream's
// default format (0.125, 2, 12.5); then the .log is closed.
void write_cpu_time(tovk_run& run)
{
  const double seconds = run.chrono.Stop() / 1000.0;
  run.log << std::endl << "CPU computing time: " << seconds << " secondes" << std::endl;
  if (!run.log.is_open()) return;  // already reported at opening
  if (!run.log.close()) report_unwritable(run, run.files.log, run.log.error());
}

}  // namespace

void report_unwritable(tovk_run& run, const std::string& file_name, int error)
{
  std::cerr << "ERROR: cannot write " << file_name;
  if (error != 0) std::cerr << ": " << system_reason(error);
  std::cerr << std::endl;
  run.write_failed = true;
}

namespace {

// Every stage in its order; a fault found by a stage is thrown as a
// run_error and ends the run there.
int run_stages(tovk_run& run)
{
  open_run_files(run);
  parse_chart(run);
  encode_chart(run);
  take_event_outputs(run);
  check_chart(run);
  if (step_mode) guard_every_transition(run);
  if (simul_mode) export_step_activity(run);
  dump_chart(run);
  check_assertions(run);
  if (equ_mode)
    compile_by_equations(run);
  else
    compile_by_reachable_situations(run);
  clean_up_bdds(run);
  dump_automaton(run);
  generate_targets(run, standard_targets());
  release_automaton(run);
  write_cpu_time(run);
  return run.write_failed ? 1 : 0;
}

// The end of a run that a stage stopped: its message on the error stream
// (and in the message box for an input error), and its status.  The .log
// keeps what was written into it, without the CPU time.
int report_run_error(const run_error& error)
{
  if (error.in_message_box()) {
    fl_show_Smessages(error.text(), error.line_ends());
  } else {
    std::cerr << error.text();
    for (int i = 0; i < error.line_ends(); ++i) std::cerr << '\n';
    std::cerr.flush();
  }
  return error.status();
}

}  // namespace

tovk_run::tovk_run() = default;
tovk_run::~tovk_run() = default;

int run_compilation(tovk_run& run)
{
  try {
    return run_stages(run);
  } catch (const run_error& error) {
    return report_run_error(error);
  } catch (const std::bad_alloc&) {
    // Memory running out anywhere in the run: the target files being written
    // are dropped on the way, the previous ones stay.
    std::cerr << "ERROR: out of memory" << std::endl;
    return 1;
  }
}
