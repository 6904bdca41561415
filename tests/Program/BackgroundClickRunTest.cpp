// A click on the game's window while another program's window is in front
// of it and has the keyboard, under a window manager (openbox), made as a
// newcomer makes it: press, a short pause, release, the pointer away at
// once, as real input of the display (XTest). The manager brings the game
// to the front and gives it the keyboard, and the same click reaches the
// button under the pointer, as on the desktops players come from: on the
// player selection Create New Player opens its name popup; on the main
// menu the Scores tab shows its page; in play, paused while the game was
// behind, the stock turns a card. The screen of a wait that ran out goes to
// <build>/screenshots.
#include <signal.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "App/User.h"
#include "tests/Program/PlayRun.h"
#include "tests/Support/NewPlayerDeck.h"
#include "tests/Support/OtherProgramWindow.h"
#include "tests/Support/ProgramHarness.h"
#include "tests/Support/TestSupport.h"

namespace {

using playrun::IsButtonGreen;
using playrun::Rgb;

constexpr int kDisplayW = 1280, kDisplayH = 1024;
constexpr int kKlondike = 37;
// The game's 1024 x 768 window, and another program's window over its right
// edge, off the places the test clicks.
constexpr int kWindowX = 60, kWindowY = 100;
constexpr int kOtherX = 1040, kOtherY = 150, kOtherW = 230, kOtherH = 500;

// Places of the 640 x 480 screen: the player selection's Continue Player
// and Create New Player, the name popup's field, the new player's Back;
// the main menu's title, New Game, its Game and Scores tabs (beside their
// words) and the Game page's picture of the dealt game; the Pause screen's Resume; Klondike's
// stock and the middle of its waste.
constexpr float kContinueX = 220, kContinueY = 400;
constexpr float kCreateX = 124, kCreateY = 448;
constexpr float kFieldX = 237, kFieldY = 226;
constexpr float kNewPlayerBackX = 597, kNewPlayerBackY = 442;
constexpr float kTitleX = 25, kTitleY = 22.5f;
constexpr float kNewGameX = 343, kNewGameY = 449;
constexpr float kGameTabX = 225, kScoresTabX = 545, kTabY = 68.75f;
constexpr float kPictureLeft = 280, kPictureTop = 175, kPictureRight = 560, kPictureBottom = 250;
constexpr float kResumeX = 320, kResumeY = 317;
constexpr float kStockX = 100, kStockY = 105;
constexpr float kWasteLeft = 145, kWasteTop = 80, kWasteRight = 195, kWasteBottom = 135;

// A name popup's field; a selected tab; the menu's title with nothing over
// the menu.
bool IsGold(Rgb c) { return c.r > 100 && c.g > 70 && c.r > c.b + 60; }
bool IsBrightGold(Rgb c) { return c.r > 200 && c.g > 170 && c.b < 150; }
bool IsFace(Rgb c) { return c.r > 150 && c.r + c.g + c.b > 360; }

// The share (0-1) of a box of the game's screen whose colour passes the
// test.
double ShareOf(playrun::GameWindow& w, float left, float top, float right, float bottom, bool (*test)(Rgb)) {
  const std::vector<unsigned long> box = w.Picture(left, top, right, bottom);
  std::size_t passing = 0;
  for (unsigned long c : box) passing += test(playrun::Split(static_cast<long>(c))) ? 1 : 0;
  return box.empty() ? 0 : static_cast<double>(passing) / static_cast<double>(box.size());
}

class BackgroundClickRunTest : public TempDirTest {
 protected:
  std::string Why(ProgramHarness& h, const std::string& name) { return playrun::WhatWasShown(h, name); }

