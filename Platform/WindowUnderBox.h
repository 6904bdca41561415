// WindowUnderBox.h - the game's window kept whole under a message box.
//
// While a box waits, the program's loop is held in it and draws nothing:
// where the player moves the box off the window, the window would go on
// showing the box (a trail of it, move after move). Instead the window's
// picture is held as the box comes (D3D9GL.h) and put back each time the
// window system says part of the window was uncovered. Nothing of the
// program runs meanwhile; what SDL reads stays queued for its loop.
//
// X11 only; elsewhere, or without a live GL device, these do nothing.
#pragma once

struct SDL_Window;

// Holds the window's picture (the one presented from now on) and watches
// the window, in the GLib main loop the box runs (GTK's), until
// WindowUnderBoxLetGo. Call it before the window is drawn whole ahead of
// the box; a box that comes while another waits shares the first one's
// watch. Null watches nothing (the box still counts).
void WindowUnderBoxHold(SDL_Window* window);
// Ends what the matching hold started; the last one ends the watch and
// lets the picture go.
void WindowUnderBoxLetGo();
