// EngDeviceDX9.cpp - the device's life: the Direct3D object, the settings
// selection, creation, scenes, present, loss and teardown (see
// EngDeviceDX9.h).
//
// Failure paths never leave a half-made device behind: when creation fails
// after the device exists, the device is released and the settings records
// are freed before false is returned. Releasing a device that still has live
// graphics objects logs their count once ("Graphics objects not released
// [%d]"); the device goes at once and those objects refuse further use.
// The renderer is named in the log at the first device, and again only when
// a device comes on another one.
#include "Engine/DX9/EngDeviceDX9.h"

#include <algorithm>
#include <string>

#include "Engine/DX9/ComDxWin.h"
#include "Engine/DX9/ComDxWinTextureCursor.h"
#include "Engine/DX9/EngParticlesDX9.h"
#include "Engine/DX9/EngResModesDX9.h"
#include "Engine/DX9/EngUtilsDX9.h"
#include "Engine/Debug.h"
#include "Engine/EngDevice.h"
#include "Engine/EngMisc.h"
#include "Engine/EngWindow.h"

namespace {

// The Direct3D object shared by every EngDeviceDX9. CreateD3DObject makes it once and reuses it
// afterwards, and only ReleaseAll releases it.
IDirect3D9* g_d3d = nullptr;
// The one live device. DoChangeDevice sets it and Cleanup3DEnvironment releases it and sets it
// back to null. Each scene, scissor and present method returns early while it is null.
IDirect3DDevice9* g_d3dDevice = nullptr;
// The most recently constructed instance. A destructor clears it only while it still points at
// that instance.
EngDeviceDX9* g_deviceDX9 = nullptr;
// The renderer the log named last: a device made anew on it (each step of a
// window-size drag) does not name it again.
std::string g_rendererNoted;

// The engine's acceptance test: the pair must support post-pixel-shader
// blending of textures.
bool AcceptFormats(IDirect3D9* d3d, const D3DCAPS9* caps, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat, bool,
                   void*) {
  // The check runs on the adapter and device type of the caps being enumerated. Any result other
  // than D3D_OK rejects the format pair.
  return d3d->CheckDeviceFormat(caps->AdapterOrdinal, caps->DeviceType, adapterFormat,
                                D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING, D3DRTYPE_TEXTURE, backBufferFormat) == D3D_OK;
}

// A null owner gives a null window, and callers then fall back to their defaults.
EngWindow* WindowOf(EngDevice* owner) { return owner ? owner->GetWindow() : nullptr; }

// Copies the window settings' multisample type and quality into the present parameters, turning
// negatives into 0. Without a window both are 0. Any multisample type switches the swap effect to
// DISCARD, which Direct3D 9 requires for a multisampled back buffer.
void ApplyWindowAntiAliasing(EngDevice* owner, DxutDeviceSettings* s) {
  EngWindow* window = WindowOf(owner);
  const int type = window ? window->GetSettings().multisampleType : 0;
  const int quality = window ? window->GetSettings().multisampleQuality : 0;
  s->pp.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(type > 0 ? type : 0);
  s->pp.MultiSampleQuality = static_cast<DWORD>(quality > 0 ? quality : 0);
  if (s->pp.MultiSampleType != D3DMULTISAMPLE_NONE) s->pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
}

}  // namespace

// Each constructor refills this table with the same 11 values, in a fixed order: index 0 holds
// D3DBLEND_ZERO, 5 holds D3DBLEND_INVSRCALPHA and 10 holds D3DBLEND_SRCALPHASAT.
DWORD g_engDeviceDX9BlendFactors[11];

IDirect3DDevice9* EngDeviceDX9GetD3DDevice() { return g_d3dDevice; }
EngDeviceDX9* EngDeviceDX9GetCurrent() { return g_deviceDX9; }
// With the note cleared, the next successful DoChangeDevice logs the renderer again even when it
// has not changed.
void EngDeviceDX9ResetNotesForTests() { g_rendererNoted.clear(); }

