// EngWindow.cpp - the window and device life cycle (see EngWindow.h for the
// callback order of each transition).
//
// State: g_screenMode (windowed 640 x 480 at start, never reset),
// g_lastWindow (none at start, kept as windows are left), g_keyStates
// (cleared by each window's constructor), g_currentWindow (set by Create,
// cleared when the window goes).
#include "Engine/EngWindow.h"

#include <cstdlib>
#include <cstring>

#include "Engine/DX9/ComDxWin.h"
#include "Engine/Debug.h"
#include "Engine/EngDevice.h"
#include "Engine/EngProgram.h"
#include "Engine/EngResModes.h"

namespace {

// The one screen mode every window shares. EngWindowSetScreenMode, GotSizeMsg and ChangeMode write
// it, and DoCreateGraphicsDevice builds the device from it, so a caller must set the mode before
// the device is made.
EngScreenMode g_screenMode;
// Where the last windowed window stood and its size. ChangeMode records it before tearing down a
// windowed mode, and it places the re-created window and sizes the way back from full screen. A
// width of 0 means no window has been recorded.
EngLastWindow g_lastWindow;
std::uint8_t g_keyStates[256];
// Tick compares this with itself to find out whether the message it just handled destroyed the
// window.
EngWindow* g_currentWindow = nullptr;

// Reports a callback result: 0 is a failure to report, below 0 one already
// reported. True when it passed.
bool Passed(int result, const char* where, const char* text) {
  // Example: 0 logs the text and fails; -1 fails without a log, because the callback reported it
  // itself; 2 passes.
  if (result == 0) DebugError(where, "%s", text);
  return result >= 1;
}

}  // namespace

const EngScreenMode& EngWindowGetScreenMode() { return g_screenMode; }

// Arguments at or below 0 keep the stored value, except that any windowed of 0 or above is stored
// as a flag. GotSizeMsg passes (-1, w, h, 0, 0), so only the size changes.
void EngWindowSetScreenMode(int windowed, int width, int height, int bitDepth, int aaEntry) {
  if (windowed >= 0) g_screenMode.windowed = windowed ? 1 : 0;
  if (width > 0) g_screenMode.width = width;
  if (height > 0) g_screenMode.height = height;
  if (bitDepth > 0) g_screenMode.bitDepth = bitDepth;
  if (aaEntry > 0) g_screenMode.aaEntry = aaEntry;
  EngWindowRecomputeScaleFactors();
}

// Sizes are clamped to at least 1 so that the inverse scales never divide by zero. Example: 1280 x
// 960 gives xScale 2 and xInvScale 0.5, both measured against 640 x 480.
void EngWindowRecomputeScaleFactors() {
  if (g_screenMode.width < 1) g_screenMode.width = 1;
  if (g_screenMode.height < 1) g_screenMode.height = 1;
  g_screenMode.xScale = static_cast<float>(g_screenMode.width) / 640.0f;
  g_screenMode.yScale = static_cast<float>(g_screenMode.height) / 480.0f;
  g_screenMode.xInvScale = 640.0f / static_cast<float>(g_screenMode.width);
  g_screenMode.yInvScale = 480.0f / static_cast<float>(g_screenMode.height);
}

const EngLastWindow& EngWindowGetLastWindow() { return g_lastWindow; }

void EngWindowSetLastWindow(int x, int y, int width, int height) {
  // A negative size is stored as 0, which ChangeMode and ToggleFullscreenMode read as no recorded
  // window.
  g_lastWindow = EngLastWindow{x, y, width > 0 ? width : 0, height > 0 ? height : 0};
}

std::uint8_t* EngWindowGetKeyStates() { return g_keyStates; }
EngWindow* EngWindowGetCurrent() { return g_currentWindow; }
bool EngWindowIsDeviceCurrent() { return EngDeviceGetCurrent() != nullptr; }

// ---- Construction ---------------------------------------------------------------------

EngWindow::EngWindow(EngProgram* program, const char* title)
    : program_(program), win_(std::make_unique<ComDxWinState>()) {
  // Each new window, including one re-created by a mode change, starts with no key held.
  std::memset(g_keyStates, 0, sizeof(g_keyStates));
  if (title) {
    // strncpy leaves no terminator when it truncates, so the last byte is set by hand. A longer
    // title is cut to the buffer size minus one.
    std::strncpy(title_, title, sizeof(title_) - 1);
    title_[sizeof(title_) - 1] = '\0';
  }
  ComDxWinResetWindowState(this);
}

