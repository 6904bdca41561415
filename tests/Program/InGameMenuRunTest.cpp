// The in-game menu of the running program: resting the pointer on Menu
// opens it, and each way out - the pointer moving away, Escape, a click on
// the table - closes it back to play; the table then takes clicks again. A
// click on Menu that reaches the program only as the menu comes up under
// it is not taken by the menu's Undo row.
// Screenshots go to <build>/screenshots.
#include <signal.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "App/User.h"
#include "tests/Program/PlayRun.h"
#include "tests/Support/NewPlayerDeck.h"
#include "tests/Support/ProgramHarness.h"
#include "tests/Support/TestSupport.h"

namespace {

using playrun::IsButtonGreen;
using playrun::Rgb;
using playrun::WaitForPixel;

// The menu's Options row (the menu's middle) and the main menu's New Game.
constexpr float kMenuRowX = 609, kMenuRowY = 167;
constexpr float kNewGameX = 343, kNewGameY = 449;
// Klondike's stock, and two points of a face on its waste that no pip,
// corner index or picture covers on any card (the top edge's middle, the
// left edge's middle a few pixels in, off its shaded rim), under the
// player's camera.
constexpr int kKlondike = 37;
constexpr float kStockX = 100, kStockY = 105;
constexpr float kWasteTopX = 163.75f, kWasteTopY = 75.6f, kWasteSideX = 143, kWasteSideY = 106.25f;

// Waits until the table between the menu bar and the clocks stands still
// (the deal over: a card in flight takes no click) over four pictures 0.75 s
// apart in all; one pair a quarter second apart is not enough on a busy
// machine, which may draw no frame for that long while cards still fly.
// False after the time.
bool WaitForStillTable(ProgramHarness& h, double seconds) {
  constexpr std::size_t kWidth = 1024, kTop = 80, kBottom = 720;
  std::vector<unsigned long> last;
  int same = 0;
  return ProgramHarness::WaitUntil(
      [&] {
        std::vector<unsigned long> pixels = h.Pixels();
        if (pixels.size() < kWidth * kBottom) return false;
        pixels = std::vector<unsigned long>(pixels.begin() + kWidth * kTop, pixels.begin() + kWidth * kBottom);
        same = pixels == last ? same + 1 : 0;
        last = std::move(pixels);
        return same >= 3;
      },
      seconds, 0.25);
}

// A face on the waste (the stock has turned one).
bool IsFace(Rgb c) { return c.r > 150 && c.r + c.g + c.b > 360; }

class InGameMenuRunTest : public TempDirTest {
 protected:
  // Ann's Klondike dealt, without autoplay: the dealt table stays as it is,
  // and the face the stock turns stays on the waste whichever card it is.
  void StartKlondike(ProgramHarness& h, const std::string& shotName) {
    std::string noDeck;
    ASSERT_TRUE(TestUseNewPlayerDeck(h.UserFolder(), &noDeck)) << noDeck;
    playrun::WritePlayer(h.UserFolder());
    playrun::WriteOptionsWithoutAutoplay(h.UserFolder(), kKlondike);
    ASSERT_TRUE(h.StartDisplay());
    ASSERT_TRUE(h.StartProgram());
    ASSERT_TRUE(playrun::StartToTable(h, shots_, shotName)) << "no table; see " << shotName << ".png";
  }
  const std::string shots_ = playrun::ScreenshotFolder();
};

TEST_F(InGameMenuRunTest, EachWayOutOfTheMenuGoesBackToPlay) {
  const std::string& shots = shots_;
  ProgramHarness h(dir_ + "/home");
  StartKlondike(h, "InGameMenuStart");
  if (HasFatalFailure()) return;

  auto menuOpen = [](Rgb c) { return IsButtonGreen(c); };
  auto menuClosed = [](Rgb c) { return !IsButtonGreen(c); };
  const struct {
    const char* way;
    void (*out)(ProgramHarness&);
  } ways[] = {
      {"the pointer moves away", [](ProgramHarness& p) { p.MoveVirtual(320, 300); }},
      {"a click on the table", [](ProgramHarness& p) { p.ClickVirtual(320, 300); }},
      // Last: the pointer stays on Menu, and a move away and back that the
      // program sees as one move would not open the menu again.
      {"Escape", [](ProgramHarness& p) { p.Key("Escape"); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    h.MoveVirtual(320, 300);
    h.MoveVirtual(610, 10);
    ASSERT_TRUE(WaitForPixel(h, kMenuRowX, kMenuRowY, menuOpen, 20)) << "the menu did not open";
    h.Screenshot(shots + "InGameMenuOpen.png");
    w.out(h);
    const bool closed = WaitForPixel(h, kMenuRowX, kMenuRowY, menuClosed, 10);
    if (!closed) h.Screenshot(shots + "InGameMenuStuck.png");
    ASSERT_TRUE(closed) << "the menu stayed open; see InGameMenuStuck.png";
    // Still at the table, not in the main menu.
    EXPECT_FALSE(IsButtonGreen(playrun::Split(h.PixelVirtual(kNewGameX, kNewGameY))));
  }
  // The table takes a click again: the stock turns a face onto the empty
  // waste.
  ASSERT_TRUE(WaitForStillTable(h, 60)) << "the table did not come to rest";
  h.Screenshot(shots + "InGameMenuBeforeTurn.png");
  h.ClickVirtual(kStockX, kStockY);
  const bool turned =
      WaitForPixel(h, kWasteTopX, kWasteTopY, IsFace, 20) && WaitForPixel(h, kWasteSideX, kWasteSideY, IsFace, 5);
  h.Screenshot(shots + "InGameMenuClosed.png");
  EXPECT_TRUE(turned) << "the stock did not turn; see InGameMenuBeforeTurn.png and InGameMenuClosed.png\n" << h.LogText();
  EXPECT_FALSE(h.LogHasError()) << h.LogText();
}

// The pointer resting on Menu opens the in-game menu, whose Undo row then
// lies where Menu was. A person's click on Menu that the program takes
// only as the menu comes up (a busy machine) was meant for Menu: it must
// not undo the stock's turn. Two ways it comes: the press reaching the
// program just after the menu's first frame, and the press made then but
// read long after, the program held meanwhile (only the display server's
// stamp tells when it was made). Each try needs the test to press within
// a fifth of a second of the menu's coming; a try that was slower (a busy
// machine) proves nothing and is made again.
TEST_F(InGameMenuRunTest, AClickOnMenuAsTheMenuComesUpUndoesNothing) {
  ProgramHarness h(dir_ + "/home");
  StartKlondike(h, "InGameMenuEarlyPressStart");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitForStillTable(h, 60)) << "the table did not come to rest";
  using Clock = std::chrono::steady_clock;
  const auto menuUp = [&h] { return IsButtonGreen(playrun::Split(h.PixelVirtual(kMenuRowX, kMenuRowY))); };
  // The waste's top card whole (the card under it, after an undo, has
  // another index and other pips).
  const auto waste = [&h] {
    constexpr int kWidth = 1024, kLeft = 140 * 1024 / 640, kRight = 190 * 1024 / 640;
    constexpr int kTop = 72 * 768 / 480, kBottom = 140 * 768 / 480;
    const std::vector<unsigned long> screen = h.Pixels();
    std::vector<unsigned long> card;
    for (int y = kTop; y < kBottom && !screen.empty(); ++y) {
      card.insert(card.end(), screen.begin() + y * kWidth + kLeft, screen.begin() + y * kWidth + kRight);
    }
    return card;
  };
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "the program held as the press comes" : "the press just after the menu's first frame");
    bool conclusive = false;
    for (int attempt = 0; attempt < 6 && !conclusive; ++attempt) {
      // A turn of the stock to undo, on a table at rest.
      h.MoveVirtual(320, 300);
      h.ClickVirtual(kStockX, kStockY);
      ASSERT_TRUE(WaitForPixel(h, kWasteTopX, kWasteTopY, IsFace, 20)) << "the stock did not turn";
      ASSERT_TRUE(WaitForStillTable(h, 60)) << "the table did not come to rest";
      const std::vector<unsigned long> turned = waste();
      const std::size_t logBefore = h.LogText().size();

      h.MoveVirtual(610, 10);  // onto Menu: the rest begins
      Clock::time_point unseen = Clock::now();
      ASSERT_TRUE(ProgramHarness::WaitUntil(
          [&] {
            if (menuUp()) return true;
            unseen = Clock::now();
            return false;
          },
          20, 0.005))
          << "the menu did not open";
      if (held) h.SignalProgram(SIGSTOP);
      h.MouseDown();
      const double pressedAfter = std::chrono::duration<double>(Clock::now() - unseen).count();
      ProgramHarness::Settle(0.15);  // pacing: a person's click
      h.MouseUp();
      if (held) {
        ProgramHarness::Settle(0.5);  // pacing: the press is read well after the menu came
        h.SignalProgram(SIGCONT);
      }
      conclusive = pressedAfter < 0.2;
      const auto dropped = [&] {
        const std::string log = h.LogText();
        return log.size() > logBefore && log.find("A press on the in-game menu", logBefore) != std::string::npos;
      };
      const bool wasDropped = ProgramHarness::WaitUntil(dropped, conclusive ? 10 : 2);
      h.Screenshot(shots_ + (held ? "InGameMenuEarlyPressHeld.png" : "InGameMenuEarlyPress.png"));
      if (conclusive) {
        EXPECT_TRUE(wasDropped) << "the press " << pressedAfter * 1000
                                << " ms after the menu came was not dropped\n" << h.LogText();
        EXPECT_TRUE(menuUp()) << "the menu did not stay for a look";
      }
      // Away from the menu: it closes, and the table shows the turn still.
      h.MoveVirtual(320, 300);
      ASSERT_TRUE(WaitForPixel(h, kMenuRowX, kMenuRowY, [](Rgb c) { return !IsButtonGreen(c); }, 10))
          << "the menu stayed open";
      ASSERT_TRUE(WaitForStillTable(h, 60)) << "the table did not come to rest";
      if (conclusive) {
        EXPECT_GT(playrun::Alike(waste(), turned), 0.98) << "the stock's turn was undone";
      }
    }
    EXPECT_TRUE(conclusive) << "no try pressed within a fifth of a second of the menu's coming";
  }
  EXPECT_FALSE(h.LogHasError()) << h.LogText();
}

}  // namespace
