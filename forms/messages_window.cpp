// The "Messages" window of fl_show_Sbigmessages: a long text listed line by
// line, which the user can save to a file.
#include "forms/forms_text.h"

#include "driver/formspp.h"
#include "utils/Stringpp.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Multi_Browser.H>
#include <FL/Fl_Window.H>
#include <FL/forms.H>

#include <fstream>
#include <memory>

namespace {

const char* forms_chooser(const char* title, const char* directory, const char* pattern,
                          const char* file_name)
{
  return fl_show_file_selector(title, directory, pattern, file_name);
}

// "save": the text, byte for byte, into the chosen file.
void save_text(const std::string& text)
{
  const char* chosen = fl_save_messages_chooser("save message", "", "*.txt", "");
  if (chosen == nullptr || *chosen == '\0') return;
  std::ofstream file(chosen, std::ios::binary | std::ios::trunc);
  if (!file) {
    fl_show_Smessages(std::string("cannot write ") + chosen);
    return;
  }
  file << text;
  file.close();
  if (!file) fl_show_Smessages(std::string("cannot write ") + chosen);
}

}  // namespace

forms_file_chooser fl_save_messages_chooser = forms_chooser;

void fl_show_Sbigmessages(const std::string& text, int width)
{
  if (!message_box_available()) {
    // Nowhere to show the window: the text still reaches the user.
    fl_show_Smessages(text);
    return;
  }
  const int browser_width = width > 0 ? 6 * width : 0;
  std::unique_ptr<Fl_Window> window(new Fl_Window(browser_width + 10, 570, "Messages"));
  Fl_Multi_Browser* browser = new Fl_Multi_Browser(5, 10, browser_width, 500);
  Fl_Button* quit = new Fl_Button(250, 530, 50, 30, "Quit");
  Fl_Button* save = new Fl_Button(80, 530, 50, 30, "save");
  window->end();
  window->set_modal();

  // One browser line per line of the text; a final line feed opens no line.
  std::string rest;
  std::string line = next_record(text, '\n', rest);
  browser->add(browser_verbatim(line).c_str());
  while (!rest.empty()) {
    const std::string remainder = rest;
    line = next_record(remainder, '\n', rest);
    browser->add(browser_verbatim(line).c_str());
  }

  window->show();
  for (;;) {
    Fl_Widget* pressed = wait_for_queued_widget(window.get());
    if (pressed == quit || pressed == window.get()) break;
    if (pressed == save) save_text(text);
  }
}