// ---- Construction ------------------------------------------------------------------

EngDeviceDX9::EngDeviceDX9(EngDevice* owner) : owner_(owner) {
  // The handle is read only here. DoChangeDevice and Init3DEnvironment refuse to work while it is
  // null, so a device without a window record can never create a device.
  if (EngWindow* window = WindowOf(owner)) window_ = window->Win().handle;
  defaultMaterial_.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  defaultMaterial_.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
  D3DXMatrixIdentity(&projection_);
  D3DXMatrixIdentity(&view_);
  D3DXMatrixIdentity(&world_);
  D3DXMatrixIdentity(&identity_);
  const DWORD factors[11] = {D3DBLEND_ZERO,         D3DBLEND_ONE,          D3DBLEND_SRCCOLOR,    D3DBLEND_INVSRCCOLOR,
                             D3DBLEND_SRCALPHA,     D3DBLEND_INVSRCALPHA,  D3DBLEND_INVDESTCOLOR, D3DBLEND_INVDESTALPHA,
                             D3DBLEND_DESTCOLOR,    D3DBLEND_DESTALPHA,    D3DBLEND_SRCALPHASAT};
  for (int i = 0; i < 11; ++i) g_engDeviceDX9BlendFactors[i] = factors[i];
  // Constructing an instance makes it the current one at once, replacing any earlier instance.
  g_deviceDX9 = this;
}

EngDeviceDX9::~EngDeviceDX9() {
  // This releases the shared device and Direct3D object whenever either exists, including ones
  // that another instance created.
  if (g_d3dDevice || g_d3d) ReleaseAll();
  if (g_deviceDX9 == this) g_deviceDX9 = nullptr;
}

// ---- Loader stand-ins ----------------------------------------------------------------

bool EngDeviceDX9::EnsureD3D9Loaded() { return true; }
IDirect3D9* EngDeviceDX9::DynamicDirect3DCreate9(UINT sdkVersion) { return Direct3DCreate9(sdkVersion); }
void EngDeviceDX9::UnloadD3D9() {}

// ---- Creation ---------------------------------------------------------------------------

bool EngDeviceDX9::CreateD3DObject() {
  // A repeat call returns at once. After Destroy clears d3dReady_, the version checks run again,
  // but an existing g_d3d is kept.
  if (d3dReady_ && g_d3d) return true;
  // The first version is tried first and then the second. Passing only the second logs a warning,
  // and failing both shows an error box and returns false.
  if (!D3DXCheckVersion(32, 23)) {
    if (!D3DXCheckVersion(31, 23)) {
      EngMiscMessageBox(2, "Error", "Incorrect DirectX Version");
      return false;
    }
    DebugNote("[DxDevices] Init - Warning - Using DirectX V9.0b");
  }
  // A Direct3D object left by an earlier instance is reused rather than created again.
  if (!g_d3d) {
    g_d3d = DynamicDirect3DCreate9(32);
    if (!g_d3d) {
      // This follows the same fallback as the version check: the second version is tried only when
      // the first returns null.
      g_d3d = DynamicDirect3DCreate9(31);
      if (!g_d3d) {
        EngMiscMessageBox(2, "Error", "Could not create Direct3D Object");
        return false;
      }
      DebugNote("[DxDevices] Init - Warning - Created DirectX V9.0b");
    }
  }
  d3dReady_ = true;
  return true;
}

// The default state and the texture cursor are set up only after a device exists. A failure in
// CreateDeviceForMode skips both.
bool EngDeviceDX9::Create(int windowed, int width, int height, int bitDepth, int aaEntry) {
  if (!CreateDeviceForMode(windowed, width, height, bitDepth, aaEntry)) return false;
  SetDefaultDeviceState();
  if (EngWindow* window = WindowOf(owner_)) ComDxWinCreateTextureCursor(window);
  return true;
}

