// Tests of the one-call deflate: the exact empty stream, the too-small
// buffer, a round trip through uncompress, the once-a-run version note and
// which library versions differ how; and of the inflate back: a round trip,
// and the streams it refuses.
#include <zlib.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/EngMenu.h"
#include "Engine/EngZlib.h"
#include "tests/Support/TestSupport.h"

// The fixture gives each test a temporary directory and calls EngZlibResetForTests first, so any
// state the deflate keeps across calls, such as whether the version note was written, starts over.
// VersionNoteOncePerRun counts that note within one test and relies on this reset.
class EngZlibTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    EngZlibResetForTests();
  }
};

TEST_F(EngZlibTest, EmptyInputGivesACompleteStream) {
  unsigned char out[64];
  unsigned long length = sizeof(out);
  // Z_DEFAULT_COMPRESSION is zlib's -1. The expected bytes are the whole stream deflate makes for
  // no input, so an empty input must still give a complete stream.
  ASSERT_TRUE(EngZlibDeflateData("", 0, out, &length, Z_DEFAULT_COMPRESSION));
  const std::vector<unsigned char> expected = {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
  EXPECT_EQ(std::vector<unsigned char>(out, out + length), expected);
}

TEST_F(EngZlibTest, RoundTripThroughUncompress) {
  std::string input;
  // 5000 entries of "card N;" with N cycling from 0 to 51 repeat every 52 entries, which gives the
  // compressing levels matches to use.
  for (int i = 0; i < 5000; ++i) input += "card " + std::to_string(i % 52) + ";";
  // compressBound is zlib's worst case for this input size, so even level 0, which stores the data
  // and makes it larger, fits. The same buffer serves every level because length is reset to its
  // size on each pass.
  std::vector<unsigned char> out(compressBound(input.size()));
  for (int level : {-1, 0, 1, 9}) {
    unsigned long length = out.size();
    ASSERT_TRUE(EngZlibDeflateData(input.data(), input.size(), out.data(), &length, level)) << level;
    std::string back(input.size(), '\0');
    uLongf backLength = back.size();
    // zlib's own uncompress checks the output apart from EngZlibInflateData. back is exactly the
    // input's length, so any extra output would make it fail.
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back.data()), &backLength, out.data(), length),
              Z_OK);
    EXPECT_EQ(back, input);
  }
}

TEST_F(EngZlibTest, TooSmallAnOutputFailsAndKeepsTheLength) {
  std::string input(4000, '\0');
  // The bytes (i * 7919) >> 3, cut to char, vary enough that 4000 of them do not deflate into 100
  // bytes, and both capacities below rely on that.
  for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<char>((i * 7919) >> 3);
  std::vector<unsigned char> out(100);
  // A capacity of 0 must fail the same way as a short one and log the same line.
  for (unsigned long capacity : {100UL, 0UL}) {
    ClearLog();
    unsigned long length = capacity;
    EXPECT_FALSE(EngZlibDeflateData(input.data(), input.size(), out.data(), &length, 6));
    // On failure the length passed in is left as it was, not set to a partial output size.
    EXPECT_EQ(length, capacity);
    EXPECT_TRUE(LogContains("( EngZlibDeflateData )    out buffer not big enough")) << capacity;
  }
  unsigned long length = 10;
  // Level 42 lies outside zlib's range of -1 to 9, so deflateInit refuses it with Z_STREAM_ERROR,
  // which is -2.
  EXPECT_FALSE(EngZlibDeflateData(input.data(), input.size(), out.data(), &length, 42));
  EXPECT_TRUE(LogContains("deflateInit() error -2"));
}

