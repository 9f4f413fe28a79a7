// GoogleTest comes before the X headers, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include "tests/forms/forms_user.h"

#include "tests/driver/x_events.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

// Walks FLTK's window list and keeps only the windows that are both shown and visible, so windows
// that still exist but are hidden are skipped.
std::vector<Fl_Window*> shown_windows()
{
  std::vector<Fl_Window*> windows;
  for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w))
    if (w->shown() && w->visible()) windows.push_back(w);
  return windows;
}

namespace {

// The search is depth first, testing each child before searching inside it. A child with a null
// label never matches, and when button is set only Fl_Button widgets count.
Fl_Widget* search(const Fl_Group* group, const std::string& label, bool button)
{
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* child = group->child(i);
    if (child->label() != nullptr && label == child->label() &&
        (!button || dynamic_cast<Fl_Button*>(child) != nullptr))
      return child;
    if (const Fl_Group* inner = child->as_group())
      if (Fl_Widget* found = search(inner, label, button)) return found;
  }
  return nullptr;
}

}  // namespace

Fl_Widget* widget_labelled(const Fl_Window* window, const std::string& label, bool button)
{
  return window == nullptr ? nullptr : search(window, label, button);
}

Fl_Window* window_with_button(const std::string& label)
{
  for (Fl_Window* w : shown_windows())
    if (widget_labelled(w, label) != nullptr) return w;
  return nullptr;
}

// A real X button event is sent at the widget's centre, to its enclosing window. A widget with no
// enclosing window is treated as a window itself.
void click(Fl_Widget* widget)
{
  Fl_Window* window = widget->window();
  if (window == nullptr) window = widget->as_window();
  send_click(fl_display, fl_xid(window), widget->x() + widget->w() / 2,
             widget->y() + widget->h() / 2);
}

// Only direct children are read. The first labelled non-button whose label is not "i", "!" or "?"
// is the text, which skips the dialogs' icon boxes.
std::string dialog_text(const Fl_Window* window)
{
  for (int i = 0; i < window->children(); ++i) {
    const Fl_Widget* child = window->child(i);
    if (child->label() == nullptr || dynamic_cast<const Fl_Button*>(child) != nullptr) continue;
    const std::string label = child->label();
    if (label != "i" && label != "!" && label != "?") return label;
  }
  return "(no text)";
}

void close_by_frame(Fl_Window* window) { send_close_request(fl_display, fl_xid(window)); }

// Removing the timeout keeps tick from running on this object after it is destroyed.
forms_user::~forms_user() { Fl::remove_timeout(tick, this); }

forms_user& forms_user::then(step s)
{
  steps_.push_back(std::move(s));
  return *this;
}

forms_user& forms_user::click_on(const std::string& label)
{
  return then([label] {
    Fl_Window* window = window_with_button(label);
    if (window == nullptr) return false;
    click(widget_labelled(window, label));
    return true;
  });
}

forms_user& forms_user::click_widget(Fl_Widget* widget)
{
  return then([widget] {
    click(widget);
    return true;
  });
}

forms_user& forms_user::close_message(std::vector<std::string>& texts)
{
  return then([&texts] {
    Fl_Window* box = window_with_button("Close");
    if (box == nullptr) return false;
    texts.push_back(dialog_text(box));
    // The button's own action, at once: FLTK shows every message in one
    // window, so a click still on its way could close the next message.
    widget_labelled(box, "Close")->do_callback();
    return true;
  });
}

forms_user& forms_user::when(std::function<bool()> ready, std::function<void()> action)
{
  return then([ready, action] {
    if (!ready()) return false;
    action();
    return true;
  });
}

void forms_user::start()
{
  // A second call must not register a second timer, which would run steps twice as fast.
  if (started_) return;
  started_ = true;
  Fl::add_timeout(0.02, tick, this);
}

void forms_user::tick(void* data)
{
  forms_user& self = *static_cast<forms_user*>(data);
  // 500 ticks of 0.02 seconds each. Hiding every window ends the event loops the test is blocked
  // in, and the timer is not renewed.
  if (++self.ticks_ > 500) {  // ten seconds
    self.timed_out_ = true;
    while (Fl_Window* w = Fl::first_window()) w->hide();
    return;
  }
  // A step that answers false stays current and is tried again at the next tick. Once all steps
  // are done, the timer keeps firing idle until the destructor removes it.
  if (!self.finished() && self.steps_[self.next_]()) ++self.next_;
  Fl::repeat_timeout(0.02, tick, data);
}