// The anti-aliasing argument is ignored. Multisampling comes from the window settings through
// ApplyWindowAntiAliasing.
bool EngDeviceDX9::CreateDeviceForMode(int windowed, int width, int height, int bitDepth, int) {
  if (!CreateD3DObject()) return false;
  // Enumeration runs only when it is not already done. ReleaseAll's DxutEnumerationCleanup lets a
  // later call enumerate again.
  if (!DxutEnumerationIsDone()) {
    DxutEnumerationReset();
    DxutEnumerationDoEnumerate(g_d3d, AcceptFormats, nullptr);
  }
  const bool fullScreen = windowed == 0;
  DxutMatchOptions match{};
  match.adapterOrdinal = DXUTMT_PRESERVE_INPUT;
  match.deviceType = DXUTMT_IGNORE_INPUT;
  match.windowed = DXUTMT_PRESERVE_INPUT;
  // Bit depth steers the adapter format only in full screen with a positive depth. For example,
  // full screen at 32 asks for the format closest to X8R8G8B8, while windowed mode leaves the
  // format free.
  match.adapterFormat = (fullScreen && bitDepth >= 1) ? DXUTMT_CLOSEST_TO_INPUT : DXUTMT_IGNORE_INPUT;
  match.vertexProcessing = DXUTMT_IGNORE_INPUT;
  match.resolution = DXUTMT_CLOSEST_TO_INPUT;
  match.backBufferFormat = DXUTMT_IGNORE_INPUT;
  match.backBufferCount = DXUTMT_IGNORE_INPUT;
  // Preserving the multisample setting keeps the window's anti-aliasing choice through the search
  // rather than letting it be swapped for another.
  match.multiSample = DXUTMT_PRESERVE_INPUT;
  match.swapEffect = DXUTMT_IGNORE_INPUT;
  match.depthFormat = DXUTMT_IGNORE_INPUT;
  match.stencilFormat = DXUTMT_IGNORE_INPUT;
  match.presentFlags = DXUTMT_IGNORE_INPUT;
  match.refreshRate = DXUTMT_IGNORE_INPUT;
  match.presentInterval = DXUTMT_IGNORE_INPUT;

  DxutDeviceSettings desired{};
  desired.adapterOrdinal = 0;
  desired.pp.Windowed = fullScreen ? FALSE : TRUE;
  // Negative sizes become 0, and the resolution match then picks the closest supported mode.
  desired.pp.BackBufferWidth = static_cast<UINT>(width > 0 ? width : 0);
  desired.pp.BackBufferHeight = static_cast<UINT>(height > 0 ? height : 0);
  ApplyWindowAntiAliasing(owner_, &desired);
  if (fullScreen && bitDepth == 32) desired.adapterFormat = D3DFMT_X8R8G8B8;
  if (fullScreen && bitDepth == 16) desired.adapterFormat = D3DFMT_R5G6B5;

  DxutDeviceSettings valid{};
  // Any nonzero result from the search counts as failure.
  if (DXUTFindValidDeviceSettings(&valid, &desired, &match) != 0) {
    EngMiscMessageBox(2, "EngDeviceDX9::Create", "Could not find valid settings");
    return false;
  }
  if (!DoChangeDevice(valid)) {
    EngMiscMessageBox(2, "EngDeviceDX9::Create", "Could not change device");
    return false;
  }
  return true;
}

