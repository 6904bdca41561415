// Tests of the screens of play on the toolkit and the recording device: the
// Game page (bars, picture viewport, the picture's checks, its files, its
// preparation and a file that cannot be written, autoplay levels, deal
// numbers), the Help screen and page (rules text, glossary rows, the
// tutorial button, the return to play), the in-game menu's Undo and Redo,
// its ways out and a press made as it opens, the Pause screen and the Popup
// screen, and the in-game keys across a screen.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "App/Main.h"
#include "App/Score.h"
#include "App/ScoreSystem.h"
#include "App/Stats.h"
#include "App/StatsLocal.h"
#include "App/Tutorial.h"
#include "App/User.h"
#include "App/WriteFailure.h"
#include "Engine/EngInput.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Game/AnimSetup.h"
#include "Game/CardsAnim.h"
#include "Game/CardsRender.h"
#include "Game/CardsSettings.h"
#include "Game/Decks/CardsDecks.h"
#include "Game/Decks/CardsGenerate.h"
#include "Game/GameImports.h"
#include "Game/GameState.h"
#include "Game/GameTime.h"
#include "Game/GenAutoplay.h"
#include "Game/Gen.h"
#include "Game/GenGame.h"
#include "Game/GenGameTable.h"
#include "Game/GenLayout.h"
#include "Game/GenRecord.h"
#include "Game/GenSave.h"
#include "Game/GenSelection.h"
#include "Game/GenSelectionLocal.h"
#include "Game/GenText.h"
#include "Game/GenUndo.h"
#include "Game/SolCards.h"
#include "Game/UserOptions.h"
#include "Game/UserRecord.h"
#include "Platform/Files.h"
#include "Platform/WinMsg.h"
#include "Platform/Window.h"
#include "Screens/Cameras.h"
#include "Screens/GamePage.h"
#include "Screens/Help.h"
#include "Screens/InGame.h"
#include "Screens/Main.h"
#include "Screens/Options.h"
#include "Screens/Pause.h"
#include "Screens/Popup.h"
#include "Shell/Shell.h"
#include "tests/Screens/ScreensFixture.h"

