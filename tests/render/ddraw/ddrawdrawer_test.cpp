/*
 * Tests the DirectDraw drawer against a driver whose answers the tests can change. They queue
 * failures or refuse formats in the patch, draw a frame, and then check the returned code, the
 * log, the patch's records of surfaces, restores and set-ups, or the picture in the window. A
 * failure is usually followed by a good frame, since the drawer has to recover on the same handle.
 * The fixture holds what these tests share; the choice of GDI in place of DirectDraw is tested
 * without it.
 */
#include "base/drawer/ddrawdrawer.h"

#include "basicimagedrawer.h"
#include "render/ddraw/driverpatch.h"
#include "render/support/logcapture.h"
#include "render/support/testframe.h"
#include "render/support/testhandle.h"

#include <future>

using namespace render;
using namespace test;
using testing::HasSubstr;

namespace
{

// The driver converts the colours, and that of Wine takes the samples for full range, to within a level.
constexpr int TOLERANCE = 1;
// The same colours in opposite corners, so that a picture left over from the frame before cannot
// pass for the new one.
constexpr Quadrants REVERSED{QUADRANTS[3], QUADRANTS[2], QUADRANTS[1], QUADRANTS[0]};
constexpr DWORD YV12 = MAKEFOURCC('Y', 'V', '1', '2');
constexpr DWORD UYVY = MAKEFOURCC('U', 'Y', 'V', 'Y');
constexpr DWORD YUY2 = MAKEFOURCC('Y', 'U', 'Y', '2');
// The surface for the user's drawing has no four-character code, so refusing zero refuses that one
// and spares the YUV surface.
constexpr DWORD RGB32 = 0;

// DirectDraw draws on the screen, over the window, so the window's own painting must be over first.
CPicture ShowOn(CTestHandle& handle, const RenderImage_& image)
{
    handle.Window().Capture();
    return handle.ShowFrame(image);
}

// The order of the members matters: the patch comes first, so it is in place when the handle sets
// up DirectDraw and is still there when the handle is destroyed. The log comes last and holds
// nothing of the set-up.
class DDrawDrawer : public testing::Test
{
protected:
    uint32_t Draw(const RenderImage_& image) { return m_Drawer.DrawImage(image); }

    CPicture Show(const RenderImage_& image) { return ShowOn(m_Handle, image); }

    // The callback paints a white square in the corner, when it is given a device context.
    void SetCallback()
    {
        m_Drawer.m_pUserData1 = m_Handle.Window().Handle();
        m_Drawer.m_pUserData2 = &m_Contexts;
        // The lambda captures nothing and reaches the fixture through the two user pointers. It
        // notes the context even when that is null, which is how a test sees that the callback ran
        // without one.
        m_Drawer.m_pUserDrawCallback = [](HWND window, HDC context, void* first, void* second) {
            EXPECT_EQ(window, first);
            static_cast<std::vector<HDC>*>(second)->push_back(context);
            PatBlt(context, 0, 0, 10, 10, WHITENESS);
        };
    }

    CDriverPatch m_Driver;
    CTestHandle m_Handle{RENDER_TYPE_DDRAW, 160, 120, 50, 30};
    IDrawer& m_Drawer = m_Handle.FrameDrawer();
    const CTestFrame m_Frame{64, 48};
    std::vector<HDC> m_Contexts;
    CLogCapture m_Log;
};

} // namespace

TEST(DDrawChoice, GivesWayToGDIWhenTheDriverCannotBlitYUV)
{
    // There is no CDriverPatch here, so the driver's own capabilities count and the request for
    // DirectDraw ends in GDI.
    CTestWindow window(160, 120, 50, 30);
    CLogCapture log;
    const RenderInitConfig_ config{RENDER_TYPE_DDRAW, window.Handle(), DEVICE_TYPE_CPU};
    void* const handle = RENDER_Create(&config);
    EXPECT_EQ(RENDER_GetRenderType(handle), RENDER_TYPE_GDI);
    EXPECT_THAT(log.Take(), testing::AllOf(HasSubstr("CDDrawRender Check Caps Failed.\n"),
                                           HasSubstr("SetPlayWindow failed in DDRaw!")));

    // The attempt leaves nothing in GDI's way.
    const RenderPoint2D_ points[] = {{0, 60}, {160, 60}};
    EXPECT_EQ(RENDER_DrawLines(handle, points, 2), RENDER_OK);
    EXPECT_EQ(RENDER_Present(handle), RENDER_OK);
    EXPECT_EQ(window.Capture().At(80, 60), WHITE);
    RENDER_Destroy(handle);
}

