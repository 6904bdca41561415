// OtherProgramWindow.cpp - another program's window (see OtherProgramWindow.h).
#include "tests/Support/OtherProgramWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

OtherProgramWindow::OtherProgramWindow(const std::string& display, const std::string& title, int x, int y,
                                       int width, int height) {
  // If the display cannot be opened, display_ stays null and window_ stays 0, so Id() reports 0
  // and the destructor does nothing.
  display_ = XOpenDisplay(display.c_str());
  if (!display_) return;
  const int screen = DefaultScreen(display_);
  const Window window = XCreateSimpleWindow(display_, RootWindow(display_, screen), x, y,
                                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                            BlackPixel(display_, screen), WhitePixel(display_, screen));
  XStoreName(display_, window, title.c_str());
  // A window that takes the keyboard when its manager gives it.
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;
  hints.initial_state = NormalState;
  // With input set to True, the window manager may hand this window the keyboard focus.
  XSetWMHints(display_, window, &hints);
  // Its place is the test's, not the manager's choice.
  XSizeHints size{};
  size.flags = USPosition | USSize;
  size.x = x;
  size.y = y;
  size.width = width;
  size.height = height;
  XSetWMNormalHints(display_, window, &size);
  XMapRaised(display_, window);
  // The sync makes the window exist on the server before the constructor returns, so a test can
  // look for it straight away.
  XSync(display_, False);
  window_ = window;
}

OtherProgramWindow::~OtherProgramWindow() {
  if (!display_) return;
  // The window is destroyed before its connection closes.
  if (window_) XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}