namespace {

// ---- Pure rules of the Game page --------------------------------------------------------

TEST(GamePageRulesTest, RatingBarsStayWithinTheirBar) {
  struct Case {
    int rating;
    bool difficulty;
    float width;
  } cases[] = {
      {0, false, 1},    {100, false, 74}, {50, false, 37},
      {100, true, 1},   {0, true, 74},    {51, true, 37},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(GameControlBarWidth(c.rating, 74, c.difficulty), c.width)
        << c.rating << " " << c.difficulty;
  }
}

TEST(GamePageRulesTest, ThePictureViewportIsTheFrameInsetInWholePixels) {
  const GameSnapshotViewport v = GameControlSnapshotViewportFor(214, 134, 413, 229, 1024, 768);
  EXPECT_EQ(v.x, 348);
  EXPECT_EQ(v.y, 220);
  EXPECT_EQ(v.w, 648);
  EXPECT_EQ(v.h, 353);
  const GameSnapshotViewport small = GameControlSnapshotViewportFor(214, 134, 413, 229, 640, 480);
  EXPECT_EQ(small.x, 218);
  EXPECT_EQ(small.w, 405);
}

TEST(GamePageRulesTest, APictureIsValidOnlyWhenEveryCountFitsItsArray) {
  auto details = std::make_unique<SaveCardDetails>();
  struct Case {
    int32_t SaveCardDetails::*count;
    int most;
  } cases[] = {
      {&SaveCardDetails::numTableaus, 52}, {&SaveCardDetails::numReserves, 28},
      {&SaveCardDetails::numCells, 11},    {&SaveCardDetails::numFoundations, 12},
      {&SaveCardDetails::numFans, 28},
  };
  for (const Case& c : cases) {
    SaveCardDetails& d = *details;
    d.numTableaus = d.numReserves = d.numCells = d.numFoundations = d.numFans = 0;
    d.*c.count = c.most;
    EXPECT_TRUE(GameControlSnapshotIsValid(d)) << c.most;
    d.*c.count = c.most + 1;
    EXPECT_FALSE(GameControlSnapshotIsValid(d)) << c.most;
    d.*c.count = -1;
    EXPECT_FALSE(GameControlSnapshotIsValid(d)) << c.most;
  }
}

TEST(GamePageRulesTest, TheNextAutoplayLevelIsTheFirstOfferedAboveTheStoredOne) {
  struct Case {
    bool offered[4];
    int stored, next;
  } cases[] = {
      {{true, true, true, true}, 0, 1},   {{true, true, true, true}, 1, 2},
      {{true, true, true, true}, 2, 3},   {{true, true, true, true}, 3, 0},
      {{true, true, true, true}, 7, 0},   {{true, true, false, true}, 1, 3},
      {{true, true, false, true}, 2, 3},  {{true, false, false, true}, 0, 3},
      {{true, false, false, true}, 1, 3}, {{true, false, true, false}, 2, 0},
      {{true, false, true, false}, 3, 0}, {{false, false, false, false}, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameControlNextAutoplayLevel(c.offered, c.stored), c.next) << c.stored;
  }
}

// A text that is no deal number says what is wrong with it, so the player
// can be told.
TEST(GamePageRulesTest, ADealNumberIsOneToTenDigitsWithinThirtyTwoBits) {
  using F = DealNumberFault;
  struct Case {
    const char* text;
    F fault;
    std::uint32_t number;
  } cases[] = {
      {"1", F::kNone, 1},
      {"4294967295", F::kNone, 4294967295u},
      {"0001234", F::kNone, 1234},
      {"", F::kEmpty, 0},
      {nullptr, F::kEmpty, 0},
      {"0", F::kZero, 0},
      {"0000000000", F::kZero, 0},
      {"12345678901", F::kTooLarge, 0},
      {"12a", F::kNotDigits, 0},
      {"abc", F::kNotDigits, 0},
      {" 12", F::kNotDigits, 0},
      {"-1", F::kNotDigits, 0},
      {"4294967296", F::kTooLarge, 0},
      {"9999999999", F::kTooLarge, 0},
  };
  for (const Case& c : cases) {
    const std::string text = c.text ? c.text : "(null)";
    std::uint32_t number = 77;
    EXPECT_EQ(GameControlParseDealNumber(c.text, &number), c.fault) << '"' << text << '"';
    EXPECT_EQ(number, c.fault == F::kNone ? c.number : 77u) << text;
    const char* token = GameControlDealNumberFaultToken(c.fault);
    EXPECT_EQ(token == nullptr, c.fault == F::kNone) << text;
  }
}

TEST(HelpRulesTest, GlossaryButtonsFlowIntoRowsWithinTheScript) {
  HelpButtonPlace places[6];
  // Fits one row.
  const float narrow[] = {40, 50, 60};
  EXPECT_EQ(HelpLayoutGlossary(narrow, 3, 216, 628, 357, 21, places), 1);
  EXPECT_FLOAT_EQ(places[0].x, 216);
  EXPECT_FLOAT_EQ(places[0].w, 48);
  EXPECT_FLOAT_EQ(places[1].x, 216 + 40 + 10);
  EXPECT_FLOAT_EQ(places[2].x, 216 + 40 + 10 + 50 + 10);
  // The fourth would pass the right edge: a second row 23 lower.
  const float wide[] = {100, 100, 100, 100, 100, -1};
  EXPECT_EQ(HelpLayoutGlossary(wide, 6, 216, 628, 357, 21, places), 2);
  EXPECT_FLOAT_EQ(places[2].x, 436);
  EXPECT_FLOAT_EQ(places[3].x, 216);
  EXPECT_FLOAT_EQ(places[3].y, 380);
  EXPECT_FLOAT_EQ(places[4].y, 380);
  EXPECT_LT(places[5].x, 0);  // not shown
  // A button ending exactly at the edge stays in its row.
  const float edge[] = {404};
  EXPECT_EQ(HelpLayoutGlossary(edge, 1, 216, 628, 357, 21, places), 1);
  const float none[] = {-1, -1};
  EXPECT_EQ(HelpLayoutGlossary(none, 2, 216, 628, 357, 21, places), 0);
}

// ---- Screens -------------------------------------------------------------------------

class PlayScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The card module's start as the program makes it before the device.
    GenGameLayoutsLoad();
    CardsInit();
    CardsDecksInit();
    CardsGenerateInit();
    SolCardsSetup();
    g_UserRecord = UserRecord{};
    g_UserOptions = UserOptions{};
    std::snprintf(g_UserRecord.name, sizeof g_UserRecord.name, "Tester");
    UserSetLoadedForTests(true);
    MainMenuButtonResetForTests();
    GameControlForgetKeptPicturesForTests();
    TutorialResetForTests();
    GameTimeResetForTests();
    CardsShowFacesNormally();
    folder_ = dir_ + "/Quarnix/Free Cardolia 3D";
  }
  void TearDown() override {
    GenDeleteAllSavedGames();
    UserSetLoadedForTests(false);
    GameSetProgramMode(kGameModeBeforeDevice);
    ScreensTest::TearDown();
  }

  // Every card of the running moves lands at once.
  static void Land() {
    for (int i = 0; i < 1000 && AnimIsAnimating(); ++i) {
      AnimClearStartDelay();
      GenSelEndAllAnimations();
    }
  }
  // A dealt and landed game in play, the toolkit off.
  void Play(int game, unsigned deal) {
    StartScreens();
    ScreensStopCurrent(1);
    GameSetProgramMode(kGameModePlaying);
    GenSetCurGame(game);
    GenNewGameWithNumber(deal, true);
    Land();
    GameTimeReset();
  }
  // The main menu on its Game page for the current player, as it comes up.
  void GoToMenu(int game) {
    StartScreens();
    g_UserRecord.menuGame = game;
    g_UserRecord.mainPage = 0;
    GameSetProgramMode(kGameModeMainMenu);
    GenSetCurGame(game);
    ScreensGoto(g_ScreenMain);
    ASSERT_EQ(ScreensGetCurrent(), g_ScreenMain);
  }
  // The same once the page has stood long enough for its tick to make the
  // stock picture.
  void EnterMenu(int game) {
    GoToMenu(game);
    StandOnThePage();
  }
  static void StandOnThePage() {
    EngProgramSetCurrentTimeForTests(EngProgramGetCurrentSeconds() + kGameSnapshotRestMs / 1000.0);
    ScreensTick();
  }
  // The error lines logged since the last ClearLog.
  std::string ErrorLines() const {
    std::string errors;
    for (const std::string& line : LogLines()) {
      if (line.find(" <ERROR> ") != std::string::npos) errors += line + "\n";
    }
    return errors;
  }
  std::string SavedName(const char* ext) const { return folder_ + "/SavedGames/Tester_Klondike" + ext; }
  std::string StockName() const { return folder_ + "/Layouts/Klondike.c3m"; }
  // Moves the top card of one tableau to another; with turn the new top
  // card is turned face up (a state the undo rules mark).
  static void MoveTop(int from, int to, bool turn) {
    CardGroup& source = g_GenLive.tableaus[from];
    Card card = source.cards[source.numCards - 1];
    source.RemoveCardFromEnd();
    if (turn && source.numCards > 0) {
      source.cards[source.numCards - 1].faceUp = 1;
      source.MarkChanged();
    }
    g_GenLive.tableaus[to].AddCardToGroup(&card, false, false, true);
    GenUndoRecordState();
  }
  std::string folder_;
};

TEST_F(PlayScreensTest, TheGamePageShowsTheGamesRatingsAndAutoplayLevels) {
  EnterMenu(kGameKlondike);
  // Klondike: one deck, autoplay levels off and 1-3.
  EXPECT_TRUE(ScreenLookUp("Main")("Deck1")->IsVisible());
  EXPECT_FALSE(ScreenLookUp("Main")("Deck2")->IsVisible());
  EXPECT_FALSE(ScreenLookUp("Main")("Deck3")->IsVisible());
  MWinButton* autoplay = ScreenLookUp("Main")("Autoplay");
  EXPECT_TRUE(autoplay->IsEnabled());
  EXPECT_EQ(autoplay->ListData().count, 4);
  EXPECT_STREQ(GameControlAutoplayEntryText(3), "Every card");
  EXPECT_STREQ(GameControlAutoplayEntryText(4), "Autoplay: ???");
  MWinArea skill;
  ScreenLookUp("Main")("Skill")->GetArea(&skill, true);
  EXPECT_FLOAT_EQ(skill.w, GameControlBarWidth(GenGameTable[kGameKlondike].skill, 74, false));
  EXPECT_EQ(GameControlGetSnapshotViewport().x, 348);

  // Two decks: Deck3 alone is hidden. No autoplay: the list is disabled.
  GenSetCurGame(kGameDoubleKlondike);
  GameControlShowRatings();
  EXPECT_TRUE(ScreenLookUp("Main")("Deck2")->IsVisible());
  EXPECT_FALSE(ScreenLookUp("Main")("Deck3")->IsVisible());
  GenSetCurGame(kGameAccordion);
  GameControlSetupAutoplayEntries();
  GameControlFillAutoplayList();
  EXPECT_FALSE(autoplay->IsEnabled());
  EXPECT_STREQ(autoplay->GetTextP(), "Not available");
}