TEST_F(DDrawDrawer, ShowsFramesInTheFirstFormatThatTheDriverTakes)
{
    // Each pass refuses the format it has just seen in use, so the next pass has to fall through
    // to the one after it. The three frames differ in size and so need new surfaces; they also
    // cover padded rows and odd dimensions.
    for (const DWORD fourCC : {YV12, UYVY, YUY2})
    {
        SCOPED_TRACE(std::string(reinterpret_cast<const char*>(&fourCC), sizeof fourCC));
        ExpectFullRangeQuadrants(Show(CTestFrame(1280, 720).image), QUADRANTS, TOLERANCE);
        ExpectFullRangeQuadrants(Show(CTestFrame(70, 50, REVERSED, {.padding = 6}).image), REVERSED, TOLERANCE);
        ExpectFullRangeQuadrants(Show(CTestFrame(63, 47).image), QUADRANTS, TOLERANCE);
        EXPECT_EQ(m_Driver.yuvSurfaces.back().ddpfPixelFormat.dwFourCC, fourCC);
        m_Driver.refusedFourCCs.push_back(fourCC);
    }

    // All three formats are refused by now, and the frame's size differs from the last one shown,
    // so a surface would have to be made. The second attempt must fail in the same way and not go
    // on with a half-made state.
    EXPECT_EQ(Draw(m_Frame.image), RENDER_ERR_NO_IMP);
    EXPECT_THAT(m_Log.Take(), HasSubstr("CDDrawRender.nIndex >= 3\n"));
    EXPECT_EQ(Draw(m_Frame.image), RENDER_ERR_NO_IMP);
    m_Driver.refusedFourCCs.clear();
    ExpectFullRangeQuadrants(Show(CTestFrame(64, 48, REVERSED).image), REVERSED, TOLERANCE);
}

TEST_F(DDrawDrawer, FollowsTheWindowWithTheSameSurface)
{
    EXPECT_EQ(m_Drawer.SetVerticalSync(true), RENDER_OK);
    Show(m_Frame.image);
    // The frames below have the same size as this one, so neither the resize nor the move may add
    // to this count.
    const size_t surfaces = m_Driver.yuvSurfaces.size();

    m_Handle.Window().Resize(321, 203);
    ExpectFullRangeQuadrants(Show(CTestFrame(64, 48, REVERSED).image), REVERSED, TOLERANCE);
    MoveWindow(m_Handle.Window().Handle(), 500, 400, 321, 203, TRUE);
    ExpectFullRangeQuadrants(Show(m_Frame.image), QUADRANTS, TOLERANCE);
    EXPECT_EQ(m_Driver.yuvSurfaces.size(), surfaces);
}

TEST_F(DDrawDrawer, ShowsTheSourceRectangleInTheDestinationRectangle)
{
    const CTestFrame frame(201, 121);
    const CPicture before = Show(frame.image);

    // It is shown unscaled, with the quadrants meeting at (38, 38), where the driver blends them.
    RenderRect_ source{72, 42, 172, 92};
    const RenderRect_ destination{10, 20, 110, 70};
    EXPECT_EQ(m_Drawer.SetSrcDstRect(&source, &destination), RENDER_OK);
    const CPicture picture = Show(frame.image);
    // The frame's quadrants meet at (100, 60), which lands at 100 - 72 + 10 = 38 and 60 - 42 + 20
    // = 38. The counts leave out the blended pixels from 36 to 39 and expect the rest without a
    // gap.
    EXPECT_EQ(picture.Count({10, 20, 36, 36}, ToFullRangeRgb(QUADRANTS[0]), TOLERANCE), 26 * 16);
    EXPECT_EQ(picture.Count({40, 40, 110, 70}, ToFullRangeRgb(QUADRANTS[3]), TOLERANCE), 70 * 30);
    // The right and bottom edges are exclusive: column 110 and row 70 still show the frame from
    // before.
    EXPECT_EQ(picture.At(110, 50), before.At(110, 50));
    EXPECT_EQ(picture.At(50, 70), before.At(50, 70));
    // The drawer keeps the pointer and reads the rectangle at each frame, so changing it here is
    // enough, and it has to stay alive. The odd edges 71, 41, 171 and 91 must give the same
    // picture as 72, 42, 172 and 92.
    source = {71, 41, 171, 91};
    EXPECT_TRUE(Show(frame.image) == picture);

    // Without a destination the source fills the window. The next rectangle lies wholly in the
    // last quadrant and reaches the very edge of the odd-sized frame.
    m_Drawer.SetSrcDstRect(&source, nullptr);
    source = {111, 71, 201, 121};
    ExpectFullRangeQuadrants(Show(frame.image), {QUADRANTS[3], QUADRANTS[3], QUADRANTS[3], QUADRANTS[3]}, TOLERANCE);
    // A rectangle whose right and bottom lie before its left and top counts as none, and the whole
    // frame is shown.
    source = {20, 20, 0, 0};
    EXPECT_TRUE(Show(frame.image) == before);
    // A right edge beyond the frame is refused, even at the largest value, where careless sums
    // would overflow.
    source = {0, 0, INT32_MAX, 120};
    EXPECT_EQ(Draw(frame.image), RENDER_ERR_NO_IMP);
}