  // The other program's window put in front with the keyboard, as a
  // player's turn to it does, until the game behind shows what it shows
  // then; a newcomer's click on the game at (x, y): the pointer there, the
  // press, a short pause, the release and the pointer away at once. The
  // window manager brings the game to the front, and the click must act:
  // the game shows it within the time. A held program reads the keyboard's
  // arrival and the click in one go, as a quick machine does (a slow one
  // may read them apart).
  void ClickFromBehind(const std::string& name, bool held, ProgramHarness& h, playrun::GameWindow& w,
                       const OtherProgramWindow& other, const std::function<bool()>& behind, float x, float y,
                       const std::function<bool()>& acted) {
    SCOPED_TRACE(name + (held ? ", the program held" : ""));
    ASSERT_TRUE(h.ActivateWindow(other.Id()));
    ASSERT_TRUE(ProgramHarness::WaitUntil([&] { return h.FocusedWindow() == other.Id(); }, 10))
        << "the other program's window did not get the keyboard";
    ASSERT_TRUE(ProgramHarness::WaitUntil(behind, 30, 0.1)) << Why(h, "BackgroundClick" + name + "Behind");
    h.MovePixel(w.PixelX(x), w.PixelY(y));
    ProgramHarness::Settle(0.15);  // pacing: the pointer rests, then the press
    if (held) h.SignalProgram(SIGSTOP);
    h.MouseDown();
    ProgramHarness::Settle(0.12);
    h.MouseUp();
    h.MovePixel(w.PixelX(x) + 60, w.PixelY(y) + 40);
    const bool inFront = ProgramHarness::WaitUntil([&] { return h.FocusedWindow() == w.Place().id; }, 10);
    if (held) h.SignalProgram(SIGCONT);
    ASSERT_TRUE(inFront) << "the click did not bring the game to the front; "
                         << Why(h, "BackgroundClick" + name + "Behind");
    EXPECT_TRUE(ProgramHarness::WaitUntil(acted, 20, 0.1))
        << "the click that brought the game to the front did nothing; " << Why(h, "BackgroundClick" + name);
  }
};

TEST_F(BackgroundClickRunTest, TheClickThatBringsTheGameToTheFrontActs) {
  ProgramHarness h(dir_ + "/home");
  std::string noDeck;
  ASSERT_TRUE(TestUseNewPlayerDeck(h.UserFolder(), &noDeck)) << noDeck;
  playrun::WritePlayer(h.UserFolder(), {}, [](ResolutionSettings& s) {
    s.windowed = 1;
    s.windowWidth = 1024;
    s.windowHeight = 768;
    s.windowX = kWindowX;
    s.windowY = kWindowY;
    s.fullWidth = kDisplayW;
    s.fullHeight = kDisplayH;
  });
  // Without autoplay the face the stock turns stays on the waste.
  playrun::WriteOptionsWithoutAutoplay(h.UserFolder(), kKlondike);
  ASSERT_TRUE(h.StartDisplay(kDisplayW, kDisplayH));
  ASSERT_TRUE(h.StartWindowManager()) << "no window manager on the display";
  ASSERT_TRUE(h.StartProgram());
  playrun::GameWindow w(h, kDisplayW);
  ASSERT_TRUE(w.WaitFor([](const ProgramHarness::WindowPlace& p) { return p.width == 1024 && p.height == 768; }, 30))
      << Why(h, "BackgroundClickNoWindow");
  ASSERT_TRUE(w.WaitForPixel(kContinueX, kContinueY, IsButtonGreen, 60)) << Why(h, "BackgroundClickNoSelection");
  OtherProgramWindow other(h.Display(), "Another Program", kOtherX, kOtherY, kOtherW, kOtherH);
  ASSERT_NE(other.Id(), 0u) << "no other program's window";

  // The player selection: Create New Player opens the name popup (else a
  // second click, which a player then makes, carries the test on).
  const auto namePopup = [&] { return IsGold(w.Pixel(kFieldX, kFieldY)); };
  ASSERT_NO_FATAL_FAILURE(ClickFromBehind(
      "CreateNewPlayer", false, h, w, other, [&] { return IsButtonGreen(w.Pixel(kCreateX, kCreateY)); }, kCreateX,
      kCreateY, namePopup));
  if (!namePopup()) w.Click(kCreateX, kCreateY);
  ASSERT_TRUE(ProgramHarness::WaitUntil(namePopup, 30, 0.1)) << Why(h, "BackgroundClickNoPopup");

  // Back to the selection (the popup's Cancel, the form's Back), Continue
  // Player: the main menu, once its Game page has made the game's picture.
  h.Key("Escape");
  ASSERT_TRUE(w.WaitForPixel(kFieldX, kFieldY, [](Rgb c) { return !IsGold(c); }, 30)) << Why(h, "BackgroundClickPopup");
  w.Click(kNewPlayerBackX, kNewPlayerBackY);
  ASSERT_TRUE(w.WaitForPixel(kContinueX, kContinueY, IsButtonGreen, 60)) << Why(h, "BackgroundClickBack");
  w.Click(kContinueX, kContinueY);
  const auto menuFree = [&] { return IsBrightGold(w.Pixel(kTitleX, kTitleY)); };
  ASSERT_TRUE(ProgramHarness::WaitUntil(
      [&] {
        return menuFree() && ShareOf(w, kPictureLeft, kPictureTop, kPictureRight, kPictureBottom, IsFace) > 0.05;
      },
      240, 0.1))
      << Why(h, "BackgroundClickNoMenu");

  // The main menu: the Scores tab takes the Game tab's place as the chosen
  // one.
  ASSERT_NO_FATAL_FAILURE(ClickFromBehind("ScoresTab", true, h, w, other, menuFree, kScoresTabX, kTabY, [&] {
    return IsGold(w.Pixel(kScoresTabX, kTabY)) && IsButtonGreen(w.Pixel(kGameTabX, kTabY));
  }));

  // In play, paused while the other program has the keyboard: the stock
  // turns a face onto the empty waste.
  w.Click(kNewGameX, kNewGameY);
  ASSERT_TRUE(w.WaitForPixel(kNewGameX, kNewGameY, [](Rgb c) { return !IsButtonGreen(c); }, 240))
      << Why(h, "BackgroundClickNoTable");
  ASSERT_TRUE(w.WaitForStillTable(60)) << Why(h, "BackgroundClickDeal");
  const auto wasteFace = [&] { return ShareOf(w, kWasteLeft, kWasteTop, kWasteRight, kWasteBottom, IsFace); };
  ASSERT_LT(wasteFace(), 0.05) << Why(h, "BackgroundClickWaste");
  ASSERT_NO_FATAL_FAILURE(ClickFromBehind(
      "Stock", true, h, w, other, [&] { return IsButtonGreen(w.Pixel(kResumeX, kResumeY)); }, kStockX, kStockY,
      [&] { return wasteFace() > 0.3; }));
  EXPECT_FALSE(h.LogHasError()) << h.LogErrorLines();
}

}  // namespace