EngWindow::~EngWindow() {
  // The window's quit hook runs first, then the device and the system window are torn down.
  QuitHook();
  DestroyDeviceAndWindow();
}

// PreCreateWindowCB may edit a copy of the settings. A result below 1 is returned unchanged, and a
// failure of the system window gives 0. settings_ is stored only on success, so ChangeMode always
// starts from the last window that was made.
int EngWindow::Create(const EngWindowSettings& settings) {
  if (!program_) return 0;
  EngWindowSettings copy = settings;
  const int result = program_->PreCreateWindowCB(&copy);
  if (result == 0) DebugError("EngWindow::Create", "PreCreateWindowCB() failed");
  if (result < 1) return result;
  if (!ComDxWinCreateWindow(this, copy)) return 0;
  settings_ = copy;
  g_currentWindow = this;
  return 1;
}

// ---- Device life ------------------------------------------------------------------------

bool EngWindow::CreateGraphicsDevice() {
  const char* where = "EngWindow::CreateGraphicsDevice";
  if (!program_) return false;
  // During a mode change the pre- and post-init callbacks are skipped, so the program sees only
  // the graphics-object callbacks. An existing device object is reused.
  if (!changingMode_ && !Passed(program_->PreDeviceInitCB(), where, "PreDeviceInitCB() failed")) return false;
  if (!device_) device_ = new EngDevice(this);
  if (!DoCreateGraphicsDevice()) return false;
  if (!changingMode_) {
    if (!Passed(program_->PostDeviceInitCB(), where, "PostDeviceInitCB() failed")) return false;
    // This is set only on a first start-up. Shutdown relies on it to decide whether ExitCB runs.
    program_->SetDeviceInitialised(true);
  }
  return true;
}

bool EngWindow::DoCreateGraphicsDevice() {
  const char* where = "EngWindow::DoCreateGraphicsDevice";
  if (!program_) return false;
  if (!device_) {
    DebugError(where, "No device");
    return false;
  }
  if (device_->IsCreated()) {
    DebugError(where, "Device already created");
    return true;
  }
  // The device takes the shared screen mode, not the window's settings.
  if (!device_->Create(g_screenMode.windowed, g_screenMode.width, g_screenMode.height, g_screenMode.bitDepth,
                       g_screenMode.aaEntry))
    return false;
  // The window shows a frame at once (a new device clears to black), not
  // whatever lay under it while the graphics objects load.
  device_->ClearScreenAndDepth();
  device_->SwapBuffers();
  // The objects are created in the order Pre, Create, Post, and the first one that fails ends the
  // creation.
  if (!Passed(program_->PreCreateGraphicsObjectsCB(), where, "PreCreateGraphicsObjectsCB() failed")) return false;
  if (program_->CreateGraphicsObjectsCB() == 0) {
    DebugError(where, "CreateGraphicsObjectsCB() failed");
    return false;
  }
  return Passed(program_->PostCreateGraphicsObjectsCB(), where, "PostCreateGraphicsObjectsCB() failed");
}

// The order is PreShutdownDeviceCB, then the object callbacks around the device's Destroy, then
// the device object is deleted, then PostShutdownDeviceCB. A mode change skips the two shutdown
// callbacks.
void EngWindow::DestroyGraphicsDevice() {
  // Without a device object there is no device to shut down.
  if (!program_ || !device_) return;
  if (!changingMode_) program_->PreShutdownDeviceCB();
  DoDestroyGraphicsDevice();
  delete device_;
  device_ = nullptr;
  if (!changingMode_) program_->PostShutdownDeviceCB();
}

// The device object itself is kept here, so DoCreateGraphicsDevice can make it again, as
// DoRecreateDevice and GotActiveMsg do.
void EngWindow::DoDestroyGraphicsDevice() {
  if (!program_) return;
  program_->PreDestroyGraphicsObjectsCB();
  program_->DestroyGraphicsObjectsCB();
  if (device_) device_->Destroy();
  program_->PostDestroyGraphicsObjectsCB();
}

// The current window pointer is cleared only when it points at this window, so an older window
// going away leaves a newer one current.
void EngWindow::DestroyDeviceAndWindow() {
  DestroyGraphicsDevice();
  ComDxWinDestroyWindow(this);
  if (g_currentWindow == this) g_currentWindow = nullptr;
}

bool EngWindow::IsDeviceCreated() const { return device_ && device_->IsCreated(); }

void EngWindow::DeviceClearScreenAndDepth(float red, float green, float blue) {
  if (!IsDeviceCreated()) return;
  device_->SetClearColour(red, green, blue);
  device_->ClearScreenAndDepth();
}

