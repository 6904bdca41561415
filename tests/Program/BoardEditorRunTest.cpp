// The board editor on the Options screen's Boards page across a switch
// between a window and full screen (Alt+Enter), which makes the device and
// every graphics object anew: a new board, the oval shape and four tiles
// across picked, then Alt+Enter twice. In the other size the preview shows
// the oval in its frame, and back in the first it looks as it did, the edit
// panel beside it too; the log has no error; Back writes the board with the
// shape and the tiling picked. Run from a 1024 x 768 window and from full
// screen on a 1280 x 1024 display. Screenshots go to <build>/screenshots.
#include <cstddef>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Program/PlayRun.h"
#include "tests/Support/ProgramHarness.h"
#include "tests/Support/TestSupport.h"

namespace {

using playrun::Alike;
using playrun::IsButtonGreen;
using playrun::Rgb;

constexpr int kDisplayW = 1280, kDisplayH = 1024;

// A box of the 640 x 480 screen.
struct Box {
  float left, top, right, bottom;
  float X(float share) const { return left + (right - left) * share; }
  float Y(float share) const { return top + (bottom - top) * share; }
};

// Places of the 640 x 480 screen: the player selection's Continue Player,
// the main menu's New Game and Options, the Options screen's Back, the
// Boards page's Create New Board.
constexpr float kContinueX = 220, kContinueY = 400;
constexpr float kNewGameX = 343, kNewGameY = 449;
constexpr float kOptionsX = 250, kOptionsY = 429;
constexpr float kBackX = 320, kBackY = 445;
constexpr float kCreateX = 102, kCreateY = 384;
// Boxes that turn gold when chosen (inside their borders): the Boards tab,
// the name popup's field; in the editor Table Top of the part choice, the
// third shape (the oval) and the fourth tiling across ("4").
constexpr Box kBoardsTab = {224, 68, 288, 97};
constexpr Box kNameField = {235, 226, 405, 246};
constexpr Box kTableTop = {167, 134, 300, 150};
constexpr Box kOval = {131, 200, 144, 213};
constexpr Box kAcross4 = {212, 343, 245, 356};
// The preview's frame, and the editor's panel left of it.
constexpr Box kPreview = {330, 110, 621, 404};
constexpr Box kPanel = {19, 109, 310, 403};

bool IsChosenGold(Rgb c) { return c.r > 90 && c.r > c.b + 50 && c.g > c.b + 30; }
bool IsBlack(Rgb c) { return c.r >= 0 && c.r + c.g + c.b < 30; }
// The new board's table: a blue-grey stripe of Blinds.
bool IsTable(Rgb c) { return c.b > c.r && c.r + c.g + c.b > 150; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The mode the program starts in; Alt+Enter goes to the other.
struct Start {
  const char* name;
  bool windowed;
};
void PrintTo(const Start& s, std::ostream* out) { *out << s.name; }

class BoardEditorRunTest : public TempDirTest, public testing::WithParamInterface<Start> {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    harness_ = std::make_unique<ProgramHarness>(dir_ + "/home");
    window_ = std::make_unique<playrun::GameWindow>(Program(), kDisplayW);
  }
  void TearDown() override {
    window_.reset();
    harness_.reset();
    TempDirTest::TearDown();
  }
  ProgramHarness& Program() { return *harness_; }
  playrun::GameWindow& Window() { return *window_; }
  // The screen saved as <name_><step>.png.
  std::string Why(const std::string& step) {
    Program().Screenshot(shots_ + name_ + step + ".png");
    return "see " + name_ + step + ".png";
  }
  static bool IsWindow(const ProgramHarness::WindowPlace& p) { return p.width == 1024 && p.height == 768; }
  static bool IsFullScreen(const ProgramHarness::WindowPlace& p) {
    return p.width == kDisplayW && p.height == kDisplayH;
  }

  // Ann's main menu, Options, Boards, a new board "Oval": the editor.
  void OpenTheEditorOnANewBoard(bool windowed) {
    std::string noDeck;
    ASSERT_TRUE(playrun::WritePlayerForModeSwitches(Program().UserFolder(), windowed, kDisplayW, kDisplayH, &noDeck))
        << noDeck;
    ASSERT_TRUE(Program().StartDisplay(kDisplayW, kDisplayH));
    ASSERT_TRUE(Program().StartProgram());
    ASSERT_TRUE(Window().WaitFor(windowed ? IsWindow : IsFullScreen, 30)) << Why("Start");
    ASSERT_TRUE(Window().WaitForPixel(kContinueX, kContinueY, IsButtonGreen, 60)) << Why("Start");
    Window().Click(kContinueX, kContinueY);
    ASSERT_TRUE(Window().WaitForPixel(kNewGameX, kNewGameY, IsButtonGreen, 240)) << Why("Menu");
    Window().Click(kOptionsX, kOptionsY);
    ASSERT_TRUE(WaitForBox(kBoardsTab, IsButtonGreen, 60)) << Why("Options");
    Window().Click(kBoardsTab.X(0.5f), kBoardsTab.Y(0.5f));
    ASSERT_TRUE(WaitForBox(kBoardsTab, IsChosenGold, 60)) << Why("Boards");
    Window().Click(kCreateX, kCreateY);
    ASSERT_TRUE(WaitForBox(kNameField, IsChosenGold, 60)) << Why("Name");
    Program().Type("Oval");
    Program().Key("Return");
    ASSERT_TRUE(WaitForBox(kTableTop, IsChosenGold, 60)) << Why("Opened");
  }
  // Waits until most of the box's pixels pass the test; false after the
  // time.
  bool WaitForBox(const Box& b, bool (*test)(Rgb), double seconds) {
    return ProgramHarness::WaitUntil(
        [&] {
          const std::vector<unsigned long> p = Picture(b);
          std::size_t passing = 0;
          for (unsigned long c : p) passing += test(playrun::Split(static_cast<long>(c))) ? 1 : 0;
          return !p.empty() && passing > p.size() / 2;
        },
        seconds, 0.1);
  }
  // A click on a choice's box as a player makes it, and the wait for the
  // box to be chosen.
  void Choose(const Box& b, const char* step) {
    Window().Click(b.X(0.5f), b.Y(0.5f));
    Program().MovePixel(kDisplayW - 2, kDisplayH - 2);
    ASSERT_TRUE(WaitForBox(b, IsChosenGold, 30)) << Why(step);
  }
  // The oval in the preview's frame: the table's stripes in its middle,
  // black in its upper corners, where the plain board has its table.
  bool ShowsTheOval() {
    return IsTable(Window().Pixel(kPreview.X(0.5f), kPreview.Y(0.5f))) &&
           IsBlack(Window().Pixel(kPreview.X(0.2f), kPreview.Y(0.2f))) &&
           IsBlack(Window().Pixel(kPreview.X(0.8f), kPreview.Y(0.2f)));
  }
  std::vector<unsigned long> Picture(const Box& b) { return Window().Picture(b.left, b.top, b.right, b.bottom); }
  // The preview's and the panel's pictures once they stand still.
  bool StillPictures(std::vector<unsigned long>* preview, std::vector<unsigned long>* panel) {
    int same = 0;
    preview->clear();
    panel->clear();
    return ProgramHarness::WaitUntil(
        [&] {
          std::vector<unsigned long> a = Picture(kPreview), b = Picture(kPanel);
          same = !a.empty() && a == *preview && b == *panel ? same + 1 : 0;
          *preview = std::move(a);
          *panel = std::move(b);
          return same >= 3;
        },
        30, 0.2);
  }

  const std::string shots_ = playrun::ScreenshotFolder();
  const std::string name_ = std::string("BoardEditor") + GetParam().name;
  std::unique_ptr<ProgramHarness> harness_;
  std::unique_ptr<playrun::GameWindow> window_;
};

TEST_P(BoardEditorRunTest, ThePreviewComesBackAsItWasAfterAltEnterTwice) {
  const Start start = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenTheEditorOnANewBoard(start.windowed));
  ASSERT_NO_FATAL_FAILURE(Choose(kOval, "Oval"));
  ASSERT_NO_FATAL_FAILURE(Choose(kAcross4, "Across4"));
  ASSERT_TRUE(ProgramHarness::WaitUntil([&] { return ShowsTheOval(); }, 30, 0.1)) << Why("NoOval");
  std::vector<unsigned long> preview, panel;
  ASSERT_TRUE(StillPictures(&preview, &panel)) << Why("NotStill");
  Program().Screenshot(shots_ + name_ + "Before.png");

