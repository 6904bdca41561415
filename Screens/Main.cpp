// Main.cpp - the main menu (see Main.h).
#include "Screens/Main.h"

#include <iterator>

#include "App/DamagedFile.h"
#include "App/Main.h"
#include "App/Score.h"
#include "App/ScoreSystem.h"
#include "App/Splash.h"
#include "App/Tutorial.h"
#include "App/User.h"
#include "Engine/EngDevice.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngWindow.h"
#include "Game/AnimSetup.h"
#include "Game/CardsRender.h"
#include "Game/Decks/LoadCards.h"
#include "Game/GameState.h"
#include "Game/GameTime.h"
#include "Game/Gen.h"
#include "Game/GenGame.h"
#include "Game/GenGameTable.h"
#include "Game/GenRecord.h"
#include "Game/GenSave.h"
#include "Game/UserRecord.h"
#include "Screens/MainPages.h"
#include "Screens/ScreenRows.h"
#include "Screens/Screens.h"
#include "Screens/ScreensHandles.h"
#include "Screens/ScreensImports.h"
#include "Screens/Users.h"

namespace {

// The collection is both added and looked up under this name, so MainAddCollectionToDesktop and
// MainGetButtonHandles must use the same one.
constexpr const char* kName = "Main";
constexpr const char* kProductTitle = "Free Cardolia 3D";

// Every row gets the same colour {1, 1, 1, 0.7}, the scales 0.9 and 1.2 and the flag 1; only the
// id, kind, look, text, area, token and second text vary per row.
#define MAIN_ROW(id, kind, look, text, x, y, w, h, token, text2) \
  {id, kind, look, text, x, y, w, h, {1, 1, 1, 0.7f}, 0.9f, 1.2f, 1, token, text2}

// MainControlShowPage anchors on Exit (About if Exit is missing) and removes every button that
// follows it in the window, so the page's rows are the ones after these. The GamesFull height of
// 431.43 is replaced by kListHeight in MainControlSetup.
const ScreenRow kRows[] = {
    MAIN_ROW("SolTextPic", MWIN_BUT_PUSH, "Back1", "", 9, 4, 189, 36, nullptr, nullptr),
    MAIN_ROW("GamesFull", MWIN_BUT_PANEL, "Panel", "", 9, 43, 189, 431.43f, nullptr, nullptr),
    MAIN_ROW("GameTitle", MWIN_BUT_PUSH, "Back1", "KLONDIKE", 205, 4, 431, 36, nullptr, nullptr),
    MAIN_ROW("TypeBg", MWIN_BUT_PUSH, "Back1", "", 205, 43, 431, 368, nullptr, nullptr),
    MAIN_ROW("Type", MWIN_BUT_CHOICE, "Main", "", 211, 50, 419, 36, nullptr, nullptr),
    MAIN_ROW("NewGame", MWIN_BUT_PUSH, "Main", "New", 307, 415, 73, 57, "Main_NewGame", "Game"),
    MAIN_ROW("ContinueGame", MWIN_BUT_PUSH, "Main", "Continue", 384, 415, 73, 57,
             "Main_ContinueGame", "Game"),
    MAIN_ROW("QuitGame", MWIN_BUT_PUSH, "Main", "Quit", 461, 415, 73, 57, "Main_EndGame", "Game"),
    MAIN_ROW("Options", MWIN_BUT_PUSH, "Main", "Options", 205, 415, 92, 27, "Main_Options", nullptr),
    MAIN_ROW("PlayerChange", MWIN_BUT_PUSH, "Main", "Player", 544, 415, 45.76f, 27,
             "Main_PlayerChange", nullptr),
    MAIN_ROW("About", MWIN_BUT_PUSH, "Main", "About", 544, 444.67f, 45.9f, 27, "Main_About", nullptr),
    MAIN_ROW("Exit", MWIN_BUT_PUSH, "Main", "Exit", 590.1f, 444.67f, 45.9f, 27, "Main_Exit", nullptr),
};
#undef MAIN_ROW

// The game list is shortened so that the splash square fits under it in
// the left column: the square stands 10 in from the list's sides and 40
// below it, as wide as the list less 20.
constexpr float kListHeight = 224.0f;
// The number of game names the list panel shows at once; the panel holds kGenNumGames entries in
// all.
constexpr int kListRowsPerPage = 14;

// All null until MainGetButtonHandles runs and again after MainClearButtonHandles; callers outside
// MainControlSetup check each pointer before use.
struct Handles {
  MWinButton* title = nullptr;
  MWinButton* games = nullptr;
  MWinButton* gameTitle = nullptr;
  MWinButton* typeBg = nullptr;
  MWinButton* type = nullptr;
  MWinButton* newGame = nullptr;
  MWinButton* continueGame = nullptr;
  MWinButton* quitGame = nullptr;
  MWinButton* options = nullptr;
  MWinButton* playerChange = nullptr;
  MWinButton* about = nullptr;
  MWinButton* exit = nullptr;
};
Handles g_h;

// The splash square under the list.
void PlaceSplash() {
  // Before the handles are found there is no list to place the square under.
  if (!g_h.games) return;
  MWinArea list;
  g_h.games->GetArea(&list, false);
  // For a list at 9, 43 that is 189 wide and 224 high, the square starts at 19, 307 and is 169 on
  // each side.
  SplashSetRect(list.x + 10, list.y + list.h + 40, list.w - 20, list.w - 20);
}

// A saved game given up for a new deal counts as lost, its save gone first,
// before the deal: left on the disk, a crash would offer it again, to be
// counted a second time. False when its save stays (the player is told):
// the game is still offered and no new deal is made over it.
bool GiveUpSavedGame() {
  // Nothing is given up, and the deal may go ahead, when there is no save, when it cannot be
  // resumed, or when the resumed game is already over; otherwise the count's result decides.
  if (!GenSavedGameExists() || !GenResumeSavedGameIfAny() || g_GenLive.gameOver) return true;
  return GenCountFinishedGame(false);
}

}  // namespace

