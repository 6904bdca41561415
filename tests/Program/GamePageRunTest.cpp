// The Game page's picture of a game chosen for the first time is made while
// the page stands: a player who picks a game and presses New Game at once
// gets the deal at once, not after the picture ("Preparing Game
// Snaphot..."), which the page makes when it shows the game again. A deal
// number's note answered after the window's close deals nothing over the
// leaving program and counts nothing.
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "Engine/EngEncryption.h"
#include "tests/Program/NearlyWon.h"
#include "tests/Program/PlayRun.h"
#include "tests/Support/NewPlayerDeck.h"
#include "tests/Support/ProgramHarness.h"
#include "tests/Support/TestSupport.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

class GamePageRunTest : public TempDirTest {};

// The pictures the Game page has made, one file for each game.
int PicturesMade(const std::string& folder) {
  int count = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    count += entry.path().extension() == ".c3m" ? 1 : 0;
  }
  return count;
}

TEST_F(GamePageRunTest, NewGameOnAGameChosenForTheFirstTimeDealsBeforeItsPicture) {
  ProgramHarness h(dir_ + "/home");
  std::string noDeck;
  ASSERT_TRUE(TestUseNewPlayerDeck(h.UserFolder(), &noDeck)) << noDeck;
  ASSERT_TRUE(h.StartDisplay(kWidth, kHeight));
  playrun::WritePlayer(h.UserFolder());  // Ann, with Klondike chosen
  ASSERT_TRUE(h.StartProgram());
  ASSERT_TRUE(h.WaitForLog("RESOLUTION2", 30));
  ASSERT_TRUE(playrun::WaitForPixel(h, 220, 400, playrun::IsButtonGreen, 30)) << playrun::WhatWasShown(h, "GamePage");
  h.ClickVirtual(220, 400);  // Continue Player
  // The menu, once Klondike's picture is made and drawn.
  const std::string layouts = h.UserFolder() + "/Layouts";
  ASSERT_TRUE(ProgramHarness::WaitUntil([&] { return PicturesMade(layouts) == 1; }, 240, 0.1))
      << playrun::WhatWasShown(h, "GamePage");
  ASSERT_TRUE(playrun::WaitForPixel(h, 320, 240, [](playrun::Rgb c) { return c.r + c.g + c.b > 120; }, 120) &&
              playrun::WaitForPixel(h, 343, 449, playrun::IsButtonGreen, 120))
      << playrun::WhatWasShown(h, "GamePage");

  // The game below Klondike in the list, then New Game at once, as a quick
  // player clicks: the program held while both clicks are made, so that it
  // takes them in one go however slow this test's input tool is on a busy
  // machine.
  ASSERT_TRUE(h.SignalProgram(SIGSTOP));
  h.ClickAndMoveAwayVirtual(100, 179);
  h.ClickAndMoveAwayVirtual(343, 449);
  ASSERT_TRUE(h.SignalProgram(SIGCONT));
  // The table: the menu's buttons (New Game turns gold under the pointer;
  // Options and Exit stay green, dimmed under a popup) give way to the
  // table's cloth.
  const auto drawn = [](playrun::Rgb c) { return c.r + c.g + c.b > 60; };
  const auto green = [&](float x, float y) { return playrun::IsButtonGreen(playrun::Split(h.PixelVirtual(x, y))); };
  ASSERT_TRUE(ProgramHarness::WaitUntil(
      [&] { return !green(250, 428) && !green(612, 458) && drawn(playrun::Split(h.PixelVirtual(320, 300))); }, 120,
      0.05))
      << "no table after New Game\n" << playrun::WhatWasShown(h, "GamePage");
  EXPECT_EQ(PicturesMade(layouts), 1) << "the deal waited for the new game's picture\n"
                                      << playrun::WhatWasShown(h, "GamePage");
  h.Screenshot(playrun::ScreenshotFolder() + "GamePageDealtAtOnce.png");

  // Back at the menu, the page makes the picture while it stands.
  h.Key("Escape");
  ASSERT_TRUE(playrun::WaitForPixel(h, 343, 449, playrun::IsButtonGreen, 120)) << playrun::WhatWasShown(h, "GamePage");
  EXPECT_TRUE(ProgramHarness::WaitUntil([&] { return PicturesMade(layouts) == 2; }, 60, 0.1))
      << playrun::WhatWasShown(h, "GamePage");
  EXPECT_TRUE(playrun::WaitForPixel(h, 320, 240, [](playrun::Rgb c) { return c.r + c.g + c.b > 120; }, 60));
  h.Screenshot(playrun::ScreenshotFolder() + "GamePagePictureAfter.png");
  h.ClickVirtual(612, 458);  // Exit
  EXPECT_EQ(h.WaitForExit(60), 0);
}

// Reads a whole file; "" when there is none.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The menu's Exit as it is drawn under a popup (dimmed), the field of the
// deal number's popup (gold), and the title bar of the "Not Saved" notice
// (a dark green the untitled note does not have).
bool IsDimmed(playrun::Rgb c) { return c.g > 20 && c.g < 70 && c.g > c.r + 8; }
bool IsField(playrun::Rgb c) { return c.r > 100 && c.g > 70 && c.r > c.b + 60; }
bool IsTitleBar(playrun::Rgb c) { return c.g > c.r + 20 && c.g > c.b && c.g < 90; }

// The popup up when the window is closed: the deal number's, a number
// typed, or the note on deal numbers that its Return brings.
enum class UpAtClose { kNumber, kNote };

