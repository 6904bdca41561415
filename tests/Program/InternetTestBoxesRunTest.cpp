// The Internet test's message boxes as a player meets them at the first
// start, on screens of two sizes and over a window away from the screen's
// corner, with the site never answering: each box lies inside the screen
// whatever fonts the system has (its lines wrapped) and stands on the
// middle of the game's window, what a closed box covered on the game's
// window is drawn again before the next box comes, a click on the game's
// window beside a box is lost (a box keeps its window from input), and a
// box still up when the game is killed goes with it. Under a reparenting
// window manager (openbox) as without one, the box's middle is the
// window's middle, the box stands above the window, and what a box moved
// by the player uncovers of the window shows the game again while the box
// waits.
// Screenshots: <build>/screenshots/internet-test-box-<name>.png.
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros (None, Bool) would take.
#include <X11/Xlib.h>

#include "App/Resolution.h"
#include "tests/Program/PlayRun.h"
#include "tests/Support/HttpTestServer.h"
#include "tests/Support/ProgramHarness.h"
#include "tests/Support/TestSupport.h"

// The test executables' list of the libraries whose process-long
// allocations LeakSanitizer looks past (tests/Support/LeakSuppressions.cpp).
extern "C" const char* __lsan_default_suppressions();

namespace {

constexpr const char* kCheckPath = "/cgi-bin/common/updater/CheckVersionV2.cgi";

using Place = ProgramHarness::WindowPlace;
using Screen = std::vector<unsigned long>;

// A box as it was seen: its window and the whole screen while it was up.
struct Box {
  Place place;
  Screen screen;
};

bool Inside(const Place& box, int width, int height) {
  return box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height;
}

bool Contains(const Place& box, int x, int y) {
  return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
}

// How many pixels of the place on the screen (what of it is on the screen)
// pass the test, and how many there are.
int CountIn(const Place& place, int width, int height, const std::function<bool(int x, int y)>& test,
            int* all = nullptr) {
  int count = 0, pixels = 0;
  for (int y = std::max(place.y, 0); y < std::min(place.y + place.height, height); ++y) {
    for (int x = std::max(place.x, 0); x < std::min(place.x + place.width, width); ++x) {
      ++pixels;
      count += test(x, y) ? 1 : 0;
    }
  }
  if (all) *all = pixels;
  return count;
}

// True when the screen shows something else than the box in its place
// (the box went, or another one came there: the same grey, other words).
bool Changed(const Box& box, const Screen& screen, int width, int height) {
  if (screen.size() != box.screen.size()) return false;
  int all = 0;
  const int changed = CountIn(
      box.place, width, height,
      [&](int x, int y) {
        const std::size_t at = static_cast<std::size_t>(y) * width + x;
        return screen[at] != box.screen[at];
      },
      &all);
  return changed * 200 > all;
}

// How far the box's middle stands from the window's, in pixels (the larger
// of the two directions). Twice the offsets, so that odd sizes count whole.
int OffMiddle(const Place& box, const Place& window) {
  const int dx = std::abs((2 * box.x + box.width) - (2 * window.x + window.width));
  const int dy = std::abs((2 * box.y + box.height) - (2 * window.y + window.height));
  return (std::max(dx, dy) + 1) / 2;
}

// True when the first window (or the frame a window manager put round it)
// is stacked above the second's on the display.
bool StackedAbove(const std::string& display, unsigned long upper, unsigned long lower) {
  ::Display* x = XOpenDisplay(display.c_str());
  if (!x) return false;
  const Window root = DefaultRootWindow(x);
  // The root's child that holds the window.
  const auto topLevel = [&](Window w) {
    for (;;) {
      Window r = 0, parent = 0;
      Window* children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(x, w, &r, &parent, &children, &count)) return Window(0);
      if (children) XFree(children);
      if (parent == root || parent == 0) return w;
      w = parent;
    }
  };
  const Window a = topLevel(upper), b = topLevel(lower);
  Window r = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  int indexA = -1, indexB = -1;
  if (XQueryTree(x, root, &r, &parent, &children, &count)) {
    // Bottom first.
    for (unsigned i = 0; i < count; ++i) {
      if (children[i] == a) indexA = static_cast<int>(i);
      if (children[i] == b) indexB = static_cast<int>(i);
    }
    if (children) XFree(children);
  }
  XCloseDisplay(x);
  return indexA >= 0 && indexB >= 0 && indexA > indexB;
}

