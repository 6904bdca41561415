// The player's window in the running program, most on a 1280 x 1024 display:
// Alt+Enter to full screen and back gives the window the player had, its
// size and its place, and the settings file keeps it; a window left and
// started again, and one sent to full screen and back, stays where it was
// under a window manager's frame as without one; growing and
// shrinking the window on the main menu's Game page draws the page whole at
// each size and logs no error; a window with no place of the player's own
// stands with its title bar on the display, on 1024 x 768 too.
// Screenshots go to <build>/screenshots.
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "App/Resolution.h"
#include "tests/Program/PlayRun.h"
#include "tests/Support/NewPlayerDeck.h"
#include "tests/Support/ProgramHarness.h"
#include "tests/Support/TestSupport.h"

namespace {

using playrun::IsButtonGreen;
using Place = ProgramHarness::WindowPlace;

constexpr int kDisplayW = 1280, kDisplayH = 1024;
constexpr const char* kTitle = "Free Cardolia 3D";

// Places of the 640 x 480 screen.
constexpr float kContinueX = 220, kContinueY = 400;  // "Continue Player"
constexpr float kScoresX = 600, kScoresY = 60;       // the main menu's Scores tab: the menu is up
constexpr float kExitGameX = 516, kExitGameY = 448;  // the player selection's "Exit Game"
constexpr float kExitX = 612, kExitY = 458;          // the main menu's Exit

class WindowPlaceRunTest : public TempDirTest {
 protected:
  std::string Why(ProgramHarness& h, const std::string& name) {
    h.Screenshot(shots_ + name + ".png");
    return "see " + name + ".png";
  }
  static std::string Text(const Place& p) {
    return std::to_string(p.width) + " x " + std::to_string(p.height) + " at " + std::to_string(p.x) + ", " +
           std::to_string(p.y);
  }
  static ResolutionSettings SavedSettings(ProgramHarness& h) {
    std::ifstream in(h.UserFolder() + "/Resolution.dat", std::ios::binary);
    std::uint8_t bytes[kResolutionFileSize] = {};
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    ResolutionSettings saved{};
    ResolutionFromBytes(bytes, &saved);
    return saved;
  }
  const std::string shots_ = playrun::ScreenshotFolder();
};

// A player in a window the player moved, and one who starts in full screen
// with the settings holding a window: Alt+Enter (twice for the first)
// gives that window back, its size and its place, and the settings file
// keeps it at Exit.
TEST_F(WindowPlaceRunTest, AltEnterGivesBackThePlayersWindow) {
  struct Case {
    const char* name;
    bool windowed;     // the start
    Place moved;       // where the player puts the window (width 0: nowhere)
    Place window;      // the window to come back
  };
  const Case cases[] = {
      {"WindowMoved", true, {0, 100, 80, 0, 0}, {0, 100, 80, 1024, 768}},
      {"FullScreenStart", false, {}, {0, 60, 50, 900, 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("WindowPlace") + c.name;
    ProgramHarness h(dir_ + "/" + c.name);
    std::string noDeck;
    ASSERT_TRUE(TestUseNewPlayerDeck(h.UserFolder(), &noDeck)) << noDeck;
    playrun::WritePlayer(h.UserFolder(), {}, [&](ResolutionSettings& s) {
      s.windowed = c.windowed ? 1 : 0;
      s.windowWidth = c.window.width;
      s.windowHeight = c.window.height;
      s.windowX = c.windowed ? -1 : c.window.x;
      s.windowY = c.windowed ? -1 : c.window.y;
      s.fullWidth = kDisplayW;
      s.fullHeight = kDisplayH;
    });
    ASSERT_TRUE(h.StartDisplay(kDisplayW, kDisplayH));
    ASSERT_TRUE(h.StartProgram());
    playrun::GameWindow w(h, kDisplayW);
    const int startWidth = c.windowed ? c.window.width : kDisplayW;
    ASSERT_TRUE(w.WaitFor([&](const Place& p) { return p.width == startWidth; }, 30)) << Why(h, name + "Start");
    if (c.windowed) {
      ASSERT_TRUE(h.MoveWindow(w.Place().id, c.moved.x, c.moved.y));
      ASSERT_TRUE(w.WaitFor([&](const Place& p) { return p.x == c.moved.x && p.y == c.moved.y; }, 30))
          << "the window stays at " << Text(w.Place());
    }
    ASSERT_TRUE(w.WaitForPixel(kContinueX, kContinueY, IsButtonGreen, 60)) << Why(h, name + "Users");

    if (c.windowed) {
      ASSERT_TRUE(playrun::SwitchWithAltEnter(h)) << "no switch to full screen\n" << h.LogText();
      ASSERT_TRUE(w.WaitFor([](const Place& p) { return p.width == kDisplayW && p.height == kDisplayH; }, 30))
          << Why(h, name + "NotFull");
      ASSERT_TRUE(w.WaitForPixel(kContinueX, kContinueY, IsButtonGreen, 60)) << Why(h, name + "FullUndrawn");
      h.Screenshot(shots_ + name + "Full.png");
    }
    ASSERT_TRUE(playrun::SwitchWithAltEnter(h)) << "no switch to a window\n" << h.LogText();
    const auto back = [&](const Place& p) {
      return p.x == c.window.x && p.y == c.window.y && p.width == c.window.width && p.height == c.window.height;
    };
    EXPECT_TRUE(w.WaitFor(back, 30)) << "the window came back " << Text(h.FindWindow(kTitle, 300)) << " instead of "
                                     << Text(c.window) << "; " << Why(h, name + "Back");
    ASSERT_TRUE(w.WaitForPixel(kContinueX, kContinueY, IsButtonGreen, 60)) << Why(h, name + "BackUndrawn");
    h.Screenshot(shots_ + name + "Back.png");

    ASSERT_TRUE(w.WaitForPixel(kExitGameX, kExitGameY, IsButtonGreen, 30)) << Why(h, name + "NoExit");
    w.Click(kExitGameX, kExitGameY);
    ASSERT_EQ(h.WaitForExit(60), 0) << Why(h, name + "NotEnded");
    const ResolutionSettings saved = SavedSettings(h);
    EXPECT_EQ(saved.windowed, 1);
    EXPECT_EQ(saved.windowWidth, c.window.width);
    EXPECT_EQ(saved.windowHeight, c.window.height);
    EXPECT_EQ(saved.windowX, c.window.x);
    EXPECT_EQ(saved.windowY, c.window.y);
    EXPECT_FALSE(h.LogHasError()) << h.LogErrorLines();
  }
}

// A window manager (openbox: a border and a title bar) puts a frame round
// the window; the window's own area stays where the settings put it and
// where the player moved it. The program left with Alt+F4 and started
// again, and Alt+Enter twice, give the window back at the place it had, and
// the settings file keeps that place: a start and a return from full screen
// are a fixed point, framed or not.
TEST_F(WindowPlaceRunTest, AStartAndAReturnFromFullScreenLeaveTheWindowWhereItWas) {
  struct Case {
    const char* name;
    bool manager;  // openbox on the display; the player drags its title bar
  };
  const Case cases[] = {{"Framed", true}, {"Bare", false}};
  const Place first{0, 150, 120, 1024, 768};
  const Place kept{0, 210, 160, 1024, 768};  // where the player moves it
  const auto at = [](const Place& want) {
    return [want](const Place& p) { return p.x == want.x && p.y == want.y; };
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("WindowPlaceKept") + c.name;
    ProgramHarness h(dir_ + "/" + c.name);
    std::string noDeck;
    ASSERT_TRUE(TestUseNewPlayerDeck(h.UserFolder(), &noDeck)) << noDeck;
    playrun::WritePlayer(h.UserFolder(), {}, [&](ResolutionSettings& s) {
      s.windowed = 1;
      s.windowWidth = kept.width;
      s.windowHeight = kept.height;
      s.windowX = first.x;
      s.windowY = first.y;
      s.fullWidth = kDisplayW;
      s.fullHeight = kDisplayH;
    });
    ASSERT_TRUE(h.StartDisplay(kDisplayW, kDisplayH));
    if (c.manager) {
      ASSERT_TRUE(h.StartWindowManager()) << "no window manager on the display";
    }
    // The window of a start, once the player selection is drawn in it (the
    // window manager has framed it by then).
    const auto started = [&](playrun::GameWindow& w, const std::string& shot) -> std::string {
      const auto sizeKept = [&](const Place& p) { return p.width == kept.width && p.height == kept.height; };
      const bool sized = w.WaitFor(sizeKept, 30);
      if (sized && w.WaitForPixel(kContinueX, kContinueY, IsButtonGreen, 60)) return "";
      return "no " + std::to_string(kept.width) + " x " + std::to_string(kept.height) + " window drawn; " +
             Why(h, shot);
    };
    const auto ended = [&](const std::string& shot) {
      const int status = h.WaitForExit(60);
      return status == 0 ? std::string() : "the program ended with " + std::to_string(status) + "; " + Why(h, shot);
    };

    // The first start at the settings' place; the player moves the window
    // and leaves with Alt+F4 on the player selection.
    ASSERT_TRUE(h.StartProgram());
    playrun::GameWindow w(h, kDisplayW);
    ASSERT_EQ(started(w, name + "First"), "");
    EXPECT_TRUE(at(first)(w.Place())) << "the first start put the window " << Text(w.Place()) << "; "
                                      << Why(h, name + "First");
    const Place put = w.Place();
    if (c.manager) {
      // The title bar's middle, above the window's own area.
      const int barX = put.x + put.width / 2, barY = put.y - 8;
      ASSERT_TRUE(h.MovePixel(barX, barY));
      ProgramHarness::Settle(0.15);
      ASSERT_TRUE(h.MouseDown());
      for (int step = 1; step <= 8; ++step) {
        ProgramHarness::Settle(0.05);
        ASSERT_TRUE(h.MovePixel(barX + (kept.x - put.x) * step / 8, barY + (kept.y - put.y) * step / 8));
      }
      ProgramHarness::Settle(0.15);
      ASSERT_TRUE(h.MouseUp());
    } else {
      ASSERT_TRUE(h.MoveWindow(put.id, kept.x, kept.y));
    }
    ASSERT_TRUE(w.WaitFor(at(kept), 30)) << "the move left the window " << Text(h.FindWindow(kTitle, 300)) << "; "
                                         << Why(h, name + "Moved");
    ASSERT_TRUE(h.KeyInto(w.Place().id, "alt+F4"));
    ASSERT_EQ(ended(name + "FirstClose"), "");
    ResolutionSettings saved = SavedSettings(h);
    EXPECT_EQ(saved.windowX, kept.x);
    EXPECT_EQ(saved.windowY, kept.y);

    // Started again: the place the player left it at; then full screen and
    // back.
    ASSERT_TRUE(h.StartProgram());
    playrun::GameWindow again(h, kDisplayW);
    ASSERT_EQ(started(again, name + "Again"), "");
    EXPECT_TRUE(at(kept)(again.Place())) << "started again, the window came " << Text(again.Place()) << "; "
                                         << Why(h, name + "Again");
    h.Screenshot(shots_ + name + "Again.png");
    ASSERT_TRUE(playrun::SwitchWithAltEnter(h)) << "no switch to full screen\n" << h.LogText();
    ASSERT_TRUE(again.WaitFor([](const Place& p) { return p.width == kDisplayW && p.height == kDisplayH; }, 30))
        << Why(h, name + "NotFull");
    ASSERT_TRUE(again.WaitForPixel(kContinueX, kContinueY, IsButtonGreen, 60)) << Why(h, name + "FullUndrawn");
    ASSERT_TRUE(playrun::SwitchWithAltEnter(h)) << "no switch to a window\n" << h.LogText();
    ASSERT_EQ(started(again, name + "Back"), "");
    EXPECT_TRUE(at(kept)(again.Place())) << "back from full screen, the window came " << Text(again.Place())
                                         << "; " << Why(h, name + "Back");
    h.Screenshot(shots_ + name + "Back.png");
    ASSERT_TRUE(again.WaitForPixel(kExitGameX, kExitGameY, IsButtonGreen, 30)) << Why(h, name + "NoExit");
    ASSERT_TRUE(again.Click(kExitGameX, kExitGameY));
    ASSERT_EQ(ended(name + "NotEnded"), "");
    saved = SavedSettings(h);
    EXPECT_EQ(saved.windowed, 1);
    EXPECT_EQ(saved.windowX, kept.x);
    EXPECT_EQ(saved.windowY, kept.y);
    EXPECT_EQ(saved.windowWidth, kept.width);
    EXPECT_EQ(saved.windowHeight, kept.height);
    EXPECT_FALSE(h.LogHasError()) << h.LogErrorLines();
  }
}

// A window with no place of the player's own (the settings' place is -1,
// as at a first start) stands whole on the display, its window manager's
// frame and title bar included, so the player can move, minimise and close
// it: on a display as large as the window the largest window whose frame
// fits fills the display, on a larger one the window keeps its size in the
// middle (128, 128 on 1280 x 1024). Left and started again, it comes back
// where it stood.
TEST_F(WindowPlaceRunTest, AWindowWithoutAPlaceOfThePlayersOwnStandsWithItsTitleBarOnTheDisplay) {
  struct Case {
    const char* name;
    int displayW, displayH;
    bool manager;
    Place middle;  // where the window stands (width 0: its frame fills the display)
  };
  const Case cases[] = {
      {"SmallFramed", 1024, 768, true, {}},
      {"SmallBare", 1024, 768, false, {}},
      {"LargeFramed", kDisplayW, kDisplayH, true, {0, 128, 128, 1024, 768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("WindowPlaceUnplaced") + c.name;
    ProgramHarness h(dir_ + "/" + c.name);
    std::string noDeck;
    ASSERT_TRUE(TestUseNewPlayerDeck(h.UserFolder(), &noDeck)) << noDeck;
    playrun::WritePlayer(h.UserFolder(), {}, [&](ResolutionSettings& s) {
      s.windowed = 1;
      s.windowWidth = 1024;
      s.windowHeight = 768;
      s.windowX = -1;
      s.windowY = -1;
      s.fullWidth = c.displayW;
      s.fullHeight = c.displayH;
    });
    ASSERT_TRUE(h.StartDisplay(c.displayW, c.displayH));
    if (c.manager) {
      ASSERT_TRUE(h.StartWindowManager()) << "no window manager on the display";
    }
    // The window once the player selection is drawn in it (framed by then).
    const auto drawn = [&](playrun::GameWindow& w, const std::string& shot) -> std::string {
      if (w.WaitFor([](const Place& p) { return p.width >= 640; }, 30) &&
          w.WaitForPixel(kContinueX, kContinueY, IsButtonGreen, 60))
        return "";
      return "no window drawn; " + Why(h, shot);
    };

    ASSERT_TRUE(h.StartProgram());
    // Once its frame stands round it (under a manager a title bar above it)
    // wholly on the display; the window manager may take its time.
    Place put, frame;
    const auto standsWhole = [&] {
      put = h.FindWindow(kTitle, 300);
      frame = h.FrameOf(put.id);
      return put.id != 0 && frame.id != 0 && (!c.manager || frame.y < put.y) && frame.x >= 0 && frame.y >= 0 &&
             frame.x + frame.width <= c.displayW && frame.y + frame.height <= c.displayH;
    };
    const bool whole = ProgramHarness::WaitUntil(standsWhole, 30, 0.1);
    playrun::GameWindow w(h, c.displayW);
    ASSERT_EQ(drawn(w, name + "First"), "");
    h.Screenshot(shots_ + name + ".png");
    const std::string where = "the window " + Text(put) + " in a frame " + Text(frame) + "; see " + name + ".png";
    ASSERT_TRUE(whole) << "no frame with a title bar wholly on the " << c.displayW << " x " << c.displayH
                       << " display: " << where;
    if (c.middle.width > 0) {
      EXPECT_TRUE(put.x == c.middle.x && put.y == c.middle.y && put.width == c.middle.width &&
                  put.height == c.middle.height)
          << where << " instead of " << Text(c.middle);
    } else {
      EXPECT_TRUE(frame.width == c.displayW && frame.height == c.displayH)
          << "the frame does not fill the display: " << where;
    }

    ASSERT_TRUE(h.KeyInto(put.id, "alt+F4"));
    ASSERT_EQ(h.WaitForExit(60), 0) << Why(h, name + "NotEnded");
    ASSERT_TRUE(h.StartProgram());
    playrun::GameWindow again(h, c.displayW);
    const auto same = [&](const Place& p) {
      return p.x == put.x && p.y == put.y && p.width == put.width && p.height == put.height;
    };
    EXPECT_TRUE(again.WaitFor(same, 30)) << "started again, the window came " << Text(h.FindWindow(kTitle, 300))
                                         << " instead of " << Text(put) << "; " << Why(h, name + "Again");
    ASSERT_EQ(drawn(again, name + "Again"), "");
    ASSERT_TRUE(h.KeyInto(again.Place().id, "alt+F4"));
    ASSERT_EQ(h.WaitForExit(60), 0) << Why(h, name + "AgainNotEnded");
    EXPECT_FALSE(h.LogHasError()) << h.LogErrorLines();
  }
}

// The main menu's Game page draws the chosen game's picture in a viewport
// of its own while the menu's card circle turns behind it. A window made
// larger draws every frame on a device of its new size, so no call is
// refused; a window made smaller while the frames go on copies no part of
// a frame beyond its new edges, so the program lives on. At each size the
// page is drawn whole, and the log stays clean: no error, and what the
// first device noted is not noted again at each size.
TEST_F(WindowPlaceRunTest, ResizingTheWindowOnTheGamePageDrawsItWholeAndLogsNoError) {
  ProgramHarness h(dir_ + "/home");
  std::string noDeck;
  ASSERT_TRUE(TestUseNewPlayerDeck(h.UserFolder(), &noDeck)) << noDeck;
  playrun::WritePlayer(h.UserFolder(), {}, [](ResolutionSettings& s) {
    s.windowed = 1;
    s.windowWidth = 800;
    s.windowHeight = 600;
    s.fullWidth = kDisplayW;
    s.fullHeight = kDisplayH;
  });
  ASSERT_TRUE(h.StartDisplay(kDisplayW, kDisplayH));
  ASSERT_TRUE(h.StartProgram());
  playrun::GameWindow w(h, kDisplayW);
  ASSERT_TRUE(w.WaitFor([](const Place& p) { return p.width == 800; }, 30)) << Why(h, "WindowPlaceGameStart");
  ASSERT_TRUE(w.WaitForPixel(kContinueX, kContinueY, IsButtonGreen, 60)) << Why(h, "WindowPlaceGameUsers");
  w.Click(kContinueX, kContinueY);
  ASSERT_TRUE(w.WaitForPixel(kScoresX, kScoresY, IsButtonGreen, 240)) << Why(h, "WindowPlaceGameMenu");
  // In the display's corner, where the largest size still fits.
  const unsigned long id = w.Place().id;
  ASSERT_TRUE(h.MoveWindow(id, 0, 0));
  ASSERT_TRUE(w.WaitFor([](const Place& p) { return p.x == 0 && p.y == 0; }, 30));
  const auto running = [&] { return h.WaitForExit(0) == -1000; };
  const auto ended = [&](const std::string& size) {
    return "the program ended with status " + std::to_string(h.WaitForExit(0)) + " at " + size + "; " +
           playrun::WhatWasShown(h, "WindowPlaceGameEnded");
  };
  // Greens of the page from corner to corner, where nothing moves behind
  // them: a row of the game list, the Scores tab, the Autoplay list, Exit.
  const std::pair<float, float> greens[] = {{30, 147}, {kScoresX, kScoresY}, {490, 384}, {597, 458}};
  struct Step {
    int width, height;
    bool dragged;  // the size only passed through, as a drag of the window's edge passes
  };
  std::vector<Step> steps;
  // Larger twice, then smaller and larger by turns, each time to another
  // size: a smaller window meets the frames at a moment of its own.
  for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1200, 900}, std::pair{700, 520},
                                      std::pair{1200, 900}, std::pair{1024, 768}, std::pair{640, 480},
                                      std::pair{1100, 850}, std::pair{800, 600}, std::pair{1200, 900}})
    steps.push_back({width, height, false});
  // Then dragged smaller from there a small step after the other, twice:
  // to 640 x 480, and from 1200 x 900 again to 720 x 540.
  const auto drag = [&](int count) {
    for (int i = 1; i <= count; ++i) steps.push_back({1200 - 20 * i, 900 - 15 * i, i < count});
  };
  drag(28);
  steps.push_back({1200, 900, false});
  drag(24);
  for (const auto& [width, height, dragged] : steps) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    SCOPED_TRACE(size);
    const bool asked = h.ResizeWindow(id, width, height);
    ASSERT_TRUE(running()) << ended(size);
    ASSERT_TRUE(asked);
    if (dragged) continue;
    const auto sized = [&](const Place& p) { return p.width == width && p.height == height; };
    ProgramHarness::WaitUntil([&] { return !running() || sized(h.FindWindow(kTitle, 300)); }, 30, 0.1);
    ASSERT_TRUE(running()) << ended(size);
    ASSERT_TRUE(w.WaitFor(sized, 30)) << Why(h, "WindowPlaceGameResized");
    for (const auto& [x, y] : greens) {
      bool green = false;
      ProgramHarness::WaitUntil([&] { return !running() || (green = IsButtonGreen(w.Pixel(x, y))); }, 60, 0.1);
      ASSERT_TRUE(running()) << ended(size);
      ASSERT_TRUE(green) << "no green at " << x << ", " << y << "; " << Why(h, "WindowPlaceGameResized");
    }
    h.Screenshot(shots_ + "WindowPlaceGame" + std::to_string(width) + "x" + std::to_string(height) + ".png");
  }
  ASSERT_TRUE(running()) << ended("the end");
  w.Click(kExitX, kExitY);
  EXPECT_EQ(h.WaitForExit(60), 0) << Why(h, "WindowPlaceGameNoExit");
  EXPECT_EQ(h.LogErrorLines(), "");
  // The device was made anew at the sizes the window took; the log names
  // the renderer and the characters the game's font lacks once all the same.
  const std::string log = h.LogText();
  const auto count = [&](const std::string& text) {
    int n = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("[DxDevices] Renderer: "), 1);
  EXPECT_EQ(count("EngFont::ParseLetter - No char at 129"), 1);
}

}  // namespace
