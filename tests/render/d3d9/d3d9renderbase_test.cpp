/*
 * Drives the Direct3D 9 render base through the public calls and checks what arrives in captured
 * windows. A typical test draws an overlay or a frame, lets Show present it and wait for the
 * device, and then counts pixels. A frame begins with the first draw and ends with the present,
 * and a new window size is taken up between frames. Handles that live together share a device, so
 * some tests keep a second window open to see that the first one's clears or release do it no
 * harm.
 */
#include "base/renderbase/d3d9renderbase.h"

#include "render/d3d9/d3d9support.h"
#include "render/d3d9/driverpatch.h"
#include "render/support/logcapture.h"

#include <future>
#include <optional>

using namespace render;
using namespace test;
using testing::HasSubstr;

namespace
{

constexpr RECT TEXT_AREA{0, 0, 120, 40};
// At a thickness of 3 the line fills rows 59 to 61, clear of the text area, which ends at row 40.
constexpr int LINE_Y = 60;

// Text at the top and, below it, a line right across the window.
void DrawOverlay(void* handle, const Rgb& color)
{
    const RenderElementInfo_ element{3, Opaque(color), LINE_TYPE_SOLID, nullptr, nullptr};
    const RenderFontInfo_ font{0, 24, Opaque(color), 0, 30, FW_BOLD};
    // The line ends far beyond the right edge of the windows used here, so it crosses them at
    // whatever width they have.
    const RenderPoint2D_ line[] = {{0, LINE_Y}, {1000, LINE_Y}};
    const RenderPoint2D_ start{5, 5};
    EXPECT_EQ(RENDER_SetElementInfo(handle, &element), RENDER_OK);
    EXPECT_EQ(RENDER_SetFontInfo(handle, &font), RENDER_OK);
    EXPECT_EQ(RENDER_DrawLines(handle, line, 2), RENDER_OK);
    EXPECT_EQ(RENDER_DrawCharacters(handle, "HELLO", &start, 0), RENDER_OK);
}

void ExpectOverlay(const CPicture& picture, const Rgb& color)
{
    // The text is counted loosely, within 40 levels and with a low minimum, as its exact pixels
    // depend on the font. The line and the black around it must match to the pixel: in a window of
    // 200 by 100 that is 3 * 200 = 600 and 57 * 200 = 11400.
    EXPECT_GT(picture.Count(TEXT_AREA, color, 40), 100);
    const RECT belowText{0, TEXT_AREA.bottom, picture.Width(), picture.Height()};
    EXPECT_EQ(picture.Count({0, LINE_Y - 1, picture.Width(), LINE_Y + 2}, color), 3 * picture.Width());
    EXPECT_EQ(picture.Count(belowText, BLACK), (picture.Height() - TEXT_AREA.bottom - 3) * picture.Width());
}

CD3D9RenderBase& BaseOf(const CTestHandle& handle)
{
    return static_cast<CD3D9RenderBase&>(handle.Base());
}

TEST(D3D9RenderBase, ShowsLinesAndTextOnBlackAsTheWindowChanges)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 200, 100);
    // Nothing has been drawn yet, so there is no frame to present.
    EXPECT_EQ(RENDER_Present(handle), RENDER_ERR_PRESENT);

    // A resize in the middle of a frame waits for the next one.
    DrawOverlay(handle, RED);
    handle.Window().Resize(320, 180);
    DrawOverlay(handle, RED);
    // The window is 320 wide by now, but the open frame keeps its 200 until it has been presented.
    EXPECT_EQ(handle.Base().GetWindowWidth(), 200U);
    EXPECT_EQ(RENDER_Present(handle), RENDER_OK);
    DrawOverlay(handle, GREEN);
    ExpectOverlay(Show(handle), GREEN);

    // What the calls give for a minimised window is up to the runtime.
    const RenderPoint2D_ line[] = {{0, 0}, {10, 10}};
    ShowWindow(handle.Window().Handle(), SW_MINIMIZE);
    PumpMessages();
    RENDER_DrawLines(handle, line, 2);
    RENDER_Present(handle);
    // A height other than 180 shows that the minimised size was taken up, so the restore is one
    // more change to follow.
    EXPECT_NE(handle.Base().GetWindowHeight(), 180U);
    ShowWindow(handle.Window().Handle(), SW_RESTORE);
    PumpMessages();
    DrawOverlay(handle, BLUE);
    ExpectOverlay(Show(handle), BLUE);
}

