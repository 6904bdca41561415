// PlayRun.cpp - the shared steps of the program tests of play (see
// PlayRun.h).
#include "tests/Program/PlayRun.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "App/User.h"
#include "Engine/EngEncryption.h"
#include "Game/GenBytes.h"
#include "Game/GenImage.h"
#include "Game/GenRecord.h"
#include "Game/GenSave.h"
#include "Game/UserOptions.h"
#include "Game/UserRecord.h"
#include "tests/Support/NewPlayerDeck.h"

namespace playrun {

// Takes the low 24 bits as 0xRRGGBB, so 0x123456 gives r 18, g 52, b 86; any negative colour gives
// -1 in all three channels, which no colour test below accepts as drawn.
Rgb Split(long colour) {
  if (colour < 0) return Rgb{-1, -1, -1};
  return Rgb{static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
             static_cast<int>(colour & 0xFF)};
}

void WritePlayer(const std::string& folder, const std::function<void(UserRecord&)>& edit,
                 const std::function<void(ResolutionSettings&)>& editSettings) {
  // Starts the cipher before anything is enciphered; WriteOptionsWithoutAutoplay, EncryptedBlock
  // and WriteSavedGame rely on a call here having done this first.
  EngEncryptionInit("Mplx4QoragZn_265");
  // A new player's values (the cameras among them), as the game makes them.
  g_UserRecord = UserRecord{};
  std::strcpy(g_UserRecord.name, "Ann");
  std::strcpy(g_UserRecord.country, "Germany");
  g_UserRecord.playerId = 4242;
  // Defaults are filled into the global record, so the name, country and id must be set on it
  // beforehand; the copy taken next is what edit changes, and the global keeps the plain defaults.
  UserSetDefaults();
  UserRecord ann = g_UserRecord;
  ann.menuGame = 37;  // Klondike
  ann.mainPage = 0;
  if (edit) edit(ann);
  std::uint8_t user[kUserRecordFileSize];
  UserRecordToBytes(ann, user);
  // The Users folder must exist before the enciphered write, which makes no folders itself.
  std::filesystem::create_directories(folder + "/Users");
  EngEncryptionEncryptAndWriteToFile((folder + "/Users/Ann.usr").c_str(), user, sizeof user);
  // The settings are written after the profile, with the same folder, so one call leaves both
  // files in place.
  WriteSettings(folder, editSettings);
}

void WriteOptionsWithoutAutoplay(const std::string& folder, int game) {
  UserOptionsSetDefaults();
  // Only the given game's autoplay entry is cleared; the other games keep the defaults.
  g_UserOptions.autoplayMode[game] = 0;
  std::uint8_t options[kUserOptionsFileSize];
  UserOptionsToBytes(g_UserOptions, options);
  WriteCreatingFolders(folder + "/Users/Ann.opt", EncryptedBlock(options, sizeof options));
}

bool WritePlayerForModeSwitches(const std::string& folder, bool windowed, int fullWidth, int fullHeight,
                                std::string* why) {
  // Without the new player's deck nothing is written and why holds the reason.
  if (!TestUseNewPlayerDeck(folder, why)) return false;
  WritePlayer(folder, {}, [&](ResolutionSettings& s) {
    s.windowed = windowed ? 1 : 0;
    s.windowWidth = 1024;
    s.windowHeight = 768;
    s.fullWidth = fullWidth;
    s.fullHeight = fullHeight;
  });
  return true;
}

void WriteSettings(const std::string& folder, const std::function<void(ResolutionSettings&)>& editSettings) {
  ResolutionSetDefaults();
  // Clearing showDialog and setting httpTest are what let the program start straight at the player
  // selection; editSettings runs afterwards, so a caller can still override them.
  g_ResolutionSettings.showDialog = 0;
  g_ResolutionSettings.fullWidth = 1024;
  g_ResolutionSettings.fullHeight = 768;
  g_ResolutionSettings.httpTest = 1;
  if (editSettings) editSettings(g_ResolutionSettings);
  std::uint8_t settings[kResolutionFileSize];
  ResolutionToBytes(g_ResolutionSettings, settings);
  // Unlike the profile and the options, the settings bytes go to disk without encipherment.
  WriteCreatingFolders(folder + "/Resolution.dat", std::string(reinterpret_cast<char*>(settings), sizeof settings));
}

bool WaitForPixel(ProgramHarness& h, float x, float y, const std::function<bool(Rgb)>& test,
                  double seconds) {
  // Adapts the caller's Rgb test to the harness's three-int callback.
  return h.WaitForPixel(x, y, [&](int r, int g, int b) { return test(Rgb{r, g, b}); }, seconds);
}

// Green must lead red by more than 20 and exceed blue, e.g. (30, 90, 40) passes while (80, 90, 40)
// fails.
bool IsButtonGreen(Rgb c) { return c.g > c.r + 20 && c.g > c.b; }

bool ShowsMainMenu(ProgramHarness& h) {
  const auto brightGold = [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 150; };
  // The r >= 0 check keeps an unread pixel, split to -1, -1, -1 with a sum of -3, from counting as
  // black.
  const auto black = [](Rgb c) { return c.r >= 0 && c.r + c.g + c.b < 30; };
  return brightGold(Split(h.PixelVirtual(25, 22.5f))) && black(Split(h.PixelVirtual(201.5f, 22))) &&
         IsButtonGreen(Split(h.PixelVirtual(343, 449)));
}

bool WaitForMainMenu(ProgramHarness& h, double seconds) {
  return ProgramHarness::WaitUntil([&] { return ShowsMainMenu(h); }, seconds, 0.1);
}

double Alike(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
  // Empty pictures or pictures of unequal length score 0 rather than dividing by zero.
  if (a.empty() || a.size() != b.size()) return 0;
  std::size_t same = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Rgb p = Split(static_cast<long>(a[i])), q = Split(static_cast<long>(b[i]));
    // Each channel may differ by up to 6 steps; if 3 of 4 pixels are within that, the result is
    // 0.75.
    if (std::abs(p.r - q.r) <= 6 && std::abs(p.g - q.g) <= 6 && std::abs(p.b - q.b) <= 6) ++same;
  }
  return static_cast<double>(same) / static_cast<double>(a.size());
}

