// A full-screen game under a window manager (openbox), and another
// program's window beside it: the player switches to the other program
// (Alt+Tab, or its taskbar button) and back, several times in a row, on
// the player selection and in play. While the other program is in front
// the game stays hidden (minimised) and the other program keeps the
// keyboard; activated again, the game comes back full screen, at 0, 0,
// without a frame, drawn whole, and the log has no error.
// Screenshots go to <build>/screenshots.
#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/Program/PlayRun.h"
#include "tests/Support/OtherProgramWindow.h"
#include "tests/Support/ProgramHarness.h"
#include "tests/Support/TestSupport.h"

namespace {

using playrun::IsButtonGreen;
using playrun::Rgb;
using Place = ProgramHarness::WindowPlace;

constexpr int kDisplayW = 1280, kDisplayH = 1024;
constexpr const char* kTitle = "Free Cardolia 3D";
constexpr float kContinuePlayerX = 220, kContinuePlayerY = 400;
// How long each switch away is watched: the game must not come back by
// itself meanwhile.
constexpr double kHoldSeconds = 3;

// How the player turns to the other program.
enum class Road { kAltTab, kTaskbar };

struct Case {
  const char* name;
  bool startInWindow;  // full screen by Alt+Enter from a window, else from the start
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SwitchAwayRunTest : public TempDirTest, public ::testing::WithParamInterface<Case> {
 protected:
  std::string Why(ProgramHarness& h, const std::string& name) {
    h.Screenshot(shots_ + name + ".png");
    return "see " + name + ".png\n" + h.LogText();
  }

  // The game's window in full screen: the whole display at 0, 0, no frame.
  static bool IsFullScreen(const Place& p) {
    return p.id && p.x == 0 && p.y == 0 && p.width == kDisplayW && p.height == kDisplayH;
  }

  // One switch away and back. The game's picture comes back drawn when
  // drawn(h) holds.
  void SwitchAwayAndBack(ProgramHarness& h, const OtherProgramWindow& other, unsigned long game, Road road,
                         const std::string& name, const std::function<bool()>& drawn) {
    SCOPED_TRACE(name);
    if (road == Road::kAltTab) {
      ASSERT_TRUE(h.Key("alt+Tab"));
    } else {
      ASSERT_TRUE(h.ActivateWindow(other.Id()));
    }
    ASSERT_TRUE(ProgramHarness::WaitUntil([&] { return h.FocusedWindow() == other.Id() && !h.IsWindowViewable(game); }, 30))
        << "the other program in front, the game hidden; " << Why(h, name + "Away");
    // It stays so: nothing of the game's takes the screen or the keyboard
    // back while the player is away.
    const auto start = std::chrono::steady_clock::now();
    double away = 0;
    while ((away = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()) < kHoldSeconds) {
      ASSERT_TRUE(h.FocusedWindow() == other.Id() && !h.IsWindowViewable(game))
          << "the game came back by itself after " << away << " s (the keyboard on " << h.FocusedWindow()
          << ", the other program is " << other.Id() << "); " << Why(h, name + "CameBack");
      ProgramHarness::Settle(0.05);
    }

    ASSERT_TRUE(h.ActivateWindow(game));
    Place back;
    ASSERT_TRUE(ProgramHarness::WaitUntil([&] { return IsFullScreen(back = h.FindWindow(kTitle, 300)); }, 30))
        << "the game back in full screen; it is " << back.width << " x " << back.height << " at " << back.x << ", "
        << back.y << "; " << Why(h, name + "NotBack");
    ASSERT_TRUE(ProgramHarness::WaitUntil(drawn, 60)) << "the game drawn again; " << Why(h, name + "Undrawn");
    EXPECT_EQ(h.FocusedWindow(), game) << "the game has the keyboard";
    h.Screenshot(shots_ + name + "Back.png");
  }

  const std::string shots_ = playrun::ScreenshotFolder();
};

TEST_P(SwitchAwayRunTest, TheGameStaysHiddenUntilThePlayerComesBack) {
  const Case& c = GetParam();
  const std::string name = std::string("SwitchAway") + c.name;
  ProgramHarness h(dir_);
  std::string noDeck;
  ASSERT_TRUE(playrun::WritePlayerForModeSwitches(h.UserFolder(), c.startInWindow, kDisplayW, kDisplayH, &noDeck))
      << noDeck;
  ASSERT_TRUE(h.StartDisplay(kDisplayW, kDisplayH));
  ASSERT_TRUE(h.StartWindowManager());
  OtherProgramWindow other(h.Display(), "Another Program", 100, 100, 400, 300);
  ASSERT_NE(other.Id(), 0u);
  ASSERT_TRUE(h.StartProgram());

  playrun::GameWindow w(h, kDisplayW);
  const auto selectionDrawn = [&] { return IsButtonGreen(w.Pixel(kContinuePlayerX, kContinuePlayerY)); };
  ASSERT_TRUE(w.WaitFor([&](const Place& p) { return p.width >= 1024; }, 30)) << Why(h, name + "Start");
  ASSERT_TRUE(ProgramHarness::WaitUntil(selectionDrawn, 60)) << Why(h, name + "Start");
  if (c.startInWindow) {
    ASSERT_TRUE(playrun::SwitchWithAltEnter(h)) << "no switch to full screen\n" << h.LogText();
  }
  ASSERT_TRUE(w.WaitFor(IsFullScreen, 30)) << Why(h, name + "NotFull");
  ASSERT_TRUE(ProgramHarness::WaitUntil(selectionDrawn, 60)) << Why(h, name + "FullUndrawn");
  const unsigned long game = w.Place().id;

  SwitchAwayAndBack(h, other, game, Road::kAltTab, name + "Selection1", selectionDrawn);
  if (HasFatalFailure()) return;
  SwitchAwayAndBack(h, other, game, Road::kTaskbar, name + "Selection2", selectionDrawn);
  if (HasFatalFailure()) return;

  ASSERT_TRUE(playrun::StartToTable(h, shots_, name + "Table"));
  // The table's cloth round the cards.
  const auto tableDrawn = [&] {
    const Rgb c = w.Pixel(320, 300);
    return c.r + c.g + c.b > 60;
  };
  SwitchAwayAndBack(h, other, game, Road::kTaskbar, name + "Play1", tableDrawn);
  if (HasFatalFailure()) return;
  SwitchAwayAndBack(h, other, game, Road::kAltTab, name + "Play2", tableDrawn);
  if (HasFatalFailure()) return;

  EXPECT_FALSE(h.LogHasError()) << h.LogErrorLines();
}

INSTANTIATE_TEST_SUITE_P(Starts, SwitchAwayRunTest,
                         ::testing::Values(Case{"FullScreenStart", false}, Case{"AltEnter", true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
