// Tests of the start-up settings dialog on the headless dialog: what the
// fill shows for the stored settings and the display modes, what the
// player's choices store, and the Internet tests after Play against a
// loopback server.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/PrefFolder.h"
#include "App/Program.h"
#include "App/Resolution.h"
#include "App/StartupDialog.h"
#include "App/Updater.h"
#include "Engine/EngJob.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngResModes.h"
#include "Platform/DialogBox.h"
#include "Platform/Dialogs.h"
#include "tests/Support/AppImportsStandIn.h"
#include "tests/Support/HttpTestServer.h"
#include "tests/Support/TestSupport.h"

namespace {

// A full-screen mode with its anti-aliasing choices (type, quality).
EngResModesMode Mode(int width, int height, int depth, std::vector<EngResModesAAEntry> entries) {
  // The mode starts value-initialised, so every field not set here, including the anti-aliasing
  // slots past the given entries, is zero. numAAEntries is the number of entries copied, and the
  // dialog's anti-aliasing list for the mode is expected to have that many lines: the fill test
  // counts 2 for the two-entry mode.
  EngResModesMode mode{};
  mode.width = width;
  mode.height = height;
  mode.bitDepth = depth;
  mode.numAAEntries = static_cast<std::int32_t>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) mode.aaEntries[i] = entries[i];
  return mode;
}

// Replaces the display the dialog sees: the window mode, then the full-screen modes in vector
// order, which is their order in the resolution list. Only the first count slots are written;
// later slots keep what they held. setUp marks the display as known.
void SetModes(const std::vector<EngResModesMode>& modes, const EngResModesMode& windowed) {
  EngResModesData& data = EngResModesGetData();
  data.windowed = windowed;
  data.count = static_cast<int>(modes.size());
  for (std::size_t i = 0; i < modes.size(); ++i) data.modes[i] = modes[i];
  data.setUp = true;
}

std::string ListText(HWND dialog, int id, int index) {
  char text[256] = "";
  if (SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)) ==
      CB_ERR) {
    return "<none>";
  }
  return text;
}

int Count(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0)); }
// CB_GETCURSEL gives -1 when the list has no chosen line, as in the "aa0/-1" states of the
// no-modes test.
int Selected(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }

// What the observer of the dialog's script does at each step.
using Look = std::function<void(HWND dialog, int step)>;
// Global because Observe is handed to the script runner as a plain function pointer with a null
// context. Run sets it, and SetUp and TearDown clear it, so no look outlives its test.
Look g_look;

// Called by the script runner with step -1 after the fill and then after each step that leaves the
// dialog open; the no-modes test sees -1, 0 and 1 for three steps, the last being a Play that
// closes it.
void Observe(HWND dialog, int step, void*) {
  if (g_look) g_look(dialog, step);
}

class StartupDialogTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // Data, home and config all point into the temporary folder, so the settings file is written
    // and read there and nothing of the user's is touched.
    setenv("XDG_DATA_HOME", (dir_ + "/data").c_str(), 1);
    setenv("HOME", dir_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
    PrefFolderSetup("Free Cardolia 3D", false, nullptr);
    // The English texts from the build tree; the tests compare shown strings such as "Off" and
    // "Version 4.82", so the test stops if the texts cannot load.
    ASSERT_TRUE(EngLanguagesInit(CARDOLIA_BUILD_DIR "/Languages", "English"));
    ResolutionSetDefaults();
    ResolutionSetRunInProgress(false);
    // Three full-screen modes with one, two and four anti-aliasing entries, and a 32-bit window
    // mode with two. The fill test relies on the 1280 x 1024 x 16 mode being index 1 with the list
    // {0, 2}.
    SetModes({Mode(1024, 768, 16, {{0, 0}}), Mode(1280, 1024, 16, {{0, 0}, {2, 0}}),
              Mode(1280, 1024, 32, {{0, 0}, {2, 0}, {4, 0}, {4, 1}})},
             Mode(1024, 768, 32, {{0, 0}, {2, 0}}));
    AppImportsResetForTests();
    UpdaterSetResultPauseForTests(0.0);
    // Every message box is recorded with its caption, text and type instead of being shown; the
    // fixture is the context the lambda casts back.
    PlatformDialogsSetListener(
        [](const char* text, const char* caption, UINT type, void* context) {
          static_cast<StartupDialogTest*>(context)->boxes_.push_back({caption, text, type});
        },
        this);
    g_look = nullptr;
  }
  void TearDown() override {
    PlatformDialogsSetListener(nullptr, nullptr);
    PlatformDialogsClearAnswers();
    // Back to a default display record, so the next test starts with no display known.
    EngResModesGetData() = EngResModesData{};
    EngLanguagesRelease();
    // StartupRunTest sets the site address; it is cleared here so plain dialog tests do not
    // inherit it.
    unsetenv("CARDOLIA_SITE_URL");
    g_look = nullptr;
    TempDirTest::TearDown();
  }

  // Runs the dialog with the steps, looking at it after each; its result.
  INT_PTR Run(std::vector<DialogScriptStep> steps, Look look = nullptr) {
    // steps is a parameter of Run, so the array handed to the script runner stays alive until
    // DialogBoxParamA returns the dialog's result.
    g_look = std::move(look);
    PlatformDialogSetScriptForTests(steps.data(), static_cast<int>(steps.size()), Observe, nullptr);
    return DialogBoxParamA(nullptr, StartupDialogTemplate(), nullptr, StartupDialogProc, 0);
  }

  // type keeps the message-box flags: tests mask 0xF for the buttons and 0xF0 for the icon.
  struct Box {
    std::string caption, text;
    UINT type;
  };

 public:
  // Public because the listener in FailsThenYesThenPasses appends through a StartupRunTest pointer
  // from a test body, which protected access would not allow.
  std::vector<Box> boxes_;
};

}  // namespace

TEST_F(StartupDialogTest, TheFillShowsTheStoredSettingsAndTheNearestMode) {
  ResolutionSettings& s = g_ResolutionSettings;
  s.windowed = 0;
  s.fullWidth = 1280;
  s.fullHeight = 1024;
  s.fullBitDepth = 16;
  // Type 4 is not in the 1280 x 1024 x 16 mode's list {0, 2}, so the fill must pick the nearer
  // entry.
  s.fullMsType = 4;
  s.fullMsQuality = 0;
  s.tableQuality = 2;
  s.cardQuality = 3;
  s.soundOn = 0;
  s.cursorType = 1;
  s.mouseSync = 2;
  // The stored mode is listed: it is chosen, with its own anti-aliasing list.
  bool looked = false;
  // One Play step; the look runs only at step -1, the state straight after the fill, and Play then
  // ends the dialog with 1.
  EXPECT_EQ(Run({{kStartupPlay, -1}},
                [&](HWND dialog, int step) {
                  if (step != -1) return;
                  looked = true;
                  EXPECT_EQ(IsDlgButtonChecked(dialog, kStartupFullscreen), BST_CHECKED);
                  EXPECT_EQ(IsDlgButtonChecked(dialog, kStartupWindowed), BST_UNCHECKED);
                  ASSERT_EQ(Count(dialog, kStartupResolution), 3);
                  EXPECT_EQ(ListText(dialog, kStartupResolution, 1), "1280 x 1024 x 16");
                  // The stored mode is listed exactly, so it is chosen rather than a nearest one.
                  EXPECT_EQ(Selected(dialog, kStartupResolution), 1);
                  EXPECT_EQ(Count(dialog, kStartupAntialiasing), 2);  // that mode's own list
                  EXPECT_EQ(ListText(dialog, kStartupAntialiasing, 1), "2x2");
                  EXPECT_EQ(Selected(dialog, kStartupAntialiasing), 1);  // |4 - 2| beats |4 - 0|
                  EXPECT_EQ(Count(dialog, kStartupTableTextures), 3);
                  EXPECT_EQ(Selected(dialog, kStartupTableTextures), 2);
                  EXPECT_EQ(Count(dialog, kStartupCardTextures), 4);
                  EXPECT_EQ(Selected(dialog, kStartupCardTextures), 3);
                  EXPECT_EQ(Count(dialog, kStartupSound), 2);
                  EXPECT_EQ(ListText(dialog, kStartupSound, 0), "Off");
                  EXPECT_EQ(Selected(dialog, kStartupSound), 0);
                  EXPECT_EQ(Count(dialog, kStartupCursorType), 2);
                  EXPECT_EQ(Selected(dialog, kStartupCursorType), 1);
                  EXPECT_EQ(Count(dialog, kStartupMouseSync), 3);
                  EXPECT_EQ(Selected(dialog, kStartupMouseSync), 2);
                  EXPECT_TRUE(IsDlgItemEnabled(dialog, kStartupPlay));
                  EXPECT_FALSE(IsDlgItemVisible(dialog, kStartupHidden));
                  char text[64];
                  GetDlgItemTextA(dialog, kStartupVersion, text, sizeof text);
                  EXPECT_STREQ(text, "Version 4.82");
                  GetDlgItemTextA(dialog, kStartupCheckNewVersion, text, sizeof text);
                  EXPECT_STREQ(text, "Check New Version");
                }),
            1);
  EXPECT_TRUE(looked);

  // Stored 1280 x 1024 x 16 among 1280 x 1024 x 32 and 1024 x 768 x 16: the
  // first (distance 160 against 256 + 256).
  SetModes({Mode(1280, 1024, 32, {{0, 0}}), Mode(1024, 768, 16, {{0, 0}})}, Mode(1024, 768, 32, {{0, 0}}));
  EXPECT_EQ(StartupDialogNearestMode(1280, 1024, 16), 0);
  SetModes({}, Mode(1024, 768, 32, {{0, 0}}));
  // With no full-screen mode at all there is nothing to be nearest to: -1.
  EXPECT_EQ(StartupDialogNearestMode(1280, 1024, 16), -1);
}

