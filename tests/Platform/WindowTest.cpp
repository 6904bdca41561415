// Tests of the window layer: the queue and dispatch on headless windows, and
// the SDL back end's event conversion under a display (skipped without one).
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <SDL_syswm.h>

#include "Platform/ServerTime.h"
#include "Platform/Time.h"
#include "Platform/Window.h"
#include "Platform/WindowLocal.h"
#include "tests/Support/XServer.h"

namespace {

std::vector<WinMsg> g_seen;

LRESULT Collect(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_seen.push_back({window, message, wParam, lParam});
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow(UINT classStyle = 0) {
  WNDCLASSA wc{};
  wc.style = classStyle;
  wc.lpfnWndProc = Collect;
  wc.lpszClassName = "WindowTest";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "WindowTest", "T\xE9st", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 200, 150, nullptr,
                         nullptr, nullptr, nullptr);
}

std::vector<WinMsg> Drain() {
  std::vector<WinMsg> out;
  WinMsg msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) out.push_back(msg);
  return out;
}

class HeadlessWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformUseHeadlessWindows(true);
    g_seen.clear();
  }
  void TearDown() override { PlatformResetWindowsForTests(); }
};

}  // namespace

TEST_F(HeadlessWindowTest, MouseMovesCollapseAndOtherMessagesKeepTheirOrder) {
  HWND w = MakeWindow();
  ASSERT_NE(w, nullptr);
  PlatformInjectMessage(w, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  PlatformInjectMessage(w, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  PlatformInjectMessage(w, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
  PlatformInjectMessage(w, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  PlatformInjectMessage(w, WM_MOUSEMOVE, 0, MAKELPARAM(4, -4));
  const std::vector<WinMsg> messages = Drain();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].message, WM_MOUSEMOVE);
  EXPECT_EQ(GET_X_LPARAM(messages[0].lParam), 2);
  EXPECT_EQ(messages[1].message, WM_LBUTTONDOWN);
  EXPECT_EQ(GET_Y_LPARAM(messages[2].lParam), -4);
}

TEST_F(HeadlessWindowTest, CloseDestroysAndQuitWaitsInTheQueue) {
  HWND w = MakeWindow();
  PostMessageA(w, WM_SYSKEYDOWN, VK_F4, 0);
  WinMsg msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageA(&msg);  // Alt+F4 -> a person's close queued, as the close box sends it
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_SYSCOMMAND);
  EXPECT_EQ(msg.wParam, SC_CLOSE);
  EXPECT_TRUE(IsWindow(w));
  DispatchMessageA(&msg);  // the default: WM_CLOSE, which destroys the window
  EXPECT_FALSE(IsWindow(w));
  ASSERT_FALSE(g_seen.empty());
  EXPECT_EQ(g_seen.back().message, WM_DESTROY);
  PostQuitMessage(3);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(HeadlessWindowTest, FlushingKeepsQuitAndClose) {
  HWND w = MakeWindow();
  PlatformInjectMessage(w, WM_KEYDOWN, 'A', 0);
  PlatformInjectMessage(w, WM_CLOSE, 0, 0);
  PlatformInjectMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  PlatformInjectMessage(w, WM_PAINT, 0, 0);
  PostQuitMessage(0);
  EXPECT_TRUE(PlatformRemoveOneDroppableMessage());
  EXPECT_EQ(PlatformFlushInputMessages(2.0), 1);
  EXPECT_FALSE(PlatformRemoveOneDroppableMessage());
  const std::vector<WinMsg> left = Drain();
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0].message, WM_CLOSE);
  EXPECT_EQ(left[1].message, WM_SYSCOMMAND);
  EXPECT_EQ(left[2].message, WM_QUIT);
}

// Work that ends on another thread wakes a loop waiting for input; the wake
// is no message.
TEST_F(HeadlessWindowTest, AWakeFromAnotherThreadEndsAMessageWait) {
  ASSERT_NE(MakeWindow(), nullptr);
  Drain();
  const auto start = std::chrono::steady_clock::now();
  std::thread worker([] { PlatformWakeMessageWait(); });
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_ALLINPUT), WAIT_OBJECT_0);
  worker.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT), WAIT_TIMEOUT);
}