MWinCollection* MainAddCollectionToDesktop() {
  // The row count is taken from the array itself, so adding a row to kRows needs no other change
  // here.
  return ScreenAddCollection(kName, kRows, static_cast<int>(std::size(kRows)));
}
void MainCreateCB() { MainAddCollectionToDesktop(); }
// Every handle back to null, so no button that has been removed is used again.
void MainClearButtonHandles() { g_h = Handles{}; }

bool MainGetButtonHandles() {
  ScreenLookUp get(kName);
  g_h.title = get("SolTextPic");
  g_h.games = get("GamesFull");
  g_h.gameTitle = get("GameTitle");
  g_h.typeBg = get("TypeBg");
  g_h.type = get("Type");
  g_h.newGame = get("NewGame");
  g_h.continueGame = get("ContinueGame");
  g_h.quitGame = get("QuitGame");
  g_h.options = get("Options");
  g_h.playerChange = get("PlayerChange");
  g_h.about = get("About");
  g_h.exit = get("Exit");
  // Every handle found is still stored, but a false result stops MainControlSetup before it binds
  // anything.
  return get.AllFound();
}

void MainControlStartingCB() { MainControlSetup(true); }

// Page 0 keeps its game snapshot, page 1 its help and page 3 its latest score row moving; page 2
// and any other value need no work each frame.
void MainControlTickCB() {
  switch (g_UserRecord.mainPage) {
    case 0: GameControlTickSnapshot(); break;
    case 1: HelpControlTickCB(); break;
    case 3: ScoresControlTickLatestRow(); break;
    default: break;
  }
}