void EngWindow::DeviceSyncWithGpu() {
  if (IsDeviceCreated()) device_->SyncWithGPU();
}

void EngWindow::DeviceSwapBuffers() {
  if (!IsDeviceCreated()) return;
  device_->SwapBuffers();
  // This tells the system side that a frame reached the screen, after each present.
  ComDxWinNoteFrameShown(this);
}

bool EngWindow::DeviceKeepsFrames() const { return IsDeviceCreated() && device_->KeepsFrames(); }

void EngWindow::DeviceLimitDrawingTo(const EngFramesArea* area) {
  if (IsDeviceCreated()) device_->LimitDrawingTo(area);
}

void EngWindow::DeviceSwapBuffersArea(const EngFramesArea* area) {
  if (!IsDeviceCreated()) return;
  device_->SwapBuffersArea(area);
  ComDxWinNoteFrameShown(this);
}

// ---- Requests for the next pass ---------------------------------------------------------

void EngWindow::ChangeDeviceResolutionOnNextTick(const EngResolutionRequest* request) {
  // The request is copied and applied by Tick on the next pass. A second request before then
  // replaces the first.
  if (!request || !request->valid) {
    DebugError("EngWindow::ChangeDeviceResolutionOnNextTick", "Invalid parameter");
    return;
  }
  request_ = *request;
  requestPending_ = true;
}

bool EngWindow::RecreateDevice() { return DoRecreateDevice(EngProgramGetMainDeviceType()); }

void EngWindow::Tick() {
  // A re-creation takes priority. A resolution change pending in the same pass stays pending until
  // the following Tick.
  if (recreateOnNextTick_) {
    recreateOnNextTick_ = false;
    DoRecreateDevice(EngProgramGetMainDeviceType());
  } else if (requestPending_) {
    requestPending_ = false;
    DoChangeResolution();
  }
  // A result of 0 from the message pump ends the loop through the quit flag.
  if (ComDxWinProcessMessage() == 0 && program_) program_->SetQuitFlag();
  // The message may have ended the program and with it this window.
  if (g_currentWindow != this) return;
  // A new size from this message: the device takes it before the pass
  // draws, or the pass would lay a viewport of the new size on the old,
  // smaller back buffer.
  if (recreateOnNextTick_ && IsDeviceCreated()) {
    recreateOnNextTick_ = false;
    DoRecreateDevice(EngProgramGetMainDeviceType());
  }
}

// ---- Transitions --------------------------------------------------------------------------

bool EngWindow::DoRecreateDevice(int deviceType) {
  const char* where = "EngWindow::DoRecreateDevice";
  if (!IsDeviceCreated()) {
    DebugError(where, "Device not created");
    return false;
  }
  // While this is set, GotActiveMsg ignores activation messages, because tearing down and
  // preparing the mode can send them.
  recreating_ = true;
  DoDestroyGraphicsDevice();
  MinimiseIfInactive(-1);
  if (deviceType != EngProgramGetMainDeviceType()) program_->SetMainDeviceType(deviceType);
  // The list of available modes is refreshed before the mode is prepared again.
  EngResModesGetModesAvailable();
  const char* failure = nullptr;
  // Each -1 takes the value from the current screen mode.
  if (!SetWindowStyleForMode(-1, -1, -1, -1, -1, false))
    failure = "Could not prepare mode";
  else if (!DoCreateGraphicsDevice())
    failure = "Could not re-create graphics device and/or objects";
  recreating_ = false;
  if (failure) {
    DebugError(where, "%s", failure);
    return false;
  }
  // The scale factors are recomputed only after a successful re-creation.
  EngWindowRecomputeScaleFactors();
  return true;
}

