// Window.cpp - window classes, the window table, the message queue and its
// dispatch, and the headless back end (see Window.h). The SDL back end is in
// WindowSdl.cpp and InputSdl.cpp.
//
// State: the class table, the live windows, the queue, the last error, the
// cursor display counter and the headless cursor and keys; all live for the
// process and are emptied by PlatformResetWindowsForTests.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "Platform/CloseRequest.h"
#include "Platform/Files.h"
#include "Platform/Time.h"
#include "Platform/WindowLocal.h"

namespace {

// Called at the start of every PeekMessageA and before each check in MsgWaitForMultipleObjects, so
// whatever it queues is seen in that same call.
PlatformPumpHook g_pumpHook = nullptr;  // see PlatformSetPumpHook
// Atomic so that another thread can set it; the exchange to false in the wait consumes it, so one
// wake ends one wait.
std::atomic<bool> g_waitWoken{false};   // see PlatformWakeMessageWait
// Set only by DispatchMessageA; SendMessageA leaves it unchanged.
DWORD g_messageTime = 0;                // see GetMessageTime

// Each window is held by unique_ptr, so its HWND stays valid while the vector grows. Vector order
// is creation order, and the front window receives close requests. The headless flag and sample
// count are copied into each window as it is made, so changing them later affects only new
// windows.
struct WindowState {
  std::map<std::string, WNDCLASSA> classes;
  // A registered class's lpszClassName points into this map's string; map nodes do not move, so
  // the pointer stays valid as more classes are added.
  std::map<std::string, std::string> classNames;  // keeps lpszClassName alive
  std::vector<std::unique_ptr<HWND__>> windows;
  std::deque<WinMsg> queue;
  int cursorCounter = 0;
  bool headless = false;
  int headlessCursorX = 0;
  int headlessCursorY = 0;
  bool headlessKeys[256] = {};
  int samples = 0;
};

WindowState& S() {
  static WindowState state;
  return state;
}

// Compares pointers only and never dereferences the argument, so any handle not in the table is
// rejected.
bool Live(HWND window) {
  if (!window) return false;
  for (const auto& w : S().windows)
    if (w.get() == window) return true;
  return false;
}

constexpr int kHeadlessScreenWidth = 1280;
constexpr int kHeadlessScreenHeight = 1024;
// The frame a headless window pretends to have (title bar and borders).
constexpr int kHeadlessFrameSide = 4;
constexpr int kHeadlessFrameTop = 24;

// An SDL window's rectangle is its client area's (see WindowSdl.cpp): the
// window manager's frame lies round it.
void FrameOf(HWND window, int* left, int* top, int* right, int* bottom) {
  *left = *top = *right = *bottom = 0;
  // Only a headless, non-popup window gets a frame. A headless overlapped client at (100,124)
  // sized 640x480 has the window rectangle (96,100)-(744,608).
  if ((window->style & WS_POPUP) || !window->headless) return;
  *left = *right = *bottom = kHeadlessFrameSide;
  *top = kHeadlessFrameTop;
}

void ClientGeometry(HWND window, int* x, int* y, int* width, int* height) {
  if (window->headless) {
    *x = window->x;
    *y = window->y;
    *width = window->width;
    *height = window->height;
  } else {
    SdlClientRect(window, x, y, width, height);
  }
}

// The end of a window or of the program, and a person's close, are not input
// that a flush may drop.
bool IsKeptOverFlushes(const WinMsg& msg) {
  // The mask ignores the low four bits, so 0xF061 still counts as a close.
  return msg.message == WM_QUIT || msg.message == WM_CLOSE || msg.message == WM_DESTROY ||
         (msg.message == WM_SYSCOMMAND && (msg.wParam & 0xFFF0) == SC_CLOSE);
}

}  // namespace

// ---- Queue ---------------------------------------------------------------------------

void WindowQueueMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowQueueInput(window, message, wParam, lParam, timeGetTime());
}

void WindowQueueInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD time) {
  auto& q = S().queue;
  // A move that follows a move to the same window overwrites it with the newer position and time,
  // so a slow reader sees one move instead of a backlog. A move after any other message is
  // appended, which keeps the order of clicks and moves.
  if (message == WM_MOUSEMOVE && !q.empty() && q.back().message == WM_MOUSEMOVE && q.back().hwnd == window) {
    q.back().wParam = wParam;
    q.back().lParam = lParam;
    q.back().time = time;
    return;
  }
  q.push_back({window, message, wParam, lParam, time});
}

