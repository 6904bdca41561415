// OtherProgramWindow.h - another program's window on a test's display: a
// plain top-level window of the test process's own X connection, titled,
// mapped and managed by the display's window manager like any other
// program's. It takes the keyboard when the manager gives it; it draws
// nothing and reads no input. It goes when the object goes.
#pragma once

#include <string>

struct _XDisplay;

class OtherProgramWindow {
 public:
  // Opens the display (":<number>") and maps a window of the size and title
  // at x, y; Id() is 0 when that fails.
  OtherProgramWindow(const std::string& display, const std::string& title, int x, int y, int width, int height);
  ~OtherProgramWindow();
  OtherProgramWindow(const OtherProgramWindow&) = delete;
  OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

  unsigned long Id() const { return window_; }

 private:
  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
};
