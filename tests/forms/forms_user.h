// A user of the forms windows, played by a timer from inside their own
// event loops: steps run one per tick; a step answers false to be tried
// again at the next tick (it waits for something to appear).  Clicks are
// real X button events at the widgets' places.  When the script takes too
// long every window is hidden, which ends the loops under test.
#ifndef TOVK_TESTS_FORMS_FORMS_USER_H
#define TOVK_TESTS_FORMS_FORMS_USER_H

#include <functional>
#include <string>
#include <vector>

class Fl_Widget;
class Fl_Window;

// The shown window that holds a button labelled `label` (null: none).
Fl_Window* window_with_button(const std::string& label);
// The widget of the window (searched through its groups) with this label
// and, when `button` is set, which is a button.
Fl_Widget* widget_labelled(const Fl_Window* window, const std::string& label, bool button = true);
// The text of a message box or dialog: its labelled widget that is
// neither a button nor the icon.
std::string dialog_text(const Fl_Window* window);
// Clicks the middle of a widget.
void click(Fl_Widget* widget);
// Asks the window manager's way to close the window.
void close_by_frame(Fl_Window* window);
// The shown windows, in FLTK's order.
std::vector<Fl_Window*> shown_windows();

class forms_user {
 public:
  using step = std::function<bool()>;

  forms_user() = default;
  forms_user(const forms_user&) = delete;  // the timer refers to this object
  forms_user& operator=(const forms_user&) = delete;
  ~forms_user();

  forms_user& then(step s);
  // Clicks the button labelled `label` once a shown window has one.
  forms_user& click_on(const std::string& label);
  // Clicks the widget.
  forms_user& click_widget(Fl_Widget* widget);
  // Keeps the text of the next message box and closes it by its "Close"
  // button.
  forms_user& close_message(std::vector<std::string>& texts);
  // Runs `action` once `ready` answers true.
  forms_user& when(std::function<bool()> ready, std::function<void()> action);

  void start();
  bool finished() const { return next_ == steps_.size(); }
  bool timed_out() const { return timed_out_; }

 private:
  static void tick(void* data);
  std::vector<step> steps_;
  std::size_t next_ = 0;
  int ticks_ = 0;
  bool timed_out_ = false;
  bool started_ = false;
};

#endif
