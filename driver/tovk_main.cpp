// The entry point of tovk.
//
//   tovk CHART [OPTION...]   compiles CHART (with or without ".gt")
//   tovk -h                  writes the usage text
//   tovk -v                  writes the version line
//   tovk                     opens the main window
#include "driver/tovk_options.h"
#include "driver/tovk_pipeline.h"
#include "driver/wintovk_interface.h"
#include "utils/mode_flags.h"

#include <iostream>

int main(int argc, char** argv)
{
  // The run lives in static storage, released when the process ends.
  static tovk_run run;

  reset_mode_flags();
  command_line line = read_command_line(argc, argv);
  switch (line.what) {
    case command_line::usage:
      std::cout << usage_text() << std::flush;
      return 0;
    case command_line::version:
      std::cout << version_line() << std::flush;
      return 0;
    case command_line::bad_option:
      std::cerr << unknown_option_message(line.bad_word) << std::flush;
      return 1;
    case command_line::open_window:
      // The main window sets the base name and the flags of its ticked boxes.
      if (run_main_window(line.base_name) == window_choice::quit) return 0;
      break;
    case command_line::compile:
      break;
  }

  run.files = make_run_files(line.base_name);
  settle_optimisation_flags();
  return run_compilation(run);
}