HWND WindowFromSdlId(unsigned id) {
  for (const auto& w : S().windows)
    if (w->sdl && w->sdlId == id) return w.get();
  return nullptr;
}

// The oldest live window, or null when none exist.
HWND WindowFirst() { return S().windows.empty() ? nullptr : S().windows.front().get(); }

// ---- Classes --------------------------------------------------------------------------

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) {
    SetLastError(87);  // ERROR_INVALID_PARAMETER
    return 0;
  }
  const std::string name = windowClass->lpszClassName;
  if (S().classes.count(name)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  S().classNames[name] = name;
  WNDCLASSA copy = *windowClass;
  // The stored copy takes its name from classNames, not from the caller's buffer, which may not
  // outlive the call.
  copy.lpszClassName = S().classNames[name].c_str();
  copy.lpszMenuName = nullptr;
  S().classes[name] = copy;
  // The atom is the class count. It is nonzero, and distinct until PlatformResetWindowsForTests
  // clears the table.
  return static_cast<ATOM>(S().classes.size());
}

// ---- Windows ---------------------------------------------------------------------------

HWND CreateWindowExA(DWORD, const char* className, const char* title, DWORD style, int x, int y, int width,
                     int height, HWND, void*, HINSTANCE, void*) {
  if (!className) return nullptr;
  auto cls = S().classes.find(className);
  if (cls == S().classes.end()) {
    SetLastError(1407);  // ERROR_CANNOT_FIND_WND_CLASS
    return nullptr;
  }
  auto window = std::make_unique<HWND__>();
  window->className = className;
  window->proc = cls->second.lpfnWndProc;
  window->classStyle = cls->second.style;
  window->style = style;
  window->title = title ? title : "";
  window->headless = S().headless;
  window->samples = S().samples;
  HWND w = window.get();
  if (w->headless) {
    int fl, ft, fr, fb;
    FrameOf(w, &fl, &ft, &fr, &fb);
    // A popup sits at the origin, and a size of zero or less becomes the whole headless screen.
    if (style & WS_POPUP) {
      w->x = 0;
      w->y = 0;
      w->width = width > 0 ? width : kHeadlessScreenWidth;
      w->height = height > 0 ? height : kHeadlessScreenHeight;
    } else {
      // The width and height given are the outer size. The frame is removed and the client is kept
      // at least 1x1: 648x508 gives 640x480.
      w->width = width - fl - fr;
      w->height = height - ft - fb;
      if (w->width < 1) w->width = 1;
      if (w->height < 1) w->height = 1;
      // With CW_USEDEFAULT the outer rectangle is centred. For 648x508 the client lands at x = 640
      // - 324 + 4 = 320 and y = 512 - 254 + 24 = 282.
      w->x = (x == CW_USEDEFAULT) ? kHeadlessScreenWidth / 2 - width / 2 + fl : x + fl;
      w->y = (y == CW_USEDEFAULT) ? kHeadlessScreenHeight / 2 - height / 2 + ft : y + ft;
    }
  } else if (!SdlCreateWindow(w, x, y, width, height)) {
    SetLastError(1400);  // the window system refused
    return nullptr;
  }
  // A quit posted when an earlier window went belongs to that window's run.
  auto& q = S().queue;
  // The quit messages are erased before the new window joins the table.
  for (auto it = q.begin(); it != q.end();) it = it->message == WM_QUIT ? q.erase(it) : it + 1;
  S().windows.push_back(std::move(window));
  return w;
}

BOOL DestroyWindow(HWND window) {
  if (!Live(window)) return FALSE;
  // WM_DESTROY arrives while the window is still live, so its procedure can still query it.
  if (window->proc) window->proc(window, WM_DESTROY, 0, 0);
  if (!Live(window)) return TRUE;  // destroyed again from inside WM_DESTROY
  if (window->sdl) SdlDestroyWindow(window);
  auto& q = S().queue;
  for (auto it = q.begin(); it != q.end();) {
    // Quit messages survive, including one posted from inside WM_DESTROY.
    if (it->hwnd == window && it->message != WM_QUIT)
      it = q.erase(it);
    else
      ++it;
  }
  auto& ws = S().windows;
  for (auto it = ws.begin(); it != ws.end(); ++it) {
    if (it->get() == window) {
      // Erasing the table entry frees the record, so the handle is invalid from here on.
      ws.erase(it);
      break;
    }
  }
  return TRUE;
}