bool SwitchWithAltEnter(ProgramHarness& h) {
  const std::string done = "EngWindow::ToggleFullscreenMode - Done";
  const auto count = [&] {
    const std::string log = h.LogText();
    int n = 0;
    // Counts every occurrence by restarting the search one character past the last hit.
    for (std::size_t at = log.find(done); at != std::string::npos; at = log.find(done, at + 1)) ++n;
    return n;
  };
  // The count is taken before the key press, so a toggle logged earlier is not mistaken for this
  // one.
  const int before = count();
  h.Key("alt+Return");
  return ProgramHarness::WaitUntil([&] { return count() > before; }, 30, 0.1);
}

std::string ScreenshotFolder() {
  const std::string folder = std::string(CARDOLIA_BUILD_DIR) + "/screenshots/";
  std::filesystem::create_directories(folder);
  return folder;
}

bool StartToSavedGame(ProgramHarness& h, const std::string& name) {
  if (!h.WaitForLog("RESOLUTION2", 30) || !WaitForPixel(h, 220, 400, IsButtonGreen, 30)) {
    // The screenshot is still taken, but the && false makes the result false whether or not it
    // succeeds.
    return h.Screenshot(ScreenshotFolder() + name + ".png") && false;
  }
  h.ClickVirtual(220, 400);
  if (!WaitForPixel(h, 420, 443, IsButtonGreen, 240)) return h.Screenshot(ScreenshotFolder() + name + ".png") && false;
  h.ClickVirtual(420, 443);
  // The pointer is parked below the menu so it no longer rests over the row just clicked.
  h.MoveVirtual(320, 470);
  return true;
}

std::string WhatWasShown(ProgramHarness& h, const std::string& name) {
  h.Screenshot(ScreenshotFolder() + name + ".png");
  const std::string log = h.LogText();
  // Keeps only the last 3000 characters, or the whole log when it is shorter.
  return "screen in " + name + ".png; the log's end:\n" + log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
}

std::string EncryptedBlock(const std::uint8_t* plain, std::size_t size) {
  unsigned char* block = EngEncryptionEncrypt(plain, size);
  // The enciphered block is 16 bytes longer than the plain data; it is copied out, then released
  // with std::free.
  std::string bytes(reinterpret_cast<char*>(block), size + 16);
  std::free(block);
  return bytes;
}

void WriteCreatingFolders(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // trunc replaces any earlier file of the same name outright.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool WriteSavedGame(Gen& g, const std::string& path) {
  // The record takes the same version that is written as the plain float at the file's start.
  g.version = kGenSaveVersion;
  std::unique_ptr<std::uint8_t[]> image(new std::uint8_t[kGenImageSize]);
  GenWriteImage(g, image.get());
  unsigned char* ciphered = EngEncryptionEncrypt(image.get(), kGenImageSize);
  if (!ciphered) return false;
  std::string bytes(kGenSaveFileSize, '\0');
  GenPutF32(reinterpret_cast<std::uint8_t*>(bytes.data()), 0, kGenSaveVersion);
  // The image and its counter block follow the 4-byte version float.
  std::memcpy(bytes.data() + 4, ciphered, kGenImageSize + kEngEncryptionCounterSize);
  std::free(ciphered);
  WriteCreatingFolders(path, bytes);
  // Success means the file on disk has exactly the expected length.
  return std::filesystem::file_size(path) == bytes.size();
}

