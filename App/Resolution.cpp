// Resolution.cpp - the settings file (see Resolution.h).
//
// State: g_ResolutionSettings (all zero until the first read or defaults),
// g_WindowSettings, the path buffer and the run-in-progress flag.
#include "App/Resolution.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "App/PrefFolder.h"
#include "App/WriteFailure.h"
#include "Engine/EngWindow.h"
#include "Game/GameImports.h"
#include "Engine/Debug.h"
#include "Engine/EngFile.h"
#include "Engine/EngProgram.h"
#include "Engine/EngResModes.h"
#include "Engine/EngUtils.h"
#include "Game/GenBytes.h"

// The live settings: read from the file, set to defaults, or taken back from the running window.
// Each write stamps the game version and stores showDialog 1 on disk while a run is in progress.
ResolutionSettings g_ResolutionSettings = {};
// ResolutionSetSettings builds this from g_ResolutionSettings and the engine's current mode, for
// the window's creation. The position is copied only in windowed mode.
EngWindowSettings g_WindowSettings;

namespace {

// Each ResolutionGetPath call fills this buffer again and returns the same pointer, so a kept
// pointer shows the path of the latest call.
char g_path[1024] = {};
// ResolutionSetRunInProgress sets this flag. While it is true, every write puts showDialog 1 in
// the file, whatever the in-memory value is.
bool g_runInProgress = false;

// Offsets of the file image.
enum : int {
  // These are byte offsets into the 360-byte image. The gap to the next offset is the field's
  // width (four-byte floats and ints, one-byte flags, fixed text blocks). Moving one field shifts
  // the format for every field after it.
  kOffFileVersion = 0,
  kOffGameVersion = 4,
  kOffShowDialog = 8,
  kOffCheckYear = 12,
  kOffCheckMonth = 16,
  kOffCheckDay = 17,
  kOffWindowed = 20,
  kOffWindowWidth = 24,
  kOffWindowHeight = 28,
  kOffWindowBits = 32,
  kOffWindowX = 36,
  kOffWindowY = 40,
  kOffFullWidth = 44,
  kOffFullHeight = 48,
  kOffFullBits = 52,
  kOffFullRefresh = 56,
  kOffWindowMsType = 60,
  kOffWindowMsQuality = 64,
  kOffFullMsType = 68,
  kOffFullMsQuality = 72,
  kOffTableQuality = 76,
  kOffCardQuality = 77,
  kOffLanguage = 78,
  kOffLanguageChosen = 142,
  kOffMouseSync = 144,
  kOffCursorType = 148,
  kOffSoundOn = 149,
  kOffReserved1 = 150,
  kOffReserved2 = 231,
  kOffHttpTest = 312,
  kOffHttpReserved = 313,
  kOffFtpTest = 314,
  kOffFtpReserved = 315,
  kOffLastPlayer = 316,
  kOffShowAbout = 352,
  kOffReserved3 = 353,
};
// The last reserved block runs to the end of the image: 353 + 7 = 360, the exact size
// ResolutionReadFile demands.
static_assert(kOffReserved3 + 7 == static_cast<int>(kResolutionFileSize), "settings image is 360 bytes");

// Copies a fixed text field out of the image, always terminated.
void GetText(const std::uint8_t* b, int offset, char* out, int size) {
  // The whole field is copied, then its last byte is overwritten. So out must hold size bytes, and
  // a field filled to its end loses its final character.
  std::memcpy(out, b + offset, static_cast<std::size_t>(size));
  out[size - 1] = '\0';
}

// A byte above the field's maximum is cut to that maximum. For example, a windowed byte of 7
// becomes 1 and a card quality of 9 becomes 3.
std::uint8_t ClampByte(std::uint8_t value, std::uint8_t maximum) {
  return value > maximum ? maximum : value;
}

// The windowed size and position the work area allows; the size of the
// engine's mode is cut to the area, and a position that puts the window
// (partly) outside the area becomes -1 so that the engine places it.
void ClampToWorkArea(int* width, int* height, std::int32_t* x, std::int32_t* y) {
  int left = 0, top = 0, areaWidth = 0, areaHeight = 0;
  EngMiscGetDesktopWorkArea(&left, &top, &areaWidth, &areaHeight);
  // When the work area cannot be read, neither the size nor the position changes.
  if (areaWidth <= 0 || areaHeight <= 0) return;
  if (*width > areaWidth) *width = areaWidth;
  if (*height > areaHeight) *height = areaHeight;
  // A position of -1, -1 already leaves placement to the engine, so it is not tested against the
  // area.
  if (*x == -1 && *y == -1) return;
  // The file's position may be anything: its far edge is summed wide.
  const bool inside = *x >= left && *y >= top &&
                      std::int64_t{*x} + *width <= std::int64_t{left} + areaWidth &&
                      std::int64_t{*y} + *height <= std::int64_t{top} + areaHeight;
  // The test uses the already cut size. Example: area at 0, 0 of 1920 x 1040, window 1024 x 768 at
  // x 1000. Since 1000 + 1024 = 2024 > 1920, both x and y become -1.
  if (!inside) *x = *y = -1;
}

// This absolute difference is the unit of both nearest-entry searches below.
long Distance(long a, long b) { return std::labs(a - b); }

// An anti-aliasing pair held to a mode's list: the nearest entry, or off
// when the mode offers none.
void FitAntialiasing(const EngResModesMode* mode, const char* what, std::int32_t* type, std::int32_t* quality) {
  // With no mode (no full-screen mode offered) or no entries, the pair falls back to 0, 0.
  const int entry = mode ? ResolutionNearestAAEntry(*mode, *type, *quality) : -1;
  const EngResModesAAEntry fitted = entry >= 0 ? mode->aaEntries[entry] : EngResModesAAEntry{0, 0};
  // An exact match is kept silently. Anything else is logged and replaced by the fitted pair.
  if (fitted.type == *type && fitted.quality == *quality) return;
  DebugError("ResolutionReadFile", "%s anti-aliasing %d, %d is not offered: %d, %d", what, *type, *quality,
             fitted.type, fitted.quality);
  *type = fitted.type;
  *quality = fitted.quality;
}

// A depth counts as offered when it equals the windowed mode's depth or any listed full-screen
// mode's depth.
bool IsOfferedDepth(const EngResModesData& modes, int bitDepth) {
  if (bitDepth == modes.windowed.bitDepth) return true;
  for (int i = 0; i < modes.count; ++i) {
    if (modes.modes[i].bitDepth == bitDepth) return true;
  }
  return false;
}

}  // namespace

