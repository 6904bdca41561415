// WindowSdl.cpp - the SDL back end of the window layer: windows with an
// OpenGL 2.1 visual (8-bit red, green, blue, no alpha, 24-bit depth, 8-bit
// stencil, the requested multisample count), full screen, cursor, mouse and
// key state, the display's work area.
//
// Full screen: a WS_POPUP window takes the display mode of its size when the
// display offers it (a real mode change), else covers the desktop.
//
// A window's place is its client area's: the frame a window manager puts
// round it is not known until the window is mapped, so a place that
// counted it could not be asked for again. The manager is asked to keep the
// client area where it was put (StaticGravity), and the frame goes round it.
// Only a window the system places is fitted to its frame once mapped, so that
// its title bar is on the screen.
#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#endif

#include <algorithm>
#include <cstdlib>

#include "Platform/Cp1252.h"
#include "Platform/DisplayLoss.h"
#include "Platform/WindowLocal.h"

namespace {
bool g_videoReady = false;
SdlWindowDestroyHook g_destroyHook = nullptr;

// True when display 0 offers exactly width x height.
bool DisplayHasMode(int width, int height, SDL_DisplayMode* found) {
  const int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w == width && mode.h == height) {
      if (found) *found = mode;
      return true;
    }
  }
  return false;
}

// Asks the window manager to leave the client area of a window not yet
// mapped at the place the window was made at, its frame round it. By
// default (NorthWest gravity) a manager puts its frame's corner there, and
// the window would come back lower by the title bar at every start.
void KeepClientAreaInPlace(SDL_Window* sdl) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  long supplied = 0;
  XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints, &supplied);
  hints->flags |= PWinGravity;
  hints->win_gravity = StaticGravity;
  XSetWMNormalHints(info.info.x11.display, info.info.x11.window, hints);
  XFree(hints);
#else
  (void)sdl;
#endif
}

#if defined(SDL_VIDEO_DRIVER_X11)
// True when a window manager runs on the display: it names a window of its
// own on the root, which names itself again (EWMH).
bool WindowManagerRuns(::Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const auto named = [&](::Window on, ::Window* found) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                                         &data) == Success &&
                      type == XA_WINDOW && format == 32 && count == 1 && data;
    if (read) *found = static_cast<::Window>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return read;
  };
  ::Window manager = 0, itself = 0;
  return named(DefaultRootWindow(display), &manager) && manager && named(manager, &itself) && itself == manager;
}
#endif

// Minimises a full-screen window as the window manager's own minimise does,
// leaving it full screen. SDL's minimise takes a full-screen window out of
// full screen first: a manager then frames it, SDL reads the changed state
// as the window shown again and puts it back in full screen, and the
// program, told it is restored, takes the keyboard back from the program the
// player went to. Without a manager nothing can hide the window: it stays,
// and the program is told it is shown, so it draws again. False when the
// window is not a full-screen X11 one.
bool MinimiseFullScreen(HWND window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!(SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN)) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window->sdl, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  ::Display* display = info.info.x11.display;
  if (!WindowManagerRuns(display)) {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window->sdl, &width, &height);
    window->minimized = false;
    WindowQueueMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    return true;
  }
  XIconifyWindow(display, info.info.x11.window, DefaultScreen(display));
  XFlush(display);
  return true;
#else
  (void)window;
  return false;
#endif
}

// The frame a window manager put round a mapped window (its
// _NET_FRAME_EXTENTS, which the manager sets before it maps the window; SDL's
// own record of it may still be empty then). All 0 without a frame.
void FrameExtents(SDL_Window* sdl, int* top, int* left, int* bottom, int* right) {
  *top = *left = *bottom = *right = 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(sdl, &info) && info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    const bool read = XGetWindowProperty(display, info.info.x11.window,
                                         XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                                         XA_CARDINAL, &type, &format, &count, &after, &value) == Success &&
                      type == XA_CARDINAL && format == 32 && count == 4;
    if (read) {
      // Xlib hands 32-bit items over as longs: left, right, top, bottom.
      const long* extents = reinterpret_cast<const long*>(value);
      *left = static_cast<int>(extents[0]);
      *right = static_cast<int>(extents[1]);
      *top = static_cast<int>(extents[2]);
      *bottom = static_cast<int>(extents[3]);
    }
    if (value) XFree(value);
    if (read) return;
  }
#endif
  if (SDL_GetWindowBordersSize(sdl, top, left, bottom, right) != 0) *top = *left = *bottom = *right = 0;
}