BOOL IsWindow(HWND window) { return Live(window) ? TRUE : FALSE; }

LONG SetWindowLongA(HWND window, int index, LONG value) {
  // Only GWL_STYLE is stored; any other index, or a dead window, returns 0 and changes nothing.
  if (!Live(window) || index != GWL_STYLE) return 0;
  const LONG old = static_cast<LONG>(window->style);
  window->style = static_cast<DWORD>(value);
  if (window->sdl) SdlApplyStyle(window);
  return old;
}

LONG GetWindowLongA(HWND window, int index) {
  if (!Live(window) || index != GWL_STYLE) return 0;
  return static_cast<LONG>(window->style);
}

BOOL ShowWindow(HWND window, int command) {
  if (!Live(window)) return FALSE;
  const bool wasVisible = (window->style & WS_VISIBLE) != 0;
  if (command == SW_MINIMIZE) window->minimized = true;
  if (command == SW_RESTORE || command == SW_SHOWNORMAL) window->minimized = false;
  // Every command except SW_HIDE marks the window visible; the return value reports the visibility
  // before the call.
  if (command == SW_HIDE)
    window->style &= ~WS_VISIBLE;
  else
    window->style |= WS_VISIBLE;
  if (window->sdl) SdlShowWindow(window, command);
  return wasVisible ? TRUE : FALSE;
}

BOOL SetWindowTextA(HWND window, const char* text) {
  if (!Live(window)) return FALSE;
  window->title = text ? text : "";
  if (window->sdl) SdlSetTitle(window);
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (!Live(window) || !rect) return FALSE;
  int x, y, w, h, fl, ft, fr, fb;
  ClientGeometry(window, &x, &y, &w, &h);
  FrameOf(window, &fl, &ft, &fr, &fb);
  *rect = {x - fl, y - ft, x + w + fr, y + h + fb};
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  if (!Live(window) || !rect) return FALSE;
  int x, y, w, h;
  ClientGeometry(window, &x, &y, &w, &h);
  *rect = {0, 0, w, h};
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  if (!Live(window) || !point) return FALSE;
  int x, y, w, h;
  ClientGeometry(window, &x, &y, &w, &h);
  point->x -= x;
  point->y -= y;
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  if (!Live(window) || !point) return FALSE;
  int x, y, w, h;
  ClientGeometry(window, &x, &y, &w, &h);
  point->x += x;
  point->y += y;
  return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL) {
  if (!rect) return FALSE;
  // This uses the global headless flag, since there is no window to ask; it applies the same frame
  // as FrameOf. The rectangle {0,0,640,480} becomes {-4,-24,644,484}.
  if ((style & WS_POPUP) || !S().headless) return TRUE;
  rect->left -= kHeadlessFrameSide;
  rect->top -= kHeadlessFrameTop;
  rect->right += kHeadlessFrameSide;
  rect->bottom += kHeadlessFrameSide;
  return TRUE;
}

// ---- Messages ----------------------------------------------------------------------------

