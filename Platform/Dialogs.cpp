// Dialogs.cpp - the message box (GTK's, MessageBoxGtk.h, over the game's
// SDL window when there is one, which takes no clicks while it waits) and
// the file opener over xdg-open (started by Shell.cpp's detached spawn).
// State: the tests' listener and Yes/No answers, the hook around a box.
#include "Dialogs.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "Cp1252.h"
#include "Files.h"
#include "MessageBoxGtk.h"
#include "Shell.h"
#include "WindowUnderBox.h"

namespace {

PlatformDialogListener g_listener = nullptr;
void* g_listenerContext = nullptr;
std::deque<int> g_yesNoAnswers;
PlatformBoxClosedHook g_boxClosed = nullptr;

int DefaultAnswer(UINT type) { return (type & 0xF) == MB_YESNO ? IDNO : IDOK; }

// Headless: the tests' next answer to a Yes/No box, else the default.
int HeadlessAnswer(UINT type) {
  if ((type & 0xF) != MB_YESNO || g_yesNoAnswers.empty()) return DefaultAnswer(type);
  const int answer = g_yesNoAnswers.front();
  g_yesNoAnswers.pop_front();
  return answer;
}

// The X window of an SDL window; 0 for none or on another display system.
std::uint32_t XWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return static_cast<std::uint32_t>(info.info.x11.window);
}

// The clicks SDL queued for the window while its box waited: a box keeps
// its window from input, so none of them may act once the box has gone
// (a click beside the box on Exit Game must not end the game after the
// box's answer). A release is dropped only with its press: a button held
// since before the box still comes up for the game.
struct ClicksDuringBox {
  Uint32 since = 0;     // SDL's ticks as the box came
  Uint32 windowId = 0;  // the box's window
  Uint32 dropped = 0;   // the buttons whose press was dropped
};

int SDLCALL KeepClicksBefore(void* context, SDL_Event* event) {
  auto& box = *static_cast<ClicksDuringBox*>(context);
  const bool during = SDL_TICKS_PASSED(event->common.timestamp, box.since);
  switch (event->type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event->button.windowID != box.windowId || event->button.button >= 32) return 1;
      const Uint32 bit = 1u << event->button.button;
      if (event->type == SDL_MOUSEBUTTONDOWN) {
        if (!during) return 1;
        box.dropped |= bit;
        return 0;
      }
      if (!(box.dropped & bit)) return 1;
      box.dropped &= ~bit;
      return 0;
    }
    case SDL_MOUSEWHEEL: return event->wheel.windowID == box.windowId && during ? 0 : 1;
    default: return 1;
  }
}

// Drops from SDL's queue the clicks on the window since the ticks; the
// display's news not yet read is read first (without a held picture
// nothing reads it while the box waits).
void DropClicksDuringBox(SDL_Window* window, Uint32 since) {
  if (!window) return;
  SDL_PumpEvents();
  ClicksDuringBox box{since, SDL_GetWindowID(window), 0};
  SDL_FilterEvents(KeepClicksBefore, &box);
}

}  // namespace

bool PlatformIsHeadless() {
  const char* headless = std::getenv("CARDOLIA_HEADLESS");
  if (headless && *headless && std::strcmp(headless, "0") != 0) return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return !(x11 && *x11) && !(wayland && *wayland);
}

int MessageBoxA(void*, const char* text, const char* caption, UINT type) {
  if (g_listener) g_listener(text ? text : "", caption ? caption : "", type, g_listenerContext);
  const std::string utf8Text = Cp1252ToUtf8(text ? text : "");
  const std::string utf8Caption = Cp1252ToUtf8(caption ? caption : "");

  if (PlatformIsHeadless()) {
    const int answer = HeadlessAnswer(type);
    std::fprintf(stderr, "[message box] %s: %s -> %s\n", utf8Caption.c_str(), utf8Text.c_str(),
                 answer == IDYES ? "Yes" : answer == IDNO ? "No" : "OK");
    return answer;
  }

  // Over the game's window the box is its dialog. The window is drawn
  // whole first: a window that has just gone from over it (the update
  // check's) leaves its pixels there until the loop draws again, and the
  // loop waits for the box. That picture is held: where the player moves
  // the box off the window while it waits, it is shown again, not the box.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  WindowUnderBoxHold(window);
  if (g_boxClosed && window) g_boxClosed();
  const Uint32 shownAt = SDL_GetTicks();
  int answer = MessageBoxGtkShow(utf8Text.c_str(), utf8Caption.c_str(), type, XWindowOf(window));
  WindowUnderBoxLetGo();
  DropClicksDuringBox(window, shownAt);
  if (answer == 0) {
    std::fprintf(stderr, "[message box] %s: %s (could not show: GTK does not start on the display)\n",
                 utf8Caption.c_str(), utf8Text.c_str());
    answer = DefaultAnswer(type);
  }
  // The box's place on the game's window is drawn again at once.
  if (g_boxClosed && window) g_boxClosed();
  return answer;
}

bool PlatformOpenWithShell(const char* path) {
  if (!path || !*path || PlatformIsHeadless()) return false;
  const std::string native = PlatformNativePath(path);
  const char* argv[] = {"xdg-open", native.c_str(), nullptr};
  return PlatformSpawnDetached(argv, nullptr);
}

void PlatformDialogsSetListener(PlatformDialogListener listener, void* context) {
  g_listener = listener;
  g_listenerContext = context;
}

void PlatformDialogsSetBoxClosedHook(PlatformBoxClosedHook hook) { g_boxClosed = hook; }

void PlatformDialogsAnswerNextYesNo(int answer) { g_yesNoAnswers.push_back(answer); }
void PlatformDialogsClearAnswers() { g_yesNoAnswers.clear(); }