// A window the system placed (a mapped one, whose frame is known) is made
// to stand whole in the work area, frame and title bar included: its client
// area is made smaller where the frame would not fit otherwise, and moved in
// just as far as the frame needs. A window the program placed is not held
// so: it stays where the player left it.
void FitFrameInWorkArea(SDL_Window* sdl) {
  RECT area;
  if (!SdlWorkArea(&area)) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  FrameExtents(sdl, &top, &left, &bottom, &right);
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(sdl, &x, &y);
  SDL_GetWindowSize(sdl, &width, &height);
  const int areaLeft = area.left, areaTop = area.top, areaRight = area.right, areaBottom = area.bottom;
  const int fitWidth = std::max(1, std::min(width, areaRight - areaLeft - left - right));
  const int fitHeight = std::max(1, std::min(height, areaBottom - areaTop - top - bottom));
  const int fitX = std::max(areaLeft + left, std::min(x, areaRight - right - fitWidth));
  const int fitY = std::max(areaTop + top, std::min(y, areaBottom - bottom - fitHeight));
  if (fitWidth != width || fitHeight != height) SDL_SetWindowSize(sdl, fitWidth, fitHeight);
  if (fitX == x && fitY == y) return;
#if defined(SDL_VIDEO_DRIVER_X11)
  // SDL_SetWindowPosition would take the frame off the place as for a
  // manager's default gravity; under StaticGravity the manager puts the
  // client area itself where asked.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XMoveWindow(info.info.x11.display, info.info.x11.window, fitX, fitY);
  XFlush(info.info.x11.display);
#endif
}

Uint32 FullScreenFlag(HWND window, int width, int height) {
  SDL_DisplayMode desktop;
  SDL_DisplayMode mode;
  const bool desktopSized =
      SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w == width && desktop.h == height;
  if (!desktopSized && DisplayHasMode(width, height, &mode)) {
    if (window && window->sdl) SDL_SetWindowDisplayMode(window->sdl, &mode);
    return SDL_WINDOW_FULLSCREEN;
  }
  return SDL_WINDOW_FULLSCREEN_DESKTOP;
}
}  // namespace

bool SdlVideoInit() {
  if (g_videoReady) return true;
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
  // The click that brings the window to the front is a click on it too, as
  // a Win32 window takes it; SDL's X11 back end drops a press that comes
  // with the keyboard's arrival otherwise.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A close box is its window's own close (WM_SYSCOMMAND SC_CLOSE); SDL_QUIT
  // is kept for requests from outside (CloseRequest.h), which wait for a
  // window.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // The X server's stamps of presses (ServerTime.h) come with these.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  // SDL's video puts an IO error handler of its own in Xlib's slot.
  PlatformWatchDisplayLoss();
  g_videoReady = true;
  return true;
}

void SdlHoldToVisibleDrivers() {
  // Where no display answers SDL goes on to drivers that show nothing
  // (offscreen, dummy): a program would run unseen. SDL_VIDEODRIVER, the
  // player's own choice, still comes first; set but empty it names none.
  // Wayland only where WAYLAND_DISPLAY names a display: without one the
  // Wayland library's probe writes its own complaint to stderr.
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "x11,wayland" : "x11",
                          chosen && *chosen ? SDL_HINT_DEFAULT : SDL_HINT_OVERRIDE);
}

std::string SdlNoDisplayReason() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string();
  };
  const std::string driver = set("SDL_VIDEODRIVER");
  if (!driver.empty()) {
    return "SDL's video driver \"" + driver + "\" (SDL_VIDEODRIVER) did not start: " + SDL_GetError();
  }
  const std::string x11 = set("DISPLAY"), wayland = set("WAYLAND_DISPLAY");
  if (x11.empty() && wayland.empty()) return "DISPLAY and WAYLAND_DISPLAY are not set";
  std::string why;
  if (!x11.empty()) why = "the X display \"" + x11 + "\" (DISPLAY) cannot be opened";
  if (!wayland.empty()) {
    why += (why.empty() ? "" : " and ") + std::string("the Wayland display \"") + wayland +
           "\" (WAYLAND_DISPLAY) cannot be opened";
  }
  return why;
}