TEST_F(StartupDialogTest, WithoutModesOnlyAWindowCanBePlayed) {
  // The window mode offers types 0, 2 and 4, so the stored window type 4 is entry 2 once Windowed
  // is chosen.
  SetModes({}, Mode(1024, 768, 32, {{0, 0}, {2, 0}, {4, 0}}));
  g_ResolutionSettings.windowed = 0;
  g_ResolutionSettings.windowMsType = 4;
  std::vector<std::string> seen;
  // Stored full screen with no modes gives an empty anti-aliasing list and a disabled Play.
  // Pressing it does nothing; Windowed enables Play and fills the window's three-entry list with 4
  // chosen; the second Play ends the dialog.
  const INT_PTR result = Run({{kStartupPlay, -1}, {kStartupWindowed, -1}, {kStartupPlay, -1}}, [&](HWND dialog, int step) {
    seen.push_back(std::to_string(step) + (IsDlgItemEnabled(dialog, kStartupPlay) ? " play" : " no-play") +
                   (IsDlgItemEnabled(dialog, kStartupResolution) ? " modes" : " no-modes") + " aa" +
                   std::to_string(Count(dialog, kStartupAntialiasing)) + "/" +
                   std::to_string(Selected(dialog, kStartupAntialiasing)));
  });
  EXPECT_EQ(result, 1);
  // The disabled Play cannot be pressed: the first step changes nothing.
  const std::vector<std::string> expected = {"-1 no-play no-modes aa0/-1", "0 no-play no-modes aa0/-1",
                                             "1 play no-modes aa3/2"};
  EXPECT_EQ(seen, expected);
  // Play stores the window choice, and the anti-aliasing type stays 4 because entry 2 of the
  // window list is 4.
  EXPECT_EQ(g_ResolutionSettings.windowed, 1);
  EXPECT_EQ(g_ResolutionSettings.windowMsType, 4);
}