bool SamePlace(const Place& a, const Place& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The boxes on one program's screen.
class BoxWatch {
 public:
  BoxWatch(ProgramHarness& h, int width, int height) : h_(h), width_(width), height_(height) {}

  // Waits for a box titled so, drawn (most of it not black) and not the one
  // before; its place is 0 after the time.
  Box WaitFor(const char* title, const Box& before, double seconds) {
    Box box;
    const auto shown = [&] {
      box.place = h_.FindWindow(title);
      if (!box.place.id) return false;
      box.screen = h_.Pixels();
      if (box.screen.size() != static_cast<std::size_t>(width_) * height_) return false;
      int all = 0;
      const int drawn = CountIn(
          box.place, width_, height_,
          [&](int x, int y) { return box.screen[static_cast<std::size_t>(y) * width_ + x] != 0; }, &all);
      return drawn * 2 > all && (before.screen.empty() || !SamePlace(box.place, before.place) ||
                                 Changed(before, box.screen, width_, height_));
    };
    if (!ProgramHarness::WaitUntil(shown, seconds, 0.1)) box.place = {};
    return box;
  }

  // Answers the box with a key, again when the box has not taken it (one
  // that has just appeared may not have yet).
  bool Answer(const Box& box, const char* key) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      h_.KeyInto(box.place.id, key);
      if (ProgramHarness::WaitUntil([&] { return Changed(box, h_.Pixels(), width_, height_); }, 8, 0.1)) {
        return true;
      }
    }
    return false;
  }

 private:
  ProgramHarness& h_;
  int width_, height_;
};

class InternetTestBoxesRunTest : public TempDirTest {};

