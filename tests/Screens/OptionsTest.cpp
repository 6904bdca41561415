// Tests of the Options screen and its pages on the real toolkit and the
// recording device: the page switcher (applying the page left, rebuilding,
// the bottom buttons' place from the menu and from play, forgetting removed
// buttons), the Keys screen and page, and the General, Startup, Display,
// Cameras, Lights and System pages' rules.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "App/Battery.h"
#include "App/Sound.h"
#include "Engine/EngResModes.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWinHorzScrollbar.h"
#include "Game/CardsSettings.h"
#include "Game/Decks/Sets.h"
#include "Game/GameCameras.h"
#include "Game/GameImports.h"
#include "Shell/Shell.h"
#include "Game/GenGameTable.h"
#include "Game/GenLights.h"
#include "Game/UserRecord.h"
#include "Screens/Cameras.h"
#include "Screens/Decks/SetsScreens.h"
#include "Screens/Display.h"
#include "Screens/General.h"
#include "Screens/Keys.h"
#include "Screens/Lights.h"
#include "Screens/Options.h"
#include "Screens/System.h"
#include "tests/Screens/ScreensFixture.h"

namespace {

// A fixture on the screens' fixture: the display and battery state is reset before each test, and
// the program mode is put back after it, since most tests enter the main menu or play mode through
// Enter.
class OptionsTest : public ScreensTest {
 protected:
  // The base setup runs first; the two resets follow it, so a setting one test changed does not
  // reach the next.
  void SetUp() override {
    ScreensTest::SetUp();
    DisplayResetForTests();
    BatteryResetForTests();
  }
  // The mode goes back before the base teardown, whichever mode the test left in force.
  void TearDown() override {
    GameSetProgramMode(kGameModeBeforeDevice);
    ScreensTest::TearDown();
  }

  // The Options screen on a page, from the main menu (mode 2) or from play
  // (mode 3), for a fresh player.
  void Enter(int mode, int page) {
    StartScreens();
    // The record is replaced with a default one before the cameras, page and lights are set on it,
    // so no value from an earlier case of a looping test remains.
    g_UserRecord = UserRecord{};
    GameCamerasSetDefaults(-1);
    // The page is set in the record before the screen is entered, so the screen opens on it; the
    // cast keeps only the low byte.
    g_UserRecord.optionsPage = static_cast<std::uint8_t>(page);
    GenSetLightSettings(&g_UserRecord.lights);
    // The mode is set before the screen starts, as the tests below find the screen laid out one
    // way from the menu and another from play.
    GameSetProgramMode(mode);
    ScreensGoto(g_ScreenOptions);
    // An ASSERT in a helper returns only from Enter; gtest still records the failure, but the
    // calling test goes on unless it checks.
    ASSERT_EQ(ScreensGetCurrent(), g_ScreenOptions);
  }

  // Each lookup goes through the screen's collection by ID at the time of the call, so no helper
  // holds a button across a page change, when the rows are built anew.
  static MWinButton* B(const char* id) { return ScreenLookUp("Options")(id); }
  static MWinHorzScrollbar* Bar(const char* id) { return ScreenLookUp("Options").Scrollbar(id); }
  // The y values the tests compare (66, 99, 109) are in these relative units.
  static MWinArea Area(const char* id) { return B(id)->GetAreaRelative(); }
  // A button's text; "" for none.
  static std::string Text(const char* id) { return B(id)->GetTextP() ? B(id)->GetTextP() : ""; }
  // A click on the page choice.
  static void ChoosePage(int page) { B("Type")->ChoiceSetSel(page, true); }
  // The true flag makes the choice's callback run, as ChoosePage does for the page choice.
  static void Choose(const char* id, int entry) { B(id)->ChoiceSetSel(entry, true); }
  // A list's entry chosen as the player chooses it: opened, hovered, closed.
  static void Pick(const char* id, int entry) {
    MWinButton* list = B(id);
    list->ListOpen();
    list->ListSetHovered(entry);
    // Closing with both flags set takes the hovered entry, as the tests read the record's new
    // value right after a Pick (afterWin, afterLoadAction).
    list->ListClose(true, true);
  }

  // The first button of the ID in the window's list (the screen's own rows
  // come before the page's).
  static MWinButton* FirstOf(const char* id) {
    // The window's buttons form a list linked through next_; the walk stops at a null next, and
    // nullptr comes back when no button has the ID.
    for (MWinButton* b = ScreenWindow("Options")->GetFirstButton(); b; b = b->next_) {
      if (std::strcmp(b->GetID(), id) == 0) return b;
    }
    return nullptr;
  }
  static int CountOf(const char* id) {
    int n = 0;
    // Each match adds one, as the comparison's bool becomes 0 or 1; 0 shows a page's rows were
    // removed, 1 that a rebuilt page did not double them.
    for (MWinButton* b = ScreenWindow("Options")->GetFirstButton(); b; b = b->next_) n += std::strcmp(b->GetID(), id) == 0;
    return n;
  }
  static int ButtonCount() {
    int n = 0;
    // Every button counts, the screen's own and the page's, so the same total after a rebuild
    // shows the old rows went.
    for (MWinButton* b = ScreenWindow("Options")->GetFirstButton(); b; b = b->next_) ++n;
    return n;
  }

  // A text on the open popup's buttons.
  static bool PopupShows(const char* text) {
    // With no popup open the window is null, the loop never runs and the answer is false.
    MWinWindow* w = g_MWin.IsPopupOpen() ? g_MWin.GetPopupWindow() : nullptr;
    for (MWinButton* b = w ? w->GetFirstButton() : nullptr; b; b = b->next_) {
      // strstr matches part of a text, so "swapped" or "15 seconds" is found inside a longer note;
      // a button with no text is skipped.
      if (b->GetTextP() && std::strstr(b->GetTextP(), text)) return true;
    }
    return false;
  }