// The chosen mode minimises |dw| + |dh| + 10 x |ddepth|, and the first of equal distances wins.
// Example: for 1366 x 768 x 32, 1280 x 720 x 32 scores 134 and 1366 x 768 x 16 scores 160, so the
// first is chosen. The result is -1 only when the modes are not set up or none are listed.
int ResolutionNearestFullScreenMode(int width, int height, int bitDepth) {
  const EngResModesData& data = EngResModesGetData();
  if (!data.setUp || data.count <= 0) return -1;
  int best = 0;
  long bestDistance = -1;
  // The loop also stops at kEngResModesMaxModes, so a count above the array's size reads no
  // further than the array.
  for (int i = 0; i < data.count && i < kEngResModesMaxModes; ++i) {
    const EngResModesMode& mode = data.modes[i];
    const long distance =
        Distance(mode.width, width) + Distance(mode.height, height) + 10 * Distance(mode.bitDepth, bitDepth);
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

// This uses the same summed distance over type and quality, and the earliest of equal entries
// wins. The result is -1 when the mode lists no entries.
int ResolutionNearestAAEntry(const EngResModesMode& mode, int type, int quality) {
  const int count = mode.numAAEntries < kEngResModesMaxAAEntries ? mode.numAAEntries : kEngResModesMaxAAEntries;
  int best = -1;
  long bestDistance = -1;
  for (int i = 0; i < count; ++i) {
    const long distance = Distance(mode.aaEntries[i].type, type) + Distance(mode.aaEntries[i].quality, quality);
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

// Only values the display cannot give are changed, and each change is logged under
// ResolutionReadFile's name, the caller of this function here.
void ResolutionFitToDisplay(ResolutionSettings* s) {
  const char* where = "ResolutionReadFile";
  const EngResModesData& modes = EngResModesGetData();
  // Before the engine has listed its modes, nothing can be checked and the settings pass through
  // unchanged.
  if (!modes.setUp) return;

  // Full screen: an offered mode; without any, only a window can be had.
  const int mode = ResolutionNearestFullScreenMode(s->fullWidth, s->fullHeight, s->fullBitDepth);
  if (mode >= 0) {
    const EngResModesMode& m = modes.modes[mode];
    if (m.width != s->fullWidth || m.height != s->fullHeight || m.bitDepth != s->fullBitDepth) {
      DebugError(where, "Full-screen mode %d x %d x %d is not offered: %d x %d x %d", s->fullWidth, s->fullHeight,
                 s->fullBitDepth, m.width, m.height, m.bitDepth);
      s->fullWidth = m.width;
      s->fullHeight = m.height;
      s->fullBitDepth = m.bitDepth;
    }
  } else if (!s->windowed) {
    // With no full-screen mode to fall back on, a full-screen setting is turned into a window; an
    // already windowed setting is left as it is.
    DebugError(where, "No full-screen mode is offered: windowed");
    s->windowed = 1;
  }
  // Both anti-aliasing pairs are fitted after the full-screen mode is settled, so the full-screen
  // pair is checked against the mode now stored, not the one the file named.
  FitAntialiasing(mode >= 0 ? &modes.modes[mode] : nullptr, "Full-screen", &s->fullMsType, &s->fullMsQuality);
  FitAntialiasing(&modes.windowed, "Window", &s->windowMsType, &s->windowMsQuality);

  // A window the toolkit can lay its screens out in (the work area bounds
  // it when applied), of a depth the display has.
  if (s->windowWidth < kResolutionMinWindowWidth || s->windowHeight < kResolutionMinWindowHeight) {
    // Each dimension below its minimum is raised on its own; a dimension that is large enough
    // keeps its value.
    DebugError(where, "Window %d x %d is too small", s->windowWidth, s->windowHeight);
    if (s->windowWidth < kResolutionMinWindowWidth) s->windowWidth = kResolutionMinWindowWidth;
    if (s->windowHeight < kResolutionMinWindowHeight) s->windowHeight = kResolutionMinWindowHeight;
  }
  // An unknown windowed depth (0 or less) leaves an unoffered depth as it is instead of replacing
  // it.
  if (!IsOfferedDepth(modes, s->windowBitDepth) && modes.windowed.bitDepth > 0) {
    DebugError(where, "Window depth %d is not offered: %d", s->windowBitDepth, modes.windowed.bitDepth);
    s->windowBitDepth = modes.windowed.bitDepth;
  }
}

void ResolutionToBytes(const ResolutionSettings& s, std::uint8_t b[kResolutionFileSize]) {
  // Bytes that no field writes stay zero, so the same settings always give the same image.
  std::memset(b, 0, kResolutionFileSize);
  GenPutF32(b, kOffFileVersion, s.fileVersion);
  GenPutF32(b, kOffGameVersion, s.gameVersion);
  GenPutU8(b, kOffShowDialog, s.showDialog);
  GenPutI32(b, kOffCheckYear, s.lastUpdateCheck.year);
  GenPutU8(b, kOffCheckMonth, s.lastUpdateCheck.month);
  GenPutU8(b, kOffCheckDay, s.lastUpdateCheck.day);
  GenPutU8(b, kOffWindowed, s.windowed);
  GenPutI32(b, kOffWindowWidth, s.windowWidth);
  GenPutI32(b, kOffWindowHeight, s.windowHeight);
  GenPutI32(b, kOffWindowBits, s.windowBitDepth);
  GenPutI32(b, kOffWindowX, s.windowX);
  GenPutI32(b, kOffWindowY, s.windowY);
  GenPutI32(b, kOffFullWidth, s.fullWidth);
  GenPutI32(b, kOffFullHeight, s.fullHeight);
  GenPutI32(b, kOffFullBits, s.fullBitDepth);
  GenPutI32(b, kOffFullRefresh, s.fullRefresh);
  GenPutI32(b, kOffWindowMsType, s.windowMsType);
  GenPutI32(b, kOffWindowMsQuality, s.windowMsQuality);
  GenPutI32(b, kOffFullMsType, s.fullMsType);
  GenPutI32(b, kOffFullMsQuality, s.fullMsQuality);
  GenPutU8(b, kOffTableQuality, s.tableQuality);
  GenPutU8(b, kOffCardQuality, s.cardQuality);
  // Text fields are copied at full width, including any bytes after the terminator.
  std::memcpy(b + kOffLanguage, s.language, sizeof(s.language));
  GenPutU8(b, kOffLanguageChosen, s.languageChosen);
  GenPutI32(b, kOffMouseSync, s.mouseSync);
  GenPutU8(b, kOffCursorType, s.cursorType);
  GenPutU8(b, kOffSoundOn, s.soundOn);
  std::memcpy(b + kOffReserved1, s.reserved1, sizeof(s.reserved1));
  std::memcpy(b + kOffReserved2, s.reserved2, sizeof(s.reserved2));
  GenPutU8(b, kOffHttpTest, s.httpTest);
  GenPutU8(b, kOffHttpReserved, s.httpReserved);
  GenPutU8(b, kOffFtpTest, s.ftpTest);
  GenPutU8(b, kOffFtpReserved, s.ftpReserved);
  std::memcpy(b + kOffLastPlayer, s.lastPlayer, sizeof(s.lastPlayer));
  GenPutU8(b, kOffShowAbout, s.showAbout);
  std::memcpy(b + kOffReserved3, s.reserved3, sizeof(s.reserved3));
}

// Decoding starts from a zeroed value. Flags and small choices are clamped on the way in. Sizes,
// positions and anti-aliasing are left for ResolutionFitToDisplay. The HTTP and FTP bytes are
// taken as they are.
void ResolutionFromBytes(const std::uint8_t b[kResolutionFileSize], ResolutionSettings* s) {
  *s = ResolutionSettings{};
  s->fileVersion = GenGetF32(b, kOffFileVersion);
  s->gameVersion = GenGetF32(b, kOffGameVersion);
  s->showDialog = ClampByte(GenGetU8(b, kOffShowDialog), 1);
  s->lastUpdateCheck.year = GenGetI32(b, kOffCheckYear);
  s->lastUpdateCheck.month = GenGetU8(b, kOffCheckMonth);
  s->lastUpdateCheck.day = GenGetU8(b, kOffCheckDay);
  s->windowed = ClampByte(GenGetU8(b, kOffWindowed), 1);
  s->windowWidth = GenGetI32(b, kOffWindowWidth);
  s->windowHeight = GenGetI32(b, kOffWindowHeight);
  s->windowBitDepth = GenGetI32(b, kOffWindowBits);
  s->windowX = GenGetI32(b, kOffWindowX);
  s->windowY = GenGetI32(b, kOffWindowY);
  s->fullWidth = GenGetI32(b, kOffFullWidth);
  s->fullHeight = GenGetI32(b, kOffFullHeight);
  s->fullBitDepth = GenGetI32(b, kOffFullBits);
  s->fullRefresh = GenGetI32(b, kOffFullRefresh);
  s->windowMsType = GenGetI32(b, kOffWindowMsType);
  s->windowMsQuality = GenGetI32(b, kOffWindowMsQuality);
  s->fullMsType = GenGetI32(b, kOffFullMsType);
  s->fullMsQuality = GenGetI32(b, kOffFullMsQuality);
  s->tableQuality = ClampByte(GenGetU8(b, kOffTableQuality), 2);
  s->cardQuality = ClampByte(GenGetU8(b, kOffCardQuality), 3);
  GetText(b, kOffLanguage, s->language, sizeof(s->language));
  s->languageChosen = ClampByte(GenGetU8(b, kOffLanguageChosen), 1);
  const std::int32_t sync = GenGetI32(b, kOffMouseSync);
  // The clamp keeps mouseSync in 0-2, the range ResolutionSetSettings maps to GPU sync settings.
  // For example, -3 becomes 0 and 7 becomes 2.
  s->mouseSync = sync < 0 ? 0 : (sync > 2 ? 2 : sync);
  s->cursorType = ClampByte(GenGetU8(b, kOffCursorType), 1);
  s->soundOn = ClampByte(GenGetU8(b, kOffSoundOn), 1);
  GetText(b, kOffReserved1, s->reserved1, sizeof(s->reserved1));
  GetText(b, kOffReserved2, s->reserved2, sizeof(s->reserved2));
  s->httpTest = GenGetU8(b, kOffHttpTest);
  s->httpReserved = GenGetU8(b, kOffHttpReserved);
  s->ftpTest = GenGetU8(b, kOffFtpTest);
  s->ftpReserved = GenGetU8(b, kOffFtpReserved);
  GetText(b, kOffLastPlayer, s->lastPlayer, sizeof(s->lastPlayer));
  s->lastPlayer[32] = '\0';  // a name has at most 32 characters
  s->showAbout = ClampByte(GenGetU8(b, kOffShowAbout), 2);
  // The last reserved block is copied as raw bytes, not as terminated text.
  std::memcpy(s->reserved3, b + kOffReserved3, sizeof(s->reserved3));
}

const char* ResolutionGetPath() {
  // The path uses the game's backslash separator. Only the text of ResolutionWriteFile's message
  // box turns it into '/'.
  std::snprintf(g_path, sizeof(g_path), "%s%sResolution.dat", PrefFolderGetMainFolder(), "\\");
  return g_path;
}

// The defaults ask for the dialog at the next start and for full screen at the desktop work area's
// size. A window position of -1, -1 leaves placement to the engine.
void ResolutionSetDefaults() {
  ResolutionSettings& s = g_ResolutionSettings;
  s = ResolutionSettings{};
  s.fileVersion = kResolutionFileVersion;
  s.gameVersion = kResolutionGameVersion;
  s.showDialog = 1;
  s.windowed = 0;
  s.windowWidth = 1024;
  s.windowHeight = 768;
  s.windowBitDepth = 32;
  s.windowX = -1;
  s.windowY = -1;
  int areaWidth = 0, areaHeight = 0;
  // A work area reported as zero leaves the full-screen size at 0, which ResolutionSetSettings
  // then rejects as bad values.
  EngMiscGetDesktopWorkArea(nullptr, nullptr, &areaWidth, &areaHeight);
  s.fullWidth = areaWidth;
  s.fullHeight = areaHeight;
  s.fullBitDepth = 32;
  s.fullRefresh = 60;
  s.tableQuality = 1;
  s.cardQuality = 1;
  EngSafeStrcpy(s.language, "English", sizeof(s.language));
  s.languageChosen = 1;
  s.mouseSync = 2;
  s.cursorType = 1;
  s.soundOn = 1;
  s.httpTest = 255;
  s.httpReserved = 255;
  s.ftpTest = 0;
  s.ftpReserved = 0;
}

// The result is true only for a file of exactly 360 bytes with the current file version. Every
// other case ends with defaults in g_ResolutionSettings.
bool ResolutionReadFile() {
  EngFile file;
  if (!file.OpenForReadingIfExists(ResolutionGetPath(), false)) {
    // A missing file gives defaults without calling ResolutionSetSettings.
    ResolutionSetDefaults();
    return false;
  }
  bool accepted = false;
  if (file.GetSize() == kResolutionFileSize) {
    std::uint8_t bytes[kResolutionFileSize];
    if (file.Read(bytes, sizeof(bytes))) {
      // The file is decoded into a scratch copy, so a file of another version never touches the
      // live settings.
      ResolutionSettings scratch;
      ResolutionFromBytes(bytes, &scratch);
      // Exactly the single-precision value nearest 4.8.
      if (scratch.fileVersion == kResolutionFileVersion) {
        ResolutionFitToDisplay(&scratch);
        g_ResolutionSettings = scratch;
        accepted = true;
      }
    }
  }
  file.Close();
  // The settings are applied before the fallback on the next line. When the file is rejected, the
  // defaults are stored afterwards and are not applied by this call.
  ResolutionSetSettings();
  if (!accepted) ResolutionSetDefaults();
  return accepted;
}

void ResolutionWriteFile() {
  // Each write stamps the running game version, so Program's version comparison at the next start
  // finds no change from this run.
  g_ResolutionSettings.gameVersion = kResolutionGameVersion;
  ResolutionSettings onDisk = g_ResolutionSettings;
  // Only the on-disk copy is forced; the in-memory flag keeps the player's choice for the shutdown
  // save.
  if (g_runInProgress) onDisk.showDialog = 1;
  std::uint8_t bytes[kResolutionFileSize];
  ResolutionToBytes(onDisk, bytes);
  const char* path = ResolutionGetPath();
  if (EngFileWriteReplacing(path, bytes, sizeof(bytes))) return;

  // The box names the file as the system writes its path ('/', not the
  // game path's '\\').
  std::string shown = path;
  // The replacement changes only the text shown; the write above and the log line below use the
  // path as built.
  std::replace(shown.begin(), shown.end(), '\\', '/');
  char text[1400];
  std::snprintf(text, sizeof(text),
                "Could not create file  %s  . \n\n Ensure the disk is not full and has writing "
                "permission.",
                shown.c_str());
  DebugError("ResolutionWriteFile", "Could not write <%s>", path);
  // Before the window exists, the message box is the only way to tell the player of the failure.
  if (!EngWindowIsDeviceCurrent()) {
    // The start writes the file several times before the window (the
    // dialog's PLAY among them): one box a run tells the player, and the
    // notices in play know it was told.
    if (WriteFailureTellOnce(WriteFailureKind::kSettings)) {
      EngMiscMessageBox(kEngMiscBoxWarning, "Problem Creating to Resolution File", text);
    }
    return;
  }
  // In play the old file is still whole (the write goes through a temporary
  // file): say so, once, and go on, never through the box that ends the
  // program.
  WriteFailureNotify(WriteFailureKind::kSettings, nullptr);
}

// When any size or depth is zero or less, the screen mode, the GPU sync and g_WindowSettings are
// all left untouched.
void ResolutionSetSettings() {
  ResolutionSettings& s = g_ResolutionSettings;
  if (s.windowWidth <= 0 || s.windowHeight <= 0 || s.windowBitDepth <= 0 || s.fullWidth <= 0 ||
      s.fullHeight <= 0 || s.fullBitDepth <= 0) {
    DebugError("ResolutionSetSettings", "Bad resolution values");
    return;
  }
  int refresh = 0;
  if (s.windowed) {
    EngWindowSetScreenMode(1, s.windowWidth, s.windowHeight, s.windowBitDepth, -1);
  } else {
    EngWindowSetScreenMode(0, s.fullWidth, s.fullHeight, s.fullBitDepth, -1);
    // A refresh rate is passed only for full screen; windowed it stays 0.
    refresh = s.fullRefresh;
    // A switch to a window gives the one the settings hold, as the work
    // area allows it.
    int width = s.windowWidth, height = s.windowHeight;
    std::int32_t x = s.windowX, y = s.windowY;
    ClampToWorkArea(&width, &height, &x, &y);
    EngWindowSetLastWindow(x, y, width, height);
  }
  // In windowed mode, the size just set is cut to the work area and a position outside it becomes
  // -1.
  ResolutionClampWindowToDesktop();

  if (EngProgram* program = EngProgramGetCurrent()) {
    // mouseSync 0 turns GPU sync off; 1 and 2 turn it on with method 0 and 1.
    // ResolutionUpdateSettingsFromCurrent reverses this mapping by adding 1.
    program->SetSyncWithGpuMethod(s.mouseSync != 0, s.mouseSync - 1, true);
  } else {
    DebugError("ResolutionSetSettings", "No main program");
  }

  const EngScreenMode& mode = EngWindowGetScreenMode();
  g_WindowSettings.windowed = s.windowed;
  if (s.windowed) {
    // In full screen, g_WindowSettings keeps whatever position it already held.
    g_WindowSettings.x = s.windowX;
    g_WindowSettings.y = s.windowY;
  }
  // The size and depth come from the engine's mode after clamping, not straight from the settings.
  g_WindowSettings.width = mode.width;
  g_WindowSettings.height = mode.height;
  g_WindowSettings.bitDepth = mode.bitDepth;
  g_WindowSettings.refreshRate = refresh;
  g_WindowSettings.multisampleType = s.windowed ? s.windowMsType : s.fullMsType;
  g_WindowSettings.multisampleQuality = s.windowed ? s.windowMsQuality : s.fullMsQuality;
}

// This is the reverse of ResolutionSetSettings: the engine's current mode and window are written
// back into g_ResolutionSettings, ready for the next write.
void ResolutionUpdateSettingsFromCurrent() {
  ResolutionClampWindowToDesktop();
  ResolutionSettings& s = g_ResolutionSettings;
  const EngScreenMode& mode = EngWindowGetScreenMode();
  s.windowed = mode.windowed ? 1 : 0;
  EngWindow* window = EngWindowGetCurrent();
  const EngWindowSettings& current = window ? window->GetSettings() : g_WindowSettings;
  if (mode.windowed) {
    int x = 0, y = 0;
    // When the window's position cannot be read, the saved position stays.
    if (window && window->GetWindowPos(&x, &y)) {
      s.windowX = x;
      s.windowY = y;
    }
    s.windowWidth = mode.width;
    s.windowHeight = mode.height;
    s.windowBitDepth = mode.bitDepth;
    s.windowMsType = current.multisampleType;
    s.windowMsQuality = current.multisampleQuality;
  } else {
    // The window the player had before full screen is the one to come back to.
    const EngLastWindow& last = EngWindowGetLastWindow();
    // When no earlier window is recorded (size 0), the saved window values stay.
    if (last.width > 0 && last.height > 0) {
      s.windowX = last.x;
      s.windowY = last.y;
      s.windowWidth = last.width;
      s.windowHeight = last.height;
    }
    s.fullWidth = mode.width;
    s.fullHeight = mode.height;
    s.fullBitDepth = mode.bitDepth;
    s.fullRefresh = current.refreshRate;
    s.fullMsType = current.multisampleType;
    s.fullMsQuality = current.multisampleQuality;
  }
  if (EngProgram* program = EngProgramGetCurrent()) {
    // The engine's method is stored plus one, so method 0 is kept as 1 and method 1 as 2, matching
    // the mapping in ResolutionSetSettings.
    s.mouseSync = program->GetSyncWithGpuMethod() + 1;
  } else {
    DebugError("ResolutionUpdateSettingsFromCurrent", "No main program");
  }
}

// Full screen is left alone. In windowed mode, the clamped position goes straight into
// g_ResolutionSettings. The mode is set again, with depth -1, only when its size had to shrink.
void ResolutionClampWindowToDesktop() {
  const EngScreenMode& mode = EngWindowGetScreenMode();
  if (!mode.windowed) return;
  int width = mode.width, height = mode.height;
  ClampToWorkArea(&width, &height, &g_ResolutionSettings.windowX, &g_ResolutionSettings.windowY);
  if (width != mode.width || height != mode.height) {
    EngWindowSetScreenMode(1, width, height, -1, -1);
  }
}

void ResolutionSetRunInProgress(bool inProgress) { g_runInProgress = inProgress; }

// Only display and quality fields are copied. The language, player name, window position and
// refresh rate stay behind.
void ResolutionGetForGame(GameDisplaySettings* settings) {
  const ResolutionSettings& r = g_ResolutionSettings;
  settings->windowed = r.windowed;
  settings->windowWidth = r.windowWidth;
  settings->windowHeight = r.windowHeight;
  settings->windowBits = r.windowBitDepth;
  settings->fullWidth = r.fullWidth;
  settings->fullHeight = r.fullHeight;
  settings->fullBits = r.fullBitDepth;
  settings->windowMsType = r.windowMsType;
  settings->windowMsQuality = r.windowMsQuality;
  settings->fullMsType = r.fullMsType;
  settings->fullMsQuality = r.fullMsQuality;
  settings->tableQuality = r.tableQuality;
  settings->cardQuality = r.cardQuality;
  settings->mouseSync = r.mouseSync;
  settings->cursorType = r.cursorType;
  settings->showAbout = r.showAbout;
}

// The value is stored as its low byte. A later read of the file clamps anything above 2 to 2.
void ResolutionSetShowAbout(int value) { g_ResolutionSettings.showAbout = static_cast<std::uint8_t>(value); }
