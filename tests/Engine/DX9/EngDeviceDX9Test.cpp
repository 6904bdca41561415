// Tests of the device back end on the recording device: creation and its
// failures, loss and re-creation, leak reports, render-state caching,
// blending, matrix stacks, the 2D bracket, camera refusals, picking and GPU
// sync.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "Engine/DX9/DxutEnumeration.h"
#include "Engine/DX9/EngDeviceDX9.h"
#include "Engine/DX9/EngUtilsDX9.h"
#include "Engine/EngColour.h"
#include "Engine/EngFrames.h"
#include "tests/Support/GraphicsTestSupport.h"

namespace {

// Each test brings the window and device up through the fixture's Start, with a size if one is
// given. It then drives the device through Device(), the DX9 back end through Back() and the
// window through Window(). What the recording device received is checked through Rec(): its
// present parameters, its cached render, texture-stage and transform states, and its call log,
// counted with Count and CountPrefix. Failures are forced with Rec().FailCall and
// D3D9RecordingLoseDevice. The engine's reports are read back from the log with LogContains and
// LogLines, and from message boxes with BoxShown. Tests that build their own program call Init,
// CreateMainWindow and CreateGraphicsDevice, in that order.
class EngDeviceDX9Test : public GraphicsTest {};

// Builds the text the recording log holds for one SetRenderState call; for example,
// RenderState(D3DRS_ALPHABLENDENABLE, 1) gives "SetRenderState(27, 1)".
std::string RenderState(int state, int value) {
  return "SetRenderState(" + std::to_string(state) + ", " + std::to_string(value) + ")";
}

}  // namespace

