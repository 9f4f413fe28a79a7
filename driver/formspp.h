// The message box through which every subsystem puts an error or a warning
// in front of the user.
//
// A message is always written to the error stream first, so that it reaches
// the user on a machine without a display (scripts, CI, a remote terminal).
// The modal box is shown afterwards, and only when a display can really be
// opened; without one nothing blocks and nothing fails.
//
// Callers therefore never write the message to the error stream themselves:
//
//     fl_show_Smessages(text);    // a warning, or the error that ended a run
//     fatal_input_error(text);    // an input error before any run: the
//                                 // process ends with status 1
#ifndef TOVK_DRIVER_FORMSPP_H
#define TOVK_DRIVER_FORMSPP_H

#include <string>

// Writes the text and `line_ends` line ends to the error stream, then shows
// the text verbatim ("%s" shows as "%s") in FLTK's modal message box (icon
// "i", one "Close" button) when a display can be opened, and returns once
// the box is closed.  The box adds nothing to the text.
void fl_show_Smessages(const std::string& text, int line_ends = 1);

// The input-error pattern of every stage of a compilation: writes the text
// followed by `line_ends` line ends to the error stream, shows it in the
// message box as fl_show_Smessages does, and ends the process with status 1.
[[noreturn]] void fatal_input_error(const std::string& text, int line_ends = 1);

// True when a message box can be shown, that is when an X display can be
// opened.  The answer is worked out once and kept for the whole run; once a
// display has been opened it is handed to FLTK, so FLTK never tries (and
// never fails) to open one of its own.
bool message_box_available();

#endif