// Nothing is bound or laid out without a current window and every button found. showPage is passed
// to MainControlRefresh, which builds the page only when it is true.
void MainControlSetup(bool showPage) {
  EngWindow* window = EngWindowGetCurrent();
  if (!window || !MainGetButtonHandles()) return;
  CardsShowFacesNormally();
  g_h.type->SetSimpleCallback(MainControlShowPage);
  g_h.playerChange->SetSimpleCallback(MainControlPlayerChangeCB);
  g_h.games->SetSimpleCallback(MainControlListSelectCB);
  g_h.newGame->SetSimpleCallback(MainControlNewGameCB);
  g_h.continueGame->SetSimpleCallback(MainControlContinueGameCB);
  g_h.quitGame->SetSimpleCallback(MainControlEndGameCB);
  g_h.about->SetSimpleCallback(MainControlAboutCB);
  g_h.options->SetSimpleCallback(MainControlOptionsCB);
  g_h.exit->SetSimpleCallback(MainControlExitCB);

  // PlayerChange reaches the right edge of Exit; the list makes room for
  // the splash square.
  MWinArea exit, about, change, list;
  g_h.exit->GetArea(&exit, true);
  g_h.about->GetArea(&about, true);
  g_h.playerChange->GetArea(&change, true);
  // With the rows' numbers, Exit ends at 590.1 + 45.9 = 636 and About starts at 544, so
  // PlayerChange, also at 544, becomes 92 wide and spans both.
  g_h.playerChange->SetPos(change.x, change.y, exit.x + exit.w - about.x, change.h);
  g_h.games->GetArea(&list, true);
  // The row is built 431.43 high; it is cut to 224 here, leaving room for the splash square that
  // PlaceSplash puts under it.
  g_h.games->SetPos(list.x, list.y, list.w, kListHeight);

  window->SetTitle(kProductTitle);
  g_h.games->PanelSetStringsCallback(kGenNumGames, kListRowsPerPage, MainControlListEntryText);
  // The list starts at the remembered game, or at kGenNewPlayersMenuGame when the remembered value
  // is out of range.
  g_h.games->PanelSetPos(MainGetCurGameFromOptions(), 0, 0);
  g_h.games->PanelCentreOnPos();
  // Run after the list is set up, so the title and the Continue and Quit states match the current
  // game and save.
  MainControlRefresh(showPage);
  UsersControlCreateGraphics();
  UsersControlSetupTitlePicture(g_h.title, true);
  g_h.type->ChoiceSetStringsLanguageToken(4, "Main_TypeList");
  // The page choice writes straight into the player's page byte, which MainControlShowPage and
  // MainControlTickCB then read.
  g_h.type->ChoiceRegisterCharVariable(reinterpret_cast<signed char*>(&g_UserRecord.mainPage), false);
  if (EngDevice* device = EngDeviceGetCurrent()) device->SetViewportFullScreen();
  // The splash is set up and started only once; a later setup reuses the running one, skips its
  // fade-in and places it again.
  if (!SplashIsOn()) {
    SplashSetup("Data\\Main\\0130.dat", "Data\\Main\\0131.dat", "Data\\Main\\0132.dat",
                "Data\\Main\\0133.dat", "Data\\Main\\0134.dat", nullptr, nullptr, nullptr, 0, 0,
                nullptr, [](unsigned) { return false; }, nullptr);
    SplashCreateGraphics();
    SplashStart();
  }
  SplashSkipFadeIn();
  // Placed after the list has been shortened, so the square sits under its new height.
  PlaceSplash();
  DamagedFileShowNotices();
}

void MainControlRefresh(bool showPage) {
  if (g_h.gameTitle) g_h.gameTitle->SetText(EngLanguagesGetString("Game_GameList", GenGetCurGame()));
  if (showPage) MainControlShowPage();
  // Continue and Quit are enabled only when a save exists; after MainControlEndGameCB removes it,
  // both turn off.
  const bool saved = GenSavedGameExists();
  if (g_h.continueGame) g_h.continueGame->SetEnabled(saved);
  if (g_h.quitGame) g_h.quitGame->SetEnabled(saved);
}

void MainControlShowPage() {
  MWinButton* anchor = g_h.exit ? g_h.exit : g_h.about;
  // Without a window there is nothing to remove rows from or add them to.
  if (!anchor || !anchor->GetParent()) return;
  MWinWindow* window = anchor->GetParent();
  // The buttons after the menu's own rows are the page shown before; its
  // handles go with them.
  ScoresClearButtonHandles();
  StatsClearButtonHandles();
  while (anchor->next_) window->RemoveButton(anchor->next_);
  // Any page value outside 0 to 3 leaves the area under the menu's rows empty.
  switch (g_UserRecord.mainPage) {
    case 0:
      GameAddMainWinWindowButtonsToWindowNormal(window);
      GameControlStartingCB();
      break;
    case 1:
      HelpAddMainWinWindowButtonsToWindowNormal(window);
      HelpControlStartingCB();
      break;
    case 2:
      StatsAddMainWinWindowButtonsToWindowNormal(window);
      StatsControlStartingCB();
      break;
    case 3:
      ScoresAddMainWinWindowButtonsToWindowNormal(window);
      ScoresControlStartingCB();
      break;
    default:
      break;
  }
  // A page that read a damaged file says so.
  DamagedFileShowNotices();
}

int MainGetCurGameFromOptions() {
  const int game = g_UserRecord.menuGame;
  // A value of -1, or one at or past kGenNumGames, falls back to kGenNewPlayersMenuGame.
  return game >= 0 && game < kGenNumGames ? game : kGenNewPlayersMenuGame;
}