TEST_F(StartupDialogTest, SwitchingModesKeepsTheChoicesAndPlayStoresThemAll) {
  g_ResolutionSettings.windowed = 0;
  std::vector<int> kept;
  // Each list gets a new choice, then mode 0 (1024 x 768 x 16), Windowed, window anti-aliasing
  // entry 1, and back and forth between full screen and window before Play.
  const INT_PTR result = Run(
      {{kStartupCardTextures, 0}, {kStartupTableTextures, 2}, {kStartupSound, 0}, {kStartupCursorType, 0},
       {kStartupMouseSync, 1}, {kStartupResolution, 0}, {kStartupWindowed, -1}, {kStartupAntialiasing, 1},
       {kStartupFullscreen, -1}, {kStartupWindowed, -1}, {kStartupPlay, -1}},
      [&](HWND dialog, int step) {
        // Step 9 is the second Windowed, the last state before Play, after a round trip through
        // full screen.
        if (step == 9) {
          kept = {Selected(dialog, kStartupCardTextures), Selected(dialog, kStartupTableTextures),
                  Selected(dialog, kStartupSound), Selected(dialog, kStartupCursorType),
                  Selected(dialog, kStartupMouseSync), Selected(dialog, kStartupAntialiasing),
                  IsDlgItemEnabled(dialog, kStartupResolution) ? 1 : 0};
        }
      });
  EXPECT_EQ(result, 1);
  // The six choices made earlier survive both switches, and the resolution list is disabled (0)
  // while a window is chosen.
  EXPECT_EQ(kept, (std::vector<int>{0, 2, 0, 0, 1, 1, 0}));
  const ResolutionSettings& s = g_ResolutionSettings;
  EXPECT_EQ(s.windowed, 1);
  EXPECT_EQ(s.cardQuality, 0);
  EXPECT_EQ(s.tableQuality, 2);
  EXPECT_EQ(s.soundOn, 0);
  EXPECT_EQ(s.cursorType, 0);
  EXPECT_EQ(s.mouseSync, 1);
  EXPECT_EQ(s.fullWidth, 1024);  // chosen before the switch, stored with it
  EXPECT_EQ(s.fullBitDepth, 16);
  EXPECT_EQ(s.windowMsType, 2);  // the window's list, entry 1
  // The file holds what Play stored.
  ResolutionSettings stored = g_ResolutionSettings;
  // Memory is cleared before reading, so the values checked next can only have come from the file
  // Play wrote.
  g_ResolutionSettings = ResolutionSettings{};
  ASSERT_TRUE(ResolutionReadFile());
  EXPECT_EQ(g_ResolutionSettings.windowed, stored.windowed);
  EXPECT_EQ(g_ResolutionSettings.cardQuality, stored.cardQuality);
  EXPECT_EQ(g_ResolutionSettings.windowMsType, stored.windowMsType);
}

TEST_F(StartupDialogTest, AListWithoutAChoiceLeavesItsSettingAsItWas) {
  struct Case {
    int list;
    // A pointer to a byte member lets one loop check four different settings.
    std::uint8_t ResolutionSettings::*byte;
  };
  const Case cases[] = {{kStartupSound, &ResolutionSettings::soundOn},
                        {kStartupTableTextures, &ResolutionSettings::tableQuality},
                        {kStartupCardTextures, &ResolutionSettings::cardQuality},
                        {kStartupCursorType, &ResolutionSettings::cursorType}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ResolutionSetDefaults();
    g_ResolutionSettings.windowed = 1;
    // Each case starts its field at 1 and mouse sync at 2, values the fill would show as choices.
    g_ResolutionSettings.*c.byte = 1;
    g_ResolutionSettings.mouseSync = 2;
    // The list loses its choice and reports a change, as a list can.
    EXPECT_EQ(Run({{kStartupPlay, -1}},
                  [&](HWND dialog, int step) {
                    if (step != -1) return;
                    for (int list : {c.list, static_cast<int>(kStartupMouseSync)}) {
                      // The choice is removed, the change is sent straight to the dialog
                      // procedure, and the choice is removed again in case the handler chose a
                      // line, so Play finds no choice.
                      SendDlgItemMessageA(dialog, list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
                      StartupDialogProc(dialog, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), 0);
                      SendDlgItemMessageA(dialog, list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
                    }
                  }),
              1);
    // With no line chosen, Play keeps the stored value rather than storing -1 or a clamped value.
    EXPECT_EQ(g_ResolutionSettings.*c.byte, 1);
    EXPECT_EQ(g_ResolutionSettings.mouseSync, 2);
  }
}

TEST_F(StartupDialogTest, HelpButtonsExplainAndHeadlessTheDialogPlays) {
  // Each help button shows one box; the script ends without Play, and the dialog then ends as with
  // its default button, returning 1.
  const INT_PTR result = Run({{kStartupAntialiasingHelp, -1}, {kStartupMouseSyncHelp, -1}, {kStartupCursorTypeHelp, -1}});
  EXPECT_EQ(result, 1);  // the script ran out: the default button
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[0].caption, "Anti-Aliasing");
  EXPECT_EQ(boxes_[1].caption, "Mouse Synchronisation");
  EXPECT_EQ(boxes_[2].caption, "Pointer");
  EXPECT_NE(boxes_[2].text.find("pointer"), std::string::npos);

  // Without a script (a headless run): initialised, then Play.
  boxes_.clear();
  // With no script set, the dialog fills and plays at once without any box.
  EXPECT_EQ(DialogBoxParamA(nullptr, StartupDialogTemplate(), nullptr, StartupDialogProc, 0), 1);
  EXPECT_TRUE(boxes_.empty());
}

