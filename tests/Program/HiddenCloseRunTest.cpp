// A full-screen game under a window manager (openbox), hidden as the player
// turned to another program's window, then closed from outside as a
// taskbar's Close does (_NET_CLOSE_WINDOW to the root, which the manager
// passes on to the window as its close): the close is the player's Exit.
// The program saves and ends by itself, staying hidden, without waiting
// for the player to come back: on the player selection (the settings
// written as a clean end writes them) and in play with a move made since
// the last save (the saved game holds it). Where a file of the player's
// cannot be written, the window comes back with the "Not Saved" notice,
// and its answer ends the program. Screenshots go to <build>/screenshots.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "App/Resolution.h"
#include "App/User.h"
#include "Game/GenRecord.h"
#include "tests/Program/PlayRun.h"
#include "tests/Support/OtherProgramWindow.h"
#include "tests/Support/ProgramHarness.h"
#include "tests/Support/TestSupport.h"

namespace {

using playrun::IsButtonGreen;
using playrun::Rgb;
using Place = ProgramHarness::WindowPlace;

constexpr int kDisplayW = 1280, kDisplayH = 1024;
constexpr int kKlondike = 37;
// The player selection's Continue Player; Klondike's stock, and a point of
// a face on its waste that no pip, corner index or picture covers.
constexpr float kContinuePlayerX = 220, kContinuePlayerY = 400;
constexpr float kStockX = 100, kStockY = 105;
constexpr float kWasteTopX = 163.75f, kWasteTopY = 75.6f;

bool IsFace(Rgb c) { return c.r > 150 && c.r + c.g + c.b > 360; }
// A message's body over the table (far greener than the cloth).
bool IsPopupGreen(Rgb c) { return c.g > c.r + 10 && c.g > c.b && c.g < 120; }

// Reads a whole file; "" when there is none.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The settings on disk; false when they cannot be read.
bool ReadSettings(const std::string& path, ResolutionSettings* settings) {
  const std::string bytes = Read(path);
  if (bytes.size() != static_cast<std::size_t>(kResolutionFileSize)) return false;
  ResolutionFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), settings);
  return true;
}

// The cards on the waste of the saved game on disk (none when a deal's
// stock has not turned); -1 when there is no saved game or it cannot be
// read.
int SavedWasteCards(const std::string& path) {
  static Gen g;  // large: not on the stack
  return playrun::ReadSavedGame(path, &g) ? g.waste.numCards : -1;
}