  // The settings file under the test's folder; tests remove it and check it is written again, or
  // block its write.
  std::string SettingsPath() const { return dir_ + "/Quarnix/Free Cardolia 3D/Resolution.dat"; }
};

// ---- The page switcher ---------------------------------------------------------------------

TEST_F(OptionsTest, FromTheMenuEachPageStandsTenBelowTheChoiceUnderItsTitle) {
  struct Case {
    int page;
    const char* frame;
    const char* title;
  } cases[] = {
      {0, "TypeBg", "MAIN OPTIONS"},      {1, "Bg", "DISPLAY OPTIONS"}, {4, "Bg", "CAMERAS"},
      {5, "Bg", "LIGHTING"},             {6, "TypeBg", "STARTUP OPTIONS"},
      {7, "Bg", "KEYS & MOUSE CONTROLS"}, {8, "Bg", "SYSTEM SETTINGS"},
  };
  // One entry serves every case: each ChoosePage rebuilds the page in place under the same screen.
  Enter(kGameModeMainMenu, 0);
  for (const Case& c : cases) {
    // The choice stores the page in the record before the frame is checked.
    ChoosePage(c.page);
    EXPECT_EQ(g_UserRecord.optionsPage, c.page);
    // Type's bottom is 66 + 33; the frame 10 below it (General 25, Keys 22).
    EXPECT_FLOAT_EQ(Area(c.frame).y, 109) << c.page;
    EXPECT_FALSE(B("Done")->IsVisible()) << c.page;
    EXPECT_FALSE(B("Title")->IsVisible()) << c.page;
    EXPECT_STREQ(B("OptionsTitle")->GetTextP(), c.title) << c.page;
    // From the menu Escape answers to Back; Done and the screen's Title stay hidden.
    EXPECT_EQ(ScreenWindow("Options")->GetEscapeButton(), B("Back")) << c.page;
  }
}

TEST_F(OptionsTest, TheMenuShiftMovesTheFrameThroughDoneAlike) {
  struct Case {
    int page;
    const char* frame;
    float frameY, doneY;
  } cases[] = {{0, "TypeBg", 84, 396}, {7, "Bg", 87, 387}, {1, "Bg", 94, 386}, {8, "Bg", 130, 349.86f}};
  for (const Case& c : cases) {
    Enter(kGameModeMainMenu, c.page);
    // The shift lifts each frame from its own y to 10 below Type's bottom at 99; for page 8, 99 -
    // 130 + 10 = -21, so the frame at 130 lands at 109 and Done at 349.86 at 328.86.
    const float shift = 66 + 33 - c.frameY + 10;
    EXPECT_FLOAT_EQ(Area(c.frame).y, c.frameY + shift) << c.page;
    // Near, not float-equal, since Done's fractional y passes through float arithmetic with the
    // shift.
    EXPECT_NEAR(Area("Done").y, c.doneY + shift, 1e-3) << c.page;
    // Going to the Users screen ends Options, so the next Enter starts it afresh on another page.
    ScreensGoto(g_ScreenUsers);
  }
}

TEST_F(OptionsTest, FromPlayTheChoiceNarrowsAndDoneAnswersEscape) {
  Enter(kGameModePlaying, 0);
  EXPECT_FALSE(B("OptionsTitle")->IsVisible());
  EXPECT_FALSE(B("Back")->IsVisible());
  EXPECT_FALSE(FirstOf("TypeBg")->IsVisible());  // the screen's own, not the page's
  // From play the choice is 520 wide from x 60, so its middle is 60 + 260 = 320, where the page's
  // rows are centred too.
  const MWinArea type = Area("Type");
  EXPECT_FLOAT_EQ(type.x, 60);
  EXPECT_FLOAT_EQ(type.w, 520);
  EXPECT_FLOAT_EQ(type.y, 66);
  EXPECT_TRUE(B("Type")->IsVisible());
  // The page's frame 5 below, its rows centred on x 320.
  const MWinArea frame = Area("TypeBg");
  // From play the gap is 5, giving 104, against 10 from the menu.
  EXPECT_FLOAT_EQ(frame.y, 66 + 33 + 5);
  EXPECT_FLOAT_EQ(frame.x + frame.w / 2, 320);
  EXPECT_TRUE(B("Done")->IsVisible());
  // Back is hidden from play, so Done takes Escape.
  EXPECT_EQ(ScreenWindow("Options")->GetEscapeButton(), B("Done"));
  // The Cameras page from play has no preview frame.
  ChoosePage(kOptionsCameras);
  EXPECT_FALSE(B("RenderBg")->IsVisible());
  // The Cameras frame takes the same 104 line as the main page from play.
  EXPECT_FLOAT_EQ(Area("Bg").y, 104);
  EXPECT_EQ(ScreenWindow("Options")->GetEscapeButton(), B("Done"));
}

TEST_F(OptionsTest, ChangingPageAppliesThePageLeftBeforeItsRowsGo) {
  Enter(kGameModeMainMenu, 0);
  // The card sound callback is set first, so the test sees when leaving the General page hands it
  // over.
  GameSetCardSoundCB();
  ASSERT_NE(CardsGetSettings().cardSoundCB, nullptr);
  Choose("CardSounds", 0);
  EXPECT_EQ(g_UserRecord.playMovesSound, 0);
  EXPECT_NE(CardsGetSettings().cardSoundCB, nullptr);  // taken over when the page is left
  // With the file removed, its presence after the change proves that leaving the page wrote the
  // settings.
  std::filesystem::remove(SettingsPath());
  ChoosePage(kOptionsDisplay);
  // The off choice takes effect only now that the page is left: the callback is null.
  EXPECT_EQ(CardsGetSettings().cardSoundCB, nullptr);
  EXPECT_TRUE(std::filesystem::exists(SettingsPath()));
  // General's row is gone and Display's is there once, so the old rows went before the new were
  // built.
  EXPECT_EQ(CountOf("CardSounds"), 0);
  EXPECT_EQ(CountOf("ShowBattery"), 1);
}

TEST_F(OptionsTest, TheSamePageTwiceIsBuiltAfreshWithItsHandles) {
  Enter(kGameModeMainMenu, kOptionsLights);
  const int buttons = ButtonCount();
  // Choosing the page already shown rebuilds it; the same total and a single AmbientLevel show the
  // old rows were dropped, not added to.
  ChoosePage(kOptionsLights);
  EXPECT_EQ(ButtonCount(), buttons);
  EXPECT_EQ(CountOf("AmbientLevel"), 1);
  // The new rows are bound: the page's update reaches them.
  Choose("System", 0);
  EXPECT_FALSE(B("Height")->IsEnabled());
  // The rebuilt frame keeps the menu's place, 10 below Type.
  EXPECT_FLOAT_EQ(Area("Bg").y, 109);
}

TEST_F(OptionsTest, BottomButtonsAreForgottenWithTheirRows) {
  Enter(kGameModeMainMenu, 0);
  const float frameY = Area("TypeBg").y;
  // Within one page a call without buttons lays out the ones it was given.
  ClearLog();
  // Three nulls ask for the remembered bottom buttons: no Internal Error is logged and the frame
  // stays put.
  OptionsControlMoveButtons(nullptr, nullptr, nullptr);
  EXPECT_FALSE(LogContains("Internal Error"));
  EXPECT_FLOAT_EQ(Area("TypeBg").y, frameY);
  // A page that brings its own bottom buttons replaces the remembered ones.
  ChoosePage(kOptionsDecks);
  // The Decks page brings its own bottom buttons, and the old page's rows are gone with them.
  EXPECT_EQ(CountOf("Undo"), 0);
  ClearLog();
  OptionsControlMoveButtons(nullptr, nullptr, nullptr);
  EXPECT_FALSE(LogContains("Internal Error"));
  // A screen change forgets them: nothing freed is moved later.
  ChoosePage(kOptionsGeneral);
  ScreensGoto(g_ScreenUsers);
  ClearLog();
  OptionsControlMoveButtons(nullptr, nullptr, nullptr);
  // After the screen change the same call logs Internal Error, as nothing is remembered to move.
  EXPECT_TRUE(LogContains("Internal Error"));
}

TEST_F(OptionsTest, BackLeavesAlsoWhenTheSettingsCannotBeWritten) {
  Enter(kGameModeMainMenu, kOptionsStartup);
  // A folder at the settings path plus .tmp- and the process id makes the write fail, as the log
  // check below shows.
  const std::string blocker = SettingsPath() + ".tmp-" + std::to_string(getpid());
  std::filesystem::create_directories(blocker);
  B("Back")->CallCallback(nullptr);
  // The folder is removed straight after the call, before any check, so a failed expectation
  // leaves nothing behind.
  std::filesystem::remove(blocker);
  EXPECT_TRUE(LogContains("Could not write"));
  // The failed write is logged, yet Back still leaves to the Users screen and the program is not
  // told to quit.
  EXPECT_EQ(ScreensGetCurrent(), g_ScreenUsers);
  EXPECT_FALSE(program_->GetQuitFlag());
}

// ---- Keys ------------------------------------------------------------------------------------

// Key F discards in Aces Up as it sends a card home elsewhere: its line is
// shown as usable there too.
TEST_F(OptionsTest, TheFoundationKeyIsShownInAcesUpToo) {
  struct Case {
    int game;
    bool ownScreen;
    bool enabled;
  } cases[] = {{kGameAcesUp, true, true}, {kGameAcesUp, false, true}, {kGameKlondike, true, true},
               {kGameKlondike, false, true}};
  for (const Case& c : cases) {
    // The current game is set before either form is built, per case.
    GenSetCurGame(c.game);
    // The Keys screen has its own collection; the Keys page's rows sit in the Options collection.
    const char* collection = c.ownScreen ? "Keys" : "Options";
    if (c.ownScreen) {
      StartScreens();
      // The own screen is entered straight from play mode, without the record reset that Enter
      // makes.
      GameSetProgramMode(kGameModePlaying);
      ScreensGoto(g_ScreenKeys);
    } else {
      Enter(kGameModePlaying, kOptionsKeys);
    }
    for (const char* id : {"FoundationKeyText", "FoundationKey"}) {
      MWinButton* b = ScreenLookUp(collection)(id);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->IsEnabled(), c.enabled) << c.game << " " << collection << " " << id;
      EXPECT_TRUE(b->IsVisible());
    }
    EXPECT_TRUE(ScreenLookUp(collection)("Undo")->IsEnabled());
    // The screen is stopped so the next case builds its form anew.
    ScreensStopCurrent(1);
  }
}

