// The forms layer and FLTK's common dialogs over standard strings.
//
// Each function takes its texts as std::string and hands them to FLTK;
// dialogs show their texts verbatim (a '%' is shown, never interpreted).
// Colours, box types, fonts and alignments are FLTK's numbers, passed
// through unchanged.  The modal dialogs need a display: without one they
// are not shown and answer as if cancelled.
//
//     if (fl_show_Squestion("Overwrite " + name + " ?", 0)) ...
//     const int copies = fl_show_int("copies", 1);
#ifndef TOVK_FORMS_FORMS_TEXT_H
#define TOVK_FORMS_FORMS_TEXT_H

#include <FL/Enumerations.H>

#include <string>

class Fl_Widget;
class Fl_Window;

// The value of an input widget (copied by the widget).
void fl_set_Sinput(Fl_Widget* w, const std::string& s);
// A forms text widget in the group being built, labelled `s` (its own copy),
// aligned left.
Fl_Widget* fl_add_Stext(Fl_Boxtype b, int x, int y, int w, int h, const std::string& s);
// Appends a line to a browser; replaces its line n (counted from 1).
void fl_add_browser_Sline(Fl_Widget* b, const std::string& s);
void fl_replace_browser_Sline(Fl_Widget* b, int n, const std::string& s);
// Draws `s` in the box, in the font, size and colour given (inside a
// widget's drawing code).
void fl_drw_String(unsigned align, int x, int y, int w, int h, unsigned colour, int size, int font,
                   const std::string& s);
// The text typed in an input dialog; "" when cancelled.
std::string fl_show_Sinput(const std::string& prompt, const std::string& initial);
// A number typed in an input dialog that starts with `v` ("%lf": 2.5 shows
// as 2.500000; "%d").  `v` itself when the dialog is cancelled or the
// answer does not begin with a number.
double fl_show_double(const char* prompt, double v);
double fl_show_double(const std::string& prompt, double v);
int fl_show_int(const char* prompt, int v);
// The label of `w`: `s` cut to its first n characters when 0 <= n < length,
// else the whole of `s` (the widget keeps its own copy).
void fl_set_object_Slabel(Fl_Widget* w, const std::string& s, int n);
// A modal question with "No" and "Yes": 1 for "Yes", 0 otherwise.  The int
// is not used.
int fl_show_Squestion(const std::string& s, int);
// A modal alert box.
void fl_show_Salert(const std::string& s);
// The "Messages" window: the text listed line by line in a browser
// 6 * width + 10 pixels wide, a "save" button that writes the text to a
// chosen file and a "Quit" button.  Returns on "Quit", or when the window
// is closed through its frame.
void fl_show_Sbigmessages(const std::string& text, int width);

// The file chooser of the "save" button: given a title, a directory, a
// pattern and a proposed name, the chosen path or null.  The forms layer's
// chooser by default; tests put one of their own here.
using forms_file_chooser = const char* (*)(const char* title, const char* directory,
                                           const char* pattern, const char* file_name);
extern forms_file_chooser fl_save_messages_chooser;

// The browser line that shows `line` as written: FLTK reads an '@' at the
// start of a line as a format code, so such a line is given behind FLTK's
// "@." (no more format codes).
std::string browser_verbatim(const std::string& line);

// What a window of the forms layer waits for: the next widget that comes
// out of FLTK's read queue (buttons without a callback of their own land
// there), sleeping in Fl::wait meanwhile.  When the window is closed
// through its frame, or is no longer shown, the answer is the window.
Fl_Widget* wait_for_queued_widget(Fl_Window* window);

#endif