TEST_F(EngDeviceDX9Test, CreationUsesTheWindowSizeAndAppliesTheDefaultState) {
  Start(800, 600);
  // The back buffer takes the 800 x 600 passed to Start, runs in a window and presents without
  // waiting for vertical sync; its 32-bit format leads to the screen mode's bit depth of 32
  // checked below.
  const D3DPRESENT_PARAMETERS& pp = Rec().presentParams;
  EXPECT_EQ(pp.BackBufferWidth, 800u);
  EXPECT_EQ(pp.BackBufferHeight, 600u);
  EXPECT_TRUE(pp.Windowed);
  EXPECT_EQ(pp.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
  EXPECT_EQ(pp.BackBufferFormat, D3DFMT_X8R8G8B8);
  EXPECT_TRUE(pp.EnableAutoDepthStencil);
  // Default state: blending off sent once, depth on, alpha modulation off.
  EXPECT_EQ(Rec().renderStates[D3DRS_ALPHABLENDENABLE], 0u);
  EXPECT_EQ(Rec().renderStates[D3DRS_ZENABLE], 1u);
  EXPECT_EQ(Rec().textureStageStates[D3DTSS_ALPHAOP], static_cast<DWORD>(D3DTOP_BLENDTEXTUREALPHA));
  EXPECT_EQ(Rec().renderStates[D3DRS_MULTISAMPLEANTIALIAS], 0u);
  EXPECT_EQ(EngWindowGetScreenMode().width, 800);
  EXPECT_EQ(EngWindowGetScreenMode().bitDepth, 32);
}

TEST_F(EngDeviceDX9Test, AntiAliasingForcesTheDiscardSwapEffect) {
  // The program is built by hand instead of through Start, so that the window settings can ask for
  // four samples before the device exists.
  program_ = std::make_unique<CallbackProgram>();
  program_->Init(nullptr, "");
  EngWindowSettings settings;
  settings.multisampleType = 4;
  ASSERT_NE(program_->CreateMainWindow("AA", settings, nullptr), nullptr);
  ASSERT_TRUE(Window()->CreateGraphicsDevice());
  EXPECT_EQ(Rec().presentParams.MultiSampleType, D3DMULTISAMPLE_4_SAMPLES);
  // Direct3D 9 multisampling needs the discard swap effect, so asking for samples fixes the swap
  // effect to it.
  EXPECT_EQ(Rec().presentParams.SwapEffect, D3DSWAPEFFECT_DISCARD);
  EXPECT_EQ(Rec().renderStates[D3DRS_MULTISAMPLEANTIALIAS], 1u);
}

TEST_F(EngDeviceDX9Test, FailedCreationLeavesNoDeviceAndTheRightAdvice) {
  struct Case {
    HRESULT hr;
    int multisample;
    const char* text;
  };
  // Running out of video memory gives anti-aliasing advice only when samples were asked for;
  // without samples, or on any other error, a plain message is shown, and every case also shows
  // the general change-device box.
  const Case cases[] = {
      {D3DERR_OUTOFVIDEOMEMORY, 4, "Try turning off anti aliasing, or running in a lower resolution."},
      {D3DERR_OUTOFVIDEOMEMORY, 0, "Could not create the Direct3D device"},
      {D3DERR_NOTAVAILABLE, 0, "Error creating the Direct3D device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ClearLog();
    program_ = std::make_unique<CallbackProgram>();
    program_->Init(nullptr, "");
    EngWindowSettings settings;
    settings.multisampleType = c.multisample;
    ASSERT_NE(program_->CreateMainWindow("Fail", settings, nullptr), nullptr);
    // Only CreateDevice fails, so the failure comes after the window exists, and the engine must
    // leave neither a current device nor a live Direct3D device behind.
    Rec().FailCall("CreateDevice", c.hr);
    EXPECT_FALSE(Window()->CreateGraphicsDevice());
    EXPECT_TRUE(BoxShown(c.text));
    EXPECT_TRUE(BoxShown("EngDeviceDX9::Create: Could not change device"));
    EXPECT_EQ(EngDeviceGetCurrent(), nullptr);
    EXPECT_EQ(EngDeviceDX9GetD3DDevice(), nullptr);
    EXPECT_EQ(D3D9LiveDeviceCount(), 0);
    // The program is shut down and the platform's windows reset, so that the next case can create
    // its main window again.
    program_->Shutdown();
    program_.reset();
    PlatformResetWindowsForTests();
  }
}

TEST_F(EngDeviceDX9Test, AFailureAfterTheDeviceExistsReleasesItAndItsSettings) {
  Start();
  // The settings are copied here because a failed DoChangeDevice releases them, and GetSettings
  // then returns null.
  const DxutDeviceSettings settings = *Back()->GetSettings();
  // Without the adapter's enumeration record the change fails after
  // CreateDevice has made the new device.
  DxutEnumerationReset();
  // Counting devices shows that CreateDevice ran once more before the later step failed, so a live
  // count of zero proves that this new device was released.
  const int created = Rec().devicesCreated;
  EXPECT_FALSE(Back()->DoChangeDevice(settings));
  EXPECT_EQ(Rec().devicesCreated, created + 1);
  EXPECT_TRUE(BoxShown("EngDeviceDX9::DoChangeDevice: DxutEnumerationGetAdapterInfoNew() failed"));
  EXPECT_EQ(EngDeviceDX9GetD3DDevice(), nullptr);
  EXPECT_EQ(D3D9LiveDeviceCount(), 0);
  EXPECT_EQ(Back()->GetSettings(), nullptr);
}

TEST_F(EngDeviceDX9Test, LostDeviceSkipsFramesThenAsksForOneRecreation) {
  Start();
  D3D9RecordingLoseDevice(2);
  Device()->SwapBuffers();  // Present reports the loss
  EXPECT_TRUE(Back()->IsDeviceLost());
  EXPECT_TRUE(LogContains("Warning: Device Lost..."));
  // The first BeginRendering after the loss still finds the device lost: it skips the frame and
  // asks for nothing. The second finds the device resettable and marks a recreation pending on the
  // window instead of resetting in place.
  EXPECT_FALSE(Device()->BeginRendering());  // still lost
  EXPECT_FALSE(Window()->IsRecreatePending());
  EXPECT_FALSE(Device()->BeginRendering());  // can be reset now
  EXPECT_TRUE(Window()->IsRecreatePending());
  const int created = Rec().devicesCreated;
  // Tick carries out the pending recreation with exactly one new device, calling the program's
  // destroy callbacks before its create callbacks, each in pre, main, post order.
  Window()->Tick();
  EXPECT_EQ(Rec().devicesCreated, created + 1);
  EXPECT_FALSE(Window()->IsRecreatePending());
  EXPECT_EQ(program_->calls, CallNames({"PreDestroyGraphics", "DestroyGraphics", "PostDestroyGraphics",
                                        "PreCreateGraphics", "CreateGraphics", "PostCreateGraphics"}));
  EXPECT_TRUE(Device()->BeginRendering());
  Device()->EndRendering();
}

// Each step of a window-size drag makes the device anew: the log names the
// renderer at the first device only.
TEST_F(EngDeviceDX9Test, DevicesMadeAnewDoNotNameTheRendererAgain) {
  // The device's notes are reset so that the first device made by this Start counts as the first.
  EngDeviceDX9ResetNotesForTests();
  Start();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Window()->RecreateDevice());
  // Start plus five recreations make six devices, yet only one log line may name the renderer.
  const auto named = std::count_if(LogLines().begin(), LogLines().end(), [](const std::string& line) {
    return line.find("[DxDevices] Renderer: ") != std::string::npos;
  });
  EXPECT_EQ(named, 1);
}

TEST_F(EngDeviceDX9Test, LeakedObjectsAreCountedOnceAndRefusedAfterwards) {
  Start();
  IDirect3DVertexBuffer9* leaked = nullptr;
  // This managed vertex buffer is deliberately never released before the device is torn down.
  ASSERT_EQ(EngDeviceDX9GetD3DDevice()->CreateVertexBuffer(64, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &leaked, nullptr),
            D3D_OK);
  // Tearing down with the buffer still alive reports one leaked object, and the report appears in
  // a single form only, never also with the ">>" prefix.
  Back()->Cleanup3DEnvironment(false);
  EXPECT_TRUE(LogContains("Graphics objects not released [1]"));
  EXPECT_FALSE(LogContains(">> Graphics objects not released"));
  EXPECT_EQ(D3D9LiveDeviceCount(), 0);
  void* data = nullptr;
  EXPECT_EQ(leaked->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL);  // stale handle
  // The stale handle can still be released, and this release drops its last reference, so no
  // resource stays live.
  EXPECT_EQ(leaked->Release(), 0u);
  EXPECT_EQ(D3D9LiveResourceCount(), 0);
}

TEST_F(EngDeviceDX9Test, BeginRenderingTwiceClosesTheOpenScene) {
  Start();
  // A second BeginRendering while a scene is open logs, ends that scene with one EndScene and
  // begins again, so it still returns true.
  EXPECT_TRUE(Device()->BeginRendering());
  EXPECT_TRUE(Device()->BeginRendering());
  EXPECT_TRUE(LogContains("Already rendering"));
  EXPECT_EQ(Rec().Count("EndScene()"), 1);
  // The IfNotRendering form returns false while a scene is already open.
  EXPECT_FALSE(Device()->BeginRenderingIfNotRendering());
  Device()->EndRendering();
  // The second EndRendering has no open scene and only logs.
  Device()->EndRendering();
  EXPECT_TRUE(LogContains("Not rendering"));
}

// A frame's area may still be counted in the other mode's size for a frame
// after a mode change: it is cut to the back buffer, never refused by it.
TEST_F(EngDeviceDX9Test, TheDrawingAreaIsCutToTheBackBuffer) {
  struct Case {
    EngFramesArea asked;
    RECT drawn;
  };
  // Each rect is left, top, right, bottom, and its edges are clamped to 0..800 and 0..600. For
  // example, {1000, 100, 1200, 200} gives both left and right as 800: an empty scissor rect, not a
  // refusal.
  const Case cases[] = {
      {{10, 20, 110, 70}, {10, 20, 110, 70}},
      {{-5, -5, 900, 700}, {0, 0, 800, 600}},
      {{700, 500, 1280, 1024}, {700, 500, 800, 600}},
      {{1000, 100, 1200, 200}, {800, 100, 800, 200}},
      {{100, 700, 200, 900}, {100, 600, 200, 600}},
      {{900, 800, 1000, 900}, {800, 600, 800, 600}},
  };
  Start(800, 600);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.asked.left << "," << c.asked.top << "," << c.asked.right << ","
                                    << c.asked.bottom);
    // Rec().scissor holds the last scissor rect sent to the device.
    Device()->LimitDrawingTo(&c.asked);
    const RECT& r = Rec().scissor;
    EXPECT_EQ(r.left, c.drawn.left);
    EXPECT_EQ(r.top, c.drawn.top);
    EXPECT_EQ(r.right, c.drawn.right);
    EXPECT_EQ(r.bottom, c.drawn.bottom);
  }
  // Clamping is silent: no report naming LimitDrawingTo is logged.
  EXPECT_FALSE(LogContains("LimitDrawingTo"));
}