void SdlRequestGLPixelFormat(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

bool SdlCreateWindow(HWND window, int x, int y, int width, int height) {
  if (!SdlVideoInit()) return false;
  SdlRequestGLPixelFormat(window->samples);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);

  const bool visible = (window->style & WS_VISIBLE) != 0;
  const bool popup = (window->style & WS_POPUP) != 0;
  // A window is mapped once the manager has been told to keep its place.
  Uint32 flags = SDL_WINDOW_OPENGL | (visible && popup ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  int posX, posY;
  const bool systemPlaced = !popup && (x == CW_USEDEFAULT || y == CW_USEDEFAULT);
  if (popup) {
    flags |= FullScreenFlag(nullptr, width, height);
    posX = posY = static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
    posX = x;
    posY = y;
    RECT area;
    if (systemPlaced && SdlWorkArea(&area)) {
      posX = area.left + (area.right - area.left) / 2 - width / 2;
      posY = area.top + (area.bottom - area.top) / 2 - height / 2;
    } else if (systemPlaced) {
      posX = posY = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    }
  }
  const std::string title = Cp1252ToUtf8(window->title.c_str());
  SDL_Window* sdl = SDL_CreateWindow(title.c_str(), posX, posY, width < 1 ? 1 : width, height < 1 ? 1 : height, flags);
  if (!sdl) return false;
  window->sdl = sdl;
  window->sdlId = SDL_GetWindowID(sdl);
  if (flags & SDL_WINDOW_FULLSCREEN) FullScreenFlag(window, width, height);
  if (!popup) {
    KeepClientAreaInPlace(sdl);
    if (visible) SDL_ShowWindow(sdl);
    if (visible && systemPlaced) FitFrameInWorkArea(sdl);
  }
  return true;
}

void SdlSetWindowDestroyHook(SdlWindowDestroyHook hook) { g_destroyHook = hook; }

void SdlDestroyWindow(HWND window) {
  if (!window->sdl) return;
  if (g_destroyHook) g_destroyHook(window->sdl);
  SDL_DestroyWindow(window->sdl);
  window->sdl = nullptr;
  window->sdlId = 0;
}

void SdlApplyStyle(HWND window) {
  if (window->style & WS_POPUP) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdl, &w, &h);
    SDL_SetWindowFullscreen(window->sdl, FullScreenFlag(window, w, h));
  } else {
    SDL_SetWindowFullscreen(window->sdl, 0);
  }
}

void SdlShowWindow(HWND window, int command) {
  switch (command) {
    case SW_MINIMIZE:
      if (!MinimiseFullScreen(window)) SDL_MinimizeWindow(window->sdl);
      break;
    case SW_RESTORE: SDL_RestoreWindow(window->sdl); break;
    case SW_HIDE: SDL_HideWindow(window->sdl); break;
    default: SDL_ShowWindow(window->sdl); break;
  }
}

void SdlSetTitle(HWND window) { SDL_SetWindowTitle(window->sdl, Cp1252ToUtf8(window->title.c_str()).c_str()); }

void SdlClientRect(HWND window, int* x, int* y, int* width, int* height) {
  *x = *y = *width = *height = 0;
  if (!window->sdl) return;
  SDL_GetWindowPosition(window->sdl, x, y);
  SDL_GL_GetDrawableSize(window->sdl, width, height);
}

bool SdlSetCursorPos(int x, int y) { return SdlVideoInit() && SDL_WarpMouseGlobal(x, y) == 0; }

bool SdlGetCursorPos(int* x, int* y) {
  if (!SdlVideoInit()) return false;
  SDL_GetGlobalMouseState(x, y);
  return true;
}

void SdlShowCursor(bool show) {
  if (SdlVideoInit()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlMouseButtonDown(int virtualKey) {
  if (!SdlVideoInit()) return false;
  const Uint32 buttons = SDL_GetGlobalMouseState(nullptr, nullptr);
  switch (virtualKey) {
    case VK_LBUTTON: return (buttons & SDL_BUTTON_LMASK) != 0;
    case VK_RBUTTON: return (buttons & SDL_BUTTON_RMASK) != 0;
    case VK_MBUTTON: return (buttons & SDL_BUTTON_MMASK) != 0;
    default: return false;
  }
}

bool SdlKeyDown(int virtualKey) {
  if (!g_videoReady) return false;
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  switch (virtualKey) {
    case VK_SHIFT: return keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT];
    case VK_CONTROL: return keys[SDL_SCANCODE_LCTRL] || keys[SDL_SCANCODE_RCTRL];
    case VK_MENU: return keys[SDL_SCANCODE_LALT] || keys[SDL_SCANCODE_RALT];
    default: {
      const int scancode = InputSdlScancodeOf(virtualKey);
      return scancode > 0 && scancode < count && keys[scancode];
    }
  }
}

bool SdlWorkArea(RECT* rect) {
  if (!SdlVideoInit()) return false;
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) != 0 && SDL_GetDisplayBounds(0, &r) != 0) return false;
  *rect = {r.x, r.y, r.x + r.w, r.y + r.h};
  return true;
}

bool SdlScreenSize(int* width, int* height) {
  if (!SdlVideoInit()) return false;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
  *width = mode.w;
  *height = mode.h;
  return true;
}

SDL_Window* PlatformSdlWindow(HWND window) { return window ? window->sdl : nullptr; }