BOOL PeekMessageA(WinMsg* msg, HWND, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) return FALSE;
  if (g_pumpHook) g_pumpHook();
  // The filtered path scans the whole queue for the first message in range, leaving earlier ones
  // in place. It never reports a close request.
  if (filterMin != 0 || filterMax != 0) {
    // Input the window system already holds counts too, behind what waits.
    if (!S().headless) InputSdlPump();
    auto& q = S().queue;
    for (auto it = q.begin(); it != q.end(); ++it) {
      if (it->message < filterMin || it->message > filterMax) continue;
      *msg = *it;
      // The message is copied out before erase invalidates the iterator.
      if (removeFlags & PM_REMOVE) q.erase(it);
      return TRUE;
    }
    return FALSE;
  }
  // The window system is read only when nothing is queued, so queued messages are delivered before
  // newer input.
  if (S().queue.empty() && !S().headless) InputSdlPump();
  // A close request (a signal, SDL_QUIT) goes to the first window before
  // anything queued; without a window it waits for one.
  if (HWND first = WindowFirst(); first && PlatformCloseRequested()) {
    *msg = {first, WM_CLOSE, 0, 0};
    // Without PM_REMOVE the request stays pending, so the next peek returns WM_CLOSE again.
    if (removeFlags & PM_REMOVE) PlatformTakeCloseRequest();
    return TRUE;
  }
  if (S().queue.empty()) return FALSE;
  *msg = S().queue.front();
  if (removeFlags & PM_REMOVE) S().queue.pop_front();
  return TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD ms, DWORD) {
  // Only a wait on no handles is supported; any handle count times out at once.
  if (count != 0) return WAIT_TIMEOUT;
  auto waiting = [] {
    if (g_pumpHook) g_pumpHook();
    if (S().queue.empty() && !S().headless) InputSdlPump();
    return !S().queue.empty() || g_waitWoken.exchange(false);
  };
  if (waiting()) return WAIT_OBJECT_0;
  if (S().headless) {
    // Headless waiting polls once per Sleep(1), counting iterations, so the real wait is at least
    // ms milliseconds.
    for (DWORD waited = 0; ms == INFINITE || waited < ms; ++waited) {
      Sleep(1);
      if (waiting()) return WAIT_OBJECT_0;
    }
    return WAIT_TIMEOUT;
  }
  // An event that makes no message (or a message of the hook's) ends the
  // wait too; the caller looks again.
  return InputSdlWait(ms) || waiting() ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

void PlatformSetPumpHook(PlatformPumpHook hook) { g_pumpHook = hook; }

void PlatformWakeMessageWait() {
  g_waitWoken = true;
  InputSdlWake();
}

BOOL TranslateMessage(const WinMsg*) { return FALSE; }

// g_messageTime is set before the procedure runs, so GetMessageTime inside it reports this
// message's time.
LRESULT DispatchMessageA(const WinMsg* msg) {
  if (!msg || !Live(msg->hwnd) || !msg->hwnd->proc) return 0;
  g_messageTime = msg->time;
  return msg->hwnd->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LONG GetMessageTime() { return static_cast<LONG>(g_messageTime); }

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The procedure is called directly, skipping the queue, coalescing and g_messageTime.
  if (!Live(window) || !window->proc) return 0;
  return window->proc(window, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window is accepted and queued with a null handle; a non-null dead window is refused.
  if (window && !Live(window)) return FALSE;
  WindowQueueMessage(window, message, wParam, lParam);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  // Queued directly with time 0, bypassing coalescing; no window check applies.
  S().queue.push_back({nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0});
}

// Alt+F4 posts SC_CLOSE. When that is dispatched, it sends WM_CLOSE, and the default for WM_CLOSE
// destroys the window. Every message returns 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_F4)) PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    default:
      return 0;
  }
}

BOOL _TrackMouseEvent(TRACKMOUSEEVENT* track) {
  // No leave tracking is set up; the call only checks the window.
  if (!track || !Live(track->hwndTrack)) return FALSE;
  return TRUE;
}

int PlatformFlushInputMessages(double seconds) {
  using Clock = std::chrono::steady_clock;
  // A deadline of zero or less is the moment of the call, so little or nothing may be dropped. The
  // scan stops at the deadline and leaves the rest queued.
  const auto end = Clock::now() + std::chrono::duration<double>(seconds > 0 ? seconds : 0);
  int dropped = 0;
  // The window system is read once first, so input it already holds is flushed too.
  if (!S().headless) InputSdlPump();
  auto& q = S().queue;
  for (auto it = q.begin(); it != q.end() && Clock::now() <= end;) {
    if (IsKeptOverFlushes(*it)) {
      ++it;
    } else {
      it = q.erase(it);
      ++dropped;
    }
  }
  return dropped;
}

bool PlatformRemoveOneDroppableMessage() {
  // Removes the oldest droppable message, pumping first only when the queue is empty.
  if (S().queue.empty() && !S().headless) InputSdlPump();
  auto& q = S().queue;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (IsKeptOverFlushes(*it)) continue;
    q.erase(it);
    return true;
  }
  return false;
}

// ---- Cursor and keys -----------------------------------------------------------------------

BOOL SetCursorPos(int x, int y) {
  if (S().headless) {
    S().headlessCursorX = x;
    S().headlessCursorY = y;
    return TRUE;
  }
  return SdlSetCursorPos(x, y) ? TRUE : FALSE;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  if (S().headless) {
    *point = {S().headlessCursorX, S().headlessCursorY};
    return TRUE;
  }
  int x = 0, y = 0;
  if (!SdlGetCursorPos(&x, &y)) return FALSE;
  *point = {x, y};
  return TRUE;
}

int ShowCursor(BOOL show) {
  // As in Win32, the counter starts at 0 and the cursor shows while it is zero or more; two hides
  // need two shows.
  S().cursorCounter += show ? 1 : -1;
  if (!S().headless) SdlShowCursor(S().cursorCounter >= 0);
  return S().cursorCounter;
}

