// ServerTime.cpp - the display server's input stamps on our clock (see
// ServerTime.h).
#include "Platform/ServerTime.h"

#include <SDL.h>
#include <SDL_syswm.h>

// Stamp 1000 read at 1500 gives offset 500; a later stamp 2000 read at 2450 gives 450 and replaces
// it, since a smaller difference means quicker delivery. The unsigned subtraction wraps, so the
// signed offset stays right across the 2^32 rollover.
void ServerClockNote(ServerClock* clock, DWORD serverMs, DWORD localMs) {
  const auto offset = static_cast<std::int32_t>(localMs - serverMs);
  if (!clock->known || offset < clock->offset) {
    clock->offset = offset;
    clock->known = true;
  }
}

DWORD ServerClockToLocal(const ServerClock& clock, DWORD serverMs, DWORD localNowMs) {
  if (!clock.known) return localNowMs;
  const DWORD local = serverMs + static_cast<DWORD>(clock.offset);
  // The signed difference keeps the clamp right across wraparound. With offset 450, stamp 3000
  // maps to 3450, which is returned unless localNowMs is still earlier, in which case localNowMs
  // is returned.
  return static_cast<std::int32_t>(localNowMs - local) < 0 ? localNowMs : local;
}

bool ServerTimeOfSystemEvent(const SDL_Event& event, DWORD* serverMs) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  switch (x.type) {
    case ButtonPress:
    case ButtonRelease:
      *serverMs = static_cast<DWORD>(x.xbutton.time);
      return true;
    case KeyPress:
    case KeyRelease:
      *serverMs = static_cast<DWORD>(x.xkey.time);
      return true;
    default:
      return false;
  }
#else
  (void)event;
  (void)serverMs;
  return false;
#endif
}
