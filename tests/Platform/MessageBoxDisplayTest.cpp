// The message box on an X server of its own (tests/Support/XServer.h), shown
// as the game shows it, many boxes in a row while other threads allocate (as
// the update check's thread works while the Internet test's boxes come):
// each box comes on the screen, takes its answer from the keyboard as a
// player gives it, stands on the middle of the game's window, and nothing
// is forked for it. (A child forked without exec in a threaded program may
// make only async-signal-safe calls: one that draws a box can wait for ever
// on an allocator lock that a thread of the parent held at the fork, with
// the program waiting for the child.)
#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros (None, Bool) would take.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <pthread.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Dialogs.h"
#include "tests/Support/TestSupport.h"
#include "tests/Support/XServer.h"

namespace {

constexpr int kBoxes = 60;
// How long one box may take to come on a machine busy with other work and
// the sanitizers; a box that does not come by then never will.
constexpr double kBoxSeconds = 60;

std::atomic<int> g_forks{0};
void CountFork() { ++g_forks; }

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The display as the player sees it, over XCB: a request about a window
// that has just gone gets its error as its answer (Xlib's would go to the
// process's error handler, which GTK and SDL take and give back).
class Screen {
 public:
  Screen() : c_(xcb_connect(nullptr, nullptr)) {
    if (!xcb_connection_has_error(c_)) root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  }
  ~Screen() { xcb_disconnect(c_); }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  bool Open() const { return root_ != 0; }

  // A viewable window titled so (WM_NAME), depth first; 0 for none.
  xcb_window_t FindTitled(const std::string& title) { return FindUnder(root_, title); }

  Rect PlaceOf(xcb_window_t w) {
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr),
                                             &std::free);
    Reply<xcb_translate_coordinates_reply_t> onRoot(
        xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr), &std::free);
    if (!geometry || !onRoot) return {};
    return {onRoot->dst_x, onRoot->dst_y, geometry->width, geometry->height};
  }

  // Gives the window the keyboard, as a click on it would; returns once the
  // server has carried that out.
  void Focus(xcb_window_t w) {
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  }

 private:
  template <typename T>
  using Reply = std::unique_ptr<T, decltype(&std::free)>;

  xcb_window_t FindUnder(xcb_window_t under, const std::string& title) {
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c_, xcb_query_tree(c_, under), nullptr), &std::free);
    if (!tree) return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      Reply<xcb_get_window_attributes_reply_t> a(
          xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, children[i]), nullptr), &std::free);
      if (!a || a->map_state != XCB_MAP_STATE_VIEWABLE) continue;
      Reply<xcb_get_property_reply_t> name(
          xcb_get_property_reply(
              c_, xcb_get_property(c_, 0, children[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr),
          &std::free);
      if (name && std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                              static_cast<std::size_t>(xcb_get_property_value_length(name.get()))) == title) {
        return children[i];
      }
      if (const xcb_window_t found = FindUnder(children[i], title)) return found;
    }
    return 0;
  }

  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
};

// The player at the keyboard, on a connection of its own: for each box in
// turn it waits until the box is on the screen, gives it the keyboard (as a
// click on it would) and presses the key. A box that does not come within
// kBoxSeconds ends the test process with a message: the program would wait
// for it for ever.
class Player {
 public:
  struct Answer {
    std::string title;
    const char* key;
  };
  explicit Player(std::vector<Answer> answers) : answers_(std::move(answers)), thread_([this] { Run(); }) {}
  ~Player() {
    stop_ = true;
    thread_.join();
  }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Where each box stood, in order (as many as have come).
  std::vector<Rect> Places() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return places_;
  }

 private:
  void Run() {
    Screen screen;
    // The keys go through XTEST on an Xlib connection of their own, which
    // sends nothing that can be refused.
    Display* keyboard = XOpenDisplay(nullptr);
    if (!screen.Open() || !keyboard) {
      std::fprintf(stderr, "the player could not open the display\n");
      std::_Exit(1);
    }
    for (const Answer& answer : answers_) {
      const auto start = Clock::now();
      xcb_window_t box = 0;
      while (!stop_ && !(box = screen.FindTitled(answer.title))) {
        if (SecondsSince(start) > kBoxSeconds) {
          std::fprintf(stderr, "the box \"%s\" did not come on the screen within %.0f s (%d forks meanwhile)\n",
                       answer.title.c_str(), kBoxSeconds, g_forks.load());
          std::_Exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (stop_) break;
      {
        const Rect place = screen.PlaceOf(box);
        const std::lock_guard<std::mutex> lock(mutex_);
        places_.push_back(place);
      }
      screen.Focus(box);
      const KeyCode key = XKeysymToKeycode(keyboard, XStringToKeysym(answer.key));
      XTestFakeKeyEvent(keyboard, key, True, CurrentTime);
      XTestFakeKeyEvent(keyboard, key, False, CurrentTime);
      XSync(keyboard, False);
      // The next box has a title of its own: nothing waits for this one to go.
    }
    XCloseDisplay(keyboard);
  }

  std::vector<Answer> answers_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<Rect> places_;
  std::thread thread_;
};

// Threads that allocate and free blocks of many sizes until they end.
class Allocators {
 public:
  explicit Allocators(int count) {
    for (int i = 0; i < count; ++i) {
      threads_.emplace_back([this, i] {
        std::vector<std::unique_ptr<char[]>> held(64);
        for (unsigned n = static_cast<unsigned>(i); !stop_; ++n) {
          held[n % held.size()].reset(new char[16 + (n * 37) % 4000]);
          std::string text(n % 300, 'x');
          text += std::to_string(n);
        }
      });
    }
  }
  ~Allocators() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }
  Allocators(const Allocators&) = delete;
  Allocators& operator=(const Allocators&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

class MessageBoxDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The player's connection runs beside the program's.
    XInitThreads();
    std::string noDisplay;
    ASSERT_TRUE(TestUsePrivateDisplay(&noDisplay)) << noDisplay;
    static const bool counting = pthread_atfork(CountFork, nullptr, nullptr) == 0;
    ASSERT_TRUE(counting);
  }
};