bool EngDeviceDX9::DoChangeDevice(const DxutDeviceSettings& settings) {
  const char* title = "EngDeviceDX9::DoChangeDevice";
  if (!g_d3d) {
    EngMiscMessageBox(2, title, "No Direct3D Object");
    return false;
  }
  if (!window_) {
    EngMiscMessageBox(2, title, "No parent window");
    return false;
  }
  // The old record is kept only to tell the first device from later ones, and it is freed on
  // return. Cleanup3DEnvironment(false) releases the old device but keeps the new settings record.
  std::unique_ptr<DxutDeviceSettings> previous = std::move(settings_);
  settings_ = std::make_unique<DxutDeviceSettings>(settings);
  Cleanup3DEnvironment(false);

  // Every failure from here frees the new record (and the device if made).
  auto fail = [&](int kind, const char* boxTitle, const char* text) {
    // The device is released before the record is freed, so no device outlives its settings. The
    // box is shown last, after both are gone.
    Cleanup3DEnvironment(true);
    settings_.reset();
    EngMiscMessageBox(kind, boxTitle, text);
    return false;
  };

  if (!previous && settings_->deviceType == D3DDEVTYPE_REF)
    EngMiscMessageBox(1, "", "Switching to sofware renderer and no hardware renderer found.");
  ApplyWindowAntiAliasing(owner_, settings_.get());
  // A kept back buffer lets a frame redraw and present only what changed (a
  // multisampled one is discarded at every present).
  if (settings_->pp.MultiSampleType == D3DMULTISAMPLE_NONE) settings_->pp.SwapEffect = D3DSWAPEFFECT_COPY;
  // Presents do not wait for the vertical blank. A refresh rate of 0 gives the default rate, which
  // Direct3D also requires in windowed mode.
  settings_->pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  settings_->pp.FullScreen_RefreshRateInHz = 0;
  settings_->pp.hDeviceWindow = window_;

  const HRESULT hr = g_d3d->CreateDevice(settings_->adapterOrdinal, settings_->deviceType, window_,
                                        settings_->behaviorFlags, &settings_->pp, &g_d3dDevice);
  // When out of video memory with anti-aliasing on, the message suggests turning it off or using a
  // lower resolution. Without anti-aliasing, a plain error is shown.
  if (hr == D3DERR_OUTOFVIDEOMEMORY) {
    g_d3dDevice = nullptr;
    if (settings_->pp.MultiSampleType != D3DMULTISAMPLE_NONE)
      return fail(2, "Cannot Create Direct 3D Device", "Try turning off anti aliasing, or running in a lower resolution.");
    return fail(2, title, "Could not create the Direct3D device");
  }
  // A failing HRESULT and a null device are treated alike. The pointer is nulled so that fail's
  // cleanup finds no device to release.
  if (!EngUtilsDX9_CheckResult(title, "CreateDevice", hr) || !g_d3dDevice) {
    g_d3dDevice = nullptr;
    return fail(2, title, "Error creating the Direct3D device");
  }

  // The multisample render state follows the chosen present parameters, so it is on exactly when
  // the back buffer is multisampled.
  if (settings_->pp.MultiSampleType != D3DMULTISAMPLE_NONE)
    EngUtilsDX9_CheckResult("DXUTChangeDevice", "SetRenderState(MS-On)",
                            g_d3dDevice->SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, TRUE));
  else
    EngUtilsDX9_CheckResult("DXUTChangeDevice", "SetRenderState(MS-Off)",
                            g_d3dDevice->SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, FALSE));

  // The window is told the mode the device actually got. Its bit depth is taken from the back
  // buffer format, not from the depth requested.
  if (WindowOf(owner_))
    EngWindowSetScreenMode(settings_->pp.Windowed ? 1 : 0, static_cast<int>(settings_->pp.BackBufferWidth),
                           static_cast<int>(settings_->pp.BackBufferHeight),
                           EngUtilsDX9_GetBitdepthFromFormat(settings_->pp.BackBufferFormat, nullptr, true), 0);

  // From here on, failure releases the fully created device through fail.
  if (!Init3DEnvironment()) return fail(2, title, "Init3DEnvironment() failed");
  const DxutEnumerationAdapterInfo* info = nullptr;
  if (!DxutEnumerationGetAdapterInfoNew(settings_->adapterOrdinal, &info))
    return fail(2, title, "DxutEnumerationGetAdapterInfoNew() failed");
  // A software renderer is only noted: it is what a machine without a
  // graphics driver (or a test under Xvfb) has.
  if (info->uniqueDescription != g_rendererNoted) {
    // The renderer is logged only when its description differs from the last one noted.
    g_rendererNoted = info->uniqueDescription;
    DebugNote("[DxDevices] Renderer: %s", g_rendererNoted.c_str());
  }
  return true;
}