class DealNumberLeavingRunTest : public GamePageRunTest, public ::testing::WithParamInterface<UpAtClose> {};

// A deal number typed on the Game page over a saved game that counts, and
// the window's close with the number's popup or the note up: the close is
// taken as Exit, whose profile cannot be written (a folder where its new
// copy would go), so its "Not Saved" notice waits behind the popup. Return
// then deals nothing: no note comes, the menu stays under the notice, the
// saved game is not counted as lost (the statistics file as it was), and
// the next start offers it.
TEST_P(DealNumberLeavingRunTest, AnAnswerAfterTheWindowsCloseDealsAndCountsNothing) {
  const bool note = GetParam() == UpAtClose::kNote;
  std::filesystem::current_path(CARDOLIA_BUILD_DIR);  // the build's layouts, for the saved game
  ProgramHarness h(dir_ + "/home");
  const std::string folder = h.UserFolder();
  playrun::LastMove move{};
  std::string noGame;
  ASSERT_TRUE(playrun::WriteAnnWithACountedKlondike(folder, &move, &noGame)) << noGame;
  const std::string saved = folder + "/SavedGames/Ann_Klondike.c3o";
  ASSERT_TRUE(h.StartDisplay(kWidth, kHeight));
  ASSERT_TRUE(h.StartProgram());
  const auto why = [&h] { return playrun::WhatWasShown(h, "DealNumberLeaving"); };
  ASSERT_TRUE(h.WaitForLog("RESOLUTION2", 30));
  ASSERT_TRUE(playrun::WaitForPixel(h, 220, 400, playrun::IsButtonGreen, 30)) << why();
  h.ClickVirtual(220, 400);  // Continue Player
  ASSERT_TRUE(ProgramHarness::WaitUntil([&] { return PicturesMade(folder + "/Layouts") == 1; }, 240, 0.1)) << why();
  ASSERT_TRUE(playrun::WaitForPixel(h, 420, 443, playrun::IsButtonGreen, 120)) << "no Continue Game; " << why();
  const std::string statistics = Read(folder + "/Users/Ann.sta");
  const std::string savedBefore = Read(saved);
  const std::string blocker = folder + "/Users/Ann.usr.tmp-" + std::to_string(h.ProgramPid());
  ASSERT_TRUE(std::filesystem::create_directory(blocker));

  // The deal number's button and a number; with Return, the note.
  h.ClickVirtual(322, 384);
  ASSERT_TRUE(playrun::WaitForPixel(h, 237, 226, IsField, 60)) << "no deal number popup; " << why();
  ASSERT_TRUE(h.Type("12345"));
  if (note) {
    h.Key("Return");
    ASSERT_TRUE(playrun::WaitForPixel(h, 237, 226, [](playrun::Rgb c) { return !IsField(c); }, 60)) << why();
    ASSERT_TRUE(playrun::WaitForPixel(h, 612, 458, IsDimmed, 30)) << "no note over the menu; " << why();
    h.Screenshot(playrun::ScreenshotFolder() + "DealNumberNote.png");
  }

  // The window's close: Exit begins and waits for the popup.
  const ProgramHarness::WindowPlace window = h.FindWindow("Free Cardolia 3D", 300);
  ASSERT_NE(window.id, 0u) << why();
  ASSERT_TRUE(h.AskWindowToClose(window.id));
  ASSERT_TRUE(h.WaitForLog("Write failure notice: ", 60)) << "the close did not begin Exit; " << why();
  ASSERT_TRUE(h.IsProgramRunning());

  // Return answers the popup: the notice comes next, drawn over the menu.
  h.Key("Return");
  ASSERT_TRUE(h.WaitForLog("Write failure notices shown: ", 60)) << "the notice did not come next; " << why();
  ASSERT_TRUE(playrun::WaitForPixel(h, 250, 180, IsTitleBar, 30)) << "the notice was not drawn; " << why();
  EXPECT_TRUE(IsDimmed(playrun::Split(h.PixelVirtual(612, 458)))) << "the notice is not over the menu; " << why();
  h.Screenshot(playrun::ScreenshotFolder() + (note ? "DealNumberNoteLeaving.png" : "DealNumberLeaving.png"));
  EXPECT_TRUE(Read(folder + "/Users/Ann.sta") == statistics) << "the saved game was counted";
  h.Key("Return");
  EXPECT_EQ(h.WaitForExit(60), 0) << why();
  EXPECT_TRUE(Read(folder + "/Users/Ann.sta") == statistics) << "the saved game was counted";
  EXPECT_TRUE(Read(saved) == savedBefore);

  // The next start offers the saved game.
  std::filesystem::remove(blocker);
  ASSERT_TRUE(h.StartProgram());
  ASSERT_TRUE(h.WaitForLog("RESOLUTION2", 30));
  ASSERT_TRUE(playrun::WaitForPixel(h, 220, 400, playrun::IsButtonGreen, 30)) << why();
  h.ClickVirtual(220, 400);
  EXPECT_TRUE(playrun::WaitForPixel(h, 420, 443, playrun::IsButtonGreen, 240)) << "no Continue Game; " << why();
  h.ClickVirtual(612, 458);  // Exit
  EXPECT_EQ(h.WaitForExit(60), 0) << why();
}

INSTANTIATE_TEST_SUITE_P(Popups, DealNumberLeavingRunTest, ::testing::Values(UpAtClose::kNumber, UpAtClose::kNote),
                         [](const ::testing::TestParamInfo<UpAtClose>& info) {
                           return info.param == UpAtClose::kNote ? std::string("Note") : std::string("Number");
                         });

}  // namespace