TEST_F(PlayScreensTest, TheAKeyCyclesTheLevelsTheGameOffers) {
  GenSetCurGame(kGameKlondike);
  g_UserOptions.autoplayMode[kGameKlondike] = 0;
  char text[128];
  ASSERT_TRUE(GameControlCycleAutoplayLevel(text));
  EXPECT_EQ(g_UserOptions.autoplayMode[kGameKlondike], 1);
  EXPECT_STREQ(text, "Autoplay: safe cards");
  g_UserOptions.autoplayMode[kGameKlondike] = 7;  // a damaged value goes to off
  ASSERT_TRUE(GameControlCycleAutoplayLevel(text));
  EXPECT_EQ(g_UserOptions.autoplayMode[kGameKlondike], 0);
  GenSetCurGame(kGameAccordion);
  EXPECT_FALSE(GameControlCycleAutoplayLevel(text));
  EXPECT_STREQ(text, "This game has no autoplay");
}

TEST_F(PlayScreensTest, ThePicturesPreparationLeavesThePlayersFilesAlone) {
  // The player has a saved Klondike and statistics; the stock picture is
  // missing, so the Game page makes it.
  Play(kGameKlondike, 4321);
  MoveTop(6, 0, true);
  const int deckCount = g_GenLive.deck.numCards;
  ASSERT_TRUE(GenSaveCurrentGame());
  std::filesystem::create_directories(folder_ + "/Users");
  WriteFile(folder_ + "/Users/Tester.sta", std::string(100, 's'));
  const std::string game = ReadFile(SavedName(".c3o")), picture = ReadFile(SavedName(".c3m")),
                    stats = ReadFile(folder_ + "/Users/Tester.sta");
  std::filesystem::remove(StockName());
  GameTimeResetForTests();
  GenSetFirstGameOfferPending(false);
  g_UserOptions.runningScore[kGameKlondike] = 50;
  g_UserOptions.elapsedSeconds[kGameKlondike] = 70;
  ClearLog();

  EnterMenu(kGameKlondike);
  EXPECT_EQ(std::filesystem::file_size(StockName()), 2188092u);
  // The saved game's running score and clock, which giving it up counts.
  EXPECT_EQ(g_UserOptions.runningScore[kGameKlondike], 50);
  EXPECT_EQ(g_UserOptions.elapsedSeconds[kGameKlondike], 70);
  EXPECT_EQ(ReadFile(SavedName(".c3o")), game);
  EXPECT_EQ(ReadFile(SavedName(".c3m")), picture);
  EXPECT_EQ(ReadFile(folder_ + "/Users/Tester.sta"), stats);
  // Still the menu, its list where it was, nothing in play.
  EXPECT_EQ(GameGetProgramMode(), kGameModeMainMenu);
  EXPECT_EQ(ScreensGetCurrent(), g_ScreenMain);
  EXPECT_EQ(ScreenLookUp("Main")("GamesFull")->PanelGetPos(), kGameKlondike);
  EXPECT_FALSE(GenIsGameInProgress());
  EXPECT_FALSE(GenIsFirstGameOfferPending());
  EXPECT_TRUE(ScreenLookUp("Main")("ContinueGame")->IsEnabled());
  EXPECT_STREQ(ScreenLookUp("Main")("GameNum")->GetTextP(), "4321");
  // The player's own picture is shown (face down in the menu).
  EXPECT_TRUE(GameControlHasSnapshot());
  EXPECT_EQ(GenGetSaveCardDetails().piles[0].numCards, deckCount);
  EXPECT_EQ(ErrorLines(), "");
}