TEST_F(EngDeviceDX9Test, BlendingTypesMapToTheirFactorsAndAreSentOnlyOnChange) {
  Start();
  // These are the source and destination factors of blending types 0 to 17, as D3DBLEND values
  // sent to D3DRS_SRCBLEND and D3DRS_DESTBLEND. Rows 13 and 16 hold the same pair, and row 3 is
  // the ONE and SRCALPHA pair that the save test reads back.
  const int expected[18][2] = {{5, 6}, {5, 5}, {5, 9}, {2, 5}, {3, 5},  {3, 4},  {4, 4}, {2, 6}, {5, 2},
                               {3, 6}, {2, 2}, {6, 2}, {4, 2}, {3, 2}, {1, 4}, {6, 5}, {3, 2}, {2, 4}};
  for (int type = 0; type < 18; ++type) {
    SCOPED_TRACE(type);
    Device()->EnableBlendingType(type);
    bool on = false;
    int source = 0, destination = 0;
    // GetBlendingState reports the cached pair, which must match what the device last received.
    EXPECT_TRUE(Device()->GetBlendingState(&on, &source, &destination));
    EXPECT_EQ(source, expected[type][0]);
    EXPECT_EQ(destination, expected[type][1]);
    EXPECT_EQ(Rec().renderStates[D3DRS_SRCBLEND], static_cast<DWORD>(expected[type][0]));
    EXPECT_EQ(Rec().renderStates[D3DRS_DESTBLEND], static_cast<DWORD>(expected[type][1]));
  }
  // After DisableBlending, the first EnableBlendingType(0) sends the enable and both factors,
  // because type 0's pair differs from type 17's; the repeated call sends nothing.
  Device()->DisableBlending();
  Rec().Clear();
  Device()->EnableBlendingType(0);
  Device()->EnableBlendingType(0);
  EXPECT_EQ(Rec().CountPrefix("SetRenderState(19,"), 1);
  EXPECT_EQ(Rec().CountPrefix("SetRenderState(20,"), 1);
  EXPECT_EQ(Rec().Count(RenderState(D3DRS_ALPHABLENDENABLE, 1)), 1);
  Rec().Clear();
  Device()->EnableBlendingType(16);  // 13 and 16 are the same pair
  Device()->EnableBlendingType(13);
  // Type 16 differs from type 0 in both factors, giving two calls; type 13 then finds the same
  // pair cached, and blending is already on, so it sends nothing.
  EXPECT_EQ(Rec().CountPrefix("SetRenderState("), 2);
  // Only types 0 to 17 exist, so 18 is refused with a log.
  Device()->EnableBlendingType(18);
  EXPECT_TRUE(LogContains("Invalid Blending Type 18"));
}