TEST_F(OptionsTest, KClosesTheKeysScreenButNotTheOptionsPage) {
  Enter(kGameModePlaying, kOptionsKeys);
  std::uint8_t* keys = EngWindowGetKeyStates();
  // A state of 2 for K is set by hand before the tick reads it.
  keys[kKeysVirtualKeyK] = 2;
  ScreensTick();
  // On the Options page K changes nothing: the screen stays current and started.
  EXPECT_EQ(ScreensGetCurrent(), g_ScreenOptions);
  EXPECT_TRUE(EngScreenIsStarted());

  ScreensGoto(g_ScreenKeys);
  ASSERT_EQ(ScreensGetCurrent(), g_ScreenKeys);
  keys[kKeysVirtualKeyK] = 2;
  ScreensTick();
  // On the Keys screen the tick clears K's state to 0 so the press is not read again, and the
  // screen ends back in play mode.
  EXPECT_EQ(keys[kKeysVirtualKeyK], 0);
  EXPECT_FALSE(EngScreenIsStarted());  // back in the game
  EXPECT_EQ(GameGetProgramMode(), kGameModePlaying);
}

TEST_F(OptionsTest, TheMouseNoteFollowsTheSwappedButtons) {
  Enter(kGameModeMainMenu, kOptionsKeys);
  for (int swapped : {0, 1}) {
    g_UserRecord.swapMouseButtons = static_cast<std::uint8_t>(swapped);
    // The note is built from the record at each call, so each popup matches the flag set just
    // before.
    KeysControlMouseCB();
    EXPECT_TRUE(PopupShows("pick up a card"));
    EXPECT_EQ(PopupShows("swapped"), swapped == 1);
    // Closed so the next case's check sees only its own popup.
    g_MWin.PopupCloseIfOpen();
  }
}