TEST_F(DDrawDrawer, RefusesFramesThatItCannotRead)
{
    // RGBA is turned down for its format before any data is needed, while NV12 gets as far as the
    // conversion and fails there with another code.
    EXPECT_EQ(Draw({.eImageFormat = IMAGE_FORMAT_RGBA}), RENDER_ERR_UNSUPPORTED);
    EXPECT_THAT(m_Log.Take(), HasSubstr("DDrawer is unsupport 4\n"));
    EXPECT_EQ(Draw(CTestFrame(64, 48, QUADRANTS, {.format = IMAGE_FORMAT_NV12}).image), RENDER_ERR_NO_IMP);
    EXPECT_THAT(m_Log.Take(), HasSubstr("m_colorConvert exception\n"));
    EXPECT_EQ(Draw({}), RENDER_ERR_NO_IMP);
    ExpectFullRangeQuadrants(Show(m_Frame.image), QUADRANTS, TOLERANCE);
}

TEST_F(DDrawDrawer, LetsTheUserDrawOverEachFrameAtTheWindowsSize)
{
    SetCallback();
    for (const int width : {160, 400})
    {
        m_Handle.Window().Resize(width, 120);
        const CPicture picture = Show(m_Frame.image);
        ExpectFullRangeQuadrants(picture, QUADRANTS, TOLERANCE);
        // The white square keeps its 10 * 10 = 100 pixels at both widths. If it were painted
        // before the frame is scaled up to the window, it would grow along with it.
        EXPECT_EQ(picture.Count(picture.All(), WHITE), 100);
    }
}

TEST_F(DDrawDrawer, FailsRatherThanShowTheUsersLastPictureAgain)
{
    SetCallback();
    EXPECT_EQ(Draw(m_Frame.image), RENDER_OK);
    // The callback has already painted on the last picture, so a failed blit must be reported and
    // not covered up by showing that picture once more.
    m_Driver.bltFailures = {DDERR_GENERIC};
    EXPECT_EQ(Draw(m_Frame.image), RENDER_ERR_NO_IMP);

    // The frame's surface is made before the user's is refused, and must not be taken for one of the old size.
    m_Driver.refusedFourCCs = {RGB32};
    EXPECT_EQ(Draw(CTestFrame(16, 16).image), RENDER_ERR_NO_IMP);
    m_Driver.refusedFourCCs.clear();
    ExpectFullRangeQuadrants(Show(CTestFrame(64, 48, REVERSED).image), REVERSED, TOLERANCE);
}

TEST_F(DDrawDrawer, RestoresLostSurfacesOrMakesThemAnew)
{
    // One lost lock is made good within the same call: the surfaces are restored, the lock is
    // tried again and the frame appears.
    m_Driver.lockFailures = {DDERR_SURFACELOST};
    const CPicture first = Show(m_Frame.image);
    ExpectFullRangeQuadrants(first, QUADRANTS, TOLERANCE);
    EXPECT_EQ(m_Driver.restores, 2);

    const CTestFrame next(64, 48, REVERSED);
    // A surface lost in the blit is restored too, which brings the count from 2 to 4, but this
    // frame is given up and nothing is set up anew.
    m_Driver.bltFailures = {DDERR_SURFACELOST};
    EXPECT_EQ(Draw(next.image), RENDER_ERR_NO_IMP);
    EXPECT_EQ(m_Driver.restores, 4);
    EXPECT_EQ(m_Driver.setUps.size(), 1u);

    // When the lock fails again after the restore, the drawer sets everything up anew and still
    // shows the frame in the same call.
    m_Driver.lockFailures = {DDERR_SURFACELOST, DDERR_SURFACELOST};
    EXPECT_EQ(Draw(next.image), RENDER_OK);
    EXPECT_EQ(m_Driver.setUps.size(), 2u);
    ExpectFullRangeQuadrants(Show(next.image), REVERSED, TOLERANCE);
}

TEST_F(DDrawDrawer, TellsTheUserOfAFailedLock)
{
    SetCallback();
    m_Driver.lockFailures = {DDERR_GENERIC};
    EXPECT_EQ(Draw(m_Frame.image), RENDER_ERR_NO_IMP);
    // The callback runs once even though there is nothing to draw on, and its null context tells
    // the user of the failure.
    EXPECT_THAT(m_Contexts, testing::ElementsAre(nullptr));
    EXPECT_THAT(m_Log.Take(), HasSubstr("CDDrawRender::DXRender--FAILED(hr)\n"));
}