TEST_F(EngDeviceDX9Test, BlendingStateSavesOnceAndRestores) {
  Start();
  Device()->EnableBlendingType(3);
  // Only one saved copy is held, so a second save is refused until a restore.
  EXPECT_TRUE(Device()->SaveOrRestoreBlendingState(true));
  EXPECT_FALSE(Device()->SaveOrRestoreBlendingState(true));
  EXPECT_TRUE(LogContains("Already saved"));
  Device()->DisableBlending();
  // Restoring after DisableBlending brings back the pair of type 3.
  EXPECT_TRUE(Device()->SaveOrRestoreBlendingState(false));
  int source = 0, destination = 0;
  EXPECT_TRUE(Device()->GetBlendingState(nullptr, &source, &destination));
  EXPECT_EQ(source, D3DBLEND_ONE);
  EXPECT_EQ(destination, D3DBLEND_SRCALPHA);
  // The restore uses up the saved copy, so a second restore is refused.
  EXPECT_FALSE(Device()->SaveOrRestoreBlendingState(false));
  EXPECT_TRUE(LogContains("Not saved"));
}

TEST_F(EngDeviceDX9Test, ClearColourClampsEachChannel) {
  Start();
  // Each channel is scaled by 255 and truncated: 0.5 gives 127.5, which becomes 0x7F. Alpha comes
  // out as 0xFF in every case here.
  Back()->SetClearColour(1.0f, 0.5f, 0.0f);
  EXPECT_EQ(Back()->GetClearColour(), 0xFFFF7F00u);
  // Out-of-range channels clamp instead of wrapping (1.2 x 255 would be 50).
  Back()->SetClearColour(1.2f, -0.3f, 0.25f);
  // Here 0.25 x 255 = 63.75 truncates to 0x3F, and -0.3 clamps to 0.
  EXPECT_EQ(Back()->GetClearColour(), 0xFFFF003Fu);
  // A NaN channel comes out as 0.
  Back()->SetClearColour(NAN, 1.0f, 0.0f);
  EXPECT_EQ(Back()->GetClearColour(), 0xFF00FF00u);
  // A null record gives black.
  Back()->SetClearColourFromRecord(nullptr);
  EXPECT_EQ(Back()->GetClearColour(), 0xFF000000u);
  const EngColour grey{0.2f, 0.4f, 0.3f, 1.0f};
  // Through the device, 0.2, 0.4 and 0.3 give 0x33, 0x66 and 0x4c (76.5 truncated).
  // ClearScreenAndDepth sends that colour with flags 3, which clears the target and the depth
  // buffer together.
  Device()->SetClearColourFromRecord(&grey);
  Device()->ClearScreenAndDepth();
  EXPECT_EQ(Rec().log.back(), "Clear(0, 3, 0xff33664c)");
}

