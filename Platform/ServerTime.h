// ServerTime.h - when a person pressed a button, by the display server's
// own stamp, on this process's clock (timeGetTime's milliseconds).
//
// A program kept from reading its input (a busy machine, a long frame)
// reads a press late; the X server stamped it when it was made. The
// server's clock is mapped onto ours by the smallest difference yet seen
// between an event's stamp and the moment it was read: an event is read
// after it is made, so that difference is the clocks' offset plus the
// quickest delivery, and it only gets better.
//
// State: none here; the caller keeps its ServerClock (InputSdl.cpp keeps
// one for the display).
#pragma once

#include <cstdint>

#include "Platform/Win32Types.h"

union SDL_Event;

struct ServerClock {
  bool known = false;
  std::int32_t offset = 0;  // ours minus the server's, in milliseconds
};

// Learns from an event stamped serverMs and read at localMs (both wrap
// around 2^32 as the clocks do).
void ServerClockNote(ServerClock* clock, DWORD serverMs, DWORD localMs);
// A stamp on our clock, never later than localNowMs (nor than the moment
// it was read); localNowMs itself while nothing has been learnt.
DWORD ServerClockToLocal(const ServerClock& clock, DWORD serverMs, DWORD localNowMs);

// The server's stamp of an SDL system window event that carries a press,
// a release or a key (X11 only); false for any other event.
bool ServerTimeOfSystemEvent(const SDL_Event& event, DWORD* serverMs);