// The window belongs to the test's thread, which sits in get() and pumps no messages while the
// work runs. A call that sent the window a message and waited for its answer would hang, so
// creating, drawing, presenting and destroying have to manage without one.
TEST(D3D9RenderBase, WorksOnOtherThreadsWhileTheWindowsOwnIsBlocked)
{
    CTestWindow window(200, 100);
    const RenderInitConfig_ config{RENDER_TYPE_D3D9, window.Handle(), DEVICE_TYPE_CPU};
    const auto onNewThread = [](auto work) { return std::async(std::launch::async, work).get(); };
    void* const handle = onNewThread([&] { return RENDER_Create(&config); });
    ASSERT_EQ(RENDER_GetRenderType(handle), RENDER_TYPE_D3D9);

    // The first width is the one the window already has; the second makes the render base follow a
    // resize from a foreign thread.
    for (const int width : {200, 300})
    {
        window.Resize(width, 100);
        onNewThread([&] {
            DrawOverlay(handle, GREEN);
            EXPECT_EQ(RENDER_Present(handle), RENDER_OK);
            Settle(*static_cast<CRenderFactory*>(handle)->m_pRenderBase);
        });
        ExpectOverlay(window.Capture(), GREEN);
    }
    EXPECT_EQ(onNewThread([&] { return RENDER_Destroy(handle); }), RENDER_OK);
}

TEST(D3D9RenderBase, KeepsWindowsApartAndOutlivesTheOneThatMadeTheDevice)
{
    // Held in an optional so that the first handle can go while the second lives on with the
    // device they share.
    std::optional<CTestHandle> first(std::in_place, RENDER_TYPE_D3D9, 200, 100);
    CTestHandle second(RENDER_TYPE_D3D9, 160, 120, 300);
    EXPECT_EQ(EnvOf(*first).pD3DD, EnvOf(second).pD3DD);
    DrawOverlay(*first, RED);
    DrawOverlay(second, GREEN);
    ExpectOverlay(Show(*first), RED);
    ExpectOverlay(Show(second), GREEN);

    first.reset();
    // The new size calls for a new swap chain, which the device must still provide after its first
    // user is gone.
    second.Window().Resize(240, 90);
    DrawOverlay(second, BLUE);
    ExpectOverlay(Show(second), BLUE);
}

// Wine's device goes on pointing at the swap chain that it presented last, and would read that swap chain while
// releasing it. On a checked heap the read shows as freed memory in Direct3D's complaint about the window. The read
// races the release and comes after it in most rounds, not all.
TEST(D3D9RenderBase, LeavesTheDeviceNothingToReadOfAReleasedSwapChain)
{
    // This handle keeps the shared device alive from round to round, so that each round releases a
    // swap chain and not the device along with it.
    CTestHandle other(RENDER_TYPE_D3D9, 100, 80, 300);
    for (int round = 0; round < 20; ++round)
    {
        CTestHandle handle(RENDER_TYPE_D3D9, 200, 100);
        DrawOverlay(handle, RED);
        EXPECT_EQ(RENDER_Present(handle), RENDER_OK);
    }
    DrawOverlay(other, GREEN);
    ExpectOverlay(Show(other), GREEN);
}

TEST(D3D9RenderBase, ClearsItsOwnBackBuffer)
{
    CTestHandle first(RENDER_TYPE_D3D9, 100, 80);
    CTestHandle second(RENDER_TYPE_D3D9, 100, 80, 200);
    const RenderColor_ green = Opaque(GREEN);
    // Just the low byte of a component counts: 0x100 + 18 is 274, and the window must show 18.
    const RenderColor_ dark{0x100 + 18, 21, 26, 0};
    // The second window is cleared before the first. A clear that went to a back buffer other than
    // its own handle's would leave at least one window in the wrong colour.
    EXPECT_EQ(RENDER_ClearScreen(second, &green), RENDER_OK);
    EXPECT_EQ(RENDER_ClearScreen(first, &dark), RENDER_OK);

    for (const auto& [handle, color] : {std::pair(&first, Rgb{18, 21, 26}), std::pair(&second, GREEN)})
    {
        ASSERT_NE(BaseOf(*handle).GetSwapchainBackbufferPtr(), nullptr);
        const CPicture picture = Show(*handle);
        EXPECT_EQ(picture.Count(picture.All(), color), 100 * 80);
    }
}