TEST_F(MessageBoxDisplayTest, ManyBoxesBesideAllocatingThreadsComeTakeTheirKeysAndForkNothing) {
  ScopedEnv shown("CARDOLIA_HEADLESS", "0");
  ScopedEnv noAccessibility("NO_AT_BRIDGE", "1");
  struct Case {
    const char* name;
    bool gameWindow;  // a game window at 128, 128 (800 x 600) with its GL context, or none yet
  };
  // The window first: GTK then starts after SDL's video, as for a box in
  // play when no start-up dialog came before.
  const Case cases[] = {{"over the game's window", true}, {"before the game's window", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Rect windowPlace;
    if (c.gameWindow) {
      ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
      window = SDL_CreateWindow("Game", 128, 128, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
      ASSERT_NE(window, nullptr) << SDL_GetError();
      context = SDL_GL_CreateContext(window);
      ASSERT_NE(context, nullptr) << SDL_GetError();
      Screen screen;
      ASSERT_TRUE(screen.Open());
      const auto start = Clock::now();
      xcb_window_t game = 0;
      while (!(game = screen.FindTitled("Game")) && SecondsSince(start) < kBoxSeconds) {
        SDL_PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (game) windowPlace = screen.PlaceOf(game);
      ASSERT_NE(game, 0u) << "the game's window on the screen";
    }

    // Yes/No and OK boxes, answered with Return (the default: Yes, OK) or
    // Escape (No, OK).
    std::vector<Player::Answer> answers;
    std::vector<int> expected;
    for (int i = 0; i < kBoxes; ++i) {
      const bool yesNo = i % 2 == 0;
      const bool escape = i % 3 == 0;
      answers.push_back({std::string(c.name) + " " + std::to_string(i), escape ? "Escape" : "Return"});
      expected.push_back(!yesNo ? IDOK : escape ? IDNO : IDYES);
    }
    {
      const Allocators allocators(2);
      Player player(answers);
      g_forks = 0;
      for (int i = 0; i < kBoxes; ++i) {
        const UINT type = i % 2 == 0 ? MB_YESNO : MB_OK | MB_ICONERROR;
        const std::string text = "Box " + std::to_string(i) + " of a run of many, with a sentence long enough "
                                 "that it has to be wrapped to fit a box of a sensible width on the screen.";
        const int answer = MessageBoxA(nullptr, text.c_str(), answers[i].title.c_str(), type);
        ASSERT_EQ(g_forks.load(), 0) << "box " << i << " was shown from a forked child";
        EXPECT_EQ(answer, expected[i]) << "box " << i << " answered with " << answers[i].key;
      }
      EXPECT_EQ(player.Places().size(), static_cast<std::size_t>(kBoxes));
      if (c.gameWindow) {
        // Each box's middle on the window's middle (no window manager here).
        for (const Rect& box : player.Places()) {
          EXPECT_NEAR(box.x + box.width / 2.0, windowPlace.x + windowPlace.width / 2.0, 2.0);
          EXPECT_NEAR(box.y + box.height / 2.0, windowPlace.y + windowPlace.height / 2.0, 2.0);
        }
      }
    }
    if (window) {
      SDL_GL_DeleteContext(context);
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
}

}  // namespace