// ---- The run and the Internet tests --------------------------------------------------------

class StartupRunTest : public StartupDialogTest {
 protected:
  void SetUp() override {
    StartupDialogTest::SetUp();
    // The server is a member, so it is already listening when its address is set for the updater's
    // requests.
    setenv("CARDOLIA_SITE_URL", server_.Url("").c_str(), 1);
  }
  // Every box's caption, in order.
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const Box& box : boxes_) captions.push_back(box.caption);
    return captions;
  }
  HttpTestServer server_;
  // A live program object: StartupDialogRun returns 0 and shows nothing without one, as the plain
  // test below checks.
  EngProgram program_;
};

TEST_F(StartupRunTest, ClosingTheDialogEndsQuietlyWithoutATest) {
  // 255 marks the HTTP test as still due; a run that never tests must leave it so.
  g_ResolutionSettings.httpTest = 255;
  for (int closing : {IDCANCEL, IDOK}) {
    const DialogScriptStep step = {closing, -1};
    // One closing step and no observer; either button ends the run with -1.
    PlatformDialogSetScriptForTests(&step, 1, nullptr, nullptr);
    EXPECT_EQ(StartupDialogRun(), -1);
  }
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(server_.RequestCount(kUpdaterScriptPath), 0);
  EXPECT_EQ(g_ResolutionSettings.httpTest, 255);
}

