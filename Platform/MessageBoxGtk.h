// MessageBoxGtk.h - the message box as a GTK dialog of this process.
//
// Over the game's window the box is that window's dialog: transient for it
// (kept above it, also in full screen), modal, its middle on the window's
// middle with a window manager's frame or without one, and given the
// keyboard when it comes. Without a window it stands on the middle of the
// screen. GTK wraps the text to the box's width.
//
// Nothing is forked: a child forked without exec in a threaded program may
// make only async-signal-safe calls, and a box drawn there can wait for
// ever on a lock another thread held at the fork.
//
// No state of its own: GTK is started on the first box or plain window
// (PlainWindowLocal.h) and runs on the caller's thread, the program's.
#pragma once

#include <cstdint>

#include "Platform/Win32Types.h"

// Shows the box over the X window owner (0: none) until it is answered:
// IDOK, IDYES or IDNO (Platform/Dialogs.h). Return chooses the default
// button (OK, Yes); Escape and the close box give OK or No. 0 when GTK
// cannot be started. Texts are UTF-8.
int MessageBoxGtkShow(const char* utf8Text, const char* utf8Caption, UINT type, std::uint32_t owner);