// ---- General ---------------------------------------------------------------------------------

TEST_F(OptionsTest, GeneralEnablesWhatCanTakeEffect) {
  struct Case {
    int soundOn, cardSounds, afterWin;
    bool sounds, volume, music, congrats;
  } cases[] = {
      {1, 1, 0, true, true, true, true},     {1, 0, 0, true, false, true, true},
      {1, 1, 1, true, true, false, false},   {1, 1, 2, true, true, false, false},
      {0, 1, 0, false, false, false, true},  {0, 0, 1, false, false, false, false},
  };
  // Read per row: sound off with card sounds on disables sounds, volume and music but leaves
  // congratulations; afterWin 1 or 2 disables music and congratulations whatever the sound.
  for (const Case& c : cases) {
    // Sound is set in the settings before Enter, since the page reads it when built.
    g_ResolutionSettings.soundOn = static_cast<std::uint8_t>(c.soundOn);
    // Entering on Startup and then choosing General builds General after the record's values are
    // set, since Enter replaces the whole record.
    Enter(kGameModeMainMenu, kOptionsStartup);
    g_UserRecord.playMovesSound = static_cast<std::uint8_t>(c.cardSounds);
    g_UserRecord.afterWin = static_cast<std::uint8_t>(c.afterWin);
    ChoosePage(kOptionsGeneral);
    EXPECT_EQ(B("CardSounds")->IsEnabled(), c.sounds) << c.soundOn << c.cardSounds << c.afterWin;
    EXPECT_EQ(B("CardSoundsVol")->IsEnabled(), c.volume) << c.soundOn << c.cardSounds << c.afterWin;
    EXPECT_EQ(B("EndGameMusic")->IsEnabled(), c.music) << c.soundOn << c.cardSounds << c.afterWin;
    EXPECT_EQ(B("EndGameCongrats")->IsEnabled(), c.congrats) << c.soundOn << c.cardSounds << c.afterWin;
    // The language list never shows on the page.
    EXPECT_FALSE(B("Lang")->IsVisible());
    EXPECT_FALSE(B("LangText")->IsVisible());
    ScreensGoto(g_ScreenUsers);
  }
  // With sound on, the controls follow the choices at once.
  g_ResolutionSettings.soundOn = 1;
  Enter(kGameModeMainMenu, kOptionsGeneral);
  Choose("CardSounds", 0);
  EXPECT_FALSE(B("CardSoundsVol")->IsEnabled());
  Choose("CardSounds", 1);
  EXPECT_TRUE(B("CardSoundsVol")->IsEnabled());
  // afterWin 2 disables music and congratulations at once; entry 0 enables music again.
  Pick("EndGameSeq", 2);
  EXPECT_EQ(g_UserRecord.afterWin, 2);
  EXPECT_FALSE(B("EndGameMusic")->IsEnabled());
  EXPECT_FALSE(B("EndGameCongrats")->IsEnabled());
  Pick("EndGameSeq", 0);
  EXPECT_TRUE(B("EndGameMusic")->IsEnabled());
}

// The recorder's music calls in order, cleared at the test's start.
std::vector<std::string> g_music;
// A sound back end whose calls succeed or return fixed values; only the two music calls write to
// g_music, as "play" and "stop".
const SoundBackEnd kMusicRecorder = {
    [](const char*) { return true; },
    [](int, const char*) { return true; },
    [](int) { return 0.5f; },
    [](int, float) {},
    [](int, float) {},
    [](int) { return true; },
    [](int) {},
    [] {},
    [] {},
    [](int, const char*, bool) { return true; },
    [](int) { g_music.push_back("play"); return true; },
    [](int) { g_music.push_back("stop"); },
    [](int) {},
    [] {},
};

TEST_F(OptionsTest, SwitchingTheMusicOffStopsIt) {
  // The recorder is in place before SoundInit and taken out after SoundShutdown at the end.
  SoundSetBackEnd(&kMusicRecorder);
  g_music.clear();
  g_ResolutionSettings.soundOn = 1;
  Enter(kGameModeMainMenu, kOptionsGeneral);
  // Sound starts after Enter and the music is begun, so the page's switch meets music that plays.
  ASSERT_TRUE(SoundInit());
  SoundStartMusic();
  ASSERT_TRUE(SoundIsMusicPlaying());
  Choose("EndGameMusic", 0);
  EXPECT_EQ(g_UserRecord.playMusic, 0);
  EXPECT_FALSE(SoundIsMusicPlaying());
  // One play then one stop: the switch stopped the music once and started nothing.
  EXPECT_EQ(g_music, (std::vector<std::string>{"play", "stop"}));
  SoundShutdown();
  SoundSetBackEnd(nullptr);
}