TEST_F(StartupRunTest, TheHttpTestRunsUntilItPassesOrThePlayerGivesUp) {
  const std::string passed = "Internet Test: The Internet test passed.";
  struct Case {
    const char* what;
    bool serverUp;           // the script answers (else 404)
    std::vector<int> answers;  // to the try-again questions
    std::uint8_t state;
    int requests;
  };
  const Case cases[] = {
      {"passes", true, {}, 1, 1},
      {"fails, No", false, {IDNO}, 0, 1},
      {"fails, Yes, fails, No", false, {IDYES, IDNO}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    // A 404 makes every request fail, so the player is asked whether to try again.
    server_.SetReply(kUpdaterScriptPath, HttpTestReply::Text("ok", c.serverUp ? 200 : 404));
    const int before = server_.RequestCount(kUpdaterScriptPath);
    g_ResolutionSettings.httpTest = 255;
    g_ResolutionSettings.ftpTest = 0;
    // Queued answers to the try-again questions, used in order.
    for (int answer : c.answers) PlatformDialogsAnswerNextYesNo(answer);
    // 4.82 is passed as the previous version, the same as the version shown in the dialog, so no
    // version reset takes place here.
    StartupDialogRunInternetTests(4.82f);
    // 1 after a pass, 0 after the player gives up with No.
    EXPECT_EQ(g_ResolutionSettings.httpTest, c.state);
    EXPECT_EQ(server_.RequestCount(kUpdaterScriptPath) - before, c.requests);
    // Box 2 of a failure carries the updater's error with an error icon; box 3 is the yes/no
    // question.
    ASSERT_GE(boxes_.size(), 3u);
    EXPECT_EQ(boxes_[0].caption, "Internet Test");
    if (c.serverUp) {
      EXPECT_EQ(boxes_.back().caption + ": " + boxes_.back().text, passed);
    } else {
      EXPECT_EQ(boxes_[2].caption, "Internet Test Failed");
      EXPECT_EQ(boxes_[2].text, "Could not read result from the URL");  // the updater's error
      EXPECT_EQ(boxes_[2].type & 0xF0, MB_ICONERROR);
      EXPECT_EQ(boxes_[3].type & 0xF, MB_YESNO);
    }
  }
}

TEST_F(StartupRunTest, FailsThenYesThenPasses) {
  server_.SetReply(kUpdaterScriptPath, HttpTestReply::Text("", 404));
  // The server comes back while the player reads the question.
  static HttpTestServer* server = &server_;
  PlatformDialogsSetListener(
      [](const char* text, const char* caption, UINT type, void* context) {
        static_cast<StartupRunTest*>(context)->boxes_.push_back({caption, text, type});
        // The server answers "ok" once the question appears, so the retry that IDYES starts
        // passes: two requests in all.
        if ((type & 0xF) == MB_YESNO) server->SetReply(kUpdaterScriptPath, HttpTestReply::Text("ok"));
      },
      this);
  PlatformDialogsAnswerNextYesNo(IDYES);
  g_ResolutionSettings.httpTest = 255;
  StartupDialogRunInternetTests(4.82f);
  EXPECT_EQ(g_ResolutionSettings.httpTest, 1);
  EXPECT_EQ(server_.RequestCount(kUpdaterScriptPath), 2);
}

TEST_F(StartupRunTest, AnotherVersionRunsTheHttpTestAgainAndSettlesTheFtpTest) {
  struct Case {
    float previous;
    std::uint8_t http, ftp;         // before
    std::uint8_t httpAfter, ftpAfter;
    int ftpTests;
  };
  const Case cases[] = {
      {4.82f, 1, 0, 1, 0, 0},      // nothing due
      {4.5f, 1, 255, 1, 0, 0},     // reset: HTTP runs and passes, FTP settled at 0
      {4.82f, 0, 255, 0, 1, 1},    // a failed upload asked for the FTP test: it passes
  };
  server_.SetReply(kUpdaterScriptPath, HttpTestReply::Text("ok"));
  // Only the third case runs an FTP test, and it takes this single passing answer.
  AppImportsSetFtpTestAnswersForTests({1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.previous);
    const int before = AppImportsGetCallsForTests().ftpTests;
    g_ResolutionSettings.httpTest = c.http;
    g_ResolutionSettings.httpReserved = 7;
    g_ResolutionSettings.ftpTest = c.ftp;
    StartupDialogRunInternetTests(c.previous);
    EXPECT_EQ(g_ResolutionSettings.httpTest, c.httpAfter);
    EXPECT_EQ(g_ResolutionSettings.ftpTest, c.ftpAfter);
    EXPECT_EQ(AppImportsGetCallsForTests().ftpTests - before, c.ftpTests);
    EXPECT_EQ(g_ResolutionSettings.httpReserved, c.previous == 4.82f ? 7 : 255);  // set with the reset only
  }
}

TEST_F(StartupRunTest, AFailedFtpTestAsksAndTheAnswerSettlesIt) {
  // Fail, retry, fail, retry, pass: three FTP tests, and each failure adds an error box and a
  // failed box, matching the two IDYES answers.
  AppImportsSetFtpTestAnswersForTests({0, 0, 1});
  PlatformDialogsAnswerNextYesNo(IDYES);
  PlatformDialogsAnswerNextYesNo(IDYES);
  g_ResolutionSettings.httpTest = 1;
  g_ResolutionSettings.ftpTest = 255;
  StartupDialogRunInternetTests(4.82f);
  EXPECT_EQ(g_ResolutionSettings.ftpTest, 1);
  EXPECT_EQ(AppImportsGetCallsForTests().ftpTests, 3);
  const std::vector<std::string> expected = {"Internet Test",        "Internet Test",        "Internet Test Error",
                                             "Internet Test Failed", "Internet Test Error",  "Internet Test Failed",
                                             "Internet Test"};
  EXPECT_EQ(Captions(), expected);

  boxes_.clear();
  // One failing answer and no queued yes/no answer.
  AppImportsSetFtpTestAnswersForTests({0});
  g_ResolutionSettings.ftpTest = 255;
  StartupDialogRunInternetTests(4.82f);  // No: given up
  EXPECT_EQ(g_ResolutionSettings.ftpTest, 0);
}

TEST_F(StartupRunTest, PlayLeavesTheDueTestsForAfterTheWindow) {
  server_.SetReply(kUpdaterScriptPath, HttpTestReply::Text("ok"));
  g_ResolutionSettings.httpTest = 255;
  // An empty script: the dialog plays at once.
  PlatformDialogSetScriptForTests(nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(StartupDialogRun(), 1);
  // Play only marks the due tests; httpTest stays 255 until they run after the window, with no
  // request and no box yet.
  EXPECT_TRUE(StartupDialogInternetTestsDue());
  EXPECT_EQ(g_ResolutionSettings.httpTest, 255);
  EXPECT_EQ(server_.RequestCount(kUpdaterScriptPath), 0);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(StartupRunTest, TheHttpTestWaitsForASilentServiceWhileFramesGoOn) {
  HttpTestReply silent;
  // The server accepts the request but sends no headers, so only the attempt's time bound ends it.
  silent.stallBeforeHeaders = true;
  server_.SetReply(kUpdaterScriptPath, silent);
  g_ResolutionSettings.httpTest = 255;
  g_ResolutionSettings.ftpTest = 0;
  // The player declines the retry, so one attempt ends the test.
  PlatformDialogsAnswerNextYesNo(IDNO);
  StartupDialogPrepareInternetTests(4.82f);
  // Prepare, then Begin: the test runs while the caller keeps drawing frames, and Busy reports it
  // until it ends.
  StartupDialogBeginInternetTests();
  EXPECT_TRUE(StartupDialogInternetTestsBusy());
  // Frames run while the test is busy, with a 30 s cap.
  const FrameRun frames = RunFramesWhile([] { return StartupDialogInternetTestsBusy(); }, 30.0);
  EXPECT_FALSE(StartupDialogInternetTestsBusy());
  EXPECT_LT(frames.seconds, 5.0 + 1.5) << "an attempt's bound is 5 s";
  EXPECT_LT(frames.longest, kLongestFrameSeconds) << frames;
  // At least 20 frames for each second waited.
  EXPECT_GE(frames.count, static_cast<int>(frames.seconds * 20)) << "frames went on while the test waited";
  EXPECT_EQ(g_ResolutionSettings.httpTest, 0);
  // The boxes are those of the dialog's test, in its order.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Internet Test", "Internet Test", "Internet Test Failed",
                                                   "Internet Test Failed"}));
}

