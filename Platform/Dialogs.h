// Dialogs.h - the system message box and the desktop's file opener.
//
// MessageBoxA shows a GTK message box in this process (Platform/
// MessageBoxGtk.h): over the game's window, as its dialog, once the window
// exists, else on the middle of the screen; while it waits there, what the
// player uncovers of the window by moving the box shows the window's
// picture again (WindowUnderBox.h). Whenever CARDOLIA_HEADLESS is set
// (every automated run), or no display exists, it only logs the box to
// stderr and answers the default: IDOK for an OK box, IDNO for a Yes/No box
// (the answer that ends a dialog without acting), so nothing ever waits for
// a person who is not there. The box ends with the game, however that ends.
#pragma once

#include "Win32Types.h"

// Button sets and icons (Win32 values).
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONWARNING = 0x30;
// Answers.
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows the box (owner ignored; text and caption are CP1252) and returns the
// answer. 0 only when the box could not be shown at all.
int MessageBoxA(void* owner, const char* text, const char* caption, UINT type);

// True when boxes must not wait: CARDOLIA_HEADLESS set to anything but ""
// or "0", or no display ($DISPLAY and $WAYLAND_DISPLAY unset).
bool PlatformIsHeadless();

// Opens a file with the desktop's default program (xdg-open, not waited
// for). Never runs anything when headless; false then or on failure.
bool PlatformOpenWithShell(const char* path);

// Called once a box shown over the game's window has gone, so that what
// the box covered is drawn again before whatever follows it (the next box,
// a wait that draws nothing), and also just before such a box comes, so
// that the window under it is whole; null removes. The engine sets it.
using PlatformBoxClosedHook = void (*)();
void PlatformDialogsSetBoxClosedHook(PlatformBoxClosedHook hook);

// ---- Test seam ----------------------------------------------------------------
// Sees every box as it is asked for (after the headless decision); null removes.
using PlatformDialogListener = void (*)(const char* text, const char* caption, UINT type,
                                        void* context);
void PlatformDialogsSetListener(PlatformDialogListener listener, void* context);
// The tests' answers to the next Yes/No boxes asked headless (IDYES or
// IDNO), in order; once they are used up the boxes take their default again.
// OK boxes are not affected.
void PlatformDialogsAnswerNextYesNo(int answer);
void PlatformDialogsClearAnswers();