  const struct {
    const char* to;
    bool (*is)(const ProgramHarness::WindowPlace&);
  } switches[] = {{"Other", start.windowed ? IsFullScreen : IsWindow},
                   {"After", start.windowed ? IsWindow : IsFullScreen}};
  for (const auto& s : switches) {
    ASSERT_TRUE(playrun::SwitchWithAltEnter(Program())) << "no switch\n" << Program().LogText();
    ASSERT_TRUE(Window().WaitFor(s.is, 30)) << Why(std::string(s.to) + "NoSwitch");
    const bool oval = ProgramHarness::WaitUntil([&] { return ShowsTheOval(); }, 30, 0.1);
    Program().Screenshot(shots_ + name_ + s.to + ".png");
    EXPECT_TRUE(oval) << "the preview does not show the oval in its frame; see " << name_ << s.to << ".png";
  }
  const bool asBefore = ProgramHarness::WaitUntil(
      [&] { return Alike(Picture(kPreview), preview) >= 0.99 && Alike(Picture(kPanel), panel) >= 0.99; }, 30, 0.1);
  EXPECT_TRUE(asBefore) << "the editor changed; see " << name_ << "Before.png and " << name_ << "After.png";
  EXPECT_EQ(Program().LogErrorLines(), "");

  // Back saves the board the editor holds.
  Window().Click(kBackX, kBackY);
  const std::string board = dir_ + "/home/Documents/Free Cardolia 3D/Boards/Oval.brd";
  const bool saved = ProgramHarness::WaitUntil(
      [&] {
        const std::string text = ReadText(board);
        return text.find("TABLE_SHAPE: 2\r\n") != std::string::npos &&
               text.find("TABLE_TILING: 3 0\r\n") != std::string::npos;
      },
      30, 0.1);
  EXPECT_TRUE(saved) << "Oval.brd holds:\n" << ReadText(board);
}

INSTANTIATE_TEST_SUITE_P(FromWindowAndFullScreen, BoardEditorRunTest,
                         testing::Values(Start{"Window", true}, Start{"FullScreen", false}),
                         [](const testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

}  // namespace