bool EngDeviceDX9::Init3DEnvironment() {
  if (!g_d3dDevice) {
    DebugError("EngDeviceDX9::Init3DEnvironment", "No Device");
    return false;
  }
  if (!window_) {
    EngMiscMessageBox(2, "EngDeviceDX9::Init3DEnvironment", "No parent window");
    return false;
  }
  PrepareDevice();
  return true;
}

// When GetBackBuffer fails, backBufferDesc_ stays zeroed. Caps are always queried, and a failure
// is only logged.
void EngDeviceDX9::PrepareDevice() {
  backBufferDesc_ = {};
  IDirect3DSurface9* backBuffer = nullptr;
  if (g_d3dDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer) == D3D_OK && backBuffer) {
    backBuffer->GetDesc(&backBufferDesc_);
    backBuffer->Release();
  }
  EngUtilsDX9_CheckResult("DXUTPrepareDevice", "GetDeviceCaps", g_d3dDevice->GetDeviceCaps(&caps_));
}

// ---- Teardown ------------------------------------------------------------------------------

void EngDeviceDX9::Cleanup3DEnvironment(bool freeSettings) {
  // With no device, the call does nothing, so repeated cleanup and ReleaseAll after a failed
  // change have no effect.
  if (!g_d3dDevice) return;
  // Release returns the count of remaining references. Anything above 0 means other objects still
  // hold the device.
  const ULONG live = g_d3dDevice->Release();
  if (live != 0)
    DebugError("EngDeviceDX9::Cleanup3DEnvironment", "Graphics objects not released [%d]", static_cast<int>(live));
  g_d3dDevice = nullptr;
  // The scene flag is cleared so the next device does not appear to be mid-scene.
  rendering_ = false;
  // DoChangeDevice passes false so that the record it has just made survives the release of the
  // old device.
  if (freeSettings) settings_.reset();
  backBufferDesc_ = {};
  caps_ = {};
}

// The device goes before the enumeration data and the Direct3D object it was created from.
void EngDeviceDX9::ReleaseAll() {
  Cleanup3DEnvironment(true);
  DxutEnumerationCleanup();
  if (g_d3d) {
    g_d3d->Release();
    g_d3d = nullptr;
  }
  UnloadD3D9();
}

// The syncs, dimming, particle graphics and texture cursor are torn down first, so they are gone
// before ReleaseAll releases the device.
void EngDeviceDX9::Destroy() {
  DoSyncGpuWithCpuUsingLockedSurfaces(true);
  DoSyncGpuWithCpuUsingEvents(true);
  EngDimDestroy_DX9();
  EngParticleSystemDestroyGraphics_DX9();  // the shared buffer never outlives its device
  ComDxWinReleaseTextureCursor();
  ReleaseAll();
  // Clearing this makes the next CreateD3DObject redo the version checks.
  d3dReady_ = false;
}

// ---- Scenes and presenting -----------------------------------------------------------------

bool EngDeviceDX9::BeginRendering() {
  if (!g_d3dDevice) return false;
  // While the device is lost, every frame is skipped. Once TestCooperativeLevel reports anything
  // other than lost, the window is asked to recreate the device on its next tick, and the flag is
  // cleared. That frame is still skipped.
  if (deviceLost_) {
    if (g_d3dDevice->TestCooperativeLevel() != D3DERR_DEVICELOST) {
      if (EngWindow* window = WindowOf(owner_)) window->RecreateDeviceOnNextTick();
      deviceLost_ = false;
    }
    return false;
  }
  // A second begin logs an error and closes the open scene before starting a new one.
  if (rendering_) {
    DebugError("EngDeviceDX9::BeginRendering", "Already rendering");
    EndRendering();
  }
  if (!EngUtilsDX9_CheckResult("EngDeviceDX9::BeginRendering", "BeginScene", g_d3dDevice->BeginScene())) return false;
  rendering_ = true;
  return true;
}