TEST_F(InternetTestBoxesRunTest, EveryBoxFitsTheScreenStandsOnTheWindowLeavesNothingBehindAndGoesWithTheGame) {
  const std::string shots = std::string(CARDOLIA_BUILD_DIR) + "/screenshots/";
  std::filesystem::create_directories(shots);
  const std::string suppressions = dir_ + "/leaks.supp";
  std::ofstream(suppressions) << __lsan_default_suppressions();
  struct Case {
    const char* name;
    int width, height;
    Place window;             // the settings' window (width 0: the first start's full screen)
    bool killedAtTheLastBox;  // else the last box is answered No
  };
  const Case cases[] = {
      {"1024", 1024, 768, {}, false},
      {"1280", 1280, 1024, {}, true},
      {"window-128", 1024, 768, {0, 128, 128, 800, 600}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h(dir_ + "/home-" + c.name);
    BoxWatch boxes(h, c.width, c.height);
    HttpTestReply silent;
    silent.stallBeforeHeaders = true;
    h.UpdateService().SetReply(kCheckPath, silent);
    if (c.window.width > 0) {
      // A player's settings that ask for the start-up dialog and the test.
      playrun::WritePlayer(h.UserFolder(), {}, [&](ResolutionSettings& s) {
        s.showDialog = 1;
        s.httpTest = 255;
        s.windowed = 1;
        s.windowX = c.window.x;
        s.windowY = c.window.y;
        s.windowWidth = c.window.width;
        s.windowHeight = c.window.height;
      });
    }
    ASSERT_TRUE(h.StartDisplay(c.width, c.height));
    h.SetProgramEnv("CARDOLIA_HEADLESS", "0");
    h.SetProgramEnv("NO_AT_BRIDGE", "1");
    // GTK's font caches live as long as the program: in a sanitized build
    // the program is told to look past them as the tests are.
    h.SetProgramEnv("LSAN_OPTIONS", "suppressions=" + suppressions);
    ASSERT_TRUE(h.StartProgram());  // the dialog, then the Internet test
    const Place dialog = h.WaitForStartupDialog(90);
    ASSERT_NE(dialog.id, 0u) << "the start-up dialog drawn\n" << h.LogText();
    ASSERT_TRUE(h.ClickInDialog(dialog, 126, 255));  // Play

    // What the test is for, then the note on firewalls.
    const Box first = boxes.WaitFor("Internet Test", Box(), 90);
    ASSERT_NE(first.place.id, 0u) << "the first box\n" << h.LogText();
    // The game's window (the screen in full screen): each box stands on
    // its middle, whatever size the fonts give the box.
    const Place window = h.FindWindow("Free Cardolia 3D", 300);
    ASSERT_NE(window.id, 0u) << "the game's window";
    if (c.window.width > 0) {
      EXPECT_EQ(window.x, c.window.x);
      EXPECT_EQ(window.y, c.window.y);
    }
    const auto onTheWindow = [&](const Box& box) {
      EXPECT_TRUE(Inside(box.place, c.width, c.height))
          << box.place.x << ", " << box.place.y << " " << box.place.width << " x " << box.place.height;
      EXPECT_LE(OffMiddle(box.place, window), 2)
          << "the box at " << box.place.x << ", " << box.place.y << " (" << box.place.width << " x "
          << box.place.height << ") on the window at " << window.x << ", " << window.y << " (" << window.width
          << " x " << window.height << ")";
    };
    onTheWindow(first);
    h.Screenshot(shots + "internet-test-box-" + c.name + ".png");
    ASSERT_TRUE(boxes.Answer(first, "Return"));
    const Box second = boxes.WaitFor("Internet Test", first, 30);
    ASSERT_NE(second.place.id, 0u) << "the second box";
    onTheWindow(second);
    // Where the first box was and the second is not, the game's window is
    // drawn again: none of the first box's pixels stays there. (A first box
    // wholly under the second, as boxes of one size are, leaves nothing.)
    const auto leftOfFirst = [&](const Screen& screen) {
      return CountIn(first.place, c.width, c.height, [&](int x, int y) {
        const std::size_t at = static_cast<std::size_t>(y) * c.width + x;
        return !Contains(second.place, x, y) && screen[at] == first.screen[at];
      });
    };
    const int uncovered =
        CountIn(first.place, c.width, c.height, [&](int x, int y) { return !Contains(second.place, x, y); });
    EXPECT_TRUE(ProgramHarness::WaitUntil([&] { return leftOfFirst(h.Pixels()) * 20 <= uncovered; }, 3))
        << leftOfFirst(h.Pixels()) << " pixels of the first box left on the game's window";
    ASSERT_TRUE(boxes.Answer(second, "Return"));

    // The site does not answer: after the wait, the failure and the
    // question whether to try again.
    const Box failed = boxes.WaitFor("Internet Test Failed", second, 60);
    ASSERT_NE(failed.place.id, 0u) << "the failure box\n" << h.LogText();
    onTheWindow(failed);
    ASSERT_TRUE(boxes.Answer(failed, "Return"));
    const Box again = boxes.WaitFor("Internet Test Failed", failed, 30);
    ASSERT_NE(again.place.id, 0u) << "the question whether to try again";
    onTheWindow(again);

    if (c.killedAtTheLastBox) {
      h.KillProgram();
      EXPECT_TRUE(ProgramHarness::WaitUntil([&] { return h.FindWindow("Internet Test Failed").id == 0; }, 10))
          << "the box stayed after the game was killed";
    } else {
      // A click on the game's window beside the waiting box (on the player
      // selection's Exit Game) is no click of the game's, then or once the
      // box is answered: the player's next click is the one that acts
      // (Create New Player opens its name popup), and the game runs on.
      ASSERT_TRUE(h.ClickAndMoveAwayVirtual(516, 448));
      ASSERT_TRUE(boxes.Answer(again, "Escape"));  // No: play without the Internet features
      EXPECT_TRUE(h.WaitUntilDrawn(516, 448, 30));  // the player selection's "Exit Game"
      ASSERT_TRUE(h.ClickAndMoveAwayVirtual(124, 448));
      const auto namePopup = [](playrun::Rgb c) { return c.r > 100 && c.g > 70 && c.r > c.b + 60; };
      EXPECT_TRUE(playrun::WaitForPixel(h, 237, 226, namePopup, 30))
          << "no name popup; " << playrun::WhatWasShown(h, "InternetTestBoxClickBeside");
      EXPECT_TRUE(h.IsProgramRunning());
    }
  }
}

// A player's first start on a display of 1024 x 768 with the start-up
// dialog and the Internet test asked for, in a window of 800 x 600 at 128,
// 128 or in full screen, with or without a window manager, anti-aliased or
// not (a multisample type): up to the press of Play.
struct FirstStart {
  bool windowManager = false;
  bool fullScreen = false;
  int antiAliasing = 0;
};

void StartAndPlay(ProgramHarness& h, const std::string& dir, const FirstStart& start) {
  const std::string suppressions = dir + "/leaks.supp";
  std::ofstream(suppressions) << __lsan_default_suppressions();
  playrun::WritePlayer(h.UserFolder(), {}, [&](ResolutionSettings& s) {
    s.showDialog = 1;
    s.httpTest = 255;
    s.windowed = start.fullScreen ? 0 : 1;
    s.fullWidth = 1024;
    s.fullHeight = 768;
    s.windowX = 128;
    s.windowY = 128;
    s.windowWidth = 800;
    s.windowHeight = 600;
    s.windowMsType = start.antiAliasing;
  });
  ASSERT_TRUE(h.StartDisplay(1024, 768));
  if (start.windowManager) {
    ASSERT_TRUE(h.StartWindowManager());
  }
  h.SetProgramEnv("CARDOLIA_HEADLESS", "0");
  h.SetProgramEnv("NO_AT_BRIDGE", "1");
  h.SetProgramEnv("LSAN_OPTIONS", "suppressions=" + suppressions);
  ASSERT_TRUE(h.StartProgram());
  const Place dialog = h.WaitForStartupDialog(90);
  ASSERT_NE(dialog.id, 0u) << "the start-up dialog drawn\n" << h.LogText();
  ASSERT_TRUE(h.ClickInDialog(dialog, 126, 255));  // Play
}

// The first two boxes over a window of 800 x 600 at 128, 128, with and
// without a window manager, and over the full screen under one: each box's
// own middle within a few pixels of the game window's (its client area,
// inside the manager's frame) and the box above the window. In full screen
// the update check fails at once, so its result's window takes the
// keyboard from the game first: that is no switch away from the game, which
// stays on the screen with its boxes.
struct PlaceCase {
  const char* name;
  bool windowManager;
  bool fullScreen;
};
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class InternetTestBoxPlaceRunTest : public TempDirTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(InternetTestBoxPlaceRunTest, TheBoxStandsOnTheWindowsMiddleAboveIt) {
  const PlaceCase& c = GetParam();
  const std::string shots = std::string(CARDOLIA_BUILD_DIR) + "/screenshots/";
  std::filesystem::create_directories(shots);
  ProgramHarness h(dir_ + "/home");
  BoxWatch boxes(h, 1024, 768);
  HttpTestReply silent;
  silent.stallBeforeHeaders = true;
  h.UpdateService().SetReply(kCheckPath, c.fullScreen ? HttpTestReply::Raw("\x01\x02garbage\r\n\r\n") : silent);
  FirstStart start;
  start.windowManager = c.windowManager;
  start.fullScreen = c.fullScreen;
  ASSERT_NO_FATAL_FAILURE(StartAndPlay(h, dir_, start));

  Box before;
  for (int i = 1; i <= 2; ++i) {
    const Box box = boxes.WaitFor("Internet Test", before, i == 1 ? 90 : 30);
    ASSERT_NE(box.place.id, 0u) << "Internet test box " << i << "\n" << h.LogText();
    const Place window = h.FindWindow("Free Cardolia 3D", 300);
    ASSERT_NE(window.id, 0u) << "the game's window";
    EXPECT_LE(OffMiddle(box.place, window), 2)
        << "box " << i << " at " << box.place.x << ", " << box.place.y << " (" << box.place.width << " x "
        << box.place.height << ") on the window at " << window.x << ", " << window.y << " (" << window.width
        << " x " << window.height << ")";
    EXPECT_TRUE(StackedAbove(h.Display(), box.place.id, window.id)) << "box " << i << " above the window";
    if (i == 1) h.Screenshot(shots + "internet-test-box-" + c.name + ".png");
    ASSERT_TRUE(boxes.Answer(box, "Return")) << "box " << i << " answered";
    before = box;
  }
  if (c.fullScreen) {
    EXPECT_EQ(h.LogText().find("full screen not active"), std::string::npos)
        << "the game took its own window's keyboard for a switch away\n"
        << h.LogText();
  }
  h.KillProgram();
}

// The first box moved twice by the player while it waits (to the window's
// top left, then to its bottom right), with and without a window manager,
// and with anti-aliasing (the device then swaps and keeps no back buffer):
// what it uncovers shows the game again, not the box. The game's loop waits
// for the box and draws nothing meanwhile, so the game's picture is the one
// the box came over: where the box was not at first, it is what the screen
// showed then.
struct MoveCase {
  const char* name;
  bool windowManager;
  int antiAliasing;  // the window's multisample type; 0 for none
};
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class InternetTestBoxMoveRunTest : public TempDirTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(InternetTestBoxMoveRunTest, WhatAMovedBoxUncoversShowsTheGameAgain) {
  const MoveCase& c = GetParam();
  constexpr int kWidth = 1024, kHeight = 768;
  const std::string shots = std::string(CARDOLIA_BUILD_DIR) + "/screenshots/internet-test-box-moved-" + c.name;
  std::filesystem::create_directories(std::string(CARDOLIA_BUILD_DIR) + "/screenshots");
  ProgramHarness h(dir_ + "/home");
  BoxWatch boxes(h, kWidth, kHeight);
  HttpTestReply silent;
  silent.stallBeforeHeaders = true;
  h.UpdateService().SetReply(kCheckPath, silent);
  FirstStart start;
  start.windowManager = c.windowManager;
  start.antiAliasing = c.antiAliasing;
  ASSERT_NO_FATAL_FAILURE(StartAndPlay(h, dir_, start));

  const Box box = boxes.WaitFor("Internet Test", Box(), 90);
  ASSERT_NE(box.place.id, 0u) << "the first box\n" << h.LogText();
  const Place window = h.FindWindow("Free Cardolia 3D", 300);
  ASSERT_NE(window.id, 0u) << "the game's window";
  const Place first = box.place;

  // Moves the box's corner to a point of the display: its place once it
  // stands elsewhere (id 0 after the time).
  const auto moveBox = [&](const Place& from, int x, int y) {
    Place now;
    if (!h.MoveWindow(box.place.id, x, y)) return now;
    const bool moved = ProgramHarness::WaitUntil(
        [&] {
          now = h.FindWindow("Internet Test");
          return now.id != 0 && !SamePlace(now, from);
        },
        10, 0.05);
    return moved ? now : Place();
  };
  // The pixels of the game's window inside the place and outside the
  // others, and how many of them pass the test.
  const auto countOnWindow = [&](const Place& place, const std::vector<Place>& outside,
                                 const std::function<bool(std::size_t at)>& test, int* all) {
    return CountIn(
        place, kWidth, kHeight,
        [&](int x, int y) {
          if (!Contains(window, x, y)) return false;
          for (const Place& other : outside) {
            if (Contains(other, x, y)) return false;
          }
          ++*all;
          return test(static_cast<std::size_t>(y) * kWidth + x);
        });
  };

  // Off the middle to the top left: where it stood, the box's own pixels
  // go (the game's picture there was never seen without the box).
  const Place topLeft = moveBox(first, window.x + 8, window.y + 8);
  ASSERT_NE(topLeft.id, 0u) << "the box moved to the window's top left";
  int left = 0, all = 0;
  const bool boxGone = ProgramHarness::WaitUntil(
      [&] {
        const Screen screen = h.Pixels();
        all = 0;
        left = countOnWindow(first, {topLeft}, [&](std::size_t at) { return screen[at] == box.screen[at]; }, &all);
        return all > 0 && left * 20 <= all;
      },
      10, 0.1);
  h.Screenshot(shots + "-1.png");
  EXPECT_TRUE(boxGone) << left << " of " << all << " uncovered pixels still show the box where it stood";

  // Then to the bottom right: where it stood at the top left, the screen
  // shows what it showed there before the box came.
  const Place bottomRight = moveBox(topLeft, window.x + window.width - first.width - 8,
                                    window.y + window.height - first.height - 8);
  ASSERT_NE(bottomRight.id, 0u) << "the box moved to the window's bottom right";
  int same = 0;
  const bool gameBack = ProgramHarness::WaitUntil(
      [&] {
        const Screen screen = h.Pixels();
        all = 0;
        const auto asBefore = [&](std::size_t at) { return screen[at] == box.screen[at]; };
        same = countOnWindow(topLeft, {first, bottomRight}, asBefore, &all);
        return all > 0 && same * 20 >= all * 19;
      },
      10, 0.1);
  h.Screenshot(shots + "-2.png");
  EXPECT_TRUE(gameBack) << same << " of " << all
                        << " uncovered pixels show the game's picture from before the box came there";
  h.KillProgram();
}

INSTANTIATE_TEST_SUITE_P(Managers, InternetTestBoxMoveRunTest,
                         ::testing::Values(MoveCase{"NoManagerWindow", false, 0},
                                           MoveCase{"OpenboxWindow", true, 0},
                                           MoveCase{"NoManagerAntiAliasedWindow", false, 4}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Managers, InternetTestBoxPlaceRunTest,
                         ::testing::Values(PlaceCase{"NoManagerWindow", false, false},
                                           PlaceCase{"OpenboxWindow", true, false},
                                           PlaceCase{"OpenboxFullScreen", true, true}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
