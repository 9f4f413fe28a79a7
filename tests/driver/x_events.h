// Synthetic X events, sent the way a user's mouse or window manager would
// send them: a click of the first button at a point of a window, and the
// request to close a window through its frame.
#ifndef TOVK_TESTS_DRIVER_X_EVENTS_H
#define TOVK_TESTS_DRIVER_X_EVENTS_H

#include <X11/Xlib.h>

// Presses and releases the first mouse button at (x, y), in the window's
// own coordinates.  The events are on their way to the window's client when
// this returns.
void send_click(Display* display, Window window, int x, int y);

// What a window manager sends when the user closes a window by its frame:
// a WM_PROTOCOLS message carrying WM_DELETE_WINDOW.
void send_close_request(Display* display, Window window);

#endif