short GetAsyncKeyState(int virtualKey) {
  // Keys outside 0..255 read as up rather than indexing past the headless table.
  if (virtualKey < 0 || virtualKey > 255) return 0;
  bool down;
  if (S().headless)
    down = S().headlessKeys[virtualKey];
  else if (virtualKey == VK_LBUTTON || virtualKey == VK_RBUTTON || virtualKey == VK_MBUTTON)
    down = SdlMouseButtonDown(virtualKey);
  else
    down = SdlKeyDown(virtualKey);
  return down ? KEY_DOWN_BIT : 0;
}

// ---- System values ---------------------------------------------------------------------------

BOOL SystemParametersInfoA(UINT action, UINT, void* value, UINT) {
  if (!value) return FALSE;
  if (action == SPI_GETWHEELSCROLLLINES) {
    *static_cast<UINT*>(value) = 3;
    return TRUE;
  }
  if (action == SPI_GETWORKAREA) {
    RECT* r = static_cast<RECT*>(value);
    if (S().headless) {
      *r = {0, 0, kHeadlessScreenWidth, kHeadlessScreenHeight};
      return TRUE;
    }
    return SdlWorkArea(r) ? TRUE : FALSE;
  }
  return FALSE;
}

int GetSystemMetrics(int index) {
  int w = kHeadlessScreenWidth, h = kHeadlessScreenHeight;
  // If the screen size cannot be read, every index returns 0.
  if (!S().headless && !SdlScreenSize(&w, &h)) return 0;
  if (index == SM_CXSCREEN) return w;
  if (index == SM_CYSCREEN) return h;
  return 0;
}

HINSTANCE GetModuleHandleA(const char*) { return reinterpret_cast<HINSTANCE>(1); }

DWORD GetModuleFileNameA(HINSTANCE, char* fileName, DWORD size) {
  if (!fileName || size == 0) return 0;
  // readlink writes no terminator, so at most size-1 bytes are read to leave room for one. A
  // longer path is cut off.
  const ssize_t n = readlink("/proc/self/exe", fileName, size - 1);
  if (n < 0) {
    fileName[0] = '\0';
    return 0;
  }
  fileName[n] = '\0';
  return static_cast<DWORD>(n);
}

// Nonzero placeholder handles, so callers that test for null go on.
HICON ExtractIconA(HINSTANCE, const char*, UINT) { return reinterpret_cast<HICON>(1); }
HCURSOR LoadCursorA(HINSTANCE, const char*) { return reinterpret_cast<HCURSOR>(1); }
HBRUSH GetStockObject(int) { return reinterpret_cast<HBRUSH>(1); }

// ---- Platform extras and test seams -------------------------------------------------------------

void PlatformSetWindowSamples(int samples) { S().samples = samples > 0 ? samples : 0; }

bool PlatformUseVisibleDisplay(std::string* why) {
  // A headless setup needs no display and always succeeds.
  if (S().headless) return true;
  SdlHoldToVisibleDrivers();
  if (SdlVideoInit()) return true;
  if (why) *why = SdlNoDisplayReason();
  return false;
}

// This affects only windows created afterwards, since each window copies the flag.
void PlatformUseHeadlessWindows(bool headless) { S().headless = headless; }

void PlatformInjectMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowQueueMessage(window, message, wParam, lParam);
}

void PlatformHeadlessSetCursor(int x, int y) {
  S().headlessCursorX = x;
  S().headlessCursorY = y;
}

void PlatformHeadlessSetKey(int virtualKey, bool down) {
  if (virtualKey >= 0 && virtualKey < 256) S().headlessKeys[virtualKey] = down;
}

void PlatformResetWindowsForTests() {
  auto& s = S();
  while (!s.windows.empty()) {
    HWND w = s.windows.back().get();
    // Clearing proc makes DestroyWindow skip WM_DESTROY; windows go newest first.
    w->proc = nullptr;  // no WM_DESTROY into a test's stale procedure
    DestroyWindow(w);
  }
  s.classes.clear();
  s.queue.clear();
  // A pending close request is consumed so it cannot reach the next test's first window. The
  // headless flag, sample count and pump hook are left as they are.
  PlatformTakeCloseRequest();
  s.cursorCounter = 0;
  std::memset(s.headlessKeys, 0, sizeof(s.headlessKeys));
  s.headlessCursorX = s.headlessCursorY = 0;
}

int PlatformQueuedMessageCount() { return static_cast<int>(S().queue.size()); }
