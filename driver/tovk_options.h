// The command line of tovk: option words, usage and version texts, the base
// name of a run and the file names made from it.
#ifndef TOVK_DRIVER_TOVK_OPTIONS_H
#define TOVK_DRIVER_TOVK_OPTIONS_H

#include <string>

// The program version, shown by "-h", "-v" and the main window.
extern const char* const tovk_program_version;

// The text written by "tovk -h", every line with its line end.
std::string usage_text();

// The line written by "tovk -v", with its line end.
std::string version_line();

// Sets the mode flags that the option word names; every option word is
// compared, so "-altera" sets both vhdl_mode and altera_mode.  Returns false
// when the word names no option (nothing is set then).
bool apply_option_word(const std::string& word);

// The error-stream text for an option word that names no option.
std::string unknown_option_message(const std::string& word);

// The base name of a chart argument: the argument cut at the first ".gt" of
// its file-name component, so "x" and "x.gt" both give "x" while the
// directory part is kept whole ("p.gtk/d.gt" gives "p.gtk/d").
std::string base_name_of(const std::string& chart_argument);

// Level 0 (the default) means no BDD reordering: sets noarrange_mode then.
void settle_optimisation_flags();

// The file names of one run, all made from the base name: the chart, the
// .log, and each target's (target_file in driver/tovk_targets.h).
struct run_files {
  std::string base, gt, log;
};
run_files make_run_files(const std::string& base_name);

// What the command line asks for.  Reading it sets the mode flags of the
// option words; the caller has reset them before.
struct command_line {
  enum request { compile, usage, version, open_window, bad_option };
  request what = compile;
  std::string base_name;  // for compile
  std::string bad_word;   // for bad_option: the first word that names no option
};
command_line read_command_line(int argc, const char* const* argv);

#endif
