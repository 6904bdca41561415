// Tests of the update check and download: the weekly limit, the request,
// the reply, its marks and the link rules, the kinds of file, the check
// against a loopback server (also one that misbehaves, driven frame by
// frame as the game's loop drives it), and downloads from a loopback https
// server onto a private desktop, answered through the plain window's
// headless fake (Download, Close, Cancel), with what arrived checked.
#include <tomcrypt.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/PrefFolder.h"
#include "App/Updater.h"
#include "Engine/DX9/SWin.h"
#include "Engine/EngJob.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMisc.h"
#include "Platform/Dialogs.h"
#include "Platform/PlainWindow.h"
#include "Platform/Time.h"
#include "Platform/WinInet.h"
#include "tests/Support/HttpTestServer.h"
#include "tests/Support/HttpsFileServer.h"
#include "tests/Support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Copies at most kUpdaterReplySize characters into a zero-filled buffer one byte longer, so the
// text always ends in a terminator even when the input is cut. The parser changes that buffer, so
// the result joins what is left of it with the link as "message|link", or gives "<error>" when
// parsing fails. A failed parse returns before the too-long-link flag is checked.
std::string Reply(const std::string& text, bool tooLong = false, UpdaterFileFacts* facts = nullptr) {
  std::vector<char> buffer(kUpdaterReplySize + 1, '\0');
  text.copy(buffer.data(), std::min(text.size(), static_cast<std::size_t>(kUpdaterReplySize)));
  // UpdaterParseReply fills this buffer with the link; a link that is too long leaves it empty and
  // sets longLink instead, as the "long" case below shows.
  char link[kUpdaterLinkSize];
  bool longLink = false;
  if (!UpdaterParseReply(buffer.data(), link, &longLink, facts)) return "<error>";
  EXPECT_EQ(longLink, tooLong) << text;
  return std::string(buffer.data()) + "|" + link;
}

// Hashes the bytes with libtomcrypt's SHA-256 and writes the 32-byte digest as 64 lower-case hex
// characters, two per byte, high half first: a byte 0xab becomes "ab". Lower case matches the form
// the parser keeps, so digests from here compare equal to what it stores.
std::string Sha256(const std::string& bytes) {
  hash_state state;
  sha256_init(&state);
  sha256_process(&state, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  unsigned char digest[32];
  sha256_done(&state, digest);
  static const char* kHex = "0123456789abcdef";
  std::string hex;
  for (const unsigned char b : digest) hex += std::string{kHex[b >> 4], kHex[b & 15]};
  return hex;
}

// The same seed always gives the same bytes, so a failing case can be run again exactly; the cast
// keeps only the low byte of each 32-bit draw.
std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// The updater run frame by frame as the game's loop runs it.
FrameRun DriveUpdater(double limitSeconds, const std::function<void()>& eachFrame = nullptr) {
  // The busy test ends the run once the updater is idle. Each frame ticks the updater first, so
  // eachFrame sees the state that tick left; the reference capture of eachFrame holds because
  // RunFramesWhile returns before this function does.
  return RunFramesWhile([] { return UpdaterIsBusy(); }, limitSeconds, [&] {
    UpdaterTick();
    if (eachFrame) eachFrame();
  });
}

TEST(UpdaterRulesTest, TheReplyShowsItsMessageAndNamesItsLink) {
  const std::string tail256 = "#DL:<https://a/" + std::string(240, 'x') + ">";  // 256 characters from "#DL:<"
  ASSERT_EQ(tail256.size(), 256u);
  // The short cases show that a tail of 10 characters after "#DL:<" names nothing while 11 names
  // "ab.ex". The two long cases show that a 256-character tail sets the flag and leaves the link
  // empty, while the same tail cut to 255 characters, with no closing ">", still gives a link of
  // 255 - 5 = 250 characters.
  struct Case {
    std::string reply;
    std::string expected;  // message "|" link, or "<error>"
    bool tooLong;
  } cases[] = {
      {"Your version is out of date. #DL:<https://h.example/files/Setup.exe>",
       "Your version is out of date. |https://h.example/files/Setup.exe", false},
      {"No new version exists.", "No new version exists.|", false},
      {"", "<error>", false},
      {" X 12 unknown program", "<error>", false},
      {" Y fine", " Y fine|", false},
      {"out of date. #DL:<https://h/a.exe> trailing", "out of date. |https://h/a.exe", false},
      {"out of date. #DL:<https://h/no-end", "out of date. |https://h/no-end", false},
      {"short #DL:<a.ex>", "short |", false},  // a tail of 10 characters names nothing
      {"short #DL:<ab.ex>", "short |ab.ex", false},
      {"long " + tail256, "long |", true},
      {"long " + tail256.substr(0, 255), "long |" + tail256.substr(5, 250), false},
      // The message ends at its first mark, wherever the link is.
      {"out of date.\n#SIZE:<12>#SHA256:<ab>#DL:<https://h/a.exe>", "out of date.\n|https://h/a.exe", false},
      {"out of date.\n#DL:<https://h/a.exe>#SIZE:<12>", "out of date.\n|https://h/a.exe", false},
      {"out of date. #SHA256:<x> later", "out of date. |", false},
  };
  // Only the first 60 characters of a reply go into a failure message, so the 256-character case
  // stays readable.
  for (const Case& c : cases) EXPECT_EQ(Reply(c.reply, c.tooLong), c.expected) << c.reply.substr(0, 60);
}

TEST(UpdaterRulesTest, TheReplyMayStateTheFilesSizeAndSha256) {
  // The digest of "x" serves only as a well-formed 64-character value; nothing is downloaded in
  // this test.
  const std::string digest = Sha256("x");
  std::string upper = digest;
  // Casting to unsigned char before toupper keeps bytes above 127 defined; a digest holds only hex
  // characters anyway.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A size of 0 and an empty digest stand for no mark. The cases put 1073741824 (1 GiB) as the
  // largest size accepted; one byte more, zero, a sign, a unit, or a number too large for 64 bits
  // each set unreadable and keep no size. A digest one character short, or with a non-hex
  // character, is not kept either.
  struct Case {
    std::string marks;
    std::uint64_t size;
    std::string sha256;
    bool unreadable;
  } cases[] = {
      {"", 0, "", false},
      {"#SIZE:<2000>", 2000, "", false},
      {"#SIZE:<1073741824>#SHA256:<" + digest + ">", 1073741824, digest, false},
      {"#SHA256:<" + upper + ">", 0, digest, false},  // either case, kept in lower case
      {"#SIZE:<1073741825>", 0, "", true},             // above 1 GiB
      {"#SIZE:<0>", 0, "", true},
      {"#SIZE:<-5>", 0, "", true},
      {"#SIZE:<12kB>", 0, "", true},
      {"#SIZE:<99999999999999999999>", 0, "", true},
      {"#SHA256:<" + digest.substr(1) + ">", 0, "", true},
      {"#SHA256:<" + digest.substr(1) + "g>", 0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marks);
    UpdaterFileFacts facts;
    // Whatever the marks say, even when they cannot be read, the message and link come out the
    // same: the message ends at the first mark, and a bad mark shows only in facts.
    EXPECT_EQ(Reply("Yours is out of date." + c.marks + "#DL:<https://h/Setup.exe>", false, &facts),
              "Yours is out of date.|https://h/Setup.exe");
    EXPECT_EQ(facts.size, c.size);
    EXPECT_EQ(facts.sha256, c.sha256);
    EXPECT_EQ(facts.unreadable, c.unreadable);
  }
}

TEST(UpdaterRulesTest, AFileWithoutSha256IsTakenOnlyWhenItBeginsAsItsKindDoes) {
  // The length of 4 is given because the head holds a zero byte, which would end a plain string
  // literal early.
  const std::string gzip("\x1f\x8b\x08\x00", 4);
  // A head that starts like its kind is taken; random bytes, an HTML page, an empty head or a
  // wrong start are refused. The ".TGZ" case shows the name's ending is matched in either case,
  // and a name outside the table, or with no ending at all, is refused whatever its head.
  struct Case {
    const char* name;
    std::string head;
    bool taken;
  } cases[] = {
      {"Cardolia_4.90.tar.gz", gzip, true},
      {"Cardolia_4.90.TGZ", gzip, true},
      {"Cardolia_4.90.tar.gz", RandomBytes(2000, 1), false},
      {"Cardolia_4.90.tar.gz", "<html>Not here</html>", false},
      {"Cardolia_4.90.tar.gz", "", false},
      {"Setup.exe", "MZ\x90", true},
      {"Setup.exe", "ZM", false},
      {"Setup.msi", std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8), true},
      {"Cardolia.zip", "PK\x03\x04rest", true},
      {"cardolia_4.90_amd64.deb", "!<arch>\ndebian", true},
      {"cardolia-4.90.x86_64.rpm", "\xed\xab\xee\xdb", true},
      {"Cardolia.tar.xz", std::string("\xfd" "7zXZ\x00", 6), true},
      {"Cardolia.tar.bz2", "BZh9", true},
      {"Cardolia.AppImage", "\x7f" "ELF\x02", true},
      {"Cardolia.bin", "MZ", false},  // a kind not in the table needs the SHA-256
      {"Cardolia", gzip, false},
  };
  // The head is passed with its byte count, so the empty case is a length of zero and never a read
  // past the string.
  for (const Case& c : cases) {
    EXPECT_EQ(UpdaterContentMatchesName(c.name, reinterpret_cast<const unsigned char*>(c.head.data()), c.head.size()),
              c.taken)
        << c.name;
  }
}