TEST_F(OptionsTest, ThePlayersLanguageIsMadeCurrentWhenPlayStarts) {
  const std::string folder = dir_ + "/langs";
  std::filesystem::create_directories(folder);
  // Two language files of one line each; English is the default given to the initialiser.
  WriteFile(folder + "/English.txt", "Word=Hello\n");
  WriteFile(folder + "/Deutsch.txt", "Word=Hallo\n");
  struct Case {
    const char* stored;
    int chosenInSettings;
    const char* current;   // after
    const char* player;    // the player's language after
    const char* settings;  // the settings' language after
  } cases[] = {
      {"Deutsch", 0, "Deutsch", "Deutsch", "Deutsch"},
      {"Deutsch", 1, "English", "English", "English"},
      {"Klingon", 0, "English", "Klingon", "English"},
      {"", 0, "English", "", "English"},
      {"English", 0, "English", "English", "English"},
  };
  // Klingon has no file, so English is current while the player's record keeps Klingon; an empty
  // stored name gives English and stays empty; chosenInSettings 1 lets the settings' English win
  // over a stored Deutsch.
  for (const Case& c : cases) {
    // Released and set up again per case, so each case starts with English current.
    EngLanguagesRelease();
    ASSERT_TRUE(EngLanguagesInit(folder.c_str(), "English"));
    // snprintf with the buffer's size truncates and terminates the copy.
    std::snprintf(g_UserRecord.language, sizeof g_UserRecord.language, "%s", c.stored);
    std::snprintf(g_ResolutionSettings.language, sizeof g_ResolutionSettings.language, "English");
    g_ResolutionSettings.languageChosen = static_cast<std::uint8_t>(c.chosenInSettings);
    GeneralControlApplyLanguage();
    EXPECT_STREQ(EngLanguagesGetCurrentLanguageName(), c.current) << c.stored << c.chosenInSettings;
    EXPECT_STREQ(g_UserRecord.language, c.player) << c.stored << c.chosenInSettings;
    EXPECT_STREQ(g_ResolutionSettings.language, c.settings) << c.stored << c.chosenInSettings;
    // In every case the settings' chosen flag ends at 0.
    EXPECT_EQ(g_ResolutionSettings.languageChosen, 0);
  }
}

// ---- Startup -----------------------------------------------------------------------------------

TEST_F(OptionsTest, TheStartupWindowSwitchWritesTheSettingsAndExplainsTheWayBack) {
  Enter(kGameModeMainMenu, kOptionsStartup);
  for (int on : {0, 1}) {
    // The file is removed each time, so its presence shows each switch wrote it.
    std::filesystem::remove(SettingsPath());
    Choose("ShowResWin", on);
    EXPECT_EQ(g_ResolutionSettings.showDialog, on);
    EXPECT_TRUE(std::filesystem::exists(SettingsPath())) << on;
    // Only switching the window off shows the popup naming CONFIGURATION.
    EXPECT_EQ(PopupShows("CONFIGURATION"), on == 0) << on;
    g_MWin.PopupCloseIfOpen();
  }
  Choose("AlwaysStart", 1);
  EXPECT_EQ(g_UserRecord.alwaysStartWithPlayer, 1);
  Pick("AfterPlayerLoad", 2);
  EXPECT_EQ(g_UserRecord.afterLoadAction, 2);
}

// ---- Display -----------------------------------------------------------------------------------

TEST_F(OptionsTest, TransparencyAndTimeFormatFollowWhatIsShown) {
  // From the rows: blend is enabled when any of time, scores or clock is shown; the time format
  // only when time is shown.
  struct Case {
    int time, score, clock;
    bool blend, format;
  } cases[] = {{0, 0, 0, false, false}, {1, 0, 0, true, true}, {0, 1, 0, true, false},
               {0, 0, 1, true, false},  {1, 1, 1, true, true}};
  Enter(kGameModeMainMenu, kOptionsDisplay);
  for (const Case& c : cases) {
    Choose("ShowScores", c.score);
    Choose("ShowClock", c.clock);
    Choose("ShowTime", c.time);
    EXPECT_EQ(B("ScoresTimeBlend")->IsEnabled(), c.blend) << c.time << c.score << c.clock;
    EXPECT_EQ(B("TimeFormat")->IsEnabled(), c.format) << c.time << c.score << c.clock;
  }
  // A fresh player's flash level is 15, shown with a percent sign.
  EXPECT_STREQ(B("FlashBattery")->GetTextP(), "15 %");
  // Set with the callback, 40 reaches both the record and the text.
  Bar("FlashBattery")->SetPosInt(40, true);
  EXPECT_EQ(g_UserRecord.batteryFlash, 40);
  EXPECT_STREQ(B("FlashBattery")->GetTextP(), "40 %");
}

TEST_F(OptionsTest, TheGaugeIsPlacedByItsPositionAndThePollNoticeShowsOnce) {
  struct Case {
    int position;
    bool vertical;
    // Bottom and top are 40 x 14 at x 300, centred on 320; left and right are 14 x 40 at y 220, x
    // 4 and x 622, which leaves 4 to 640.
    float x, y, w, h;
  } cases[] = {{0, false, 300, 463, 40, 14}, {1, false, 300, 2, 40, 14}, {2, true, 4, 220, 14, 40},
               {3, true, 622, 220, 14, 40}};
  Enter(kGameModeMainMenu, kOptionsDisplay);
  for (const Case& c : cases) {
    Choose("BatteryPos", c.position);
    bool vertical = false;
    float x = 0, y = 0, w = 0, h = 0;
    BatteryGetPlacement(&vertical, &x, &y, &w, &h);
    EXPECT_EQ(vertical, c.vertical) << c.position;
    EXPECT_FLOAT_EQ(x, c.x) << c.position;
    EXPECT_FLOAT_EQ(y, c.y) << c.position;
    EXPECT_FLOAT_EQ(w, c.w) << c.position;
    EXPECT_FLOAT_EQ(h, c.h) << c.position;
  }
  Bar("BatteryTrans")->SetPosInt(60, true);
  // A bar of 60 gives an alpha of 0.6, the percent over 100.
  EXPECT_FLOAT_EQ(BatteryGetAlpha(), 0.6f);
  // The player started "not polled" (5): the first polled mode explains
  // the poll, once in the run.
  ASSERT_EQ(g_UserRecord.batteryMode, kDisplayBatteryNotPolled);
  // A due check at 1000 comes before the change, so the true answer at 1001 follows from the
  // change.
  BatteryPollDue(1000);
  Pick("ShowBattery", 2);
  EXPECT_EQ(g_UserRecord.batteryMode, 2);
  EXPECT_TRUE(PopupShows("15 seconds"));
  EXPECT_TRUE(BatteryPollDue(1001));  // the countdown starts again
  g_MWin.PopupCloseIfOpen();
  // Back to not polled and then mode 0: no popup, as the notice shows once in the run.
  Pick("ShowBattery", 5);
  Pick("ShowBattery", 0);
  EXPECT_FALSE(g_MWin.IsPopupOpen());
  // A rebuilt page does not bring the popup back for mode 3 either.
  ChoosePage(kOptionsDisplay);
  Pick("ShowBattery", 3);
  EXPECT_FALSE(g_MWin.IsPopupOpen());
}