bool ReadSavedGame(const std::string& path, Gen* g) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A missing or empty file reads as zero bytes and is rejected here, before any decipher.
  if (bytes.size() != static_cast<std::size_t>(kGenSaveFileSize)) return false;
  bytes.push_back('\0');  // the decipher's room for its closing zero
  // After the plain version float: the counter block and the record.
  auto* block = reinterpret_cast<unsigned char*>(bytes.data() + 4);
  return EngEncryptionDecrypt(block, kGenImageSize) && GenReadImage(*g, block);
}

bool StartToTable(ProgramHarness& h, const std::string& shots, const std::string& name) {
  if (!h.WaitForLog("RESOLUTION2", 30) || !WaitForPixel(h, 220, 400, IsButtonGreen, 30)) {
    h.Screenshot(shots + name + ".png");
    return false;
  }
  // Continue Player (left of its text).
  h.ClickVirtual(220, 400);
  return StartToTableFromMenu(h, shots, name);
}

bool StartToTableFromMenu(ProgramHarness& h, const std::string& shots, const std::string& name) {
  auto failed = [&] {
    h.Screenshot(shots + name + ".png");
    return false;
  };
  // The main menu's green New Game.
  if (!WaitForPixel(h, 343, 449, IsButtonGreen, 240)) return failed();
  h.ClickVirtual(343, 449);
  // The table: the menu's New Game gives way to the table's cloth. Under a
  // popup (the Game page's picture being made) the button is dimmed, still
  // green, and the picture shows through beside it; under the pointer it is
  // gold, with the menu's bright gold title still at the top left.
  const auto drawn = [](Rgb c) { return c.r + c.g + c.b > 60; };
  const auto greenish = [](Rgb c) { return c.g > c.r; };
  const auto brightGold = [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 150; };
  // Polls up to 1200 times with 0.1 s settles between them, about two minutes.
  for (int i = 0; i < 1200; ++i) {
    // The table counts as shown only when New Game's spot is no longer green, the centre is not
    // near black, and the gold title is gone; a dimmed or hovered menu fails one of these.
    if (!greenish(Split(h.PixelVirtual(343, 449))) && drawn(Split(h.PixelVirtual(320, 300))) &&
        !brightGold(Split(h.PixelVirtual(25, 22.5f)))) {
      return true;
    }
    ProgramHarness::Settle(0.1);
  }
  return failed();
}

bool GameWindow::WaitFor(const std::function<bool(const ProgramHarness::WindowPlace&)>& test, double seconds) {
  return ProgramHarness::WaitUntil(
      [&] {
        const ProgramHarness::WindowPlace p = h_.FindWindow("Free Cardolia 3D", 300);
        // An id of 0 means no window of that title was found; place_ changes only on a passing
        // find.
        if (!p.id || !test(p)) return false;
        place_ = p;
        return true;
      },
      seconds, 0.1);
}

Rgb GameWindow::Pixel(float x, float y) {
  const std::vector<unsigned long> pixels = h_.Pixels();
  const std::size_t i =
      static_cast<std::size_t>(PixelY(y)) * static_cast<std::size_t>(displayWidth_) + static_cast<std::size_t>(PixelX(x));
  // An index past the display's pixels gives -1 in every channel instead of reading out of range.
  return i < pixels.size() ? Split(static_cast<long>(pixels[i])) : Rgb{-1, -1, -1};
}

std::vector<unsigned long> GameWindow::Picture(float left, float top, float right, float bottom) {
  const std::vector<unsigned long> all = h_.Pixels();
  std::vector<unsigned long> part;
  for (int y = PixelY(top); y < PixelY(bottom); ++y) {
    for (int x = PixelX(left); x < PixelX(right); ++x) {
      const std::size_t i =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(displayWidth_) + static_cast<std::size_t>(x);
      // Pixels past the end of the display are skipped, so the picture can be shorter than the
      // box.
      if (i < all.size()) part.push_back(all[i]);
    }
  }
  return part;
}

bool GameWindow::WaitForPixel(float x, float y, const std::function<bool(Rgb)>& test, double seconds) {
  return ProgramHarness::WaitUntil([&] { return test(Pixel(x, y)); }, seconds, 0.1);
}

bool GameWindow::WaitForStillTable(double seconds) {
  std::vector<unsigned long> last;
  int same = 0;
  return ProgramHarness::WaitUntil(
      [&] {
        std::vector<unsigned long> now = Picture(0, 50, 640, 450);
        // The streak grows only when a non-empty picture equals the previous one; any change
        // resets it to 0.
        same = !now.empty() && now == last ? same + 1 : 0;
        last = std::move(now);
        // Three equal comparisons mean four identical pictures in a row.
        return same >= 3;
      },
      seconds, 0.25);
}

}  // namespace playrun
