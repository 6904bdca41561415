// WindowUnderBox.cpp - the window's picture put back under a waiting box
// (see WindowUnderBox.h): an SDL event watch notes the window's exposes,
// and a GLib watch on SDL's display connection lets SDL read them while
// the box's loop runs.
#include "Platform/WindowUnderBox.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <glib-unix.h>

#include "Platform/D3D9GL.h"

namespace {

// The watch of the boxes up; reset when the last one goes.
struct UnderBox {
  int boxes = 0;          // boxes up (one may come while another waits)
  Uint32 windowId = 0;    // the window watched; 0 for none
  guint source = 0;       // GLib's watch on the display connection
  bool exposed = false;   // an expose came since the last look (main thread)
};
UnderBox g_underBox;

// SDL calls it for every event queued, from the thread that queues it: it
// only looks at the event (a window's events come from the main thread).
int SDLCALL NoteExposed(void*, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_EXPOSED &&
      event->window.windowID == g_underBox.windowId)
    g_underBox.exposed = true;
  return 0;
}

// The display connection has news: SDL reads it into its queue and any
// part uncovered gets the picture back. Putting it back asks the server
// things, and the answers may bring more news with them: again until no
// expose came (a few rounds at most, so that nothing spins).
gboolean OnDisplayNews(gint, GIOCondition, gpointer) {
  for (int round = 0; round < 4; ++round) {
    g_underBox.exposed = false;
    SDL_PumpEvents();
    if (!g_underBox.exposed) break;
    D3D9GLShowHeldPicture();
  }
  return G_SOURCE_CONTINUE;
}

// The X connection's descriptor of SDL's window; -1 for none.
int ConnectionOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return -1;
  return ConnectionNumber(info.info.x11.display);
#else
  (void)window;
  return -1;
#endif
}

}  // namespace

void WindowUnderBoxHold(SDL_Window* window) {
  if (g_underBox.boxes++ > 0 || !window) return;
  const int connection = ConnectionOf(window);
  if (connection < 0 || !D3D9GLHoldPicture()) return;
  g_underBox.windowId = SDL_GetWindowID(window);
  g_underBox.exposed = false;
  SDL_AddEventWatch(NoteExposed, nullptr);
  g_underBox.source = g_unix_fd_add(connection, G_IO_IN, OnDisplayNews, nullptr);
}

void WindowUnderBoxLetGo() {
  if (g_underBox.boxes == 0 || --g_underBox.boxes > 0) return;
  if (g_underBox.windowId != 0) {
    if (g_underBox.source != 0) g_source_remove(g_underBox.source);
    SDL_DelEventWatch(NoteExposed, nullptr);
    D3D9GLDropPicture();
  }
  g_underBox = UnderBox();
}
