// Tests of the online high-score submission: the fixed-width record, its
// coding (deciphered back with libtomcrypt's Blowfish), every reply letter
// with its numbers read within their ranges, and whole submissions against
// a loopback server that records what it was asked and answers as scripted,
// also one that misbehaves while frames go on.
#include <tomcrypt.h>

#include <random>
#include <string>

#include "App/Internet.h"
#include "App/Various.h"
#include "Engine/EngJob.h"
#include "Engine/MWin/MWinManager.h"
#include "Game/GenRecord.h"
#include "Game/UserOptions.h"
#include "Game/UserRecord.h"
#include "tests/App/PlayerFixture.h"
#include "tests/Support/HttpTestServer.h"

namespace {

// Each test starts from the player fixture with the listed tokens registered, so texts the code
// looks up come back as the token names themselves; that is why the expected titles and texts
// below are tokens such as "Game_Congratulations" rather than sentences.
class InternetTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    UseTokenNameLanguage({"Common_ErrorCaps", "Game_Congratulations", "Score_InternetSorry",
                          "Score_InternetScoreTooLowMinIs", "Score_InternetScoreAddedAtPos",
                          "Score_InternetEntryUpdated", "Publish_OldVersion", "Publish_OldVersionMessage",
                          "Score_InternetInternalError", "Score_InternetCheckingOnline",
                          "Score_InternetGameNumberMessage"});
  }
  // Teardown runs in this order because a submission runs as a job and may still be going. It is
  // waited out for up to 30 s first, so that it cannot write into the next test's player. The site
  // variable is then cleared so that later tests see the default site again.
  void TearDown() override {
    EXPECT_TRUE(EngJobWaitAll(30)) << "a submission outlived its test";
    unsetenv("CARDOLIA_SITE_URL");
    g_MWin.PopupCloseIfOpen();  // a question left open would hold up the next suite's popups
    PlayerTest::TearDown();
  }
  // Sends the best score and runs frames until its reply has been read.
  static FrameRun Submit() {
    // RunFramesWhile keeps the frame loop going, for at most 30 s, until the reply has been read
    // or the submission has given up. Callers read the returned FrameRun for its time and frame
    // figures.
    InternetDoAddHighScore();
    return RunFramesWhile([] { return InternetIsSubmitting(); }, 30.0);
  }
  // The current player's finished game with this score.
  void Finish(std::int32_t score) {
    // The running score of the current game is set and then recorded as a finished game, which
    // gives ScoreGetUsersBestScore and the submission an entry to send.
    g_UserOptions.runningScore[GenGetCurGame()] = score;
    ScoreAddGameScore();
  }
  // These are what InternetInterpretReply wrote: the popup title, its text and the online value.
  struct Outcome {
    std::string title, text;
    std::uint32_t online;
  };
  // Title and text start as "unset" so that a path that writes nothing shows up in a failed check.
  // The online value starts at 77, and every error case expects 77 back, which proves that errors
  // leave the caller's value untouched.
  static Outcome Interpret(const std::string& reply, std::uint32_t online = 77) {
    char title[kInternetTextSize] = "unset", text[kInternetTextSize] = "unset";
    InternetInterpretReply(reply.data(), static_cast<int>(reply.size()), &online, title, text);
    return {title, text, online};
  }
  static constexpr const char* kAddPath = "/cgi-bin/cardolia/scores/AddHighScore.cgi";
};

TEST_F(InternetTest, TheRecordHasFixedWidths) {
  // The name is filled to 32 bytes and the other text to 64, so these fields are full with no
  // padding.
  ScoreEntry e = Entry(4321, 3725, std::string(32, 'N').c_str(), std::string(64, 'C').c_str());
  e.playerId = 789;
  e.day = 9;
  e.month = 11;
  e.year = 2024;
  char record[kInternetTextSize];
  // The widths listed below add up to the returned length: 5+10+32+64+64+10+10+1+5+5+7 = 213.
  ASSERT_EQ(InternetBuildRecord(e, "Klondike", record), 213);
  const std::string r = record;
  const std::pair<int, std::string> fields[] = {
      {5, "00460"}, {10, "       789"}, {32, std::string(32, 'N')}, {64, std::string(64, 'C')},
      {64, "Klondike" + std::string(56, ' ')}, {10, "0000004321"}, {10, "0000003725"}, {1, "0"},
      {5, "00009"}, {5, "00011"}, {7, "0002024"}};
  std::size_t at = 0;
  // The fields are walked in order, with at advancing by each width. The final check that at
  // equals the record's size proves there is nothing after the last field.
  for (const auto& [width, text] : fields) {
    EXPECT_EQ(r.substr(at, width), text) << "at " << at;
    at += width;
  }
  EXPECT_EQ(at, r.size());
  // Short texts are padded with blanks to the same length.
  EXPECT_EQ(InternetBuildRecord(Entry(1, 1, "Al", "Peru"), "Gaps", record), 213);
}