TEST_F(DDrawDrawer, SetsUpAgainOnAnotherMonitorEvenBeforeTheFirstFrame)
{
    m_Driver.windowMonitor = reinterpret_cast<HMONITOR>(0x7777); // no device drives it
    EXPECT_EQ(Draw(m_Frame.image), RENDER_ERR_NO_IMP);
    EXPECT_THAT(m_Log.Take(), HasSubstr("get monitor guid failed"));

    m_Driver.windowMonitor = nullptr;
    ExpectFullRangeQuadrants(Show(m_Frame.image), QUADRANTS, TOLERANCE);
    EXPECT_EQ(Draw(m_Frame.image), RENDER_OK);
    // One set-up came with the handle, and the draws since then have added just one between them.
    EXPECT_EQ(m_Driver.setUps.size(), 2u);
}

TEST_F(DDrawDrawer, LendsEachDirectDrawObjectToOneWindowAtATime)
{
    // The first window is still alive while the others come and go, and each of the two others is
    // destroyed before the next is made.
    for (const int x : {300, 500})
    {
        CTestHandle other(RENDER_TYPE_DDRAW, 100, 80, x, 30);
        ExpectFullRangeQuadrants(ShowOn(other, CTestFrame(64, 48, REVERSED).image), REVERSED, TOLERANCE);
        ExpectFullRangeQuadrants(Show(m_Frame.image), QUADRANTS, TOLERANCE);
    }
    ASSERT_EQ(m_Driver.setUps.size(), 3u);
    // Two windows that live together get different objects. The object that the first of the
    // others gave back is then handed to the second.
    EXPECT_NE(m_Driver.setUps[1], m_Driver.setUps[0]);
    EXPECT_EQ(m_Driver.setUps[2], m_Driver.setUps[1]);
}

TEST_F(DDrawDrawer, DrawsNothingForAWindowThatIsOutOfSightOrGone)
{
    MoveWindow(m_Handle.Window().Handle(), -32000, -32000, 160, 120, TRUE);
    // Any blit would fail now, so the success of the draw shows that none was tried.
    m_Driver.bltFailures = {DDERR_GENERIC};
    EXPECT_EQ(Draw(m_Frame.image), RENDER_OK);
    m_Driver.bltFailures.clear();

    m_Handle.Window().Destroy();
    EXPECT_EQ(Draw(m_Frame.image), RENDER_ERR_NO_IMP);
}

TEST_F(DDrawDrawer, NeedsNothingOfTheWindowsThread)
{
    // This thread waits in get() and pumps no messages while the work runs, so a step that needed
    // an answer from the window would hang.
    CTestWindow window(100, 80, 300, 30);
    const auto onAnotherThread = [](auto work) { return std::async(std::launch::async, work).get(); };
    const RenderInitConfig_ config{RENDER_TYPE_DDRAW, window.Handle(), DEVICE_TYPE_CPU};
    void* const handle = onAnotherThread([&] { return RENDER_Create(&config); });
    ASSERT_EQ(RENDER_GetRenderType(handle), RENDER_TYPE_DDRAW);

    IDrawer& drawer = static_cast<CRenderFactory*>(handle)->m_pBasicImageDrawer->GetDrawer();
    EXPECT_EQ(onAnotherThread([&] { return drawer.DrawImage(m_Frame.image); }), RENDER_OK);
    EXPECT_EQ(onAnotherThread([&] { return RENDER_Destroy(handle); }), RENDER_OK);
}

TEST_F(DDrawDrawer, GivesTheFrameAsAScreenShot)
{
    // The six padding bytes of a row must not turn up in the picture, which has the frame's size
    // and not the window's.
    ExpectScreenShot(m_Handle.ScreenShotOf(CTestFrame(64, 48, QUADRANTS, {.padding = 6}).image), 64, 48, QUADRANTS);
}

TEST_F(DDrawDrawer, HasNoDeviceContextForElementsOrText)
{
    // The handle offers no context between frames, so these calls fail with a code and draw
    // nothing; the user's callback is where a context can be had.
    const RenderPoint2D_ points[] = {{10, 10}, {50, 50}};
    const RenderRect_ rect{10, 10, 50, 50};
    EXPECT_EQ(RENDER_DrawLines(m_Handle, points, 2), RENDER_ERR_DRAW);
    EXPECT_EQ(RENDER_DrawEllipse(m_Handle, &rect), RENDER_ERR_DRAW);
    EXPECT_EQ(RENDER_DrawCharacters(m_Handle, "text", points, 0), RENDER_ERR_DRAW);
}