TEST_F(HeadlessWindowTest, GeometryAndClasses) {
  HWND w = MakeWindow();
  RECT outer, client;
  ASSERT_TRUE(GetWindowRect(w, &outer));
  ASSERT_TRUE(GetClientRect(w, &client));
  EXPECT_EQ(outer.left, 100);
  EXPECT_EQ(outer.right - outer.left, 200);
  RECT grown{0, 0, client.right, client.bottom};
  AdjustWindowRect(&grown, WS_OVERLAPPEDWINDOW, FALSE);
  EXPECT_EQ(grown.right - grown.left, 200);
  POINT p{0, 0};
  ClientToScreen(w, &p);
  ScreenToClient(w, &p);
  EXPECT_EQ(p.x, 0);
  WNDCLASSA again{};
  again.lpfnWndProc = Collect;
  again.lpszClassName = "WindowTest";
  EXPECT_EQ(RegisterClassA(&again), 0);
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  UINT lines = 0;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  EXPECT_EQ(lines, 3u);
}

// ---- SDL events to messages (needs a display) ----------------------------------------

namespace {

class SdlInputDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string noDisplay;
    ASSERT_TRUE(TestUsePrivateDisplay(&noDisplay)) << noDisplay;
    PlatformUseHeadlessWindows(false);
    window_ = MakeWindow(CS_DBLCLKS);
    if (!window_) {
      GTEST_SKIP() << "no SDL window";
    }
    Drain();  // window events of the creation
  }
  void TearDown() override { PlatformResetWindowsForTests(); }

  // The input messages that one pushed event gives. The X server's own
  // window notices (focus, exposure) arrive whenever it sends them, so they
  // are left out.
  std::vector<WinMsg> Push(SDL_Event e) {
    SDL_PushEvent(&e);
    std::vector<WinMsg> input;
    for (const WinMsg& m : Drain()) {
      const bool key = m.message >= WM_KEYDOWN && m.message <= WM_SYSKEYUP;
      const bool mouse = m.message >= WM_MOUSEMOVE && m.message <= WM_MOUSEWHEEL;
      if (key || mouse) input.push_back(m);
    }
    return input;
  }
  SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = window_->sdlId;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  }
  HWND window_ = nullptr;
};

}  // namespace

TEST_F(SdlInputDisplayTest, KeysBecomeVirtualKeysAndSystemKeysWithAlt) {
  auto m = Push(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0));
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].message, WM_KEYDOWN);
  EXPECT_EQ(m[0].wParam, static_cast<WPARAM>('A'));
  m = Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
  ASSERT_EQ(m.size(), 1u);  // no character with Alt
  EXPECT_EQ(m[0].message, WM_SYSKEYDOWN);
  EXPECT_EQ(m[0].wParam, static_cast<WPARAM>(VK_RETURN));
  m = Push(Key(SDL_KEYDOWN, SDL_SCANCODE_F10, SDLK_F10, 0));
  EXPECT_EQ(m[0].message, WM_SYSKEYDOWN);
  m = Push(Key(SDL_KEYUP, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0));
  EXPECT_EQ(m[0].message, WM_KEYUP);
  EXPECT_EQ(m[0].wParam, static_cast<WPARAM>(VK_SHIFT));
  m = Push(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0));
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].message, WM_CHAR);
  EXPECT_EQ(m[1].wParam, 8u);
}

// A peek for one kind of message finds it behind others, also while SDL
// still holds it, and leaves every message where it waits.
TEST_F(SdlInputDisplayTest, AFilteredPeekFindsAPressBehindWaitingMessages) {
  PlatformInjectMessage(window_, WM_SYSKEYUP, VK_MENU, 0);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = window_->sdlId;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.clicks = 1;
  SDL_PushEvent(&e);
  WinMsg msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_LBUTTONDOWN);
  std::vector<UINT> order;
  for (const WinMsg& m : Drain()) {
    if (m.message == WM_SYSKEYUP || m.message == WM_LBUTTONDOWN) order.push_back(m.message);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_SYSKEYUP, WM_LBUTTONDOWN}));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK, PM_NOREMOVE));
}

// The display server's clock on ours: the smallest difference between a
// stamp and its reading is the offset (an event is read after it is made),
// also across the clocks' wrap; a stamp maps to no later than now.
TEST(ServerClockTest, StampsMapOntoOurClockByTheQuickestDelivery) {
  ServerClock clock;
  EXPECT_EQ(ServerClockToLocal(clock, 123, 9000), 9000u) << "nothing learnt: now";
  ServerClockNote(&clock, 1000, 5030);  // read 30 ms late
  ServerClockNote(&clock, 1100, 5110);  // read 10 ms late: the better offset
  ServerClockNote(&clock, 1200, 5400);  // read late: no worse offset
  EXPECT_EQ(ServerClockToLocal(clock, 1300, 6000), 5310u);
  EXPECT_EQ(ServerClockToLocal(clock, 2000, 6000), 6000u) << "never later than now";
  ServerClock wrapping;
  ServerClockNote(&wrapping, 0xFFFFFFF0u, 20);  // the server's clock about to wrap
  EXPECT_EQ(ServerClockToLocal(wrapping, 0xFFFFFFFAu, 40), 30u);
  EXPECT_EQ(ServerClockToLocal(wrapping, 2, 40), 38u);
}