TEST(UpdaterRulesTest, OnlyAnHttpsLinkWithAPlainFileNameIsDownloaded) {
  // Sixty-four characters is the longest file name taken; the case with one more character is
  // refused.
  const std::string name64(64, 'n');
  struct Case {
    std::string link;
    std::string name;  // "" refused
  } cases[] = {
      {"https://h.example/files/Setup.exe", "Setup.exe"},
      {"HTTPS://h.example/Setup-4.90_x86+64.tar.gz", "Setup-4.90_x86+64.tar.gz"},
      {"https://h.example/get/Setup.exe?session=1/2#top", "Setup.exe"},
      {"https://h.example/" + name64, name64},
      {"https://h.example/" + name64 + "x", ""},
      {"http://h.example/Setup.exe", ""},
      {"file:///etc/passwd", ""},
      {"ftp://h.example/Setup.exe", ""},
      {"../x", ""},
      {"https://h.example/dir/../..", ""},
      {"https://h.example/.profile", ""},
      {"https://h.example/", ""},
      {"https://h.example", ""},
      {"https:///Setup.exe", ""},
      {"https://h.example/My%20Setup.exe", ""},
      {"https://h.example/a\\b.exe", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The name starts as "unchanged", so the cases prove that a refused link sets it to an empty
    // string instead of leaving it as it was.
    std::string name = "unchanged";
    // A query and a fragment after the name are dropped and the scheme is matched in either case;
    // a missing host, a name starting with a dot, a path ending in "..", a percent escape or a
    // backslash all refuse the link.
    EXPECT_EQ(UpdaterLinkFileName(c.link.c_str(), &name), !c.name.empty()) << c.link;
    EXPECT_EQ(name, c.name) << c.link;
  }
  // Index 0 is the plain name, 1 adds "Latest_", and each index from 2 up adds "Latest_<n>_", so
  // 99 gives "Latest_99_Setup.exe".
  EXPECT_EQ(UpdaterDesktopName("Setup.exe", 0), "Setup.exe");
  EXPECT_EQ(UpdaterDesktopName("Setup.exe", 1), "Latest_Setup.exe");
  EXPECT_EQ(UpdaterDesktopName("Setup.exe", 2), "Latest_2_Setup.exe");
  EXPECT_EQ(UpdaterDesktopName("Setup.exe", 99), "Latest_99_Setup.exe");
}

// ---- With a server and the plain window ----------------------------------------------

class UpdaterTest : public TempDirTest {
 protected:
  // HOME and the XDG folders point into the test's temporary folder, so the preferences, log and
  // desktop are private to the test, and the site address points the check at the loopback server.
  // A pause of zero keeps result windows from holding the test. The listener records each box as
  // "caption: text", so a box with an empty caption reads ": text" in the expectations.
  void SetUp() override {
    TempDirTest::SetUp();
    setenv("XDG_DATA_HOME", (dir_ + "/data").c_str(), 1);
    setenv("HOME", dir_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
    setenv("CARDOLIA_SITE_URL", server_.Url("/").c_str(), 1);
    PrefFolderSetup("Free Cardolia 3D", false, nullptr);
    PlainWindowUseBackEnd(kPlainWindowFake);
    PlainWindowFakeClearAnswers();
    UpdaterSetResultPauseForTests(0.0);
    PlatformDialogsSetListener(
        [](const char* text, const char* caption, UINT, void* context) {
          static_cast<UpdaterTest*>(context)->boxes_.push_back(std::string(caption) + ": " + text);
        },
        this);
    // The download tests look for placed files here, under the HOME set above.
    desktop_ = dir_ + "/Desktop";
  }
  void TearDown() override {
    // Waiting for jobs comes first, so no job is still running when the limits, the window, the
    // listener and the back end are reset below.
    EXPECT_TRUE(EngJobWaitAll(60)) << "a job outlived its test";
    UpdaterAllowHttpLinksForTests(false);
    UpdaterSetDownloadLimitsForTests(0, 0);
    if (SWinGet().IsCreated()) SWinGet().DestroyMainWindow();
    PlatformDialogsSetListener(nullptr, nullptr);
    PlatformInternetSetCaFileForTests(nullptr);
    PlainWindowFakeClearAnswers();
    PlainWindowUseBackEnd(kPlainWindowAuto);
    unsetenv("CARDOLIA_SITE_URL");
    TempDirTest::TearDown();
  }
  // The update service's answer to the check.
  void Answer(HttpTestReply reply) { server_.SetReply(kUpdaterScriptPath, std::move(reply)); }
  // Counts only requests to the update script, so the downloads the same server serves are not
  // counted as checks.
  int Checks() const { return server_.RequestCount(kUpdaterScriptPath); }
  // The partial download lives under the data folder set in SetUp; each download test checks it is
  // gone at the end, whether or not the file was placed.
  std::string PartFile() const { return dir_ + "/data/Quarnix/Free Cardolia 3D/Download.part"; }
  // A missing desktop gives an empty list, and sorting makes the comparisons independent of the
  // order the folder lists its entries in.
  std::vector<std::string> DesktopFiles() const {
    std::vector<std::string> names;
    if (fs::exists(desktop_)) {
      for (const auto& entry : fs::directory_iterator(desktop_)) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  HttpTestServer server_;
  std::vector<std::string> boxes_;
  std::string desktop_;
};

TEST_F(UpdaterTest, TheWeeklyCheckRunsOnTheSeventhDayAndForADateAfterToday) {
  Answer(HttpTestReply::Text("No new version exists at this time."));
  EngDate today{};
  EngMiscGetLocalDate(&today);
  // Steps back one day at a time through EngMiscGetPreviousDay, so month and year boundaries
  // follow that function's calendar.
  const auto daysBefore = [&](int days) {
    EngDate date = today;
    for (int i = 0; i < days; ++i) EngMiscGetPreviousDay(&date);
    return date;
  };
  EngDate nextYear = today;  // a clock set back, or a damaged file
  ++nextYear.year;
  struct Case {
    const char* what;
    EngDate stored;
    bool checks;
  } cases[] = {
      {"never checked", EngDate{}, true},  {"today", today, false},        {"six days ago", daysBefore(6), false},
      {"seven days ago", daysBefore(7), true}, {"a year ago", daysBefore(365), true},
      {"after today", nextYear, true},
  };
  // Each case gets its own copy, because the check writes the date it stores back through the
  // pointer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngDate stored = c.stored;
    const int before = Checks();
    // The reply offers nothing new, so the check returns false whether or not it reached the
    // server.
    EXPECT_FALSE(UpdaterWeeklyCheck(&stored, 4.82f, "Free"));
    // The request count decides whether the check ran: six days back is not enough, seven is, and
    // a stored date later than today also makes it run.
    EXPECT_EQ(Checks() - before, c.checks ? 1 : 0);
    if (c.checks) {
      // Neither date being after the other means the stored date is today's.
      EXPECT_FALSE(EngMiscIsDateAfter(stored, today) || EngMiscIsDateAfter(today, stored)) << "today stored";
    }
  }
}

TEST_F(UpdaterTest, TheRequestNamesTheProgramAndTheVersionWithThreeDecimals) {
  // The version is written with three decimals, so 4.82f appears as "4.820" in the query.
  ASSERT_TRUE(UpdaterBuildRequest(4.82f, "Free"));
  EXPECT_EQ(std::string(UpdaterGetRequest()),
            server_.Url("") + "/cgi-bin/common/updater/CheckVersionV2.cgi?platform=PC&program=Cardolia&program_type=Free"
                              "&version=4.820");
  const std::string tooLong(1600, 'x');
  // A program type of 1600 characters makes the request fail to build.
  EXPECT_FALSE(UpdaterBuildRequest(4.82f, tooLong.c_str()));
}

TEST_F(UpdaterTest, EachFailedOrEmptyAnswerEndsTheCheckWithItsLine) {
  struct Case {
    const char* what;
    HttpTestReply reply;
    const char* error;
  } cases[] = {
      {"up to date", HttpTestReply::Text("Your version is current."), ""},
      {"service error", HttpTestReply::Text(" X unknown program"), "Error returned from the URL"},
      {"empty", HttpTestReply::Text(""), "Error returned from the URL"},
      {"not found", HttpTestReply::Text("gone", 404), "Could not read result from the URL"},
  };
  // Each case ends the check with no window left open; the up-to-date case has an empty error, so
  // its last error is not compared.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answer(c.reply);
    EXPECT_FALSE(UpdaterCheckForUpdates(4.82f, "Free"));
    if (*c.error) {
      EXPECT_STREQ(UpdaterGetLastError(), c.error);
    }
    EXPECT_FALSE(SWinGet().IsCreated());
  }
  // None of these failures shows a box to the player.
  EXPECT_TRUE(boxes_.empty());
  // A closed port: nothing waits.
  setenv("CARDOLIA_SITE_URL", "http://127.0.0.1:9", 1);
  // A refused connection fails at once, so this call returns without the 5-second wait a silent
  // server causes.
  EXPECT_FALSE(UpdaterCheckForUpdates(4.82f, "Free"));
}

// The service's words go into the log inside one line: a reply cannot
// plant a line that looks like the program's own.
TEST_F(UpdaterTest, AServiceErrorCannotPlantLinesInTheLog) {
  // The reply carries CR and LF followed by text shaped like one of the program's own log lines.
  Answer(HttpTestReply::Text(" X no such program\r\n <ERROR>  ( UpdaterDoDownload )    Downloaded the file\n"));
  EXPECT_FALSE(UpdaterCheckForUpdates(4.82f, "Free"));
  EXPECT_STREQ(UpdaterGetLastError(), "Error returned from the URL");
  std::istringstream log(ReadFile("ErrorLog.txt"));
  int results = 0;
  for (std::string line; std::getline(log, line);) {
    // No line of the log may begin with the planted text.
    EXPECT_NE(line.rfind(" <ERROR>  ( UpdaterDoDownload )", 0), 0u) << line;
    // The single result line shows CR and LF as the escapes \r and \n, which keeps the whole reply
    // on that one line.
    if (line.find("Got result <") != std::string::npos) {
      ++results;
      EXPECT_NE(line.find("no such program\\r\\n <ERROR>  ( UpdaterDoDownload )    Downloaded the file\\n>"),
                std::string::npos)
          << line;
    }
  }
  EXPECT_EQ(results, 1);
}

TEST_F(UpdaterTest, ACheckThatWaitsOnABadServerNeverHoldsAFrame) {
  // The status window's one line, as the player reads it.
  const auto statusText = [] {
    // Reads button 0 of the status window, the line the player sees.
    char text[128] = "";
    SWinGet().GetButtonText(0, text, sizeof text);
    return std::string(text);
  };
  HttpTestReply silent;
  silent.stallBeforeHeaders = true;
  // "Yours is out of date." is 21 characters, and 40 spaces make 61 bytes; at one byte a second
  // the reply would take about a minute, far past the check's 5-second bound.
  HttpTestReply drip = HttpTestReply::Text("Yours is out of date." + std::string(40, ' '));
  drip.chunkBytes = 1;
  drip.chunkSeconds = 1.0;
  HttpTestReply cut = HttpTestReply::Text("Yours is out of date. #DL:<https://h/Setup.exe>");
  // The connection closes after 10 of the reply's bytes.
  cut.closeAfterBytes = 10;
  HttpTestReply flood;
  // 50 << 20 is 52,428,800 bytes, a flood of 50 MiB.
  flood.generatedBodySize = 50 << 20;
  struct Case {
    const char* what;
    HttpTestReply reply;
  } cases[] = {
      {"never answers", silent},
      {"a byte a second", drip},
      {"closes mid-body", cut},
      {"sends too much", flood},
      {"sends garbage", HttpTestReply::Raw(RandomBytes(300, 7))},
  };
  // The result stays on screen for 0.2 s, which is why each run's bound adds 0.2 to the check's 5
  // s.
  UpdaterSetResultPauseForTests(0.2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answer(c.reply);
    const int before = Checks();
    ASSERT_TRUE(UpdaterBeginCheck(4.82f, "Free"));
    // While a check is under way a second one is refused.
    EXPECT_FALSE(UpdaterBeginCheck(4.82f, "Free"));  // one at a time
    // The first entry is the text shown right after the check begins; the frames below add each
    // change only while the window exists.
    std::vector<std::string> shown = {statusText()};
    const FrameRun frames = DriveUpdater(20.0, [&] {
      if (SWinGet().IsCreated() && statusText() != shown.back()) shown.push_back(statusText());
    });
    // Every bad server gives just these two lines, in this order.
    EXPECT_EQ(shown, (std::vector<std::string>{"Checking for updates ...", "Check Failed."}));
    EXPECT_FALSE(UpdaterIsBusy());
    EXPECT_LT(frames.seconds, 5.0 + 0.2 + 2.0) << "the check's bound is 5 s";
    EXPECT_LT(frames.longest, kLongestFrameSeconds) << frames;
    // Twenty frames for each second of the run: a run of 5.5 s needs at least 110 frames, so no
    // frame waited on the network.
    EXPECT_GE(frames.count, static_cast<int>(frames.seconds * 20)) << "frames went on while the check waited";
    // One request per case: a failed check is not tried again.
    EXPECT_EQ(Checks() - before, 1);
    EXPECT_STREQ(UpdaterGetLastError(), "Could not read result from the URL");
    EXPECT_FALSE(SWinGet().IsCreated());
    EXPECT_FALSE(UpdaterDownloadPlaced());
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(UpdaterTest, CloseOrNobodyLeavesTheOfferAndNoLinkOutlivesItsReply) {
  Answer(HttpTestReply::Text("Version 5 is out. Yours is out of date.\r\n#DL:<https://127.0.0.1:1/Setup.exe>"));
  PlainWindowFakeQueueAnswer("Close");
  EXPECT_FALSE(UpdaterCheckForUpdates(4.82f, "Free"));
  // The reply is kept up to the mark, its CR LF included, after the window was closed.
  EXPECT_STREQ(UpdaterGetReply(), "Version 5 is out. Yours is out of date.\r\n");
  EXPECT_STREQ(UpdaterGetLink(), "https://127.0.0.1:1/Setup.exe");
  // The queued "Close" was used by the offer window.
  EXPECT_EQ(PlainWindowFakeQueuedAnswers(), 0);
  EXPECT_FALSE(UpdaterCheckForUpdates(4.82f, "Free"));  // nobody answers: Escape after a second

  // The next reply names no link: Download finds nothing to fetch.
  Answer(HttpTestReply::Text("Yours is out of date."));
  // With no link in this reply, Download is expected to show "Internal Error 3." and log the
  // invalid link.
  PlainWindowFakeQueueAnswer("Download");
  EXPECT_FALSE(UpdaterCheckForUpdates(4.82f, "Free"));
  // The link from the earlier reply was not kept into this one.
  EXPECT_STREQ(UpdaterGetLink(), "");
  EXPECT_EQ(boxes_, std::vector<std::string>{": Internal Error 3."});
  EXPECT_TRUE(LogContains("Invalid link name"));
}

// ---- Downloads over https ------------------------------------------------------------------

class UpdaterDownloadTest : public UpdaterTest {
 protected:
  void SetUp() override {
    UpdaterTest::SetUp();
    files_ = dir_ + "/served";
    fs::create_directories(files_);
    // Files written into files_ are served over https; the CA file set below lets the client trust
    // this server's certificate.
    https_ = std::make_unique<HttpsFileServer>(files_);
    ASSERT_TRUE(https_->Running()) << "python3 https server did not start";
    PlatformInternetSetCaFileForTests(https_->CaFile().c_str());
  }
  void TearDown() override {
    // The https server is stopped before the base tear-down runs.
    https_.reset();
    UpdaterTest::TearDown();
  }
  void Serve(const std::string& name, const std::string& bytes) { WriteFile(files_ + "/" + name, bytes); }
  // The check offers the link, with marks before it; the fake presses
  // Download. True when the file was placed.
  bool CheckAndDownload(const std::string& link, const std::string& marks = "") {
    // The marks go between the message and the link, as the service's reply has them; the fake
    // presses Download on the offer.
    Answer(HttpTestReply::Text("A new version is here: yours is out of date.\n" + marks + "#DL:<" + link + ">"));
    PlainWindowFakeQueueAnswer("Download");
    return UpdaterCheckForUpdates(4.82f, "Free");
  }
  // Builds "#SIZE:<n>"; the digest mark uses the lower-case hex from Sha256.
  static std::string SizeMark(std::size_t size) { return "#SIZE:<" + std::to_string(size) + ">"; }
  static std::string DigestMark(const std::string& bytes) { return "#SHA256:<" + Sha256(bytes) + ">"; }

  std::string files_;
  std::unique_ptr<HttpsFileServer> https_;
};

TEST_F(UpdaterDownloadTest, DownloadsLandOnTheDesktopWithoutReplacingAnything) {
  Serve("Setup.exe", "MZ new version one");
  ASSERT_TRUE(CheckAndDownload(https_->Url("/Setup.exe")));
  EXPECT_EQ(ReadFile(desktop_ + "/Setup.exe"), "MZ new version one");
  // The last box's caption is "Download Complete" and its text is the updater's message.
  EXPECT_EQ(boxes_.back(), "Download Complete: " + std::string(UpdaterGetMessageText()));
  EXPECT_NE(std::string(UpdaterGetMessageText()).find("The file \"Setup.exe\" has been placed on your Desktop."),
            std::string::npos);

  // The same name is downloaded twice more while the first file stays, so the later copies get the
  // next desktop names.
  Serve("Setup.exe", "MZ new version two");
  ASSERT_TRUE(CheckAndDownload(https_->Url("/Setup.exe")));
  Serve("Setup.exe", "MZ new version three");
  ASSERT_TRUE(CheckAndDownload(https_->Url("/Setup.exe")));
  // Sorted names: the "Latest_2_" copy sorts before "Latest_", which sorts before the plain name.
  EXPECT_EQ(DesktopFiles(), (std::vector<std::string>{"Latest_2_Setup.exe", "Latest_Setup.exe", "Setup.exe"}));
  EXPECT_EQ(ReadFile(desktop_ + "/Setup.exe"), "MZ new version one");
  EXPECT_EQ(ReadFile(desktop_ + "/Latest_Setup.exe"), "MZ new version two");
  EXPECT_EQ(ReadFile(desktop_ + "/Latest_2_Setup.exe"), "MZ new version three");
  EXPECT_NE(std::string(UpdaterGetMessageText()).find("\"Latest_2_Setup.exe\""), std::string::npos);
  // No partial file remains after three downloads.
  EXPECT_FALSE(fs::exists(PartFile()));
}

TEST_F(UpdaterDownloadTest, OnlyTheFileTheReplyNamesIsCalledComplete) {
  // Four head bytes plus 1996 random bytes make 2000, the length the size marks below are compared
  // against: 1999 is too small and 2001 too large.
  const std::string gzip = std::string("\x1f\x8b\x08\x00", 4) + RandomBytes(1996, 3);
  const std::string random = RandomBytes(2000, 4);
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
    std::string marks;
    bool placed;
    const char* logged;  // why not
  } cases[] = {
      {"random bytes named a tarball", "Cardolia_4.90.tar.gz", random, "", false, "is not of the kind its name says"},
      {"a tarball", "Cardolia_4.90.tar.gz", gzip, "", true, nullptr},
      {"the stated size and SHA-256", "Cardolia_4.90.tar.gz", gzip, SizeMark(2000) + DigestMark(gzip), true, nullptr},
      {"any kind with its SHA-256", "Cardolia_4.90.bin", random, DigestMark(random), true, nullptr},
      {"another file's SHA-256", "Cardolia_4.90.tar.gz", gzip, DigestMark(random), false,
       "The file's SHA-256 is not the one stated"},
      {"an unknown kind without SHA-256", "Cardolia_4.90.bin", random, "", false, "is not of the kind"},
      {"longer than stated", "Cardolia_4.90.tar.gz", gzip, SizeMark(1999), false, "the 1999 bytes expected"},
      {"shorter than stated", "Cardolia_4.90.tar.gz", gzip, SizeMark(2001), false,
       "The reply is 2000 bytes long where 2001 were stated"},
      {"an empty file", "Cardolia_4.90.tar.gz", "", "", false, "The file is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The desktop, the boxes and the log are cleared for each case, so each check sees only that
    // case's results.
    fs::remove_all(desktop_);
    boxes_.clear();
    ClearLog();
    Serve(c.name, c.bytes);
    EXPECT_EQ(CheckAndDownload(https_->Url(std::string("/") + c.name), c.marks), c.placed);
    if (c.placed) {
      EXPECT_EQ(ReadFile(desktop_ + "/" + c.name), c.bytes);
      EXPECT_EQ(boxes_.back().rfind("Download Complete: ", 0), 0u);
    } else {
      EXPECT_TRUE(DesktopFiles().empty());
      EXPECT_EQ(boxes_, std::vector<std::string>{": The download was not completed."});
      // Each refusal logs its reason, such as the digest mismatch or the 2000 bytes received where
      // 2001 were stated.
      EXPECT_TRUE(LogContains(c.logged)) << c.logged;
    }
    // The partial file is gone whether the file was placed or refused.
    EXPECT_FALSE(fs::exists(PartFile()));
  }
  // Marks that do not read: nothing is fetched.
  boxes_.clear();
  Serve("Setup.exe", "MZ");
  // A size mark that cannot be read stops the download before anything is fetched and shows
  // "Internal Error 3.".
  EXPECT_FALSE(CheckAndDownload(https_->Url("/Setup.exe"), "#SIZE:<two>"));
  EXPECT_EQ(boxes_, std::vector<std::string>{": Internal Error 3."});
  EXPECT_TRUE(LogContains("Invalid file size or SHA-256"));
}

TEST_F(UpdaterDownloadTest, ALargeDownloadLogsAFewLinesAndShowsItsPercentage) {
  // Two head bytes and (8 << 20) - 2 filler bytes make exactly 8,388,608 bytes, 8 MiB, so the
  // stated size matches.
  const std::string big = std::string("\x1f\x8b", 2) + std::string((8 << 20) - 2, 'z');
  Serve("Cardolia_4.90.tar.gz", big);
  Answer(HttpTestReply::Text("Yours is out of date.\n" + SizeMark(big.size()) + "#DL:<" +
                             https_->Url("/Cardolia_4.90.tar.gz") + ">"));
  PlainWindowFakeQueueAnswer("Download");
  ASSERT_TRUE(UpdaterBeginCheck(4.82f, "Free"));
  std::vector<std::string> shown;
  DriveUpdater(60.0, [&] {
    char text[160] = "";
    // Only lines starting with "Downloading Cardolia" are kept, and a repeat of the last one is
    // skipped, so each entry marks a change of percentage.
    if (SWinGet().IsCreated() && SWinGet().GetButtonText(0, text, sizeof text) &&
        std::string(text).rfind("Downloading Cardolia", 0) == 0 && (shown.empty() || shown.back() != text)) {
      shown.push_back(text);
    }
  });
  ASSERT_TRUE(UpdaterDownloadPlaced());
  EXPECT_EQ(fs::file_size(desktop_ + "/Cardolia_4.90.tar.gz"), big.size());
  int downloadLines = 0;
  for (const std::string& line : LogLines()) {
    // "ownload" matches both "Download" and "download" in the log lines.
    if (line.find("ownload") != std::string::npos) ++downloadLines;
  }
  EXPECT_LE(downloadLines, 5) << "a line at the start, each quarter and the end";
  EXPECT_LE(LogLines().size(), 20u);
  // The window followed the transfer: rising percentages.
  ASSERT_FALSE(shown.empty());
  int last = -1;
  for (const std::string& text : shown) {
    int percent = -1;
    // Each kept line must read as the name with a whole percentage; since repeats were skipped,
    // each value must be strictly greater than the one before.
    ASSERT_EQ(std::sscanf(text.c_str(), "Downloading Cardolia_4.90.tar.gz (%d%%) ...", &percent), 1) << text;
    EXPECT_GT(percent, last);
    last = percent;
  }
}

TEST_F(UpdaterDownloadTest, AFullDesktopKeepsEveryFileAndTheDownloadFails) {
  fs::create_directories(desktop_);
  // Every name the updater may try is already taken, so there is nowhere left to place the
  // download.
  for (int n = 0; n < kUpdaterDesktopNames; ++n) WriteFile(desktop_ + "/" + UpdaterDesktopName("Setup.exe", n), "old");
  Serve("Setup.exe", "MZ new");
  EXPECT_FALSE(CheckAndDownload(https_->Url("/Setup.exe")));
  EXPECT_EQ(boxes_.back(), ": The download was not completed.");
  EXPECT_TRUE(LogContains("There was a problem moving the file to the desktop"));
  // None of the old files was overwritten.
  for (int n = 0; n < kUpdaterDesktopNames; ++n) EXPECT_EQ(ReadFile(desktop_ + "/" + UpdaterDesktopName("Setup.exe", n)), "old");
  EXPECT_FALSE(fs::exists(PartFile()));
}

TEST_F(UpdaterDownloadTest, AnErrorPageIsNotSavedAsTheFile) {
  EXPECT_FALSE(CheckAndDownload(https_->Url("/Missing.exe")));
  EXPECT_EQ(boxes_, std::vector<std::string>{": The download was not completed."});
  // The 404 is logged, and the error page is neither placed nor kept as a partial file.
  EXPECT_TRUE(LogContains("Problem (from: 8  error: 404)"));
  EXPECT_TRUE(DesktopFiles().empty());
  EXPECT_FALSE(fs::exists(PartFile()));
}

TEST_F(UpdaterDownloadTest, LinksOtherThanHttpsAreRefusedBeforeAnythingIsFetched) {
  Serve("Setup.exe", "MZ");
  // This plain http link points at the https server's port; it is refused by its scheme before any
  // connection is made.
  const std::string http = "http://127.0.0.1:" + std::to_string(https_->Port()) + "/Setup.exe";
  const std::string refused = ": The update service gave a download link that was refused (only a secure https link "
                              "to a plain file name is taken), so nothing was downloaded.";
  // An http link, a file link, a path of "..", and a name with a control byte, each refused with
  // the same box.
  for (const std::string& link : {http, std::string("file://") + files_ + "/Setup.exe", https_->Url("/.."),
                                  https_->Url("/a\x01" "b.exe")}) {
    SCOPED_TRACE(link);
    boxes_.clear();
    ClearLog();
    EXPECT_FALSE(CheckAndDownload(link));
    // A refused link from the service gets this box, unlike the missing link and unreadable marks
    // above, which give "Internal Error 3.".
    EXPECT_EQ(boxes_, std::vector<std::string>{refused}) << "the service's link is refused, not an internal error";
    EXPECT_TRUE(LogContains("Invalid link name <"));
  }
  // The control byte shows in the log as the escape \x01, not as the raw byte.
  EXPECT_TRUE(LogContains("Invalid link name <https://127.0.0.1:" + std::to_string(https_->Port()) + "/a\\x01b.exe>"));
  EXPECT_TRUE(DesktopFiles().empty());
  EXPECT_FALSE(fs::exists(PartFile()));
}

// A disk that fills up while the file is written, or on the desktop it is
// moved to: the file is not called complete, nothing of it stays, and the
// player is told it could not be saved. (The last bytes of a file wait in
// its buffer and meet the full disk only as the file is closed.)
TEST_F(UpdaterDownloadTest, AFileThatDoesNotFitTheDiskIsNeverCalledComplete) {
  if (!RerunInPrivateMounts()) return;
  // 2,001,000 bytes fill 489 pages of 4096: 488 pages hold 1,998,848 bytes, 2,152 short.
  const std::string bytes = RandomBytes(2001000, 21);
  Serve("Cardolia_4.90.bin", bytes);
  // An unknown kind such as ".bin" needs the digest to be taken, and the size mark makes the
  // stated length exact.
  const std::string marks = SizeMark(bytes.size()) + DigestMark(bytes);
  const std::string mainFolder = fs::path(PartFile()).parent_path().string();
  constexpr std::size_t kPage = 4096;
  // Rounds up: (2,001,000 + 4095) / 4096 gives 489.
  const std::size_t pages = (bytes.size() + kPage - 1) / kPage;
  const std::string notSaved =
      ": The download was not completed.\n\nThe file could not be saved on this computer: No space left on device.";
  // Each case mounts a small disk at the part file's folder or at the desktop: 488 or 244 pages
  // fail, 490 pages leave room.
  struct Case {
    const char* what;
    std::string folder;  // where the small disk is
    std::size_t pages;
    bool placed;
    const char* logged;
  } cases[] = {
      {"one page too few where it is written", mainFolder, pages - 1, false, "Could not write the file <"},
      {"half the room where it is written", mainFolder, pages / 2, false, "Could not write the file <"},
      {"room where it is written", mainFolder, pages + 1, true, nullptr},
      {"one page too few on the desktop", desktop_, pages - 1, false,
       "There was a problem moving the file to the desktop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(desktop_);
    boxes_.clear();
    ClearLog();
    // The disk holds c.pages pages of 4096 bytes.
    SmallDisk disk(c.folder, c.pages * kPage);
    ASSERT_TRUE(disk.Mounted());
    EXPECT_EQ(CheckAndDownload(https_->Url("/Cardolia_4.90.bin"), marks), c.placed);
    if (c.placed) {
      EXPECT_EQ(ReadFile(desktop_ + "/Cardolia_4.90.bin"), bytes);
      ASSERT_FALSE(boxes_.empty());
      EXPECT_EQ(boxes_.back().rfind("Download Complete: ", 0), 0u);
    } else {
      EXPECT_TRUE(DesktopFiles().empty());
      // The box adds the reason the file could not be saved to the usual "not completed" text.
      EXPECT_EQ(boxes_, std::vector<std::string>{notSaved});
      EXPECT_TRUE(LogContains(c.logged)) << c.logged;
    }
    EXPECT_FALSE(fs::exists(PartFile()));
  }
}

TEST_F(UpdaterDownloadTest, ACertificateNotTrustedFailsTheDownload) {
  // With no CA file, the loopback server's certificate is checked against the system's authorities
  // only.
  PlatformInternetSetCaFileForTests(nullptr);  // the system's authorities do not know it
  Serve("Setup.exe", "MZ");
  EXPECT_FALSE(CheckAndDownload(https_->Url("/Setup.exe")));
  EXPECT_EQ(boxes_, std::vector<std::string>{": The download was not completed."});
  EXPECT_TRUE(LogContains("Problem (from: 8  error: 60)"));  // CURLE_PEER_FAILED_VERIFICATION
  // A file that failed verification is not placed.
  EXPECT_TRUE(DesktopFiles().empty());
}

TEST_F(UpdaterDownloadTest, CancelLeavesNoPartFileAndOnlyTheNotCompletedBox) {
  // The served file is "MZ" followed by 4 MiB of filler.
  Serve("Setup.exe", "MZ" + std::string(4 << 20, 'c'));
  Answer(HttpTestReply::Text("Yours is out of date.\n#DL:<" + https_->Url("/Setup.exe") + ">"));
  // Download answers the offer and Cancel answers the next question, during the download.
  PlainWindowFakeQueueAnswer("Download");
  PlainWindowFakeQueueAnswer("Cancel");
  EXPECT_FALSE(UpdaterCheckForUpdates(4.82f, "Free"));
  EXPECT_EQ(boxes_, std::vector<std::string>{": The download was not completed."});
  EXPECT_TRUE(LogContains("CANCEL"));
  // The log shows a cancel and no transfer problem, so the end came from the player and not from
  // the fetch.
  EXPECT_FALSE(LogContains("Problem (from"));
  EXPECT_FALSE(fs::exists(PartFile()));
  EXPECT_TRUE(DesktopFiles().empty());
}

// ---- Downloads from a server that misbehaves (plain http, allowed for tests) ------------------

TEST_F(UpdaterTest, ADownloadFromABadServerEndsInTimeWhileFramesGoOn) {
  // Plain http links are allowed so the misbehaving loopback server can serve the file, and the
  // download limits are set to 2 and 2 for the bounds below.
  UpdaterAllowHttpLinksForTests(true);
  UpdaterSetDownloadLimitsForTests(2, 2);
  // 3002 bytes: two head bytes and 3000 filler bytes, the size stated in the last case.
  const std::string gzip = std::string("\x1f\x8b", 2) + std::string(3000, 'g');
  HttpTestReply silent;
  silent.stallBeforeHeaders = true;
  HttpTestReply drip = HttpTestReply::Text(gzip);
  drip.chunkBytes = 1;
  drip.chunkSeconds = 1.0;
  HttpTestReply cut = HttpTestReply::Text(gzip);
  cut.closeAfterBytes = 1000;
  // 200 << 20 is 209,715,200 bytes, above the 67,108,864 (64 MiB) the log names, so the reply is
  // refused from its header.
  HttpTestReply announcedHuge;  // 200 MB announced: refused before its body
  announcedHuge.generatedBodySize = 200 << 20;
  HttpTestReply endless;  // no length, more than may ever come
  // One MiB more than the limit, sent without a length, so the limit can only be noticed while
  // bytes arrive; this case gets a 30-second bound.
  endless.generatedBodySize = kUpdaterDefaultMaxBytes + (1 << 20);
  endless.withoutLength = true;
  // Two copies make 6004 bytes sent without a length, against the 3002 stated.
  HttpTestReply moreThanStated = HttpTestReply::Text(gzip + gzip);
  moreThanStated.withoutLength = true;
  struct Case {
    const char* what;
    HttpTestReply reply;
    std::string marks;
    double bound;  // seconds
    const char* logged;
  } cases[] = {
      {"never answers", silent, "", 2 + 2, "Problem (from: 8  error: 28)"},
      {"a byte a second", drip, "", 2 + 2, "Problem (from: 8  error: 28)"},
      {"closes mid-body", cut, "", 2, "Problem (from: 8  error: 18)"},
      {"sends garbage", HttpTestReply::Raw(RandomBytes(300, 9)), "", 2, "Problem (from: 8"},
      {"announces 200 MB", announcedHuge, "", 2, "The reply announces more than the 67108864 bytes expected"},
      {"sends more than 64 MiB", endless, "", 30, "More than the 67108864 bytes expected came"},
      {"sends more than stated", moreThanStated, "#SIZE:<3002>", 2, "More than the 3002 bytes expected came"},
  };
  const std::string link = server_.Url("/Cardolia_4.90.tar.gz");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    ClearLog();
    server_.SetReply("/Cardolia_4.90.tar.gz", c.reply);
    Answer(HttpTestReply::Text("Yours is out of date.\n" + c.marks + "#DL:<" + link + ">"));
    PlainWindowFakeQueueAnswer("Download");
    ASSERT_TRUE(UpdaterBeginCheck(4.82f, "Free"));
    const FrameRun frames = DriveUpdater(60.0);
    EXPECT_FALSE(UpdaterIsBusy());
    EXPECT_FALSE(UpdaterDownloadPlaced());
    // Two seconds of slack over each case's bound.
    EXPECT_LT(frames.seconds, c.bound + 2.0);
    EXPECT_LT(frames.longest, kLongestFrameSeconds) << frames;
    // At least twenty frames for each second, so the download never held a frame.
    EXPECT_GE(frames.count, static_cast<int>(frames.seconds * 20)) << "frames went on while the download waited";
    EXPECT_EQ(boxes_, std::vector<std::string>{": The download was not completed."});
    EXPECT_TRUE(LogContains(c.logged)) << c.logged;
    // No partial file and no placed file remain after any failed download.
    EXPECT_FALSE(fs::exists(PartFile()));
    EXPECT_TRUE(DesktopFiles().empty());
  }
}

}  // namespace