struct Case {
  const char* name;
  bool inPlay;          // Klondike dealt and its stock turned once; else the player selection
  bool profileRefused;  // the player's profile cannot be written (a folder where its new copy goes)
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class HiddenCloseRunTest : public TempDirTest, public ::testing::WithParamInterface<Case> {
 protected:
  std::string Why(ProgramHarness& h, const std::string& name) { return playrun::WhatWasShown(h, name); }
  static bool IsFullScreen(const Place& p) {
    return p.id && p.x == 0 && p.y == 0 && p.width == kDisplayW && p.height == kDisplayH;
  }
  const std::string shots_ = playrun::ScreenshotFolder();
};

TEST_P(HiddenCloseRunTest, ACloseFromTheTaskbarSavesAndEndsTheHiddenGame) {
  const Case& c = GetParam();
  const std::string name = std::string("HiddenClose") + c.name;
  ProgramHarness h(dir_ + "/home");
  const std::string folder = h.UserFolder();
  std::string noDeck;
  ASSERT_TRUE(playrun::WritePlayerForModeSwitches(folder, false, kDisplayW, kDisplayH, &noDeck)) << noDeck;
  // Without autoplay the face the stock turns stays on the waste.
  playrun::WriteOptionsWithoutAutoplay(folder, kKlondike);
  const std::string saved = folder + "/SavedGames/Ann_Klondike.c3o";

  ASSERT_TRUE(h.StartDisplay(kDisplayW, kDisplayH));
  ASSERT_TRUE(h.StartWindowManager());
  OtherProgramWindow other(h.Display(), "Another Program", 100, 100, 400, 300);
  ASSERT_NE(other.Id(), 0u);
  ASSERT_TRUE(h.StartProgram());
  playrun::GameWindow w(h, kDisplayW);
  ASSERT_TRUE(w.WaitFor(IsFullScreen, 30)) << Why(h, name + "NotFull");
  ASSERT_TRUE(w.WaitForPixel(kContinuePlayerX, kContinuePlayerY, IsButtonGreen, 60)) << Why(h, name + "Start");
  const unsigned long game = w.Place().id;

  if (c.inPlay) {
    ASSERT_TRUE(playrun::StartToTable(h, shots_, name + "Table"));
    // The stock turns a face onto the waste, once the deal is at rest (a
    // click on cards in flight is not taken).
    ASSERT_TRUE(w.WaitForStillTable(60)) << Why(h, name + "Deal");
    w.Click(kStockX, kStockY);
    ASSERT_TRUE(w.WaitForPixel(kWasteTopX, kWasteTopY, IsFace, 20)) << "the stock did not turn; " << Why(h, name + "NoTurn");
    ASSERT_LT(SavedWasteCards(saved), 1) << "the move was on disk before the close";
  }
  if (c.profileRefused) {
    ASSERT_TRUE(std::filesystem::create_directory(folder + "/Users/Ann.usr.tmp-" + std::to_string(h.ProgramPid())));
  }
  ResolutionSettings running;
  ASSERT_TRUE(ReadSettings(folder + "/Resolution.dat", &running));
  ASSERT_EQ(running.showDialog, 1) << "a running game's settings ask for the start-up dialog";

  // The player turns to the other program: the game hides.
  ASSERT_TRUE(h.ActivateWindow(other.Id()));
  ASSERT_TRUE(ProgramHarness::WaitUntil([&] { return h.FocusedWindow() == other.Id() && !h.IsWindowViewable(game); }, 30))
      << "the other program in front, the game hidden; " << Why(h, name + "NotAway");

  // The taskbar's Close: taken as Exit, the run ends.
  const std::size_t logBefore = h.LogText().size();
  ASSERT_TRUE(h.CloseFromTaskbar(game));
  ASSERT_TRUE(ProgramHarness::WaitUntil(
      [&] { return h.LogText().find("The window's close is taken as Exit", logBefore) != std::string::npos; }, 30))
      << "the close did not reach the game; " << Why(h, name + "NoClose");
  if (c.profileRefused) {
    // The profile is not written: the game comes back with the notice, and
    // its answer ends the run.
    ASSERT_TRUE(h.WaitForLog("Write failure notices shown: ", 30)) << "no notice; " << Why(h, name + "NoNotice");
    ASSERT_TRUE(ProgramHarness::WaitUntil([&] { return h.FocusedWindow() == game && h.IsWindowViewable(game); }, 30))
        << "the game did not come back to tell it; " << Why(h, name + "NotBack");
    ASSERT_TRUE(w.WaitFor(IsFullScreen, 30)) << Why(h, name + "BackNotFull");
    ASSERT_TRUE(h.WaitForPixelIn(200, 150, 440, 330, [](int r, int g, int b) { return IsPopupGreen(Rgb{r, g, b}); }, 60))
        << "the notice was not drawn; " << Why(h, name + "BackUndrawn");
    h.Screenshot(shots_ + name + "Notice.png");
    ASSERT_TRUE(h.Key("Return"));
    EXPECT_EQ(h.WaitForExit(5), 0) << "the answer did not end the run; " << Why(h, name + "End");
  } else {
    // It stays hidden while it ends: nothing is shown.
    bool cameBack = false;
    int status = -1000;
    ASSERT_TRUE(ProgramHarness::WaitUntil(
        [&] {
          cameBack = cameBack || h.IsWindowViewable(game);
          return (status = h.WaitForExit(0)) != -1000;
        },
        5))
        << "the hidden game went on running after its close; " << Why(h, name + "StillRunning");
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(cameBack) << "the game came back to end";
  }

  ResolutionSettings ended;
  ASSERT_TRUE(ReadSettings(folder + "/Resolution.dat", &ended));
  EXPECT_EQ(ended.showDialog, 0) << "the settings were not written as the run ended";
  if (c.inPlay) {
    EXPECT_GT(SavedWasteCards(saved), 0) << "the saved game lacks the stock's turn";
  }
  if (!c.profileRefused) {
    EXPECT_FALSE(h.LogHasError()) << h.LogErrorLines();
  }
}

INSTANTIATE_TEST_SUITE_P(Places, HiddenCloseRunTest,
                         ::testing::Values(Case{"PlayerSelection", false, false}, Case{"Play", true, false},
                                           Case{"PlayProfileRefused", true, true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