// Unlike DoRecreateDevice, this destroys the system window as well and builds a new window and
// device from the request.
bool EngWindow::ChangeMode(const EngResolutionRequest& request, const char* where) {
  if (!IsDeviceCreated()) {
    DebugError(where, "Device not created");
    return false;
  }
  if (!request.valid) {
    DebugError(where, "Internal Error");
    return false;
  }
  DebugNote("%s - Destroying device", where);
  // The position is read only in windowed mode, because GetWindowPos fails in full screen.
  if (g_screenMode.windowed) {
    int x = -1, y = -1;
    GetWindowPos(&x, &y);
    g_lastWindow = EngLastWindow{x, y, g_screenMode.width, g_screenMode.height};
  }
  // While this flag is set, the device start-up and shutdown callbacks are skipped and activation
  // messages are ignored, so the program sees one continuous device.
  changingMode_ = true;
  DestroyDeviceAndWindow();
  // Destroying the window may have set the quit flag, which would otherwise end the loop right
  // after the change.
  program_->ClearQuitFlag();

  DebugNote("%s - Restoring", where);
  EngWindowSettings settings = settings_;
  settings.width = request.width;
  settings.height = request.height;
  settings.bitDepth = request.bitDepth;
  settings.aaEntry = request.aaEntry;
  settings.refreshRate = request.refreshRate;
  settings.multisampleType = request.multisampleType;
  settings.multisampleQuality = request.multisampleQuality;
  settings.windowed = request.windowed ? 1 : 0;
  // A window comes back where the player had it.
  if (request.windowed && g_lastWindow.width > 0) {
    settings.x = g_lastWindow.x;
    settings.y = g_lastWindow.y;
  }
  // In full screen the nearest available mode replaces the size and bit depth, while aaEntry stays
  // as requested. In windowed mode the bit depth and aaEntry come from the windowed mode's
  // details.
  if (!request.windowed) {
    int width = settings.width, height = settings.height, bitDepth = settings.bitDepth, aaEntry = settings.aaEntry;
    if (EngResModesGetClosestFullScreenModeToMode(&width, &height, &bitDepth, &aaEntry)) {
      settings.width = width;
      settings.height = height;
      settings.bitDepth = bitDepth;
    }
  } else {
    int bitDepth = settings.bitDepth, aaEntry = settings.aaEntry;
    if (EngResModesGetWindowedModeDetails(nullptr, nullptr, &bitDepth, &aaEntry)) {
      settings.bitDepth = bitDepth;
      settings.aaEntry = aaEntry;
    }
  }
  // The new window starts from the settings' size and mode.
  EngWindowSetScreenMode(settings.windowed, settings.width, settings.height, settings.bitDepth, -1);

  const char* failure = nullptr;
  DebugNote("%s - Creating window", where);
  if (Create(settings) < 1) {
    failure = "Could not re-create window";
  } else {
    DebugNote("%s - Creating device", where);
    if (!CreateGraphicsDevice()) failure = "Could not re-create graphics device and/or objects";
  }
  // The flag is cleared on success and on failure alike.
  changingMode_ = false;
  if (failure) {
    DebugError(where, "%s", failure);
    return false;
  }
  DebugNote("%s - Done", where);
  EngWindowRecomputeScaleFactors();
  return true;
}

bool EngWindow::DoChangeResolution() {
  const bool ok = ChangeMode(request_, "EngWindow::DoChangeResolution");
  // The request is cleared only on success. Tick has already dropped the pending mark, so a failed
  // change is not retried.
  if (ok) request_ = EngResolutionRequest{};
  return ok;
}

// Example: in full screen at 1920 x 1080 with a recorded window of 1024 x 768, the target is
// windowed at 1024 x 768. From windowed at 1024 x 768, the target is full screen at 1024 x 768,
// which ChangeMode moves to the nearest full-screen mode.
bool EngWindow::ToggleFullscreenMode() {
  EngResolutionRequest target{};
  target.valid = 1;
  target.windowed = g_screenMode.windowed ? 0 : 1;
  target.width = g_screenMode.width;
  target.height = g_screenMode.height;
  // Back to the window the player had, not one of the full screen's size.
  if (target.windowed && g_lastWindow.width > 0 && g_lastWindow.height > 0) {
    target.width = g_lastWindow.width;
    target.height = g_lastWindow.height;
  }
  target.bitDepth = g_screenMode.bitDepth;
  target.aaEntry = g_screenMode.aaEntry;
  target.refreshRate = settings_.refreshRate;
  target.multisampleType = settings_.multisampleType;
  target.multisampleQuality = settings_.multisampleQuality;
  if (!ChangeMode(target, "EngWindow::ToggleFullscreenMode")) return false;
  // Only the toggle calls PostModeChangeCB here. A resolution change applied by Tick does not.
  program_->PostModeChangeCB();
  return true;
}

// ---- From the window procedure -----------------------------------------------------------