// False means a scene was already open. True means this call tried to start one, so the caller is
// the one to end it.
bool EngDeviceDX9::BeginRenderingIfNotRendering() {
  if (rendering_) return false;
  BeginRendering();
  return true;
}

void EngDeviceDX9::EndRendering() {
  if (!g_d3dDevice) return;
  if (!rendering_) {
    DebugError("EngDeviceDX9::EndRendering", "Not rendering");
    return;
  }
  EngUtilsDX9_CheckResult("EngDeviceDX9::EndRendering", "EndScene", g_d3dDevice->EndScene());
  rendering_ = false;
}

void EngDeviceDX9::SwapBuffers() { SwapBuffersPart(nullptr); }

// The live device's present parameters are read, so the answer follows the device actually made
// (COPY only without multisampling).
bool EngDeviceDX9::KeepsFrames() const {
  D3DPRESENT_PARAMETERS kept{};
  return g_d3dDevice && g_d3dDevice->GetPresentParameters(&kept) == D3D_OK &&
         kept.SwapEffect == D3DSWAPEFFECT_COPY;
}

void EngDeviceDX9::LimitDrawingTo(const RECT* rect) {
  if (!g_d3dDevice) return;
  // A null area turns scissoring off, so drawing reaches the whole target again.
  if (!rect) {
    g_d3dDevice->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
    return;
  }
  // The area may be counted in the size of the mode before a change: every
  // edge is cut to the back buffer of the device drawn on, so an area wholly
  // outside it draws nothing rather than being refused.
  D3DPRESENT_PARAMETERS device{};
  // When the device query fails, the stored settings are used. With neither available, width and
  // height stay 0 and every edge is cut to 0.
  if (g_d3dDevice->GetPresentParameters(&device) != D3D_OK && settings_) device = settings_->pp;
  const LONG width = static_cast<LONG>(device.BackBufferWidth);
  const LONG height = static_cast<LONG>(device.BackBufferHeight);
  // For example, at 800 x 600, an area from -10 to 900 across becomes 0 to 800. An area from 1000
  // to 1200 becomes 800 to 800, which is empty.
  const auto cut = [](LONG v, LONG most) { return std::clamp(v, LONG{0}, most); };
  RECT r = {cut(rect->left, width), cut(rect->top, height), cut(rect->right, width), cut(rect->bottom, height)};
  // An area inverted by the cut collapses to zero size instead of being passed on inverted.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  EngUtilsDX9_CheckResult("EngDeviceDX9::LimitDrawingTo", "SetScissorRect", g_d3dDevice->SetScissorRect(&r));
  g_d3dDevice->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
}

void EngDeviceDX9::SwapBuffersPart(const RECT* rect) {
  const char* where = "EngDeviceDX9::SwapBuffers";
  if (!g_d3dDevice) {
    DebugError(where, "No device");
    return;
  }
  // A part is presented only when the back buffer is kept. With a discarded buffer, the whole
  // frame is presented.
  const RECT* part = KeepsFrames() ? rect : nullptr;
  const HRESULT hr = g_d3dDevice->Present(part, part, nullptr, nullptr);
  if (hr == D3D_OK) return;
  // Every failure is logged. Only a lost device sets deviceLost_, which makes BeginRendering skip
  // frames until the device can be recreated.
  if (hr == D3DERR_DRIVERINTERNALERROR) {
    DebugError(where, "Internal Driver Error");
  } else if (hr == D3DERR_DEVICELOST) {
    DebugNote("Warning: Device Lost...");
    deviceLost_ = true;
  } else {
    DebugError(where, "Unexpected error.");
  }
}