TEST_F(EngDeviceDX9Test, LightingDepthAndCullingAreCachedFlags) {
  Start();
  Rec().Clear();
  EXPECT_TRUE(Device()->IsLightingOn());
  Device()->EnableLighting();  // already on: nothing sent
  EXPECT_TRUE(Rec().log.empty());
  // The IfOn forms return whether they changed anything, so only the first call sends lighting
  // off.
  EXPECT_TRUE(Device()->DisableLightingIfOn());
  EXPECT_FALSE(Device()->DisableLightingIfOn());
  EXPECT_EQ(Rec().Count(RenderState(D3DRS_LIGHTING, 0)), 1);

  // Suspend and resume each send depth once; the repeated calls find the cached flag and send
  // nothing.
  EXPECT_TRUE(Device()->SuspendDepthTestIfOn());
  EXPECT_FALSE(Device()->SuspendDepthTestIfOn());
  Device()->ResumeDepthTest();
  Device()->ResumeDepthTest();
  EXPECT_EQ(Rec().Count(RenderState(D3DRS_ZENABLE, 0)), 1);
  EXPECT_EQ(Rec().Count(RenderState(D3DRS_ZENABLE, 1)), 1);

  // Showing two-sided polygons turns culling off. A repeat only logs, and false brings back
  // counter-clockwise culling.
  Device()->ShowTwoSidedPolygons(true);
  EXPECT_EQ(Rec().renderStates[D3DRS_CULLMODE], static_cast<DWORD>(D3DCULL_NONE));
  Device()->ShowTwoSidedPolygons(true);
  EXPECT_TRUE(LogContains("Flag already set to 1"));
  Device()->ShowTwoSidedPolygons(false);
  EXPECT_EQ(Rec().renderStates[D3DRS_CULLMODE], static_cast<DWORD>(D3DCULL_CCW));
}