// The second argument is ignored; each entry is the game list's string at that index.
const char* MainControlListEntryText(int entry, int) {
  return EngLanguagesGetString("Game_GameList", entry);
}

void MainControlListSelectCB() {
  if (!g_h.games) return;
  // The raw panel position is stored first, then checked by MainGetCurGameFromOptions before it
  // becomes the current game.
  g_UserRecord.menuGame = g_h.games->PanelGetPos();
  GenSetCurGame(MainGetCurGameFromOptions());
  MainControlGameChanged();
}

void MainControlGameChanged() {
  MainControlRefresh(true);
  // Faces are rebuilt only when the deck's four-colour state differs from what the new game needs;
  // when generation does not take place, the faces are loaded instead.
  if (CardsDecksIsFourColor() != GenFourColorDeckNeeded()) {
    if (!LoadCardsGenerateCurrentDeckIfNeeded(false, 0)) LoadCardsLoadCardFaces(-1);
  }
  // Help is left and entered again, so that its page is started once more under the new current
  // game.
  if (ScreensGetCurrent() == g_ScreenHelp) {
    ScreensGoto(g_ScreenMain);
    ScreensGoto(g_ScreenHelp);
  }
}

void MainControlStartCurrentGame(bool resume, unsigned deal) {
  // The game is read before the current screen is stopped and the game started.
  const int game = MainGetCurGameFromOptions();
  ScreensStopCurrent(1);
  MainStartGame(game, resume, deal);
  // The menu button, the autoplay entries, the deck's missing textures, the animation delay and
  // the last-added score are each set up only after the game exists.
  MainMenuButtonShow(true);
  GameControlSetupAutoplayEntries();
  DecksControlGenerateCurrentDeck();
  AnimSetStartDelay();
  ScoreResetLastAdded();
}

void MainControlNewGameCB() {
  SplashCancel();
  // When the save stays, the game it holds is still offered, and no deal is made over it.
  if (!GiveUpSavedGame()) return;
  MainControlStartCurrentGame(false, 0);
  GameTimeReset();
  ScoreResetCurrentScore();
  TutorialRestart();
  g_GenLive.dealtByNumber = 0;
}

void MainControlPlayDealNumber(unsigned deal) {
  // Deal 0 is what New passes for an unnumbered deal, so it is refused here; unlike New, this path
  // leaves the splash running.
  if (deal == 0 || !GiveUpSavedGame()) return;
  MainControlStartCurrentGame(false, deal);
  GameTimeReset();
  ScoreResetCurrentScore();
  TutorialRestart();
  g_GenLive.dealtByNumber = 1;
}

void MainControlContinueGameCB() {
  SplashCancel();
  MainControlStartCurrentGame(true, 0);
  // The clock continues rather than restarts, so the resumed game keeps its time.
  GameTimeContinue();
  ScoreResetCurrentScore();
}

void MainControlEndGameCB() {
  GenResumeSavedGameIfAny();
  // The clock continues, so a game whose save stays keeps its time.
  GameTimeContinue();
  ScoreResetCurrentScore();
  // Its save goes before the count; a save that stays keeps the game, with
  // its clock, uncounted and offered (the player is told).
  if (GenCountFinishedGame(false)) {
    GameTimeReset();
    ScoreResetCurrentScore();
    TutorialRestart();
  }
  // The game state is reset whether or not the count succeeded, and the refresh then turns
  // Continue and Quit off if the save has gone.
  GenInit();
  MainControlRefresh(true);
  ScoreResetLastAdded();
}

void MainControlPlayerChangeCB() {
  // The player record is marked, the screen remembered and the record saved before the mode
  // changes and the Users screen opens.
  g_UserRecord.alwaysStartWithPlayer = 0;
  g_ScreensImports.GameRememberCurrentScreen();
  UserSave();
  GameSetProgramMode(1);
  ScreensGoto(g_ScreenUsers);
  ScoreResetLastAdded();
}

void MainControlAboutCB() { ScreensGoto(g_ScreenAbout); }
void MainControlOptionsCB() { ScreensGoto(g_ScreenOptions); }
void MainControlExitCB() { g_ScreensImports.GameLeaveProgram(); }

void MainControlRender() {
  // Only the game page has a snapshot to draw; the splash is drawn on every page.
  if (g_UserRecord.mainPage == 0) GameControlRenderSnapshot();
  SplashRender(0);
}