TEST(D3D9RenderBase, GoesOnDrawingAfterAClearInTheMiddleOfAFrame)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 200, 100);
    const RenderColor_ blue = Opaque(BLUE);
    DrawOverlay(handle, RED);
    // The clear wipes out the red overlay, and the device context fetched after it must still
    // reach the same frame: one green pixel among 19999 blue ones.
    EXPECT_EQ(RENDER_ClearScreen(handle, &blue), RENDER_OK);
    SetPixel(handle.Base().GetHDC(), 10, 10, RGB(0, 255, 0));
    const CPicture picture = Show(handle);
    EXPECT_EQ(picture.At(10, 10), GREEN);
    EXPECT_EQ(picture.Count(picture.All(), BLUE), 200 * 100 - 1);
}

TEST(D3D9RenderBase, WaitsForAWindowWithoutSizeToGetOne)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 0, 0);
    CLogCapture log;
    const RenderColor_ red = Opaque(RED);
    // Without a size there is no swap chain, so both drawing and clearing fail. The same handle
    // has to work after the resize.
    EXPECT_EQ(handle.Base().GetHDC(), nullptr);
    EXPECT_THAT(log.Take(), HasSubstr("The Swapchain is nullptr"));
    EXPECT_EQ(RENDER_ClearScreen(handle, &red), RENDER_ERR_CLEAR);

    handle.Window().Resize(200, 100);
    DrawOverlay(handle, RED);
    ExpectOverlay(Show(handle), RED);
}

TEST(D3D9RenderBase, PresentsIntoTheViewPort)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 200, 100);
    const CTestFrame frame(64, 48);
    // The view port is left, top, width and height. The frame fills the right half of the window
    // with its quadrants meeting at (150, 50), so the two points below are the centres of the
    // first and the last quadrant.
    ASSERT_EQ(handle.Base().SetViewPort({100, 0, 100, 100}), RENDER_OK);
    const CPicture picture = ShowFrame(handle, frame.image);
    EXPECT_THAT(picture.At(125, 25), IsShowing(QUADRANTS[0]));
    EXPECT_THAT(picture.At(175, 75), IsShowing(QUADRANTS[3]));
}

TEST(D3D9RenderBase, RemakesTheSwapChainForVerticalSyncAndAfterAFailure)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 200, 100);
    CDriverPatch driver;
    // The patch needs the device, which comes with the handle, so the swap chain made along with
    // the handle is not in the list.
    driver.WatchDevice(EnvOf(handle).pD3DD);
    DrawOverlay(handle, RED);
    EXPECT_EQ(handle.Base().SetVerticalSync(true), RENDER_OK);
    EXPECT_EQ(handle.Base().SetVerticalSync(true), RENDER_OK);
    EXPECT_EQ(RENDER_Present(handle), RENDER_ERR_PRESENT); // the frame went with the old swap chain

    driver.swapChainFailures = 1;
    // The failure is reported once; the next draw has to find its way back to a working swap chain
    // without help.
    EXPECT_EQ(handle.Base().SetVerticalSync(false), RENDER_ERR_ENV);
    DrawOverlay(handle, GREEN);
    ExpectOverlay(Show(handle), GREEN);

    EXPECT_EQ(handle.Base().SetVerticalSync(false), RENDER_OK);
    // The refused attempt is missing here, because the patch turns it down before it notes the
    // interval.
    EXPECT_THAT(
        driver.presentationIntervals,
        testing::ElementsAre(D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_IMMEDIATE));
}

TEST(D3D9RenderBase, TakesTheBackBufferBackFromGDIForAVideoFrame)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 200, 100);
    DrawOverlay(handle, RED);
    // The overlay was not presented, so the frame has to take over the back buffer it was drawn in
    // and cover it.
    ExpectShowing(ShowFrame(handle, CTestFrame(64, 48).image), QUADRANTS);
}