TEST_F(InternetTest, TheCodedRecordDeciphersBackAndEndsWithTheYearInClear) {
  Finish(5000);
  ScoreEntry best;
  ASSERT_TRUE(ScoreGetUsersBestScore(&best));
  char record[kInternetTextSize];
  ASSERT_EQ(InternetBuildRecord(best, "Klondike", record), 213);

  HttpTestServer server;
  server.SetReply(kAddPath, HttpTestReply::Text("xA 5000 0"));
  setenv("CARDOLIA_SITE_URL", server.Url("").c_str(), 1);
  Submit();
  const std::string coded = InternetGetCodedString();
  // The coded record has three decimal digits per byte, so 213 bytes give 639 characters.
  ASSERT_EQ(coded.size(), 639u);
  EXPECT_EQ(coded.substr(624), "048050048050052");  // "02024"

  unsigned char bytes[213];
  // Each group of three digits is turned back into one byte.
  for (int i = 0; i < 213; ++i) bytes[i] = static_cast<unsigned char>(std::stoi(coded.substr(3 * i, 3)));
  symmetric_key key;
  ASSERT_EQ(blowfish_setup(reinterpret_cast<const unsigned char*>(kInternetCipherKey), 18, 0, &key), CRYPT_OK);
  // Blowfish works on 8-byte blocks, so only 26 blocks (208 bytes) are enciphered. The last 5
  // bytes stay in clear, which is why the clear check above starts at 624 = 208 × 3.
  for (int block = 0; block < 26; ++block) {
    ASSERT_EQ(blowfish_ecb_decrypt(bytes + 8 * block, bytes + 8 * block, &key), CRYPT_OK);
  }
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 213), std::string(record));

  // The request carried the letter W and the digits.
  EXPECT_EQ(server.RequestCount(kAddPath), 1);
  // The record must appear whole in the request line, right after "?hs=W" and followed by the
  // blank before the HTTP version.
  EXPECT_NE(server.LastRequestHeaders().find(std::string(kAddPath) + "?hs=W" + coded + " "), std::string::npos);
  // The wait indicator was shown once and hidden once for the single submission.
  EXPECT_EQ(AppImportsGetCallsForTests().internetWaitShown, 1);
  EXPECT_EQ(AppImportsGetCallsForTests().internetWaitHidden, 1);
}