// ---- Cameras -----------------------------------------------------------------------------------

TEST_F(OptionsTest, AnotherCameraBindsTheScrollbarsToItsValues) {
  Enter(kGameModeMainMenu, kOptionsCameras);
  // Preset 6 is filled before it is chosen, so the bars must take these values when it becomes
  // current.
  CameraPreset& p = g_UserRecord.cameras[6];
  p.lookY = 12.5f;
  p.lookZ = -40;
  p.eyeOffsetY = 33;
  p.distance = 150;
  p.fieldOfView = 70;
  p.aspect = 2;
  Choose("Current", 6);
  EXPECT_EQ(g_UserRecord.currentCamera, 6);
  const struct {
    const char* bar;
    float value;
  } bound[] = {{"FromY", 12.5f}, {"FromZ", -40}, {"Distance", 33}, {"Height", 150}, {"Fov", 70}, {"Aspect", 2}};
  for (const auto& b : bound) EXPECT_NEAR(Bar(b.bar)->GetPosFloat(), b.value, 1e-3) << b.bar;
  // A scrollbar edits the current preset only.
  Bar("Fov")->SetPosFloat(80, true);
  EXPECT_FLOAT_EQ(g_UserRecord.cameras[6].fieldOfView, 80);
  EXPECT_NE(g_UserRecord.cameras[5].fieldOfView, 80);
  // Distance's minimum is a small positive 0.0001, not 0.
  EXPECT_NEAR(Bar("Distance")->GetMinimum(), 0.0001, 1e-7);
  // Camera text is one-based: index 9 shows "10", index 10 shows "-".
  EXPECT_STREQ(CamerasControlGetCameraText(9), "10");
  EXPECT_STREQ(CamerasControlGetCameraText(10), "-");
}

TEST_F(OptionsTest, DefaultRestoresTheCurrentCameraAlone) {
  Enter(kGameModeMainMenu, kOptionsCameras);
  // Three presets at 99, so restoring index 2 alone shows against its neighbours.
  for (int n : {1, 2, 3}) g_UserRecord.cameras[n].distance = 99;
  Choose("Current", 2);  // camera "3"
  B("Restore")->CallCallback(nullptr);
  EXPECT_FLOAT_EQ(g_UserRecord.cameras[2].distance, GameCamerasGetDefault(2)->distance);
  EXPECT_FLOAT_EQ(g_UserRecord.cameras[1].distance, 99);
  EXPECT_FLOAT_EQ(g_UserRecord.cameras[3].distance, 99);
  // The Height bar reads the preset's distance and follows the restore.
  EXPECT_NEAR(Bar("Height")->GetPosFloat(), GameCamerasGetDefault(2)->distance, 1e-3);
  B("FovDefault")->CallCallback(nullptr);
  B("AspectDefault")->CallCallback(nullptr);
  // The two default buttons set 45 and 1.4 on the current preset only.
  EXPECT_FLOAT_EQ(g_UserRecord.cameras[2].fieldOfView, 45);
  EXPECT_FLOAT_EQ(g_UserRecord.cameras[2].aspect, 1.4f);
  EXPECT_NEAR(Bar("Fov")->GetPosFloat(), 45, 1e-3);
}

TEST_F(OptionsTest, ThePreviewFillsTheFrameInWindowPixels) {
  for (int page : {kOptionsCameras, kOptionsLights}) {
    Enter(kGameModeMainMenu, page);
    const CamerasViewport v = CamerasGetPreviewViewport();
    // On the 1024 x 768 device both pages' previews stand at 534, 180, 452 x 417 window pixels.
    EXPECT_EQ(v.x, 534) << page;
    EXPECT_EQ(v.y, 180) << page;
    EXPECT_EQ(v.w, 452) << page;
    EXPECT_EQ(v.h, 417) << page;
    EXPECT_TRUE(B("RenderBg")->IsVisible());
    // Drawn there, and the whole window given back.
    CamerasControlRenderPreview();
    D3DVIEWPORT9 viewport;
    Device()->GetViewport(&viewport);
    // After the preview the device's viewport is back to the whole 1024 width.
    EXPECT_EQ(viewport.Width, 1024u);
    ScreensGoto(g_ScreenUsers);
  }
  // The expected values are the area inset by 4 a side in whole units, then scaled: 330.9 + 4
  // gives 334, 291 - 8 gives 283, and x 334 * 800 / 640 = 417 in integer division.
  const CamerasViewport odd = CamerasPreviewViewportFor(330.9f, 109.5f, 291, 269, 800, 600);
  EXPECT_EQ(odd.x, 334 * 800 / 640);
  EXPECT_EQ(odd.y, 113 * 600 / 480);
  EXPECT_EQ(odd.w, 283 * 800 / 640);
  EXPECT_EQ(odd.h, 261 * 600 / 480);
}