TEST_F(EngZlibTest, InflateGivesBackWhatWasDeflatedAndRefusesWhatIsNoWholeStream) {
  std::string input;
  for (int i = 0; i < 5000; ++i) input += "card " + std::to_string(i % 52) + ";";
  std::vector<unsigned char> packed(compressBound(input.size()));
  unsigned long packedLength = packed.size();
  ASSERT_TRUE(EngZlibDeflateData(input.data(), input.size(), packed.data(), &packedLength, 6));
  std::string back(input.size(), '\0');
  unsigned long length = back.size();
  ASSERT_TRUE(EngZlibInflateData(packed.data(), packedLength, back.data(), &length));
  EXPECT_EQ(length, input.size());
  EXPECT_EQ(back, input);

  // packed is compressBound long. whole keeps only the packedLength bytes that form the stream, so
  // the cut and the flipped byte below act on the real stream.
  const std::vector<unsigned char> whole(packed.begin(), packed.begin() + static_cast<long>(packedLength));
  std::vector<unsigned char> damaged = whole;
  damaged.back() ^= 0x55;  // its check sum
  // Each case has a name, a stream, an output capacity and the log text it expects. The first two
  // cases are logged as inflate error -3, zlib's Z_DATA_ERROR.
  const struct {
    const char* what;
    std::vector<unsigned char> stream;
    unsigned long capacity;
    const char* said;
  } refused[] = {
      {"cut short", std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)),
       back.size(), "inflate error -3"},
      {"with a wrong check sum", damaged, back.size(), "inflate error -3"},
      {"too big for the output", whole, back.size() - 1, "out buffer not big enough"},
  };
  for (const auto& c : refused) {
    ClearLog();
    length = c.capacity;
    EXPECT_FALSE(EngZlibInflateData(c.stream.data(), c.stream.size(), back.data(), &length)) << c.what;
    // As with deflate, a refused stream leaves length at the capacity given.
    EXPECT_EQ(length, c.capacity) << c.what;
    EXPECT_TRUE(LogContains(std::string("( EngZlibInflateData )    ") + c.said)) << c.what;
  }
}

TEST_F(EngZlibTest, VersionNoteOncePerRun) {
  unsigned char out[64];
  for (int i = 0; i < 3; ++i) {
    unsigned long length = sizeof(out);
    ASSERT_TRUE(EngZlibDeflateData("abc", 3, out, &length, 6));
  }
  int notes = 0;
  for (const auto& line : LogLines()) notes += line.find("different zlib version") != std::string::npos;
  // The note is expected only when the runtime zlibVersion() string differs from the ZLIB_VERSION
  // header the program was built with, and then only once across the three calls.
  EXPECT_EQ(notes, std::string(zlibVersion()) == ZLIB_VERSION ? 0 : 1);
  // The version note is not logged as an error.
  EXPECT_FALSE(LogContains("<ERROR>"));
}

// Only another major version breaks the deflate calls; a later or earlier
// release of the same one is another release, not an error.
TEST(EngZlibVersions, OnlyAnotherMajorVersionIsIncompatible) {
  // Each case gives the runtime library's version, the version built against and the expected
  // match. Only the leading number decides incompatibility, and it is compared as a number: "10.1"
  // against "1.10" is another major version. An empty string, a null string and a leading
  // non-digit are all incompatible.
  struct Case {
    const char* library;
    const char* built;
    EngZlibVersionMatch match;
  } cases[] = {
      {"1.2.13", "1.2.13", EngZlibVersionMatch::kSame},
      {"1.2.13.1", "1.2.13", EngZlibVersionMatch::kOtherRelease},
      {"1.2.13", "1.2.13.1-motley", EngZlibVersionMatch::kOtherRelease},
      {"1.3", "1.2.3", EngZlibVersionMatch::kOtherRelease},
      {"1.2.3", "1.3.1", EngZlibVersionMatch::kOtherRelease},
      {"2.0.0", "1.2.13", EngZlibVersionMatch::kIncompatible},
      {"10.1", "1.10", EngZlibVersionMatch::kIncompatible},
      {"", "1.2.13", EngZlibVersionMatch::kIncompatible},
      {nullptr, "1.2.13", EngZlibVersionMatch::kIncompatible},
      {"x1.2", "1.2.13", EngZlibVersionMatch::kIncompatible},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EngZlibCompareVersions(c.library, c.built), c.match)
        << (c.library ? c.library : "(none)") << " vs " << c.built;
  }
}

// With no menu bar ever set up, every query and input call answers false or zero, and EngMenuShow
// does not change that.
TEST(EngMenu, NoMenuBarEverAnswersNo) {
  EXPECT_FALSE(EngMenuIsSetup());
  EXPECT_FALSE(EngMenuIsShown());
  EXPECT_FALSE(EngMenuShow());
  EXPECT_FALSE(EngMenuIsShown());
  EXPECT_FALSE(EngMenuMousePress(10, 5));
  EXPECT_FALSE(EngMenuMouseMove(10, 5));
  EXPECT_EQ(EngMenuGetVisibleHeight(), 0);
  EXPECT_EQ(EngMenuGetNumRowsInCol(0), 0);
}