TEST_F(InternetTest, EachReplyLetterGivesItsText) {
  const struct {
    std::string reply, title, text;
    std::uint32_t online;
  } cases[] = {
      {"xA 5000 0", "Game_Congratulations", "Score_InternetScoreAddedAtPos 1\n", 5000},
      {"xA 5000 0\r\n", "Game_Congratulations", "Score_InternetScoreAddedAtPos 1\n", 5000},
      {"xB 1200", "Score_InternetSorry", "Score_InternetScoreTooLowMinIs 1200", 1200},
      {"xC 3000 4", "Game_Congratulations", "Score_InternetEntryUpdated 5", 3000},
      {"xD 7 2", " ", "Score_InternetAlreadyHaveBetter(3)", 7},
      {"xV 459 460", "Common_ErrorCaps", "Problem reading high scores list  [GV460 > CGV459]", 77},
      {"xV 460 460", "Common_ErrorCaps", "Problem reading high scores list  [V SAME 460]", 77},
      {"xV 460 400", "Common_ErrorCaps", "Problem reading high scores list  [V460 > V400]", 77},
      {"xV 460 470", "Publish_OldVersion", "Publish_OldVersionMessage", 77},
      {"xX 7", "Common_ErrorCaps", "Problem reading high scores list  [10007]", 77},
      {"xX -5", "Common_ErrorCaps", "Problem reading high scores list  [9995]", 77},
      {"xX -2147483648", "Common_ErrorCaps", "Problem reading high scores list  [-2147473648]", 77},
      // Missing, malformed or out-of-range numbers change nothing.
      {"xA    ", "Common_ErrorCaps", "Problem reading high scores list  [04]", 77},
      {"xA 5000", "Common_ErrorCaps", "Problem reading high scores list  [04]", 77},
      {"xA 5000 -1", "Common_ErrorCaps", "Problem reading high scores list  [04]", 77},
      {"xA 1 2147483647", "Common_ErrorCaps", "Problem reading high scores list  [04]", 77},
      {"xB 4294967296", "Common_ErrorCaps", "Problem reading high scores list  [04]", 77},
      {"xB 12a", "Common_ErrorCaps", "Problem reading high scores list  [04]", 77},
      {"xX 99999999999", "Common_ErrorCaps", "Problem reading high scores list  [04]", 77},
      {"xZ 1 2", "Common_ErrorCaps", "Problem reading high scores list  [04]", 77},
      {"xA ", "Common_ErrorCaps", "Problem reading high scores list  [03]", 77},
      {"xA 5000 0           ", "Common_ErrorCaps", "Problem reading high scores list  [03]", 77},
  };
  // The log checks run after the whole table, so each logged line only has to come from one of the
  // cases.
  for (const auto& c : cases) {
    const Outcome o = Interpret(c.reply);
    EXPECT_EQ(o.title, c.title) << c.reply;
    EXPECT_EQ(o.text, c.text) << c.reply;
    EXPECT_EQ(o.online, c.online) << c.reply;
  }
  EXPECT_TRUE(LogContains("Cgi Result error: 07"));
  EXPECT_TRUE(LogContains("Cgi unknown error"));
  EXPECT_TRUE(LogContains("Downloaded 20"));
}

TEST_F(InternetTest, ASubmissionSavesTheOnlineValueOrShowsTheFailure) {
  Finish(5000);
  HttpTestServer server;
  setenv("CARDOLIA_SITE_URL", server.Url("").c_str(), 1);
  // The first reply succeeds and stores 5000. Every failure that follows must leave that stored
  // value in place.
  server.SetReply(kAddPath, HttpTestReply::Text("xA 5000 0"));
  Submit();
  EXPECT_STREQ(InternetGetPopupTitle(), "Game_Congratulations");
  EXPECT_EQ(g_UserOptions.onlineValue[kGameKlondike], 5000u);

  const struct {
    HttpTestReply reply;
    std::string text;
  } failures[] = {
      {HttpTestReply::Text("gone", 404), "Problem connecting to internet site"},
      {HttpTestReply::Raw("HTTP/1.1 200 OK\r\n"), ""},  // closes before the reply
      {HttpTestReply::Text("xA 5000 0 and far too long"), "Problem reading high scores list  [03]"},
  };
  // The reply that closes early has no fixed text, so for it only the error title and a non-empty
  // text are required.
  for (const auto& f : failures) {
    server.SetReply(kAddPath, f.reply);
    Submit();
    EXPECT_STREQ(InternetGetPopupTitle(), "Common_ErrorCaps");
    if (!f.text.empty()) {
      EXPECT_EQ(std::string(InternetGetPopupText()), f.text);
    }
    EXPECT_NE(std::string(InternetGetPopupText()), "");
    EXPECT_EQ(g_UserOptions.onlineValue[kGameKlondike], 5000u);
  }
}

TEST_F(InternetTest, NothingIsSentWithoutAnEntryOrForADealtByNumberGame) {
  HttpTestServer server;
  setenv("CARDOLIA_SITE_URL", server.Url("").c_str(), 1);
  server.SetReply(kAddPath, HttpTestReply::Text("xA 5000 0"));
  // No game has been finished yet, so there is no best score. The failure is reported at once and
  // no job is started.
  InternetDoAddHighScore();  // nothing to send: told at once
  EXPECT_FALSE(InternetIsSubmitting());
  EXPECT_STREQ(InternetGetPopupText(), "Score_InternetInternalError");
  // A game dealt by number sends nothing: the server must see no request at all.
  g_GenLive.dealtByNumber = 1;
  Finish(900);
  InternetAddUsersBestScoreOnline();  // asks whether to remove those entries
  EXPECT_EQ(server.RequestCount(kAddPath), 0);
}