void EngWindow::GotActiveMsg(bool active) {
  // Activation is ignored while quitting, while the device is re-created or the mode changes, and
  // when the state has not changed.
  if (!program_ || program_->GetQuitFlag() || recreating_ || changingMode_ || active == active_) return;
  active_ = active;
  // Only full screen gives up its device when it loses the focus. A windowed device is kept.
  if (!g_screenMode.windowed) {
    if (!active && IsDeviceCreated()) {
      DebugNote("EngWindow::GotActiveMsg - Destroying as full screen not active");
      DoDestroyGraphicsDevice();
      MinimiseIfInactive(-1);
    } else if (active && device_ && !device_->IsCreated()) {
      DebugNote("EngWindow::GotActiveMsg - Creating as full screen active");
      if (!SetWindowStyleForMode(-1, -1, -1, -1, -1, false)) {
        // Failing to get the full-screen device back ends the process.
        program_->ExitWithMessage("ERROR", "Could not prepare for fullscreen mode");
        std::exit(-1);
      }
      if (!DoCreateGraphicsDevice()) {
        program_->ExitWithMessage("ERROR", "Could not re-create graphics device and/or objects");
        std::exit(-1);
      }
      // Its end, as a mode change logs its own.
      DebugNote("EngWindow::GotActiveMsg - Done");
    }
  }
  program_->NotifyActiveChanged(active);
}

void EngWindow::GotSizeMsg(int width, int height) {
  // The bit depth and aaEntry are passed as 0, so they are kept.
  EngWindowSetScreenMode(-1, width, height, 0, 0);
  // A drag sends many sizes: the device is made once, on the next pass (its
  // default state then takes the new full-screen viewport; until then the
  // old device keeps the old one, which still fits its back buffer).
  if (IsDeviceCreated()) RecreateDeviceOnNextTick();
  if (program_) program_->NotifyModeChanged();
}

// ---- Forwarders to the system side --------------------------------------------------------

bool EngWindow::GetWindowPos(int* x, int* y) {
  // In full screen both outputs are set to 0 and the call fails.
  if (!g_screenMode.windowed) {
    DebugError("EngWindow::GetWindowPos", "Not running in windowed mode");
    if (x) *x = 0;
    if (y) *y = 0;
    return false;
  }
  return ComDxWinGetWindowPos(this, x, y);
}

void EngWindow::SetTitle(const char* text) {
  // A null text leaves the title empty.
  title_[0] = '\0';
  if (text) {
    std::strncpy(title_, text, sizeof(title_) - 1);
    title_[sizeof(title_) - 1] = '\0';
  }
  ComDxWinSetWindowTitle(this);
}

void EngWindow::SetCursorPos(float x, float y) {
  // The cursor calls do nothing until the system window has a handle.
  if (Win().handle) ComDxWinSetCursorPos(this, x, y);
}

void EngWindow::GetCursorPos(int* x, int* y) {
  if (Win().handle) {
    ComDxWinGetCursorPos(this, x, y);
    return;
  }
  // Without a system window handle the position reads as 0, 0.
  if (x) *x = 0;
  if (y) *y = 0;
}

void EngWindow::ShowCursor() {
  if (Win().handle) ComDxWinShowCursor(this);
}

void EngWindow::HideCursor() {
  if (Win().handle) ComDxWinHideCursor(this);
}

bool EngWindow::SetWindowStyleForMode(int windowed, int width, int height, int bitDepth, int aaEntry,
                                      bool storeOnly) {
  // A negative argument takes the value from the current screen mode, as DoRecreateDevice's all -1
  // call relies on.
  if (windowed < 0) windowed = g_screenMode.windowed;
  if (width < 0) width = g_screenMode.width;
  if (height < 0) height = g_screenMode.height;
  if (bitDepth < 0) bitDepth = g_screenMode.bitDepth;
  if (aaEntry < 0) aaEntry = g_screenMode.aaEntry;
  return ComDxWinSetWindowStyleForMode(this, windowed, width, height, bitDepth, aaEntry, storeOnly);
}

void EngWindow::MinimiseIfInactive(int windowed) {
  if (windowed < 0) windowed = g_screenMode.windowed;
  // The window is minimised only while it is inactive.
  if (!active_) ComDxWinMinimiseIfInactive(this, windowed);
}

void EngWindow::Restore() { ComDxWinRestore(this); }

void EngWindow::PollMouse() { ComDxWinPollMouse(this); }
bool EngWindow::IsInputUnderWay() { return ComDxWinIsInputUnderWay(); }
bool EngWindow::IsPressUnderWay() { return ComDxWinIsPressUnderWay(); }
bool EngWindow::TakeLeftReleasedOutside() { return ComDxWinTakeLeftReleasedOutside(this); }
unsigned EngWindow::ButtonTime() { return ComDxWinButtonTime(this); }
void EngWindow::WatchNextFrame() { ComDxWinWatchNextFrame(this); }
bool EngWindow::GetWatchedFrameTime(unsigned* ms) { return ComDxWinGetWatchedFrameTime(this, ms); }

void EngWindow::DrawTextureCursor() { ComDxWinDrawTextureCursor(this); }
