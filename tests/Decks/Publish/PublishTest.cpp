// Publishing a deck: reading the service's answers, the upload's names, the
// read callback's chunks, the package, and whole runs against a loopback
// HTTP service and a loopback FTP server (pyftpdlib), including the
// start-up FTP test, and runs against a service or an FTP server that
// misbehaves while frames go on.
#include <zlib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/Resolution.h"
#include "Engine/EngJob.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMisc.h"
#include "Game/Decks/CardsDecks.h"
#include "Game/Decks/CardsGenerate.h"
#include "Game/Decks/DecksCurrent.h"
#include "Game/GameImports.h"
#include "Game/UserRecord.h"
#include "Screens/Decks/Publish.h"
#include "tests/Decks/DecksFixture.h"
#include "tests/Support/FtpTestServer.h"
#include "tests/Support/HttpTestServer.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCheckPath = "/cgi-bin/cardolia/publish/SendDeck.cgi";
constexpr const char* kEmailPath = "/cgi-bin/cardolia/publish/SendDeckEmail.cgi";
constexpr const char* kFtpUser = "cardoliadecks";
constexpr const char* kFtpPassword = "Rkt52hPy";

// A loopback port nothing listens on.
int ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
  close(s);
  return ntohs(a.sin_port);
}

// A loopback FTP "server" that takes connections and never greets: the
// kernel completes them, nobody answers. Closed when it goes.
class SilentListener {
 public:
  SilentListener() {
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(socket_, 8);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&a), &length);
    port_ = ntohs(a.sin_port);
  }
  ~SilentListener() { close(socket_); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  int Port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

std::string Inflate(const std::string& bytes) {
  std::vector<unsigned char> out(4 << 20);
  uLongf length = out.size();
  if (uncompress(out.data(), &length, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()) != Z_OK) return "";
  return std::string(reinterpret_cast<const char*>(out.data()), length);
}

class PublishTest : public DecksTest {
 protected:
  void SetUp() override {
    DecksTest::SetUp();
    ASSERT_TRUE(EngLanguagesInit(CARDOLIA_BUILD_DIR "/Languages", "English"));
    PublishResetForTests();
    PublishSetTimeoutsForTests(2000, 1, 3000);
    g_ResolutionSettings = ResolutionSettings{};
    std::snprintf(g_UserRecord.name, sizeof g_UserRecord.name, "Bob");
    std::snprintf(g_UserRecord.country, sizeof g_UserRecord.country, "Wales");
    g_UserRecord.playerId = 42;
  }
  void TearDown() override {
    EXPECT_TRUE(EngJobWaitAll(60)) << "a publish outlived its test";
    unsetenv("CARDOLIA_SITE_URL");
    PublishResetForTests();
    EngLanguagesRelease();
    DecksTest::TearDown();
  }
  // The FTP server's deck folder under a root.
  static std::string DeckFolder(const std::string& root) { return root + "/site/web/cardolia/publish"; }
  // A root with the deck folder made.
  std::string FtpRoot() {
    const std::string root = dir_ + "/ftp";
    fs::create_directories(DeckFolder(root));
    return root;
  }
  void UseService(const HttpTestServer& http, int ftpPort) {
    setenv("CARDOLIA_SITE_URL", http.Url("/").c_str(), 1);
    PublishSetFtpPortForTests(ftpPort);
  }
  // Sends the deck and runs frames until the run has told its outcome;
  // whether the deck was sent (false also when nothing could start).
  bool SendAndWait(FrameRun* frames = nullptr) {
    bool sent = false;
    if (!PublishSendTheDeck([&sent](bool ok) { sent = ok; })) return false;
    const FrameRun run = RunFramesWhile([] { return PublishIsRunning(); }, 60.0);
    if (frames) *frames = run;
    return sent;
  }
  // A user deck "Mine" with its own base and suits pictures, current, its
  // elements handed to the generator.
  void MakeOwnDeck() {
    ASSERT_TRUE(UseRealDecks());
    ASSERT_EQ(DecksCreateUserDeck("Mine"), 1);
    DecksRescan();
    g_UserRecord.currentDeck = DecksFindDeckByName("Mine");
    ASSERT_TRUE(DeckGenLoadSettings());
    CardsDecksGetSettings().elements.baseType = 1;
    CardsDecksGetSettings().elements.suitsType = 1;
    ASSERT_TRUE(DeckGenSetupElements(0));
  }
};

TEST_F(PublishTest, TheCheckAnswerIsReadByItsSecondCharacter) {
  struct Case {
    std::string answer;
    PublishCheckResult result;
    unsigned received, service;
    long error;
    const char* text;
  };
  const std::string long511 = "?Y" + std::string(509, 'x');
  const Case cases[] = {
      {"", kPublishCheckNoAnswer, 0, 0, 0, ""},
      {"?Y", kPublishCheckOk, 0, 0, 0, ""},
      {"Y", kPublishCheckOther, 0, 0, 0, ""},  // Y at the first place is no yes
      {long511, kPublishCheckOk, 0, 0, 0, nullptr},
      {long511 + "x", kPublishCheckTooLong, 0, 0, 0, ""},
      {"?N Closed for the night", kPublishCheckRefused, 0, 0, 0, "Closed for the night"},
      {"?V 430 431", kPublishCheckVersion, 430, 431, 0, "430 431"},
      {"?V 429 430", kPublishCheckVersion, 429, 430, 0, nullptr},
      {"?V x", kPublishCheckOther, 0, 0, 0, "x"},
      {"?V 430", kPublishCheckOther, 0, 0, 0, nullptr},
      {"?V -1 430", kPublishCheckOther, 0, 0, 0, nullptr},
      {"?V 99999999999 1", kPublishCheckOther, 0, 0, 0, nullptr},
      {"?X 5", kPublishCheckError, 0, 0, 5, "5"},
      {"?X", kPublishCheckOther, 0, 0, 0, ""},  // a short answer has no text part
      {"?X 2147483647", kPublishCheckOther, 0, 0, 0, nullptr},
      {std::string("?Y\0zz", 5), kPublishCheckOk, 0, 0, 0, ""},  // text ends at a zero byte
      {"?Q what", kPublishCheckOther, 0, 0, 0, "what"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.substr(0, 20));
    const PublishCheckAnswer a = PublishReadCheckAnswer(c.answer.data(), c.answer.size());
    EXPECT_EQ(a.result, c.result);
    if (c.result == kPublishCheckVersion) {
      EXPECT_EQ(a.received, c.received);
      EXPECT_EQ(a.service, c.service);
    }
    if (c.result == kPublishCheckError) {
      EXPECT_EQ(a.error, c.error);
    }
    if (c.text) {
      EXPECT_EQ(a.text, c.text);
    }
  }
}

TEST_F(PublishTest, TheAnnouncementAnswerIsReadTheSameWay) {
  struct Case {
    std::string answer;
    PublishEmailResult result;
    const char* text;
  };
  const Case cases[] = {
      {"", kPublishEmailNoAnswer, ""},
      {"?Y", kPublishEmailOk, ""},
      {"?X bad name", kPublishEmailError, "bad name"},
      {"?X", kPublishEmailError, ""},
      {"NN", kPublishEmailOther, ""},
      {std::string(512, 'Y'), kPublishEmailTooLong, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.substr(0, 20));
    const PublishEmailAnswer a = PublishReadEmailAnswer(c.answer.data(), c.answer.size());
    EXPECT_EQ(a.result, c.result);
    EXPECT_EQ(a.text, c.text);
  }
}

TEST_F(PublishTest, TheUploadNameKeepsOnlySafeCharacters) {
  EXPECT_EQ(PublishUploadFileName(2024, 3, 7, "Bob", 42), "20240307_Bob_42.deck");
  EXPECT_EQ(PublishUploadFileName(2024, 12, 31, "Ann-Marie_2", 7), "20241231_Ann-Marie_2_7.deck");
  // Blanks, '#', '/', "..", control and non-ASCII bytes cannot reach the URL.
  EXPECT_EQ(PublishUploadFileName(2024, 1, 2, " a/b#..c\x01\xE9", 1), "20240102__a_b___c___1.deck");
  EXPECT_EQ(PublishUploadFileName(2024, 1, 2, "", 1), "20240102__1.deck");
  // The announcement carries the name as it stands, three digits a byte.
  EXPECT_EQ(PublishEncodeName("Bob"), "066111098");
  EXPECT_EQ(PublishEncodeName("\xE9"), "-23");
  EXPECT_EQ(PublishEncodeName(std::string(40, 'a').c_str()).size(), 32u * 3);
}

TEST_F(PublishTest, TheAddressesFollowTheSiteSetting) {
  setenv("CARDOLIA_SITE_URL", "https://decks.example.invalid:8443/base/", 1);
  EXPECT_EQ(PublishCheckUrl(),
            "https://decks.example.invalid:8443/base/cgi-bin/cardolia/publish/SendDeck.cgi?game=Cardolia&v=430&p=W");
  EXPECT_EQ(PublishEmailUrl("Bob", 42),
            "https://decks.example.invalid:8443/base/cgi-bin/cardolia/publish/"
            "SendDeckEmail.cgi?game=Cardolia&v=430&p=W&un=066111098&uid=42");
  EXPECT_EQ(PublishFtpUrl("x.deck"), "ftp://cardoliadecks:Rkt52hPy@decks.example.invalid/site/web/cardolia/publish/x.deck");
  PublishSetFtpPortForTests(2121);
  EXPECT_EQ(PublishFtpUrl("x.deck"), "ftp://cardoliadecks:Rkt52hPy@decks.example.invalid:2121/site/web/cardolia/publish/x.deck");
}

TEST_F(PublishTest, TheUploadIsReadInChunksAndItsStatusChangesWithThePercentage) {
  PublishSetUpload(std::vector<std::uint8_t>(20000, 7));
  char buffer[65536];
  std::vector<std::size_t> chunks;
  for (std::size_t n; (n = PublishCurlReadDataCB(buffer, 1, sizeof buffer, nullptr)) > 0;) chunks.push_back(n);
  EXPECT_EQ(chunks, (std::vector<std::size_t>{8192, 8192, 3616}));
  EXPECT_EQ(PublishGetPercentagesForTests(), (std::vector<int>{40, 81, 100}));
  // Small reads of a large upload show each percentage once.
  PublishSetUpload(std::vector<std::uint8_t>(1 << 20, 1));
  while (PublishCurlReadDataCB(buffer, 16, 64, nullptr) > 0) {
  }
  const std::vector<int>& shown = PublishGetPercentagesForTests();
  EXPECT_EQ(shown.back(), 100);
  EXPECT_LE(shown.size(), 101u);
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LT(shown[i - 1], shown[i]);
  EXPECT_EQ(PublishCurlReadDataCB(nullptr, 1, 10, nullptr), 0u);
}

TEST_F(PublishTest, ADeckWithoutOwnPicturesIsA608BytePackage) {
  ASSERT_TRUE(UseRealDecks());
  g_UserRecord.currentDeck = 0;
  ASSERT_TRUE(DeckGenLoadSettingsAndElements(0));
  std::vector<std::uint8_t> package;
  std::string error;
  const std::string longName(65, 'n');
  ASSERT_TRUE(PublishBuildPackage(longName.c_str(), "Wales", "Classic", &package, &error));
  ASSERT_EQ(package.size(), 608u);
  // The name is cut to 64 characters; country and deck follow at their places.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(package.data())), std::string(64, 'n'));
  EXPECT_STREQ(reinterpret_cast<const char*>(package.data() + 144), "Wales");
  EXPECT_STREQ(reinterpret_cast<const char*>(package.data() + 272), "Classic");
  EXPECT_EQ(package[304], 1);
  EXPECT_EQ(package[307], 0);
  // The hearts colour as three little-endian floats at 372 + 52.
  float red;
  std::memcpy(&red, package.data() + 372 + 52, 4);
  EXPECT_EQ(red, CardsDecksGetSettings().generator.heartsColour[0]);
}

TEST_F(PublishTest, IncompressiblePicturesStillFitTheCompressedUpload) {
  std::vector<std::uint8_t> noise(1 << 20);
  std::mt19937 random(5);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  std::vector<std::uint8_t> compressed;
  ASSERT_TRUE(PublishCompress(noise, &compressed));
  EXPECT_GT(compressed.size(), noise.size());
  const std::string back = Inflate(std::string(compressed.begin(), compressed.end()));
  EXPECT_EQ(back, std::string(noise.begin(), noise.end()));
}

TEST_F(PublishTest, TheCheckGoesByTheAnswerOfAGoodTransferOnly) {
  HttpTestServer http;
  UseService(http, ClosedPort());
  struct Case {
    HttpTestReply reply;
    bool passes;
    const char* shown;
  };
  HttpTestReply stall;
  stall.stallBeforeHeaders = true;
  HttpTestReply half = HttpTestReply::Text("?Y and more");
  half.stallAfterBytes = 4;
  const Case cases[] = {
      {HttpTestReply::Text("?Y"), true, nullptr},
      {HttpTestReply::Text("?Y" + std::string(509, '.')), true, nullptr},
      {HttpTestReply::Text("?Y" + std::string(510, '.')), false, "could not be read"},
      {HttpTestReply::Text("?Y", 404), false, "could not be reached"},
      {stall, false, "could not be reached"},
      {half, false, "could not be reached"},
      {HttpTestReply::Text("?X 5"), false, "Problem sending [10005]"},
      {HttpTestReply::Text("?V x"), false, "Problem sending [99]"},
      {HttpTestReply::Text("?V 429 430"), false, "Problem sending [GV430 != CGV429]"},
      {HttpTestReply::Text("?V 430 429"), false, "Problem sending [V430 > V429]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.body.substr(0, 20));
    http.SetReply(kCheckPath, c.reply);
    ClearLog();
    EXPECT_EQ(PublishCheckIfOkToUploadData(), c.passes);
    if (c.shown) {
      EXPECT_TRUE(LogContains(c.shown));
    }
  }
  // A newer service asks for the start-up dialog at the next start.
  http.SetReply(kCheckPath, HttpTestReply::Text("?V 430 431"));
  EXPECT_FALSE(PublishCheckIfOkToUploadData());
  EXPECT_EQ(g_ResolutionSettings.showDialog, 1);
}

TEST_F(PublishTest, ADeckIsCheckedUploadedAndAnnounced) {
  MakeOwnDeck();
  const std::string root = FtpRoot();
  FtpTestServer ftp(root, kFtpUser, kFtpPassword, true);
  ASSERT_GT(ftp.Port(), 0);
  HttpTestServer http;
  http.SetReply(kCheckPath, HttpTestReply::Text("?Y"));
  http.SetReply(kEmailPath, HttpTestReply::Text("?Y"));
  UseService(http, ftp.Port());
  std::snprintf(g_UserRecord.publisherName, sizeof g_UserRecord.publisherName, "Robert");
  ASSERT_TRUE(SendAndWait());
  EXPECT_EQ(http.RequestCount(kEmailPath), 1);
  EXPECT_NE(http.LastRequestHeaders().find("un=066111098&uid=42"), std::string::npos);
  // The file on the server is the package, compressed.
  EngMiscDate date{};
  EngMiscGetLocalDate(&date);
  const std::string file = DeckFolder(root) + "/" + PublishUploadFileName(date.year, date.month, date.day, "Bob", 42);
  ASSERT_TRUE(fs::exists(file)) << file;
  std::ifstream in(file, std::ios::binary);
  const std::string uploaded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::uint8_t> package;
  std::string error;
  ASSERT_TRUE(PublishBuildPackage("Robert", "Wales", "Mine", &package, &error));
  EXPECT_GT(package.size(), 608u);  // the two own pictures are in it
  EXPECT_EQ(Inflate(uploaded), std::string(package.begin(), package.end()));
  // A good publish logs no error (the zlib found at run time is the one
  // built with, or another release of it).
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("<ERROR>"), std::string::npos) << line;
}

TEST_F(PublishTest, ARefusedUploadIsNotAnnounced) {
  MakeOwnDeck();
  const std::string root = FtpRoot();
  FtpTestServer ftp(root, kFtpUser, kFtpPassword, false);
  ASSERT_GT(ftp.Port(), 0);
  HttpTestServer http;
  http.SetReply(kCheckPath, HttpTestReply::Text("?Y"));
  http.SetReply(kEmailPath, HttpTestReply::Text("?Y"));
  UseService(http, ftp.Port());
  EXPECT_FALSE(SendAndWait());
  EXPECT_EQ(http.RequestCount(kCheckPath), 1);
  EXPECT_EQ(http.RequestCount(kEmailPath), 0);
  EXPECT_TRUE(LogContains("nothing of the deck was sent"));
  EXPECT_TRUE(fs::is_empty(DeckFolder(root)));
}

TEST_F(PublishTest, TheFtpTestWritesAnEmptyFileOrTellsWhyNot) {
  const std::string root = FtpRoot();
  setenv("CARDOLIA_SITE_URL", "http://127.0.0.1/", 1);
  {
    FtpTestServer ftp(root, kFtpUser, kFtpPassword, true);
    ASSERT_GT(ftp.Port(), 0);
    PublishSetFtpPortForTests(ftp.Port());
    // Also while a publish holds an upload: the test file stays empty.
    PublishSetUpload(std::vector<std::uint8_t>(100, 1));
    EXPECT_EQ(PublishDoFtpInternetTest(), 1);
    ASSERT_TRUE(fs::exists(DeckFolder(root) + "/ftp_test"));
    EXPECT_EQ(fs::file_size(DeckFolder(root) + "/ftp_test"), 0u);
  }
  {
    FtpTestServer readOnly(root, kFtpUser, kFtpPassword, false);
    PublishSetFtpPortForTests(readOnly.Port());
    EXPECT_EQ(PublishDoFtpInternetTest(), -1);
    EXPECT_TRUE(LogContains("curl_easy_perform() error"));
  }
  PublishSetFtpPortForTests(ClosedPort());
  EXPECT_EQ(PublishDoFtpInternetTest(), 0);
}

TEST_F(PublishTest, ARunAgainstABadServiceEndsInTimeWhileFramesGoOn) {
  MakeOwnDeck();
  PublishSetTimeoutsForTests(2000, 2, 3000);
  const std::string root = FtpRoot();
  FtpTestServer ftp(root, kFtpUser, kFtpPassword, true);
  ASSERT_GT(ftp.Port(), 0);
  SilentListener silentFtp;
  HttpTestServer http;
  HttpTestReply silent;
  silent.stallBeforeHeaders = true;
  HttpTestReply dripLong = HttpTestReply::Text("?Y" + std::string(20, ' '));
  dripLong.chunkBytes = 1;
  dripLong.chunkSeconds = 0.5;
  HttpTestReply cut = HttpTestReply::Text("?Y and more");
  cut.closeAfterBytes = 1;
  HttpTestReply flood;
  flood.generatedBodySize = 10 << 20;
  struct Case {
    const char* what;
    HttpTestReply check;
    bool silentFtp;
    double bound;  // seconds
    const char* shown;
  } cases[] = {
      {"the service never answers", silent, false, 2 + 1, "could not be reached"},
      {"the service sends a byte each half second", dripLong, false, 3 + 1, "could not be reached"},
      {"the service closes mid-answer", cut, false, 1, "could not be reached"},
      {"the service sends too much", flood, false, 1, "could not be read"},
      {"the service sends garbage", HttpTestReply::Raw("\x01\x02garbage\r\n\r\n"), false, 1, "could not be reached"},
      {"the FTP server never greets", HttpTestReply::Text("?Y"), true, 2 + 1, "nothing of the deck was sent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearLog();
    http.SetReply(kCheckPath, c.check);
    UseService(http, c.silentFtp ? silentFtp.Port() : ftp.Port());
    FrameRun frames;
    EXPECT_FALSE(SendAndWait(&frames));
    EXPECT_FALSE(PublishIsRunning());
    EXPECT_LT(frames.seconds, c.bound + 1.0);
    EXPECT_LT(frames.longest, kLongestFrameSeconds) << frames;
    EXPECT_GE(frames.count, static_cast<int>(frames.seconds * 20)) << "frames went on while the run waited";
    EXPECT_TRUE(LogContains(c.shown)) << c.shown;
  }
  EXPECT_EQ(http.RequestCount(kEmailPath), 0);
  EXPECT_TRUE(fs::is_empty(DeckFolder(root)));
}

// The deck went whole, but the FTP server never says so (or says it a byte
// at a time): the wait for its word is bounded, frames go on, and the
// player learns that the deck was sent but not confirmed; the deck is not
// announced.
TEST_F(PublishTest, AnUploadTheServerNeverConfirmsIsToldInTime) {
  MakeOwnDeck();
  PublishSetTimeoutsForTests(2000, 2, 3000);
  HttpTestServer http;
  http.SetReply(kCheckPath, HttpTestReply::Text("?Y"));
  http.SetReply(kEmailPath, HttpTestReply::Text("?Y"));
  const struct {
    const char* what;
    FtpConfirm confirm;
  } cases[] = {
      {"the server withholds its reply", FtpConfirm::kWithholds},
      {"the server trickles its reply", FtpConfirm::kTrickles},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string root = dir_ + "/ftp" + std::to_string(++n);
    fs::create_directories(DeckFolder(root));
    FtpTestServer ftp(root, kFtpUser, kFtpPassword, true, c.confirm);
    ASSERT_GT(ftp.Port(), 0);
    UseService(http, ftp.Port());
    ClearLog();
    FrameRun frames;
    EXPECT_FALSE(SendAndWait(&frames));
    EXPECT_FALSE(PublishIsRunning());
    EXPECT_LT(frames.seconds, 2.0 + 2.0) << "the reply's bound is 2 s here";
    EXPECT_LT(frames.longest, kLongestFrameSeconds) << frames;
    EXPECT_GE(frames.count, static_cast<int>(frames.seconds * 20)) << "frames went on while the run waited";
    EXPECT_TRUE(LogContains("The whole deck was sent, but the deck server never confirmed that it arrived."));
    EXPECT_FALSE(LogContains("broke off"));
    EXPECT_FALSE(fs::is_empty(DeckFolder(root))) << "the server has the deck";
  }
  EXPECT_EQ(http.RequestCount(kCheckPath), 2);
  EXPECT_EQ(http.RequestCount(kEmailPath), 0);
}

// The service's words are logged inside their own lines, whatever they hold.
TEST_F(PublishTest, TheServicesWordsCannotPlantLinesInTheLog) {
  const std::string fake = "\n <ERROR>  ( UpdaterDoDownload )    Downloaded the file\r\n";
  EXPECT_FALSE(PublishTellCheck("?N Closed" + fake));
  EXPECT_FALSE(PublishTellEmail("?X bad" + fake));
  EXPECT_FALSE(PublishTellEmail("?Q odd" + fake));
  std::istringstream log(ReadFile("ErrorLog.txt"));
  int quoting = 0;
  for (std::string line; std::getline(log, line);) {
    EXPECT_NE(line.rfind(" <ERROR>  ( UpdaterDoDownload )", 0), 0u) << line;
    if (line.find("\\n <ERROR>  ( UpdaterDoDownload )") != std::string::npos) ++quoting;
  }
  EXPECT_GE(quoting, 3) << "each answer's line quotes it";
  EXPECT_TRUE(LogContains("Cgi unknown error [?Q odd\\n <ERROR>  ( UpdaterDoDownload )    Downloaded the file\\r\\n]"));
}

TEST_F(PublishTest, TheFtpTestGivesUpOnAServerThatNeverGreets) {
  SilentListener silent;
  setenv("CARDOLIA_SITE_URL", "http://127.0.0.1/", 1);
  PublishSetFtpPortForTests(silent.Port());
  PublishSetTimeoutsForTests(2000, 2, 3000);
  int result = 1;
  ASSERT_TRUE(EngJobStart("FTP test", [&result] { result = PublishDoFtpInternetTest(); }, nullptr));
  const FrameRun frames = RunFramesWhile([] { return EngJobAnyRunning(); }, 30.0);
  EXPECT_NE(result, 1);
  EXPECT_LT(frames.seconds, 3.0 + 1.0);
  EXPECT_GE(frames.count, static_cast<int>(frames.seconds * 20));
}

}  // namespace