TEST_F(InternetTest, ASubmissionToABadServiceEndsInTimeWhileFramesGoOn) {
  Finish(5000);
  HttpTestServer server;
  setenv("CARDOLIA_SITE_URL", server.Url("").c_str(), 1);
  HttpTestReply silent;
  silent.stallBeforeHeaders = true;
  HttpTestReply drip = HttpTestReply::Text("xA 5000 0");
  drip.chunkBytes = 1;
  drip.chunkSeconds = 1.5;
  HttpTestReply cut = HttpTestReply::Text("xA 5000 0");
  cut.closeAfterBytes = 3;
  HttpTestReply flood;
  // 10 << 20 is a generated body of 10 MiB.
  flood.generatedBodySize = 10 << 20;
  // Headers and all a byte each half second: every byte comes well within
  // any quiet time, the whole would take 30 s.
  HttpTestReply trickle =
      HttpTestReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 9\r\nConnection: close\r\n\r\nxA 5000 0");
  trickle.chunkBytes = 1;
  trickle.chunkSeconds = 0.5;
  std::mt19937 random(11);
  std::string garbage(200, '\0');
  for (char& c : garbage) c = static_cast<char>(random());
  const struct {
    const char* what;
    HttpTestReply reply;
  } cases[] = {
      {"never answers", silent},
      {"a byte every 1.5 s", drip},
      {"closes mid-body", cut},
      {"sends too much", flood},
      {"sends garbage", HttpTestReply::Raw(garbage)},
      {"sends the whole reply a byte each half second", trickle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.SetReply(kAddPath, c.reply);
    const int waitsShown = AppImportsGetCallsForTests().internetWaitShown;
    InternetDoAddHighScore();
    ASSERT_TRUE(InternetIsSubmitting());
    EXPECT_EQ(AppImportsGetCallsForTests().internetWaitShown, waitsShown + 1);
    // A second press while a submission is out must not send anything. Six cases then give exactly
    // six requests, which the count after the loop checks.
    InternetDoAddHighScore();  // a second press while one is out sends nothing
    const FrameRun frames = RunFramesWhile([] { return InternetIsSubmitting(); }, 30.0);
    EXPECT_FALSE(InternetIsSubmitting());
    // Every case must end within the 10 s bound plus a 1.5 s margin, the length of one drip
    // interval.
    EXPECT_LT(frames.seconds, 10.0 + 1.5) << "the submission's bound is 10 s";
    EXPECT_LT(frames.longest, kLongestFrameSeconds) << frames;
    // The frame loop must keep running at 20 or more frames per second for the whole wait, so a
    // bad server never holds up the frames.
    EXPECT_GE(frames.count, static_cast<int>(frames.seconds * 20)) << "frames went on while it waited";
    // Each wait shown must have been hidden again, and every case must end as an error that leaves
    // the online value at 0.
    EXPECT_EQ(AppImportsGetCallsForTests().internetWaitHidden, AppImportsGetCallsForTests().internetWaitShown);
    EXPECT_STREQ(InternetGetPopupTitle(), "Common_ErrorCaps");
    EXPECT_EQ(g_UserOptions.onlineValue[kGameKlondike], 0u);
  }
  EXPECT_EQ(server.RequestCount(kAddPath), 6);
}

TEST_F(InternetTest, AReplyForAPlayerWhoLeftChangesNothingOfTheNextOne) {
  Finish(5000);
  HttpTestServer server;
  setenv("CARDOLIA_SITE_URL", server.Url("").c_str(), 1);
  HttpTestReply late = HttpTestReply::Text("xA 5000 0");
  late.delayBeforeHeaders = 0.5;
  server.SetReply(kAddPath, late);
  InternetDoAddHighScore();
  ASSERT_TRUE(InternetIsSubmitting());
  // The reply arrives 0.5 s later, after the player id has changed. It is still shown, but its
  // value is not stored for the player now loaded.
  g_UserRecord.playerId += 1;  // another player was loaded meanwhile
  RunFramesWhile([] { return InternetIsSubmitting(); }, 30.0);
  EXPECT_STREQ(InternetGetPopupTitle(), "Game_Congratulations");
  EXPECT_EQ(g_UserOptions.onlineValue[kGameKlondike], 0u);
}

TEST_F(InternetTest, TheSiteIsOneSetting) {
  EXPECT_STREQ(VariousGetSiteAddress(), kVariousDefaultSite);
  setenv("CARDOLIA_SITE_URL", "http://scores.example.invalid/base/", 1);
  // A trailing slash in the setting is dropped from the site address.
  EXPECT_STREQ(VariousGetSiteAddress(), "http://scores.example.invalid/base");
}

}  // namespace