TEST(D3D9RenderBase, FailsQuietlyOnceItsWindowIsDestroyed)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 200, 100);
    DrawOverlay(handle, RED);
    handle.Window().Destroy();
    // This frame was begun before the window went, so its draws still succeed. What the present
    // makes of it is left open.
    DrawOverlay(handle, RED);
    RENDER_Present(handle);

    const RenderPoint2D_ line[] = {{0, 0}, {10, 10}};
    // The first draw of a new frame reports the environment, and the one after it reports the
    // draw.
    EXPECT_EQ(RENDER_DrawLines(handle, line, 2), RENDER_ERR_ENV);
    EXPECT_EQ(RENDER_DrawLines(handle, line, 2), RENDER_ERR_DRAW);
    EXPECT_EQ(handle.FrameDrawer().DrawImage(CTestFrame(64, 48).image), RENDER_ERR_NULL);
    EXPECT_EQ(RENDER_Present(handle), RENDER_ERR_PRESENT);

    CTestHandle next(RENDER_TYPE_D3D9, 200, 100);
    DrawOverlay(next, GREEN);
    ExpectOverlay(Show(next), GREEN);
}

TEST(D3D9RenderBase, RefusesAntiAliasingOnSomeAdaptersAndInALargeWindow)
{
    // On a screen of 1920 by 1080 these are 961 and 541. A window of 961 by 540 may have
    // anti-aliasing and one of 961 by 541 may not, so passing half the width alone does not rule
    // it out.
    const int wide = GetSystemMetrics(SM_CXSCREEN) / 2 + 1;
    const int tall = GetSystemMetrics(SM_CYSCREEN) / 2 + 1;
    // Among these names, the refused ones hold NVIDIA in capitals together with GTX or RTX, in
    // either order.
    const struct
    {
        const char* adapter;
        int width;
        int height;
        bool isOn;
    } cases[] = {{"NVIDIA GeForce GT 730", 200, 100, true},
                 {"NVIDIA GeForce GTX 470", 200, 100, false},
                 {"Nvidia GTX", 200, 100, true},
                 {"RTX A4000 (NVIDIA)", 200, 100, false},
                 {"Other", wide, tall - 1, true},
                 {"Other", wide, tall, false}};

    CDriverPatch driver;
    for (const auto& [adapter, width, height, isOn] : cases)
    {
        SCOPED_TRACE(adapter);
        driver.description = adapter;
        const CTestHandle handle(RENDER_TYPE_D3D9, width, height);
        // Starts from the opposite value, so a refusal has to switch the flag off and a success
        // has to switch it on.
        handle.Base().m_bEnableAntiAlias = !isOn;
        EXPECT_EQ(handle.Base().SetAntiling(true), isOn ? RENDER_OK : RENDER_ERR_UNSUPPORTED);
        EXPECT_EQ(handle.Base().m_bEnableAntiAlias, isOn);
        EXPECT_EQ(handle.Base().SetAntiling(false), RENDER_OK);
    }
}

TEST(D3D9RenderBase, TakesAnEnvironmentOfItsOwnKindOnly)
{
    const CTestHandle owner(RENDER_TYPE_D3D9, 100, 80);
    const CTestWindow window(100, 80, 200);
    // This is a copy, so changing its kind below leaves the owner's environment alone. The owner
    // stays alive throughout, as the base works with its device.
    D3D9RenderEnv env = EnvOf(owner);
    CD3D9RenderBase base(&env, window.Handle());
    const RECT all{0, 0, 100, 80};
    FillRect(base.GetHDC(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(base.Render(), RENDER_OK);
    Settle(base);
    EXPECT_EQ(window.Capture().Count(all, WHITE), 100 * 80);

    env.uRenderType = RENDER_TYPE_D3D11;
    EXPECT_THROW(CD3D9RenderBase(&env, window.Handle()), const char*);
}

TEST(D3D9RenderBase, TakesScreenShotsOfCPUAndGPUFrames)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 200, 100);
    // A screenshot has the size of the frame, not of the window, whether the frame comes from
    // memory or from a surface on the device.
    ExpectScreenShot(handle.ScreenShotOf(CTestFrame(64, 48).image), 64, 48, QUADRANTS);
    ExpectScreenShot(handle.ScreenShotOf(CTestSurface(handle, 100, 60).image), 100, 60, QUADRANTS);
}

} // namespace