TEST_F(EngDeviceDX9Test, MatrixStacksHoldTenLevels) {
  Start();
  // Each level saves a world matrix whose x translation, _41, equals its index.
  for (int i = 0; i < 10; ++i) {
    Device()->SetWorldTranslation(static_cast<float>(i), 0.0f, 0.0f);
    Back()->PushAllMatrices();
  }
  EXPECT_FALSE(LogContains("Too many pushes"));
  // The eleventh push overflows the ten-level stack and logs.
  Back()->PushAllMatrices();
  EXPECT_TRUE(LogContains("Too many pushes"));
  // The pops return the saved worlds last first, from 9 down to 0.
  for (int i = 9; i >= 0; --i) {
    Back()->PopAllMatrices();
    EXPECT_FLOAT_EQ(Back()->GetWorld()._41, static_cast<float>(i));
  }
  // A pop with nothing saved only logs.
  Back()->PopAllMatrices();
  EXPECT_TRUE(LogContains("Not pushed"));

  Device()->SetWorldTranslation(7.0f, 0.0f, 0.0f);
  // With the separate transform stack at level 1, PushAllMatrices warns and names that level.
  Device()->PushTransformMatrix();
  Back()->PushAllMatrices();
  EXPECT_TRUE(LogContains("Transform matrix stack level not 0 (1)"));
  Back()->PopAllMatrices();
  Device()->SetWorldTranslation(1.0f, 0.0f, 0.0f);
  // Popping the transform stack puts world translation 7 back on the device, undoing the later 1.
  Device()->PopTransformMatrix();
  EXPECT_FLOAT_EQ(Rec().transforms[D3DTS_WORLD]._41, 7.0f);
  Device()->PopTransformMatrix();
  EXPECT_TRUE(LogContains("Not pushed"));
}

TEST_F(EngDeviceDX9Test, TheTwoDBracketIdentityMatricesNoLightNoDepth) {
  Start();
  Device()->SetWorldTranslation(3.0f, 2.0f, 1.0f);
  // The 2D bracket sets identity world and projection matrices (translation 0, 1 on the diagonal)
  // and turns lighting and depth off.
  Device()->PrepareFor2D(true);
  EXPECT_TRUE(Device()->IsIn2DMode());
  EXPECT_FALSE(Device()->IsLightingOn());
  EXPECT_EQ(Rec().renderStates[D3DRS_ZENABLE], 0u);
  EXPECT_EQ(Rec().transforms[D3DTS_WORLD]._41, 0.0f);
  EXPECT_EQ(Rec().transforms[D3DTS_PROJECTION]._11, 1.0f);
  // A second PrepareFor2D inside the bracket logs, and the IfNotPrepared form returns false.
  Device()->PrepareFor2D(true);
  EXPECT_TRUE(LogContains("Already Called"));
  EXPECT_FALSE(Device()->PrepareFor2DIfNotPrepared(true));
  // RestoreAfter2D brings back lighting, depth and the world translation of 3 that was set before
  // the bracket.
  Device()->RestoreAfter2D();
  EXPECT_FALSE(Device()->IsIn2DMode());
  EXPECT_TRUE(Device()->IsLightingOn());
  EXPECT_EQ(Rec().renderStates[D3DRS_ZENABLE], 1u);
  EXPECT_FLOAT_EQ(Rec().transforms[D3DTS_WORLD]._41, 3.0f);
  Device()->RestoreAfter2D();
  EXPECT_TRUE(LogContains("Not prepared"));
}