// The device made anew at another size (Alt+Enter, the System page's
// Change): a page's preview stands where it stood on the screen, inside the
// new back buffer, and not where the old size's pixels put it.
TEST_F(OptionsTest, APreviewStandsWhereItStoodAfterTheModeChanges) {
  // The viewport the page's preview is drawn in.
  const auto drawnIn = [this] {
    // The recorder is cleared so only this render's calls are read.
    Rec().Clear();
    OptionsControlRender();
    const std::vector<std::string> set = Rec().Lines("SetViewport(");
    unsigned x = 0, y = 0, w = 0, h = 0;
    // The first SetViewport line is the preview's; with none the values stay 0 and the ASSERT_GT
    // below fails.
    if (!set.empty()) std::sscanf(set[0].c_str(), "SetViewport(%u, %u, %u, %u)", &x, &y, &w, &h);
    return D3DVIEWPORT9{x, y, w, h, 0, 1};
  };
  const struct {
    int page;
    bool editor;
  } cases[] = {{kOptionsSets, false}, {kOptionsSets, true}, {kOptionsCameras, false}, {kOptionsLights, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << (c.editor ? ", the board editor" : ""));
    Enter(kGameModeMainMenu, c.page);
    if (c.editor) {
      // The Sets page with the board editor open: a board is made, listed, made current and
      // opened.
      ASSERT_EQ(SetsCreateBoard("Mine"), 1);
      SetsGetBoards();
      g_UserRecord.currentBoard = SetsFindBoard("Mine");
      SetsControlEditCB();
      ASSERT_TRUE(SetsEditControlIsOpen());
    }
    const D3DVIEWPORT9 before = drawnIn();
    ASSERT_GT(before.Width, 0u);
    for (const auto& [width, height] : {std::pair{1280, 1024}, std::pair{800, 600}, std::pair{1024, 768}}) {
      SCOPED_TRACE(testing::Message() << width << " x " << height);
      // A windowed mode at each size, then the page is told of the change before it is drawn
      // again.
      EngWindowSetScreenMode(1, width, height, 32, -1);
      OptionsControlAfterModeChange();
      const D3DVIEWPORT9 after = drawnIn();
      // Expected places scale from the 1024 x 768 start; at 800 x 600 an x of 534 becomes about
      // 417, within 2 pixels.
      const double sx = width / 1024.0, sy = height / 768.0;
      EXPECT_NEAR(after.X, before.X * sx, 2);
      EXPECT_NEAR(after.Y, before.Y * sy, 2);
      EXPECT_NEAR(after.Width, before.Width * sx, 2);
      EXPECT_NEAR(after.Height, before.Height * sy, 2);
      // The preview must also end inside the new back buffer.
      EXPECT_LE(after.X + after.Width, static_cast<DWORD>(width));
      EXPECT_LE(after.Y + after.Height, static_cast<DWORD>(height));
    }
    // The editor is closed before the screen changes.
    if (c.editor) SetsEditControlDoneCB(nullptr, 0, 0);
    ScreensGoto(g_ScreenUsers);
  }
}

// ---- Lights ------------------------------------------------------------------------------------

TEST_F(OptionsTest, LightsColoursSystemAndRelighting) {
  Enter(kGameModeMainMenu, kOptionsLights);
  LightSettings& s = *LightsGetSettings();
  // A preset overwrites the colour.
  Choose("ColourSet", 2);
  EXPECT_FLOAT_EQ(s.colour[0], 0.7f);
  EXPECT_FLOAT_EQ(s.colour[1], 0.8f);
  EXPECT_FLOAT_EQ(s.colour[2], 1.0f);
  // A custom colour selects set 4.
  B("CustomColour")->ColourSetFloat(0.2f, 0.4f, 0.6f, true);
  EXPECT_EQ(s.colourSet, kLightsCustomColourSet);
  EXPECT_EQ(B("ColourSet")->ChoiceGetSel(), kLightsCustomColourSet);
  EXPECT_NEAR(s.colour[1], 0.4f, 0.02f);
  // The directional light has no place: disabled, values kept.
  s.positionSet = 7;
  s.height = 30;
  Choose("PosSet", 7);
  Choose("System", 0);
  for (const char* id : {"PosSetText", "PosSet", "HeightText", "Height"}) EXPECT_FALSE(B(id)->IsEnabled()) << id;
  EXPECT_EQ(s.positionSet, 7);
  EXPECT_FLOAT_EQ(s.height, 30);
  Choose("System", 1);
  EXPECT_TRUE(B("Height")->IsEnabled());
  // The ambient level relights at once.
  const int before = GenGetAppliedLightsForTests().count;
  Bar("AmbientLevel")->SetPosFloat(0.45f, true);
  EXPECT_EQ(GenGetAppliedLightsForTests().count, before + 1);
  EXPECT_NEAR(GenGetAppliedLightsForTests().ambient, 0.45f, 1e-3);
  EXPECT_STREQ(LightsControlGetPositionText(8), "I");
}

// ---- System ------------------------------------------------------------------------------------

class SystemPageTest : public OptionsTest {
 protected:
  // Two full-screen modes and a window, with their anti-aliasing choices.
  static void FakeModes(int count, bool windowAa = true) {
    // Each mode's fifth value matches the pairs listed after it: 3, 2, and 4 for the window, or 0
    // when it has no anti-aliasing; count says how many full-screen modes the page sees.
    EngResModesData& d = EngResModesGetData();
    d.count = count;
    d.modes[0] = {800, 600, 32, 22, 3, {{0, 0}, {2, 0}, {4, 0}}};
    d.modes[1] = {1024, 768, 32, 22, 2, {{0, 0}, {2, 0}}};
    d.windowed = {1280, 1024, 32, 22, windowAa ? 4 : 0, {{0, 0}, {2, 0}, {4, 0}, {8, 0}}};
    d.setUp = true;
  }
  // The fake modes are written before Enter so the System page is built from them.
  void EnterSystem(int count, bool windowAa = true) {
    FakeModes(count, windowAa);
    Enter(kGameModeMainMenu, kOptionsSystem);
  }
};

TEST_F(SystemPageTest, OnlyAChangeEnablesChange) {
  EnterSystem(2);
  EXPECT_FALSE(B("Change")->IsEnabled());
  EXPECT_EQ(B("Mode")->ChoiceGetSel(), 1);   // running in a window
  EXPECT_FALSE(B("Res")->IsEnabled());
  EXPECT_EQ(B("Res")->ListGetPos(), 1);      // the mode closest to the 1024 x 768 window
  EXPECT_STREQ(B("Res")->GetTextP(), "1024 x 768 x 32");
  // The display's refresh rate is not offered: no empty list in sight.
  EXPECT_FALSE(B("Freq")->IsVisible());
  EXPECT_FALSE(B("FreqText")->IsVisible());
  // Full screen is a change: Change and Res become enabled; back to the window with nothing else
  // changed disables both.
  Choose("Mode", 0);
  EXPECT_TRUE(B("Change")->IsEnabled());
  EXPECT_TRUE(B("Res")->IsEnabled());
  B("Res")->ListSetPos(0, true);
  Choose("Mode", 1);
  EXPECT_FALSE(B("Res")->IsEnabled());
  EXPECT_FALSE(B("Change")->IsEnabled());
  Choose("Mode", 0);
  EXPECT_EQ(B("Res")->ListGetPos(), 0);      // where it was
  EXPECT_STREQ(B("Aa")->GetTextP(), "Off");
}

