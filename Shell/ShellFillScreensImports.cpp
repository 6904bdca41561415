// ShellFillScreensImports.cpp - the screens' import table filled with the
// shell's functions (see ShellFills.h).
#include "Screens/ScreensImports.h"
#include "Shell/Shell.h"
#include "Shell/ShellFills.h"

// Points the shell's slots of the screens' import table g_ScreensImports at the shell functions of
// the same names, so the screens reach the in-game commands, the program's leaving and the screen
// memory through that table.
void ShellFillScreensImports() {
  ScreensImports& t = g_ScreensImports;
  t.GameMenuNewGame = GameMenuNewGame;
  t.GameMenuUndo = GameMenuUndo;
  t.GameMenuRedo = GameMenuRedo;
  t.GameMenuHelp = GameMenuHelp;
  t.GameMenuOptions = GameMenuOptions;
  t.GameMenuChangeAutoplay = GameMenuChangeAutoplay;
  t.GameMenuExitToMainMenu = GameMenuExitToMainMenu;
  t.GameMenuExit = GameMenuExit;
  t.GameLeaveProgram = GameLeaveProgram;
  t.GameIsLeavingProgram = GameIsLeavingProgram;
  t.GameRememberCurrentScreen = GameRememberCurrentScreen;
}