TEST_F(EngDeviceDX9Test, DegenerateCamerasAreRefusedAndTheOldOneKept) {
  Start();
  // This applies a valid aspect, so the projection recorded next is the one that every refusal
  // below must leave in place.
  Device()->SetPerspectiveAspect(1.5f, true);
  const D3DMATRIX before = Rec().transforms[D3DTS_PROJECTION];
  Device()->SetPerspectiveAspect(0.0f, true);
  EXPECT_TRUE(LogContains("Bad Aspect [ 0.000]"));
  // A field of view of zero, 180, a negative value or NaN is each refused, which gives the four
  // reports counted below.
  for (float fov : {0.0f, 180.0f, -10.0f, NAN}) Device()->SetPerspectiveFieldOfView(fov, true);
  // Equal near and far planes would leave a depth range of zero, so they are refused.
  Device()->SetPerspectiveNearFar(5.0f, 5.0f, true);
  EXPECT_TRUE(LogContains("Bad Near/Far"));
  const D3DMATRIX after = Rec().transforms[D3DTS_PROJECTION];
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0);
  int refusals = 0;
  for (const auto& line : LogLines()) refusals += line.find("Bad Field Of View") != std::string::npos;
  EXPECT_EQ(refusals, 4);
  // Nothing refused was kept: applying the projection again gives the old one.
  Device()->SetPerspectiveAspect(1.5f, true);
  EXPECT_EQ(std::memcmp(&before, &Rec().transforms[D3DTS_PROJECTION], sizeof(before)), 0);

  // An eye below and above the origin, looking at it, gives a valid view.
  const float eye[3] = {0.0f, -10.0f, 10.0f}, target[3] = {0.0f, 0.0f, 0.0f};
  Device()->SetViewLookAt(eye, target);
  const D3DMATRIX view = Rec().transforms[D3DTS_VIEW];
  // An eye that equals the target has no direction, so it is refused; the earlier view stays, and
  // it has no NaN entries.
  Device()->SetViewLookAt(target, target);
  EXPECT_TRUE(LogContains("Eye and target are the same point"));
  EXPECT_EQ(std::memcmp(&view, &Rec().transforms[D3DTS_VIEW], sizeof(view)), 0);
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(std::isnan((&view._11)[i]));
}

TEST_F(EngDeviceDX9Test, PickingFindsTheWorldPointUnderItsPixel) {
  Start(800, 600);
  // The aspect is set without being applied; the near/far call that follows applies the whole
  // projection.
  Device()->SetPerspectiveAspect(800.0f / 600.0f, false);
  Device()->SetPerspectiveNearFar(0.1f, 100.0f, true);
  const float eye[3] = {1.0f, -8.0f, 12.0f}, target[3] = {0.5f, 0.5f, 0.0f};
  Device()->SetViewLookAt(eye, target);
  // Project world points on the plane z = 0.25 to pixels, then pick them back.
  for (const D3DXVECTOR3& world : {D3DXVECTOR3(0.0f, 0.0f, 0.25f), D3DXVECTOR3(2.0f, -1.5f, 0.25f)}) {
    D3DXVECTOR3 clip;
    // The expected pixel is worked out here from view times projection. Clip x from -1 to 1 maps
    // to 0..800 and clip y maps to 600..0, so clip (0, 0) lands at pixel (400, 300).
    const D3DXMATRIX viewProjection = Back()->GetView() * Back()->GetProjection();
    D3DXVec3TransformCoord(&clip, &world, &viewProjection);
    const float px = (clip.x + 1.0f) * 0.5f * 800.0f, py = (1.0f - clip.y) * 0.5f * 600.0f;
    float sx = 0.0f, sy = 0.0f;
    // Projecting must match that pixel to within a hundredth, and picking the pixel back onto z =
    // 0.25 must return world x and y to within a thousandth.
    ASSERT_TRUE(Device()->WorldPointToScreen(world.x, world.y, world.z, &sx, &sy));
    EXPECT_NEAR(sx, px, 1e-2);
    EXPECT_NEAR(sy, py, 1e-2);
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(Device()->ScreenPointToPlaneZ(px, py, 0.25f, &x, &y));
    EXPECT_NEAR(x, world.x, 1e-3);
    EXPECT_NEAR(y, world.y, 1e-3);
  }
  // A point behind the eye is seen nowhere.
  float sx = 0.0f, sy = 0.0f;
  // The eye looks along (-0.5, 8.5, -12). This point lies at (0.5, -9, 12) from the eye, and the
  // dot product of the two is -220.75; because it is negative, the point is behind the eye.
  EXPECT_FALSE(Device()->WorldPointToScreen(1.5f, -17.0f, 24.0f, &sx, &sy));
  // Outside a given viewport: false and nothing written.
  const D3DVIEWPORT9 viewport{100, 100, 200, 200, 0.0f, 1.0f};
  // The preset values show that a failure writes nothing to the outputs.
  float x = 42.0f, y = 42.0f;
  EXPECT_FALSE(Back()->ScreenPointToPlaneZInViewport(&viewport, 50.0f, 150.0f, 0.0f, &x, &y));
  EXPECT_EQ(x, 42.0f);
  EXPECT_EQ(y, 42.0f);
}

