/*
 * Builds synthetic X events and sends them straight to one window with XSendEvent: a first-button
 * press then release at a point, or a WM_PROTOCOLS message carrying WM_DELETE_WINDOW. Both public
 * functions end with XSync, so the server has taken the events before they return.
 */
#include "tests/driver/x_events.h"

#include <cstring>

namespace {

void send_button(Display* display, Window window, int type, int x, int y)
{
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xbutton.type = type;
  event.xbutton.display = display;
  event.xbutton.window = window;
  event.xbutton.root = DefaultRootWindow(display);
  event.xbutton.x = x;
  event.xbutton.y = y;
  event.xbutton.button = Button1;
  // An event's state gives the buttons held before it, so only the release shows the first button
  // down.
  event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
  event.xbutton.same_screen = True;
  XSendEvent(display, window, False, NoEventMask, &event);
}

}  // namespace

void send_click(Display* display, Window window, int x, int y)
{
  send_button(display, window, ButtonPress, x, y);
  send_button(display, window, ButtonRelease, x, y);
  XSync(display, False);
}

void send_close_request(Display* display, Window window)
{
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  // With format 32 the message data is read as longs, and the first one names the protocol asked
  // for.
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}