// The Game page makes no stock picture as it comes up, nor while the player
// is still at it (input within the rest time, a message waiting, a button
// held), since its making holds the program behind its message: New Game
// pressed as the player picks the game deals at once, and the picture is
// made once the page has been left alone.
TEST_F(PlayScreensTest, NewGameDealsAtOnceAndThePictureComesAfter) {
  const double rest = kGameSnapshotRestMs / 1000.0;
  const auto later = [](double seconds) {
    EngProgramSetCurrentTimeForTests(EngProgramGetCurrentSeconds() + seconds);
  };
  std::filesystem::remove(StockName());
  GoToMenu(kGameKlondike);
  EXPECT_FALSE(std::filesystem::exists(StockName())) << "the page's start waited for the picture";
  struct Case {
    const char* name;
    void (*underWay)(HWND window);  // the player's doing, before the tick
    void (*over)();                 // and its end
  } cases[] = {
      {"the pointer moved a moment ago",
       [](HWND) {
         EngProgramSetCurrentTimeForTests(EngProgramGetCurrentSeconds() + kGameSnapshotRestMs / 1000.0);
         GameResetIdleTimer();
       },
       [] {}},
      {"a click waits to be handled",
       [](HWND window) { PlatformInjectMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100)); },
       [] { PlatformRemoveOneDroppableMessage(); }},
      {"a button is held", [](HWND) { PlatformHeadlessSetKey(VK_LBUTTON, true); },
       [] { PlatformHeadlessSetKey(VK_LBUTTON, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    later(rest * 0.6);
    c.underWay(Handle());
    later(rest * 0.6);
    ScreensTick();
    EXPECT_FALSE(std::filesystem::exists(StockName())) << "the picture made while the player is at the page";
    c.over();
  }
  ScreenLookUp("Main")("NewGame")->CallCallback(nullptr);
  EXPECT_EQ(GameGetProgramMode(), kGameModePlaying);
  EXPECT_TRUE(GenIsGameInProgress());
  later(rest * 5);
  GameControlTickSnapshot();
  EXPECT_FALSE(std::filesystem::exists(StockName())) << "the picture made over the new game";
  EXPECT_TRUE(GenIsGameInProgress());
  GenDeleteSavedGame();
  EnterMenu(kGameKlondike);
  EXPECT_EQ(std::filesystem::file_size(StockName()), 2188092u);
  EXPECT_TRUE(GameControlHasSnapshot());
}

// The Deal field opens on the saved game's number, selected, so a number
// typed replaces it; a text that is no deal number is refused with the
// reason instead of closing without a word.
TEST_F(PlayScreensTest, TheDealFieldReplacesTheOldNumberAndSaysWhyANumberIsRefused) {
  Play(kGameKlondike, 12345);
  ASSERT_TRUE(GenSaveCurrentGame());
  struct Case {
    const char* typed;  // "\b" is Backspace
    const char* told;   // the token of the answer; null: the deal is played
    unsigned deal;
  } cases[] = {
      {"0", "Game_DealNumberZero", 0},
      {"4294967296", "Game_DealNumberTooLarge", 0},
      {"12a", "Game_DealNumberNotDigits", 0},
      {"\b", "Game_DealNumberEmpty", 0},
      {"777", "Game_GameNumberNote", 777},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EnterMenu(kGameKlondike);
    GameControlEnterDealNumberCB();
    ASSERT_TRUE(g_MWin.IsPopupOpen());
    MWinButton* edit = g_MWin.GetPopupWindow()->GetButtonFromID("TEXTEDIT", false);
    EXPECT_STREQ(edit->TextEditGetBuffer(), "12345");
    EXPECT_TRUE(edit->TextEditIsAllSelected());
    for (const char* p = c.typed; *p; ++p) {
      if (*p == '\b') {
        g_MWin.HandleInputEvent(5, 8, 0);
      } else {
        g_MWin.HandleInputEvent(7, *p, 0);
      }
    }
    g_MWin.HandleInputEvent(5, 13, 0);
    g_MWin.Tick();
    ASSERT_TRUE(g_MWin.IsPopupOpen()) << "the answer";
    MWinButton* message = g_MWin.GetPopupWindow()->GetButtonFromID("MSG", false);
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(message->GetTextP(), EngLanguagesGetFirstString(c.told));
    EXPECT_NE(std::string(EngLanguagesGetFirstString(c.told)), "");
    g_MWin.HandleInputEvent(5, 13, 0);  // OK
    g_MWin.Tick();
    EXPECT_FALSE(g_MWin.IsPopupOpen());
    if (c.deal) {
      EXPECT_EQ(g_GenLive.dealNumber, c.deal);
      EXPECT_EQ(GameGetProgramMode(), kGameModePlaying);
    } else {
      EXPECT_EQ(GameGetProgramMode(), kGameModeMainMenu);
    }
  }
}

// A saved game that counts, given up from the menu for a new deal (New
// Game, a deal number's note answered OK): counted lost once, and its save
// goes with the count, so that a crash before the new game's first save
// cannot offer it again.
TEST_F(PlayScreensTest, ANewDealFromTheMenuCountsTheSavedGameOnceAndDropsItsSave) {
  const struct {
    const char* road;
    void (*take)();
  } roads[] = {
      {"New Game", [] { ScreenLookUp("Main")("NewGame")->CallCallback(nullptr); }},
      {"a deal number", [] { MainControlPlayDealNumber(777); }},
  };
  const std::string stats = folder_ + "/Users/Tester.sta";
  const auto size = [&stats] {
    return std::filesystem::exists(stats) ? std::filesystem::file_size(stats) : std::uintmax_t{0};
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    Play(kGameKlondike, 12345);
    g_GenLive.moves = kGenUndoPlayedMoves;  // played: given up, it counts
    ASSERT_TRUE(GenSaveCurrentGame());
    EnterMenu(kGameKlondike);
    const std::uintmax_t before = size();
    r.take();
    EXPECT_EQ(size(), (before ? before : kStatsHeaderBlockSize) + kStatsRecordBlockSize) << "not one game counted";
    EXPECT_FALSE(std::filesystem::exists(SavedName(".c3o"))) << "the counted game is still saved";
    EXPECT_EQ(GameGetProgramMode(), kGameModePlaying);
  }
}

// ---- A game given up, and the files a crash leaves -------------------------------------

// Every way a saved game that counts ends: from the menu over it, or from
// the table where it was continued. A win ends it the same way.
struct GameEnding {
  const char* name;
  bool atTheTable;
  void (*take)();
  int modeWhenItsSaveStays;  // the program mode then; -1 any
};
const GameEnding kGameEndings[] = {
    {"New Game", false, [] { ScreenLookUp("Main")("NewGame")->CallCallback(nullptr); }, kGameModeMainMenu},
    {"a deal number", false, [] { MainControlPlayDealNumber(777); }, kGameModeMainMenu},
    {"Quit Game", false, [] { ScreenLookUp("Main")("QuitGame")->CallCallback(nullptr); }, kGameModeMainMenu},
    {"Ctrl+N", true, [] { GameMenuNewGame(); }, kGameModePlaying},
    {"Give Up", true, [] { GameGiveUpUnsavedGame(kGameLeaveToMenu); }, kGameModeMainMenu},
    {"a win", true, [] { GenGameWon(); }, -1},
};

// The player's folder copied before each step that changes its files for
// good, and so as a crash there would leave it.
struct CrashPoints {
  static inline std::string folder, store;
  static inline int count = 0;
  static bool Copy(const char*) {
    std::filesystem::copy(folder, store + "/" + std::to_string(count++), std::filesystem::copy_options::recursive);
    return true;
  }
};

class GameEndingTest : public PlayScreensTest {
 protected:
  void TearDown() override {
    PlatformSetFileStepCheckForTests(nullptr);
    WriteFailureClearNotices();
    PlayScreensTest::TearDown();
  }
  // An ace played home from the first column (the ace's place in the deal
  // swapped with the column's top card): a score to enter.
  static void PlayAnAceHome() {
    Gen& g = g_GenLive;
    Card& top = g.tableaus[0].cards[g.tableaus[0].numCards - 1];
    for (CardGroup* pile : {&g.deck, &g.tableaus[0], &g.tableaus[1], &g.tableaus[2], &g.tableaus[3],
                            &g.tableaus[4], &g.tableaus[5], &g.tableaus[6]}) {
      for (int k = 0; k < pile->numCards && top.rank != 1; ++k) {
        Card& ace = pile->cards[k];
        if (ace.rank != 1) continue;
        std::swap(ace.suit, top.suit);
        std::swap(ace.rank, top.rank);
        pile->MarkChanged();
      }
    }
    const Card card = top;
    g.tableaus[0].RemoveCardFromEnd();
    g.foundations[0].AddCardToGroup(&card, false, false, true);
    GenUndoRecordState();
  }
  // A Klondike that counts, saved, and where the ending takes it: its menu
  // or its table.
  void SavedGameThatCounts(const GameEnding& ending) {
    Play(kGameKlondike, 12345);
    PlayAnAceHome();
    g_GenLive.moves = kGenUndoPlayedMoves;
    ScoreUpdateCurrentScore();
    ASSERT_TRUE(GenSaveCurrentGame());
    if (!ending.atTheTable) EnterMenu(kGameKlondike);
  }
  // The statistics records and score rows in the files: each is a game
  // counted.
  std::uintmax_t Blocks(const std::string& file, std::uintmax_t header, std::uintmax_t block) const {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(folder_ + file, error);
    return error || size < header ? 0 : (size - header) / block;
  }
  std::uintmax_t GamesCounted() const { return Blocks("/Users/Tester.sta", kStatsHeaderBlockSize, kStatsRecordBlockSize); }
  std::uintmax_t ScoreRows() const { return Blocks("/Scores/Klondike.sco", kScoreHeaderBlockSize, kScoreEntryBlockSize); }
  // The program started again over the files in from.
  void StartAgainFrom(const std::string& from) {
    std::filesystem::remove_all(folder_);
    std::filesystem::copy(from, folder_, std::filesystem::copy_options::recursive);
    StatsHistoryForget();
    GenInit();
    GenSetGameInProgress(false);
    GameSetProgramMode(kGameModeBeforeDevice);
  }
};

// A game ended is counted once at most, wherever a crash stops the files'
// steps: its save goes first, so a game the files offer is never counted,
// and giving it up then counts it once.
TEST_F(GameEndingTest, AGameEndedCountsOnceWhereverACrashStopsItsFiles) {
  for (const GameEnding& ending : kGameEndings) {
    SCOPED_TRACE(ending.name);
    ASSERT_NO_FATAL_FAILURE(SavedGameThatCounts(ending));
    CrashPoints::folder = folder_;
    CrashPoints::store = dir_ + "/crashes/" + ending.name;
    CrashPoints::count = 0;
    std::filesystem::create_directories(CrashPoints::store);
    PlatformSetFileStepCheckForTests(CrashPoints::Copy);
    ending.take();
    PlatformSetFileStepCheckForTests(nullptr);
    EXPECT_EQ(GamesCounted(), 1u) << "the whole ending counts the game";
    EXPECT_EQ(ScoreRows(), 1u) << "the whole ending enters its score";
    CrashPoints::Copy("the end");

    for (int step = 0; step < CrashPoints::count; ++step) {
      SCOPED_TRACE("stopped before step " + std::to_string(step));
      StartAgainFrom(CrashPoints::store + "/" + std::to_string(step));
      GenSetCurGame(kGameKlondike);
      const std::uintmax_t counted = GamesCounted(), rows = ScoreRows();
      EXPECT_LE(counted, 1u);
      EXPECT_LE(rows, 1u);
      if (!GenSavedGameExists()) continue;
      EXPECT_EQ(counted + rows, 0u) << "a game counted is offered again";
      EnterMenu(kGameKlondike);
      ScreenLookUp("Main")("QuitGame")->CallCallback(nullptr);
      EXPECT_EQ(GamesCounted(), 1u) << "given up again";
      EXPECT_EQ(ScoreRows(), 1u);
      EXPECT_FALSE(GenSavedGameExists());
    }
    std::filesystem::remove_all(folder_);
  }
}

// A save that cannot go (a folder that refuses its deletion): the player
// is told, the game is not counted and is still offered, and no new deal
// is made over it.
TEST_F(GameEndingTest, AGameWhoseSaveCannotGoIsToldAndNotCounted) {
  for (const GameEnding& ending : kGameEndings) {
    SCOPED_TRACE(ending.name);
    ASSERT_NO_FATAL_FAILURE(SavedGameThatCounts(ending));
    WriteFailureClearNotices();
    PlatformSetFileStepCheckForTests(
        [](const char* path) { return !std::string_view(path).ends_with("/Tester_Klondike.c3o"); });
    ending.take();
    PlatformSetFileStepCheckForTests(nullptr);
    EXPECT_EQ(GamesCounted(), 0u);
    EXPECT_EQ(ScoreRows(), 0u);
    EXPECT_TRUE(GenSavedGameExists()) << "the save went after all";
    EXPECT_EQ(WriteFailureGetPendingCount(), 1) << "the player is not told";
    if (ending.modeWhenItsSaveStays >= 0) {
      EXPECT_EQ(GameGetProgramMode(), ending.modeWhenItsSaveStays);
    }
    if (ending.modeWhenItsSaveStays == kGameModePlaying) {
      EXPECT_EQ(g_GenLive.dealNumber, 12345u) << "a new deal";
    }
    std::filesystem::remove_all(folder_);
  }
  EXPECT_NE(ErrorLines().find("Could not delete file"), std::string::npos) << ErrorLines();
}

TEST_F(PlayScreensTest, ABadPlayersPictureFallsBackToTheStockOneWhichStays) {
  Play(kGameKlondike, 99);
  ASSERT_TRUE(GenSaveCurrentGame());
  EnterMenu(kGameKlondike);  // makes the stock picture
  ASSERT_TRUE(std::filesystem::exists(StockName()));
  const std::string stock = ReadFile(StockName());
  // The player's picture no longer matches the saved game: passed over.
  std::string picture = ReadFile(SavedName(".c3m"));
  picture[100] ^= 0x5A;
  WriteFile(SavedName(".c3m"), picture);
  EXPECT_TRUE(GameControlLoadSnapshot());
  EXPECT_EQ(ReadFile(StockName()), stock);
  EXPECT_TRUE(std::filesystem::exists(SavedName(".c3m")));
  // A stock picture whose counts are out of range is itself deleted.
  std::string bad = stock;
  bad[16] = 60;  // 60 tableaus
  WriteFile(StockName(), bad);
  std::filesystem::remove(SavedName(".c3m"));
  EXPECT_FALSE(GameControlLoadSnapshot());
  EXPECT_FALSE(std::filesystem::exists(StockName()));
  EXPECT_FALSE(GameControlHasSnapshot());
}

// A disk that refuses the stock picture's file (full or read-only): the
// Game page shows the picture as it was made all the same, and it stands in
// for the file for the run: shown as soon as the page shows the game again,
// after another game too, and not made again.
TEST_F(PlayScreensTest, AStockPictureWhoseFileCannotBeWrittenIsShownAllTheSame) {
  const auto cards = [] {
    int count = 0;
    for (const CardGroup& pile : GenGetSaveCardDetails().piles) count += pile.numCards;
    return count;
  };
  std::filesystem::remove(StockName());
  // A folder where the write's temporary file would go refuses it (root too).
  const std::string blocker = StockName() + ".tmp-" + std::to_string(getpid());
  std::filesystem::create_directories(blocker);
  ClearLog();
  EnterMenu(kGameKlondike);
  EXPECT_FALSE(std::filesystem::exists(StockName()));
  EXPECT_TRUE(LogContains("Could not create file"));
  EXPECT_TRUE(GameControlHasSnapshot()) << "a bare table";
  EXPECT_EQ(cards(), 52);

  EnterMenu(kGameDoubleKlondike);
  ASSERT_TRUE(GameControlHasSnapshot());
  EXPECT_EQ(cards(), 104);
  ClearLog();
  GoToMenu(kGameKlondike);
  EXPECT_TRUE(GameControlHasSnapshot()) << "the page came without the picture";
  StandOnThePage();
  EXPECT_FALSE(LogContains("Could not create file")) << "made again";
  EXPECT_TRUE(GameControlHasSnapshot());
  EXPECT_EQ(cards(), 52);
  std::filesystem::remove(blocker);
}

TEST_F(PlayScreensTest, TheRulesTextHasTheObjectiveAndEachTitledRule) {
  GenSetCurGame(kGameKlondike);
  static char text[kHelpRulesTextSize];
  ASSERT_TRUE(HelpBuildRulesTextInto(text, sizeof text));
  const std::string expectedStart = std::string("<1<Objective\n") + GenGetGameString(2, -1);
  EXPECT_EQ(std::string(text).rfind(expectedStart, 0), 0u);
  std::string rest = std::string(text).substr(expectedStart.size());
  for (int rule = 0; rule < kGenMaxGameRules; ++rule) {
    std::string title = GenGetGameString(3, rule);
    if (title.empty()) continue;
    const std::string block = "\n\n<1<" + title + "\n" + GenGetGameString(4, rule);
    ASSERT_EQ(rest.rfind(block, 0), 0u) << rule;
    rest = rest.substr(block.size());
  }
  EXPECT_EQ(rest, "");
  // A buffer too small keeps the blocks that fit whole.
  char small[64];
  EXPECT_FALSE(HelpBuildRulesTextInto(small, sizeof small));
  EXPECT_EQ(std::string(small).find("\n\n"), std::string::npos);
  EXPECT_LT(std::strlen(small), sizeof small);
}

TEST_F(PlayScreensTest, GlossaryTopicsOutsideTheListHaveNoTitle) {
  EXPECT_STREQ(HelpGlossaryTitle(1), "Foundation");
  EXPECT_STREQ(HelpGlossaryTitle(18), "Up or down in suit");
  EXPECT_NE(std::string(HelpGlossaryText(3)).find("main playing area"), std::string::npos);
  for (int topic : {-1, 0, 19, 1000}) {
    EXPECT_EQ(HelpGlossaryTitle(topic), nullptr) << topic;
    EXPECT_EQ(HelpGlossaryText(topic), nullptr) << topic;
  }
}

TEST_F(PlayScreensTest, HelpFromPlayShowsTheRulesAndDoneReturnsToPlay) {
  Play(kGameKlondike, 5);
  GameMenuHelp();  // F1: the clock pauses, the faces hide
  ASSERT_EQ(ScreensGetCurrent(), g_ScreenHelp);
  EXPECT_TRUE(CardsAreAllFacesHidden());
  EXPECT_STREQ(ScreenLookUp("Help")("Title")->GetTextP(), "Rules for Klondike");
  EXPECT_FALSE(ScreenLookUp("Help")("Tutorial")->IsVisible());
  // Klondike's glossary fits one row: the script grows by a row and the
  // buttons move down under it.
  const int topics = HelpGlossaryCount();
  ASSERT_GT(topics, 0);
  MWinButton* first = ScreenLookUp("Help")("Glos1");
  EXPECT_TRUE(first->IsVisible());
  EXPECT_STREQ(first->GetTextP(), HelpGlossaryTitle(GenGameTable[kGameKlondike].topics[0]));
  EXPECT_FALSE(ScreenLookUp("Help")("Glos16")->IsVisible());
  // The glossary popup explains the term.
  first->CallCallback(nullptr);
  EXPECT_TRUE(g_MWin.IsPopupOpen());
  g_MWin.PopupCloseIfOpen();

  EngWindowGetKeyStates()[VK_ESCAPE] = 2;
  HelpControlDoneCB();
  EXPECT_FALSE(g_MWin.IsOn());
  EXPECT_EQ(GameGetProgramMode(), kGameModePlaying);
  EXPECT_FALSE(CardsAreAllFacesHidden());
  EXPECT_EQ(EngWindowGetKeyStates()[VK_ESCAPE], 0);
}

TEST_F(PlayScreensTest, OnlyTheTutorialGameShowsTheTutorialButton) {
  Play(kGameKlondike, 5);
  GenSetCurGame(kGameTwenty);
  GameMenuHelp();
  ASSERT_EQ(ScreensGetCurrent(), g_ScreenHelp);
  EXPECT_TRUE(ScreenLookUp("Help")("Tutorial")->IsVisible());
  // From play the button returns to the game and asks for the lesson.
  ScreenLookUp("Help")("Tutorial")->CallCallback(nullptr);
  EXPECT_FALSE(g_MWin.IsOn());
  EXPECT_EQ(TutorialGetStateForTests().request, 2);
}

TEST_F(PlayScreensTest, TheHelpPageInTheMenuHidesItsFrameTitleAndDone) {
  EnterMenu(kGameKlondike);
  g_UserRecord.mainPage = 1;
  MainControlShowPage();
  EXPECT_FALSE(ScreenLookUp("Main")("Done")->IsVisible());
  EXPECT_FALSE(ScreenLookUp("Main")("Title")->IsVisible());
  EXPECT_TRUE(ScreenLookUp("Main")("Script")->IsVisible());
  HelpControlDoneCB();  // in the menu it only forgets its buttons
  EXPECT_EQ(ScreensGetCurrent(), g_ScreenMain);
  EXPECT_TRUE(g_MWin.IsOn());
}

TEST_F(PlayScreensTest, TheOptionsPreviewDrawsTheMenusTableWithoutLookingForTheGoneMenu) {
  EnterMenu(kGameKlondike);
  ASSERT_TRUE(GameControlHasSnapshot());
  for (int page : {kOptionsCameras, kOptionsLights}) {
    g_UserRecord.optionsPage = static_cast<std::uint8_t>(page);
    ScreensGoto(g_ScreenOptions);
    ASSERT_EQ(ScreensGetCurrent(), g_ScreenOptions);
    ClearLog();
    CamerasControlRenderPreview();
    EXPECT_EQ(ErrorLines(), "") << page;
    ScreensGoto(g_ScreenMain);
  }
}

TEST_F(PlayScreensTest, UndoAndRedoAreEnabledByTheUndoState) {
  Play(kGameKlondike, 77);
  struct Case {
    const char* what;
    int level;
    int showAgain;
    bool undo;
  } marked[] = {
      {"level 2 undoes a marked state", 2, 1, true},
      {"level 1 shows its notice", 1, 1, true},
      {"level 1 without the notice", 1, 0, false},
      {"level 0 never undoes", 0, 1, false},
  };
  GameMenuShowInGameMenu();
  ASSERT_EQ(ScreensGetCurrent(), g_ScreenInGame);
  MWinButton* undo = ScreenLookUp("InGame")("Undo");
  MWinButton* redo = ScreenLookUp("InGame")("Redo");
  EXPECT_FALSE(undo->IsEnabled());  // nothing to undo yet
  EXPECT_FALSE(redo->IsEnabled());
  MoveTop(6, 0, false);
  InGameControlUpdateUndoRedoButtons();
  EXPECT_TRUE(undo->IsEnabled());
  GenUndo();
  InGameControlUpdateUndoRedoButtons();
  EXPECT_TRUE(redo->IsEnabled());
  GenRedo();
  MoveTop(5, 1, true);  // turns a card over: a marked state
  for (const Case& c : marked) {
    g_UserRecord.undoLevel = static_cast<std::uint8_t>(c.level);
    g_UserRecord.undoQuestion = static_cast<std::uint8_t>(c.showAgain);
    InGameControlUpdateUndoRedoButtons();
    EXPECT_EQ(undo->IsEnabled(), c.undo) << c.what;
  }
  // Each button closes the menu before it acts.
  g_UserRecord.undoLevel = 2;
  undo->CallCallback(nullptr);
  EXPECT_FALSE(g_MWin.IsOn());
  EXPECT_TRUE(GenUndoCanRedo());
}

// The in-game menu opened from play closes without an action on Escape,
// when the pointer leaves the menu and the Menu corner, and on a press
// beside it; that press and its release do not reach the table, and the
// table takes the next click.
TEST_F(PlayScreensTest, TheInGameMenuClosesOnEscapeOnLeavingAndOnAPressBesideIt) {
  Play(kGameKlondike, 3);
  GenSetPickRayCB(nullptr);  // table points are given below
  auto move = [](float x, float y) {
    GameInputEventCB(kEngInputMouseMove, static_cast<int>(x * 1024 / 640), static_cast<int>(y * 768 / 480));
  };
  auto open = [&move] {
    move(610, 10);
    GameMenuShowInGameMenu();
    return ScreensGetCurrent() == g_ScreenInGame && g_MWin.IsOn();
  };
  auto closedToPlay = [] { return !g_MWin.IsOn() && GameGetProgramMode() == kGameModePlaying; };
  std::uint8_t* keys = EngWindowGetKeyStates();

  ASSERT_TRUE(open());
  ScreensTick();
  EXPECT_TRUE(g_MWin.IsOn()) << "the pointer rests on the Menu button";
  keys[VK_ESCAPE] = 2;
  ScreensTick();
  EXPECT_TRUE(closedToPlay()) << "Escape";
  GameInGameKeys();
  EXPECT_EQ(GameGetProgramMode(), kGameModePlaying) << "the same Escape also left the table";

  ASSERT_TRUE(open());
  const struct {
    float x, y;
    bool stays;
  } walk[] = {{610, 200, true}, {600, 255, true}, {560, 10, true}, {560, 30, false}};
  for (const auto& at : walk) {
    move(at.x, at.y);
    ScreensTick();
    EXPECT_EQ(g_MWin.IsOn(), at.stays) << at.x << ", " << at.y;
  }
  EXPECT_TRUE(closedToPlay()) << "leaving";

  // A press beside the menu before any tick saw the pointer there: over the
  // stock, whose release alone would turn it.
  const int deck = g_GenLive.deck.numCards;
  ASSERT_GT(deck, 0);
  ASSERT_TRUE(open());
  move(100, 100);
  GenSetPointerTablePoint(g_GenLive.deck.GetTopCardX(), g_GenLive.deck.GetTopCardY());
  GameInputEventCB(kEngInputMouseButton, 0, 1);
  EXPECT_TRUE(closedToPlay()) << "a press beside the menu";
  GameInputEventCB(kEngInputMouseButton, 0, 0);
  Land();
  EXPECT_EQ(g_GenLive.deck.numCards, deck) << "the press's release reached the stock";
  GameInputEventCB(kEngInputMouseButton, 0, 1);
  GameInputEventCB(kEngInputMouseButton, 0, 0);
  Land();
  EXPECT_LT(g_GenLive.deck.numCards, deck) << "the next click on the stock";
}

// The pointer resting on the Menu button opens the in-game menu, whose Undo
// row then lies under it. A press made while it rested that the program has
// not finished with as the rest runs out (a busy program takes one message
// a pass, so a click may wait behind another; or the press is held and not
// yet read) is a click on the button: the menu does not open under it, the
// click opens it, and neither the press nor its release undoes the stock's
// turn.
TEST_F(PlayScreensTest, APressMadeAsThePointerRestsOnMenuIsNotTakenByTheMenusUndo) {
  Play(kGameKlondike, 3);
  GenClickDeck();
  Land();
  const int deck = g_GenLive.deck.numCards;
  ASSERT_TRUE(GenUndoCanUndo(nullptr));
  // The Menu button's middle in window pixels; the system's pointer is there.
  const int x = 610 * 1024 / 640, y = 10 * 768 / 480;
  const LPARAM at = MAKELPARAM(x, y);
  POINT screen{x, y};
  ClientToScreen(Handle(), &screen);
  PlatformHeadlessSetCursor(screen.x, screen.y);
  // One pass of the program: the next message through the window's
  // procedure to the shell, then the tick.
  const auto pass = [this] {
    program_->events.clear();
    WinMsg msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    for (const auto& e : program_->events) GameInputEventCB(e.kind, e.value1, e.value2);
    GameTickCB();
  };
  const struct {
    const char* what;
    void (*made)(HWND window, LPARAM at);     // before the rest runs out
    void (*arrives)(HWND window, LPARAM at);  // after
  } cases[] = {
      {"a click waiting behind the Alt key's release",
       [](HWND window, LPARAM point) {
         PlatformInjectMessage(window, WM_SYSKEYUP, VK_MENU, 0);
         PlatformInjectMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
         PlatformInjectMessage(window, WM_LBUTTONUP, 0, point);
       },
       [](HWND, LPARAM) {}},
      {"a press held that has not reached the program",
       [](HWND, LPARAM) { PlatformHeadlessSetKey(VK_LBUTTON, true); },
       [](HWND window, LPARAM point) {
         PlatformInjectMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
         PlatformHeadlessSetKey(VK_LBUTTON, false);
         PlatformInjectMessage(window, WM_LBUTTONUP, 0, point);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameInputEventCB(kEngInputMouseMove, 320 * 1024 / 640, 300 * 768 / 480);
    GameInputEventCB(kEngInputMouseMove, x, y);  // the rest starts
    c.made(Handle(), at);
    EngProgramSetCurrentTimeForTests(EngProgramGetCurrentSeconds() + 0.6);
    GameTickCB();
    EXPECT_FALSE(g_MWin.IsOn()) << "the menu opened under the press";
    c.arrives(Handle(), at);
    for (int i = 0; i < 4; ++i) pass();
    Land();
    EXPECT_EQ(g_GenLive.deck.numCards, deck) << "the press undid the stock's turn";
    EXPECT_EQ(ScreensGetCurrent(), g_ScreenInGame) << "the click on Menu";
    if (g_MWin.IsOn()) InGameControlClose();
  }
}

TEST_F(PlayScreensTest, TheUndoNoticeStopsWhenItsBoxIsCleared) {
  Play(kGameKlondike, 77);
  MoveTop(5, 1, true);
  g_UserRecord.undoLevel = 1;
  g_UserRecord.undoQuestion = 1;
  GameMenuUndo();
  ASSERT_EQ(ScreensGetCurrent(), g_ScreenPopup);
  EXPECT_STREQ(ScreenLookUp("Popup")("Text")->GetTextP(),
               EngLanguagesGetFirstString("Popup_UndoCheatLevelMessage"));
  MWinButton* again = ScreenLookUp("Popup")("ShowAgain");
  EXPECT_EQ(again->CheckboxGet(), 1);
  again->CheckboxSet(0, true);
  ScreenLookUp("Popup")("Ok")->CallCallback(nullptr);
  EXPECT_FALSE(g_MWin.IsOn());
  EXPECT_EQ(g_UserRecord.undoQuestion, 0);
  EXPECT_FLOAT_EQ(MainMenuButtonGetState().alpha, 1);
  GameMenuUndo();
  EXPECT_FALSE(g_MWin.IsOn());
  EXPECT_EQ(g_GenLive.tableaus[1].numCards, 3);  // not undone
}

TEST_F(PlayScreensTest, ThePopupScreenWithoutItsMessageClosesAtOnce) {
  Play(kGameKlondike, 3);
  ASSERT_TRUE(ScreensStart(g_ScreenPopup));
  EXPECT_FALSE(g_MWin.IsOn());
  EXPECT_TRUE(MainMenuButtonIsOn());
  EXPECT_FLOAT_EQ(MainMenuButtonGetState().alpha, 1);
}

TEST_F(PlayScreensTest, PausePHidesTheFacesAndPResumes) {
  Play(kGameKlondike, 3);
  std::uint8_t* keys = EngWindowGetKeyStates();
  constexpr int kP = 'P';
  keys[kP] = 2;
  GameInGameKeys();  // P: the pause screen, the press used up
  ASSERT_EQ(ScreensGetCurrent(), g_ScreenPause);
  EXPECT_TRUE(g_MWin.IsOn());
  EXPECT_TRUE(CardsAreAllFacesHidden());
  EXPECT_EQ(keys[kP], 0);
  ScreensTick();
  EXPECT_TRUE(g_MWin.IsOn());  // not resumed by the same press
  keys[kP] = 2;
  ScreensTick();
  EXPECT_FALSE(g_MWin.IsOn());
  EXPECT_FALSE(CardsAreAllFacesHidden());
  EXPECT_EQ(keys[kP], 0);
  EXPECT_EQ(GameGetProgramMode(), kGameModePlaying);
}

TEST_F(PlayScreensTest, EscapeResumesThePause) {
  Play(kGameKlondike, 3);
  GameMenuPause();
  ASSERT_EQ(ScreensGetCurrent(), g_ScreenPause);
  EXPECT_STREQ(ScreenLookUp("Pause")("Box")->GetTextP(), "GAME PAUSED");
  g_MWin.HandleInputEvent(kEngInputKeyDown, VK_ESCAPE, 0);
  g_MWin.HandleInputEvent(kEngInputKeyUp, VK_ESCAPE, 0);
  for (int i = 0; i < 3 && g_MWin.IsOn(); ++i) g_MWin.Tick();
  EXPECT_FALSE(g_MWin.IsOn());
  EXPECT_FALSE(CardsAreAllFacesHidden());
}

// The in-game keys' latches follow the keys under a screen too: Escape let
// go in the main menu leaves the table at its first press after Continue,
// even when that press is the first thing the game sees; a key pressed
// under the Pause screen and still held when play resumes does not act.
TEST_F(PlayScreensTest, AKeyCountsOncePerPressAcrossAScreen) {
  Play(kGameKlondike, 3);
  std::uint8_t* keys = EngWindowGetKeyStates();
  keys[VK_ESCAPE] = 2;
  GameTickCB();
  ASSERT_EQ(GameGetProgramMode(), kGameModeMainMenu);
  ASSERT_EQ(ScreensGetCurrent(), g_ScreenMain);
  keys[VK_ESCAPE] = 0;
  GameTickCB();
  MainControlContinueGameCB();
  ASSERT_EQ(GameGetProgramMode(), kGameModePlaying);
  ASSERT_FALSE(g_MWin.IsOn());
  keys[VK_ESCAPE] = 2;
  GameTickCB();
  EXPECT_EQ(GameGetProgramMode(), kGameModeMainMenu) << "the first Escape back in play was ignored";
  keys[VK_ESCAPE] = 0;
  GameTickCB();

  MainControlContinueGameCB();
  ASSERT_EQ(GameGetProgramMode(), kGameModePlaying);
  g_UserRecord.currentCamera = 1;
  GameMenuPause();
  constexpr int kFive = '5';  // the camera key
  keys[kFive] = 2;  // pressed while paused
  GameTickCB();
  PauseControlResumeCB();
  ASSERT_FALSE(g_MWin.IsOn());
  GameTickCB();
  EXPECT_EQ(g_UserRecord.currentCamera, 1) << "a press made under the screen acted in play";
  keys[kFive] = 0;
  GameTickCB();
  keys[kFive] = 2;
  GameTickCB();
  EXPECT_EQ(g_UserRecord.currentCamera, 5);
  keys[kFive] = 0;
}

}  // namespace