TEST_F(SystemPageTest, AntiAliasingIsClampedToTheModeAndRequested) {
  EnterSystem(2);
  // Entry 3 is the window's fourth pair, type 8.
  Pick("Aa", 3);
  EXPECT_EQ(SystemGetPageState().chosenAa, 3);
  EXPECT_TRUE(B("Change")->IsEnabled());
  EngResolutionRequest r;
  ASSERT_TRUE(SystemControlBuildRequest(&r));
  EXPECT_EQ(r.valid, 1);
  EXPECT_EQ(r.windowed, 1);
  EXPECT_EQ(r.width, 1024);  // the window the player has
  EXPECT_EQ(r.height, 768);
  EXPECT_EQ(r.bitDepth, 32);
  EXPECT_EQ(r.multisampleType, 8);
  EXPECT_EQ(r.multisampleQuality, 0);
  EXPECT_EQ(r.aaEntry, 0);
  EXPECT_EQ(r.refreshRate, 0);
  // The 1024 x 768 full-screen mode has two entries: the choice comes down
  // to its last.
  Choose("Mode", 0);
  EXPECT_EQ(SystemGetPageState().chosenAa, 1);
  EXPECT_EQ(B("Aa")->ListGetPos(), 1);
  ASSERT_TRUE(SystemControlBuildRequest(&r));
  EXPECT_EQ(r.windowed, 0);
  EXPECT_EQ(r.multisampleType, 2);
  // Change hands the request to the window and returns.
  B("Change")->CallCallback(nullptr);
  // Change only leaves the switch pending in the window; the test does not carry it out.
  EXPECT_TRUE(Window()->IsResolutionChangePending());
}

TEST_F(SystemPageTest, AModeWithoutAntiAliasingShowsAnEmptyDisabledList) {
  EnterSystem(2, false);
  // The window has no anti-aliasing pairs, so the list is disabled and empty.
  EXPECT_FALSE(B("Aa")->IsEnabled());
  EXPECT_EQ(Text("Aa"), "");
  Choose("Mode", 0);
  EXPECT_TRUE(B("Aa")->IsEnabled());
  Choose("Mode", 1);
  EngResolutionRequest r;
  B("Res")->ListSetPos(0, true);
  Choose("Mode", 0);
  Choose("Mode", 1);
  // Res moved and the mode flipped back to the window end where they began, so no request is
  // built.
  EXPECT_FALSE(SystemControlBuildRequest(&r));  // nothing changed
}

TEST_F(SystemPageTest, WithoutFullScreenModesOnlyTheWindowIsOffered) {
  EnterSystem(0);
  // With no full-screen modes the choice is locked; choosing 0 leaves it at the window, 1.
  EXPECT_FALSE(B("Mode")->IsEnabled());
  EXPECT_FALSE(B("Res")->IsEnabled());
  EXPECT_EQ(Text("Res"), "");
  Choose("Mode", 0);
  EXPECT_EQ(B("Mode")->ChoiceGetSel(), 1);
  EXPECT_FALSE(B("Change")->IsEnabled());
  // Entry 1 of the window's list gives type 2.
  Pick("Aa", 1);
  EngResolutionRequest r;
  ASSERT_TRUE(SystemControlBuildRequest(&r));
  EXPECT_EQ(r.windowed, 1);
  EXPECT_EQ(r.width, 1024);  // the window the player has, not the desktop's size
  EXPECT_EQ(r.height, 768);
  EXPECT_EQ(r.multisampleType, 2);
}

// From full screen the way back is the window the settings hold, not a
// window of the full-screen size; leaving a window stores it there first.
TEST_F(SystemPageTest, AWindowComesBackAtTheSizeTheSettingsHold) {
  // The settings hold a 900 x 700 window while the program runs full screen at 1024 x 768.
  g_ResolutionSettings.windowWidth = 900;
  g_ResolutionSettings.windowHeight = 700;
  EngWindowSetScreenMode(0, 1024, 768, 32, -1);
  EnterSystem(2);
  EXPECT_EQ(B("Mode")->ChoiceGetSel(), 0);
  // Res stands on 1024 x 768, the mode in use.
  EXPECT_EQ(B("Res")->ListGetPos(), 1);
  Choose("Mode", 1);
  EngResolutionRequest r;
  ASSERT_TRUE(SystemControlBuildRequest(&r));
  EXPECT_EQ(r.windowed, 1);
  EXPECT_EQ(r.width, 900);
  EXPECT_EQ(r.height, 700);
  EXPECT_EQ(r.bitDepth, 32);
  // Full screen at another mode keeps that mode's size.
  Choose("Mode", 0);
  B("Res")->ListSetPos(0, true);
  ASSERT_TRUE(SystemControlBuildRequest(&r));
  EXPECT_EQ(r.windowed, 0);
  EXPECT_EQ(r.width, 800);
  EXPECT_EQ(r.height, 600);

  // The page shown again in an 850 x 650 window: going full screen keeps
  // that window in the settings for the way back.
  EngWindowSetScreenMode(1, 850, 650, 32, -1);
  // The page's starting callback reads the new window, as when the page is shown again.
  SystemControlStartingCB();
  Choose("Mode", 0);
  // Change stores the current 850 x 650 window in the settings before the full-screen switch is
  // requested.
  B("Change")->CallCallback(nullptr);
  EXPECT_TRUE(Window()->IsResolutionChangePending());
  EXPECT_EQ(g_ResolutionSettings.windowWidth, 850);
  EXPECT_EQ(g_ResolutionSettings.windowHeight, 650);
}

}  // namespace
