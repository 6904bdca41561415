// A saved game that counts, given up for a new deal in the running program
// (the main menu's New Game, the deal number's note answered OK, Ctrl+N in
// play), is a lost game once: killed right after the count (a crash, a
// power cut), the program offers no Continue Game for it at the next start,
// and its Quit Game cannot count it a second time.
//
// The saved game is the nearly won Klondike of NearlyWon.h with two moves
// played. Screenshots go to <build>/screenshots.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "App/Stats.h"
#include "Engine/EngEncryption.h"
#include "tests/Program/NearlyWon.h"
#include "tests/Program/PlayRun.h"
#include "tests/Support/ProgramHarness.h"
#include "tests/Support/TestSupport.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The deal-number popup's field (gold) and the green of a popup's title bar.
bool IsField(playrun::Rgb c) { return c.r > 100 && c.g > 70 && c.r > c.b + 60; }
bool IsPopupGreen(playrun::Rgb c) { return c.g > c.r + 10 && c.g > c.b && c.g < 120; }

// The games the statistics file holds (its header, then a block a game).
std::uintmax_t GamesCounted(const std::string& stats) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(stats, error);
  return error || size < kStatsHeaderBlockSize ? 0 : (size - kStatsHeaderBlockSize) / kStatsRecordBlockSize;
}

// A way from Ann's main menu, her saved game offered, to a new deal; false
// (why says it) when a step does not come.
struct Road {
  const char* name;
  bool (*take)(ProgramHarness& h, const playrun::LastMove& saved, std::string* why);
};
void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

const Road kRoads[] = {
    {"MainMenuNewGame",
     [](ProgramHarness& h, const playrun::LastMove&, std::string*) {
       h.ClickVirtual(343, 449);
       return h.MoveVirtual(320, 470);
     }},
    {"DealNumberNoteOk",
     [](ProgramHarness& h, const playrun::LastMove&, std::string* why) {
       h.ClickVirtual(322, 384);
       if (!playrun::WaitForPixel(h, 237, 226, IsField, 60)) {
         *why = "no deal-number popup";
         return false;
       }
       h.Type("12345");
       h.Key("Return");
       if (!playrun::WaitForPixel(h, 320, 215, IsPopupGreen, 60)) {
         *why = "no note on deal numbers";
         return false;
       }
       return h.Key("Return");  // the note's OK
     }},
    {"CtrlNInPlay",
     [](ProgramHarness& h, const playrun::LastMove& saved, std::string* why) {
       h.ClickVirtual(420, 443);  // Continue Game
       h.MoveVirtual(320, 470);
       // The saved table: the first column's jack shows its paper or its red.
       const auto face = [](playrun::Rgb c) { return (c.r > 200 && c.g > 200) || (c.r > 110 && c.g < 60); };
       if (!playrun::WaitForPixel(h, saved.from.x, saved.from.y, face, 120)) {
         *why = "no saved table";
         return false;
       }
       return h.Key("ctrl+n");
     }},
};

class LostGameRunTest : public TempDirTest, public ::testing::WithParamInterface<Road> {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The layouts file is the build's.
    std::filesystem::current_path(CARDOLIA_BUILD_DIR);
    EngEncryptionInit("Mplx4QoragZn_265");
  }
  static std::string Why(ProgramHarness& h) { return playrun::WhatWasShown(h, "LostGameFailed"); }
  // From the start of the program to Ann's main menu, once the Game page's
  // picture is made (a popup stands over the menu while it is made).
  static void StartToMenu(ProgramHarness& h) {
    ASSERT_TRUE(h.StartProgram());
    ASSERT_TRUE(h.WaitForLog("RESOLUTION2", 30)) << Why(h);
    ASSERT_TRUE(playrun::WaitForPixel(h, 220, 400, playrun::IsButtonGreen, 30)) << Why(h);
    h.ClickVirtual(220, 400);  // Continue Player
    const std::string picture = h.UserFolder() + "/Layouts/Klondike.c3m";
    ASSERT_TRUE(ProgramHarness::WaitUntil([&] { return std::filesystem::exists(picture); }, 240, 0.1)) << Why(h);
    ASSERT_TRUE(playrun::WaitForMainMenu(h, 120)) << Why(h);
  }
};

TEST_P(LostGameRunTest, AGameCountedLostByANewDealIsNotOfferedAgainAfterAKill) {
  const Road& road = GetParam();
  ProgramHarness h(dir_ + "/home");
  const std::string folder = h.UserFolder();
  playrun::LastMove move{};
  std::string noGame;
  ASSERT_TRUE(playrun::WriteAnnWithACountedKlondike(folder, &move, &noGame)) << noGame;
  const std::string saved = folder + "/SavedGames/Ann_Klondike.c3o";
  const std::string stats = folder + "/Users/Ann.sta";
  ASSERT_TRUE(h.StartDisplay(kWidth, kHeight));
  ASSERT_NO_FATAL_FAILURE(StartToMenu(h));
  ASSERT_TRUE(playrun::IsButtonGreen(playrun::Split(h.PixelVirtual(420, 443)))) << "no Continue Game; " << Why(h);

  std::string why;
  ASSERT_TRUE(road.take(h, move, &why)) << why << "; " << Why(h);
  ASSERT_TRUE(ProgramHarness::WaitUntil([&] { return GamesCounted(stats) >= 1; }, 60))
      << "the saved game was not counted; " << Why(h);
  // The program's moment to drop the counted game's save; then the crash.
  const bool dropped = ProgramHarness::WaitUntil([&] { return !std::filesystem::exists(saved); }, 5);
  h.Screenshot(playrun::ScreenshotFolder() + "LostGame" + road.name + ".png");
  h.KillProgram();
  EXPECT_TRUE(dropped) << "the game counted lost is still saved";

  // The next start (the killed run's settings ask for the start-up dialog:
  // written anew without it).
  playrun::WriteSettings(folder);
  ASSERT_NO_FATAL_FAILURE(StartToMenu(h));
  h.Screenshot(playrun::ScreenshotFolder() + "LostGameNextStart" + road.name + ".png");
  EXPECT_FALSE(playrun::IsButtonGreen(playrun::Split(h.PixelVirtual(420, 443))))
      << "Continue Game offers the game counted lost";
  h.ClickVirtual(497, 443);  // Quit Game
  h.ClickVirtual(612, 458);  // Exit
  EXPECT_EQ(h.WaitForExit(60), 0) << Why(h);
  EXPECT_EQ(GamesCounted(stats), 1u) << "one game, counted as often";
  EXPECT_FALSE(std::filesystem::exists(saved));
}

INSTANTIATE_TEST_SUITE_P(Roads, LostGameRunTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