TEST(StartupDialogRunTest, WithoutAProgramObjectNothingIsShown) {
  // A plain test without the fixture, so no program object exists and the run returns 0 rather
  // than -1 or 1.
  ASSERT_EQ(EngProgramGetCurrent(), nullptr);
  EXPECT_EQ(StartupDialogRun(), 0);
}

TEST_F(StartupRunTest, TheHttpTestsMessageFitsTheCallersBuffer) {
  char buffer[64];
  server_.SetReply(kUpdaterScriptPath, HttpTestReply::Text("ok"));
  std::memset(buffer, '#', sizeof buffer);
  // With 33 bytes the text is written; with 32 the buffer stays untouched while the result is
  // still true.
  EXPECT_TRUE(UpdaterInternetTest(buffer, 33));
  EXPECT_STREQ(buffer, "Internet Test Ok");
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_TRUE(UpdaterInternetTest(buffer, 32));  // too small for the text: left alone
  EXPECT_EQ(buffer[0], '#');

  server_.SetReply(kUpdaterScriptPath, HttpTestReply::Text("", 500));
  std::memset(buffer, '#', sizeof buffer);
  // A 500 fails the test; its message is cut to 11 characters plus the terminator, and byte 12
  // stays untouched.
  EXPECT_FALSE(UpdaterInternetTest(buffer, 12));
  EXPECT_STREQ(buffer, "Could not r");  // cut to size - 1
  EXPECT_EQ(buffer[12], '#');
}