TEST_F(EngDeviceDX9Test, GpuSyncMethodsAndSwitchingOnFailure) {
  Start();
  // This selects sync method 0 with switching allowed. The first sync makes two 16 x 16 A8R8G8B8
  // offscreen surfaces and does one colour fill.
  program_->SetSyncWithGpuMethod(true, 0, true);
  Rec().Clear();
  Device()->SyncWithGPU();
  EXPECT_EQ(Rec().CountPrefix("CreateOffscreenPlainSurface(16, 16, 21)"), 2);
  EXPECT_EQ(Rec().Count("ColorFill(0x00000000)"), 1);
  Device()->SyncWithGPU();
  EXPECT_EQ(Rec().CountPrefix("CreateOffscreenPlainSurface"), 2);  // made once

  // Method 0 failing switches to method 1, which works.
  Back()->DoSyncGpuWithCpuUsingLockedSurfaces(true);
  // With ColorFill failing, the sync logs the failure, moves to method 1 and makes one event query
  // there.
  Rec().FailCall("ColorFill", E_FAIL);
  Device()->SyncWithGPU();
  EXPECT_TRUE(LogContains("Sync method 0 failed"));
  EXPECT_TRUE(LogContains("EngDeviceDX9::SyncWithGPU - Trying method 1 ..."));
  EXPECT_EQ(program_->GetSyncWithGpuMethod(), 1);
  EXPECT_EQ(Rec().Count("CreateQuery(8)"), 1);
  // Without permission to switch a failure drops syncing.
  program_->SetSyncWithGpuMethod(true, 1, false);
  Back()->DoSyncGpuWithCpuUsingEvents(true);
  Rec().FailCall("CreateQuery", E_FAIL);
  Device()->SyncWithGPU();
  // A method of -1 leaves syncing off.
  EXPECT_EQ(program_->GetSyncWithGpuMethod(), -1);
}

TEST_F(EngDeviceDX9Test, ResultCheckAndFormatTable) {
  // S_FALSE counts as success to SUCCEEDED, yet only S_OK passes this check; S_FALSE is reported
  // as an unknown error 0x1.
  EXPECT_TRUE(EngUtilsDX9_CheckResult("Caller", "Call", S_OK));
  EXPECT_FALSE(EngUtilsDX9_CheckResult("Caller", "Call", S_FALSE));
  EXPECT_TRUE(LogContains("( Caller )    Call: Unknown error <0x1>"));
  // Known codes get their own text after the call's name.
  EXPECT_FALSE(EngUtilsDX9_CheckResult("Caller", "Present", D3DERR_DEVICELOST));
  EXPECT_TRUE(LogContains("Present: The device has been lost but cannot be reset at this time."));

  bool alpha = false;
  // The format table gives a bit depth and whether the format has alpha. D3DFMT_D16, value 80, is
  // not in it, so the result is 0 and a log line.
  EXPECT_EQ(EngUtilsDX9_GetBitdepthFromFormat(D3DFMT_A8R8G8B8, &alpha, true), 32);
  EXPECT_TRUE(alpha);
  EXPECT_EQ(EngUtilsDX9_GetBitdepthFromFormat(D3DFMT_R5G6B5, &alpha, true), 16);
  EXPECT_FALSE(alpha);
  EXPECT_EQ(EngUtilsDX9_GetBitdepthFromFormat(D3DFMT_D16, nullptr, true), 0);
  EXPECT_TRUE(LogContains("Unrecognised format [80]"));

  // The Direct3D object is made once: a second create returns the same pointer and logs, and a
  // second release logs that nothing is there.
  IDirect3D9* first = EngUtilsDX9_CreateD3D(false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(EngUtilsDX9_CreateD3D(false), first);
  EXPECT_TRUE(LogContains("Already called"));
  EngUtilsDX9_ReleaseD3D();
  EngUtilsDX9_ReleaseD3D();
  EXPECT_TRUE(LogContains("Not created"));
}