// A press read late carries the moment the X server stamped it (told in
// the system event SDL sends before the press), on our clock; a press SDL
// makes without one carries the moment it was read.
TEST_F(SdlInputDisplayTest, APressCarriesTheServersStampOnOurClock) {
  const auto serverEvent = [](int type, unsigned long time) {
    SDL_SysWMmsg msg{};
    SDL_VERSION(&msg.version);
    msg.subsystem = SDL_SYSWM_X11;
    msg.msg.x11.event.type = type;
    if (type == ButtonPress || type == ButtonRelease) {
      msg.msg.x11.event.xbutton.time = time;
    } else {
      msg.msg.x11.event.xkey.time = time;
    }
    SDL_Event e{};
    e.type = SDL_SYSWMEVENT;
    e.syswm.msg = &msg;  // SDL keeps a copy in its queue
    SDL_PushEvent(&e);
  };
  const auto button = [this](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window_->sdlId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    return e;
  };
  PlatformTimeUseFakeClock(true, 5.0);
  serverEvent(KeyPress, 1000);  // read as soon as made: the clocks' offset is 4000
  Drain();
  PlatformTimeUseFakeClock(true, 5.4);
  serverEvent(ButtonPress, 1150);
  const std::vector<WinMsg> pressed = Push(button(SDL_MOUSEBUTTONDOWN));
  const std::vector<WinMsg> released = Push(button(SDL_MOUSEBUTTONUP));
  PlatformTimeUseFakeClock(false, 0);
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(pressed[0].time, 5150u) << "made 250 ms before it was read";
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].time, 5400u) << "no stamp of its own";
}

TEST_F(SdlInputDisplayTest, AWakeFromAnotherThreadEndsTheWaitForEvents) {
  const auto start = std::chrono::steady_clock::now();
  std::thread worker([] { PlatformWakeMessageWait(); });
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_ALLINPUT), WAIT_OBJECT_0);
  worker.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// A character CP1252 lacks comes with its code point, for the text to
// refuse where the player sees it; a C1 control code is no character.
TEST_F(SdlInputDisplayTest, TextBecomesCp1252Characters) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = window_->sdlId;
  // a é € 中 U+0085 ÿ
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", "a\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD\xC2\x85\xC3\xBF");
  const auto m = Push(e);
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[0].wParam, static_cast<WPARAM>('a'));
  EXPECT_EQ(m[1].wParam, 0xE9u);
  EXPECT_EQ(m[2].wParam, 0x80u);
  EXPECT_EQ(m[3].wParam, 0x4E2Du);
  EXPECT_EQ(m[4].wParam, 0xFFu);
}

TEST_F(SdlInputDisplayTest, WheelNotchesAndFractions) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = window_->sdlId;
  e.wheel.y = 1;
  e.wheel.preciseY = 1.0f;
  auto m = Push(e);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(m[0].wParam), 120);
  e.wheel.y = 0;
  e.wheel.preciseY = -0.5f;
  EXPECT_TRUE(Push(e).empty());
  m = Push(e);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(m[0].wParam), -120);
}

TEST_F(SdlInputDisplayTest, SecondClicksAreDoubleClicksAndMovesCollapse) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = window_->sdlId;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 5;
  e.button.y = 6;
  e.button.clicks = 1;
  auto m = Push(e);
  EXPECT_EQ(m[0].message, WM_LBUTTONDOWN);
  e.button.clicks = 2;
  m = Push(e);
  EXPECT_EQ(m[0].message, WM_LBUTTONDBLCLK);
  e.button.button = SDL_BUTTON_RIGHT;
  m = Push(e);
  EXPECT_EQ(m[0].message, WM_RBUTTONDBLCLK);

  for (int i = 0; i < 5; ++i) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = window_->sdlId;
    move.motion.x = i;
    move.motion.y = 2 * i;
    SDL_PushEvent(&move);
  }
  m = Drain();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(GET_X_LPARAM(m[0].lParam), 4);
  EXPECT_EQ(GET_Y_LPARAM(m[0].lParam), 8);
}
