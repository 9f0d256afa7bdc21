/*
 * Shows frames through the D3D9 drawer and compares the four quadrants of the window with the
 * samples they were made from. Frames come from main memory or from a decoder's surface, and go to
 * the window with or without scaling for anti-aliasing, or by texture coordinates. The handles
 * share a device, so further tests count references, look at what stays bound and draw from two
 * threads at once. Rectangles, coordinates and the anti-alias switch stay set on a handle until
 * they are changed.
 */
#include "base/drawer/d3d9drawer.h"

#include "render/d3d9/d3d9support.h"
#include "render/support/logcapture.h"

#include <thread>

using namespace render;
using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace
{

// One u, v pair for each of the four corners. Used with the drawer's own corners they swap left
// and right.
constexpr float MIRRORED_COORDS[] = {0, 0, 0, 1, 1, 0, 1, 1};
// Each row has its two quadrants exchanged: 0 with 1 and 2 with 3.
constexpr Quadrants MIRRORED{QUADRANTS[1], QUADRANTS[0], QUADRANTS[3], QUADRANTS[2]};

constexpr Quadrants AllOf(size_t quadrant)
{
    return {QUADRANTS[quadrant], QUADRANTS[quadrant], QUADRANTS[quadrant], QUADRANTS[quadrant]};
}

// Passes no positions, so only the coordinates change.
void SetTexCoords(const CTestHandle& handle, const float* texCoords)
{
    EXPECT_EQ(handle.FrameDrawer().SetVerAndTexCoords(SHADER_NAME::None, {4, nullptr, texCoords}), RENDER_OK);
}

TEST(D3D9Drawer, ShowsFramesOfAnySizeAndDepth)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 200, 120);
    // One frame smaller than the window, one larger with padded rows, and one with odd sides,
    // whose chroma planes cannot be exactly half as large.
    for (const auto& [width, height, padding] : {std::array{64U, 48U, 0U}, {330U, 182U, 7U}, {67U, 51U, 0U}})
    {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        ExpectShowing(ShowFrame(handle, CTestFrame(width, height, QUADRANTS, {.padding = padding}).image), QUADRANTS);
        // The ten-bit frame is mirrored, so the eight-bit picture shown just before cannot pass
        // for it.
        const CTestFrame deep(width, height, ToTenBits(MIRRORED), {.depth = BIT_DEPTH_10, .padding = padding});
        const CPicture picture = ShowFrame(handle, deep.image);
        ExpectShowing(picture, MIRRORED);
        // One pixel in from the last one at (199, 119), to see that the picture reaches the
        // window's edge.
        EXPECT_THAT(picture.At(198, 118), IsShowing(MIRRORED[3]));
    }
}

TEST(D3D9Drawer, FollowsTheWindowAndTheRectangles)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 200, 120);
    const CTestFrame frame(64, 48);
    ShowFrame(handle, frame.image);
    handle.Window().Resize(480, 300);
    ExpectShowing(ShowFrame(handle, frame.image), QUADRANTS);

    RenderRect_ source{33, 25, 100, 100};
    const RenderRect_ topLeft{0, 0, 240, 150};
    handle.FrameDrawer().SetSrcDstRect(&source, &topLeft);
    // Emptied before the draw, so the picture comes out right only if the drawer has kept its own
    // copy of the rectangle.
    source = {};
    // The source starts past the frame's middle at (32, 24) and is cut off at 64 x 48, so it holds
    // only quadrant 3. It lands in the upper left quarter of the 480 x 300 window, while the other
    // three keep the previous frame.
    ExpectShowing(ShowFrame(handle, frame.image), {QUADRANTS[3], QUADRANTS[1], QUADRANTS[2], QUADRANTS[3]});

    // The columns from 70 to 90 all lie outside a frame 64 wide, so nothing is left to show.
    source = {70, 0, 90, 48};
    handle.FrameDrawer().SetSrcDstRect(&source, nullptr);
    EXPECT_EQ(handle.FrameDrawer().DrawImage(frame.image), RENDER_ERR_NO_IMP);
}

TEST(D3D9Drawer, WorksOutTheShowSizeAndTheSurfaceRectangle)
{
    // A frame side is halved as long as it stays above the window's: 1920 for 800 gives 960, as
    // 480 would be too small, while for 1000 it stays 1920. 1366 becomes 1368, the next multiple
    // of four, and an empty window gives 0.
    for (const auto& [frame, window, shown] : {std::array{1920U, 800U, 960U},
                                               {1080U, 450U, 540U},
                                               {1920U, 1000U, 1920U},
                                               {1366U, 1400U, 1368U},
                                               {64U, 0U, 0U}})
        EXPECT_EQ(ShowExtent(frame, window), shown) << frame << " in " << window;

    const auto edges = [](const RECT& rect) { return std::array{rect.left, rect.top, rect.right, rect.bottom}; };
    // Odd edges move up to the next even number, 1 to 2, 101 to 102 and 51 to 52.
    EXPECT_THAT(edges(ToSurfaceRect({1, 1, 101, 51}, 200, 100, 200, 100)), ElementsAre(2, 2, 102, 52));
    // The far edges are cut to the surface, which may leave them odd, as 101 and 51 here. A
    // negative edge is rounded to -2 but not raised to zero.
    EXPECT_THAT(edges(ToSurfaceRect({1, -3, INT32_MAX, 51}, 101, 51, 101, 51)), ElementsAre(2, -2, 101, 51));
    // The surface is half the frame's size: 10 becomes 5 and then 6, 9 becomes 4.5 and then 4, and
    // the far corner lands exactly on 960, 540.
    EXPECT_THAT(edges(ToSurfaceRect({10, 9, 1920, 1080}, 1920, 1080, 960, 540)), ElementsAre(6, 4, 960, 540));
}

TEST(D3D9Drawer, ScalesLargeFramesWhenAntiAliasing)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 160, 120);
    handle.Base().m_bEnableAntiAlias = true;

    // Sampling shows single-pixel stripes as black or white; only scaling makes them grey.
    const CTestFrame stripes(640, 480, {{{16, 128, 128}, {16, 128, 128}, {16, 128, 128}, {16, 128, 128}}});
    // Sets every second luma sample to white, 235, and leaves black, 16, between them. Rows are
    // 640 samples without padding, an even number, so the stripes stand upright. Their mean of
    // 125.5 comes out near grey 128.
    for (size_t i = 0; i < 640 * 480; i += 2)
        stripes.image.pData[0][i] = 235;
    EXPECT_THAT(ShowFrame(handle, stripes.image).At(80, 60), IsNear(Rgb{128, 128, 128}, 4));

    CLogCapture log;
    const CTestFrame frame(640, 480);
    ExpectShowing(ShowFrame(handle, frame.image), QUADRANTS);
    // The frame has the size of the striped one, so the surfaces made for that one have to serve
    // again.
    EXPECT_THAT(log.Take(), Not(HasSubstr("CreateMainSurface")));

    // First a new show size, then a new frame size with the same show size.
    handle.Window().Resize(100, 70);
    ExpectShowing(ShowFrame(handle, frame.image), QUADRANTS);
    ExpectShowing(ShowFrame(handle, CTestFrame(321, 241, MIRRORED, {.padding = 5}).image), MIRRORED);

    const RenderRect_ bottomRight{320, 240, 640, 480};
    handle.FrameDrawer().SetSrcDstRect(&bottomRight, nullptr);
    // The source is the lower right quarter of the frame, so its one colour fills the window.
    ExpectShowing(ShowFrame(handle, frame.image), AllOf(3));

    handle.Base().m_bEnableAntiAlias = false;
    handle.FrameDrawer().SetSrcDstRect(nullptr, nullptr);
    // Black and white are 128 and 127 away from the grey, so either one lies outside the tolerance
    // of 100, while a scaled picture would lie within it.
    EXPECT_THAT(ShowFrame(handle, stripes.image).At(50, 35), Not(IsNear(Rgb{128, 128, 128}, 100)));
}

TEST(D3D9Drawer, RefusesBadFramesAndCarriesOn)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 160, 120);
    const CTestFrame good(64, 48);
    const CTestFrame twoPlanes(64, 48, QUADRANTS, {.format = IMAGE_FORMAT_NV12});
    const CTestFrame largeTwoPlanes(640, 480, QUADRANTS, {.format = IMAGE_FORMAT_NV12});
    const CTestFrame deepTwoPlanes(64, 48, QUADRANTS, {.format = IMAGE_FORMAT_NV12, .depth = BIT_DEPTH_10});
    const CTestFrame fullChroma(64, 48, QUADRANTS, {.format = IMAGE_FORMAT_I444});
    const CTestFrame largeDeep(640, 480, QUADRANTS, {.depth = BIT_DEPTH_10});
    const RenderImage_ noSurface{.eDeviceType = DEVICE_TYPE_GPU, .uWidth = {64}, .uHeight = {48}};
    const struct
    {
        // Copying an image copies only the pointers to its planes, so the frames above are named
        // objects that outlive the table.
        RenderImage_ image;
        bool antiAlias;
        uint32_t code;
        const char* text;
    } cases[] = {
        {twoPlanes.image, false, RENDER_ERR_SURFACE_FILL, "d3d colorConvert exception\nRender CopyDataToSurface"},
        {twoPlanes.image, true, RENDER_ERR_SURFACE_COPY, "d3d colorConvert exception\nRender CopyDataToSurface"},
        {largeTwoPlanes.image, true, RENDER_ERR_SURFACE_COPY, "d3d colorConvert exception\nRender CopyDataToSurface"},
        {deepTwoPlanes.image, false, RENDER_ERR_SURFACE_FILL, "d3d colorConvert exception\nRender CopyDataToSurface"},
        {fullChroma.image, false, RENDER_ERR_SURFACE_FILL, "D3D9 Drawer is unsupport 9\n"},
        {largeDeep.image, true, RENDER_ERR_SURFACE_COPY, "Render CopyDataToSurface failed.\n"},
        {{}, false, RENDER_ERR_DRAW, "fun:ResetMainSurface(stImageInfo) failed, Errcode:8\n"},
        {{.eDeviceType = DEVICE_TYPE_GPU, .BitDepth = BIT_DEPTH_10}, false, RENDER_ERR_UNSUPPORTED, ""},
        {noSurface, false, RENDER_ERR_TEXTURE, "Draw image Failed,errcode:0xb.\n"},
    };

    CLogCapture log;
    // Each refusal is followed by a good frame on the same handle, which fails if the bad one left
    // the drawer in a broken state. An empty text matches any log, so that case checks the code
    // alone.
    for (const auto& [image, antiAlias, code, text] : cases)
    {
        SCOPED_TRACE(text);
        handle.Base().m_bEnableAntiAlias = antiAlias;
        EXPECT_EQ(handle.FrameDrawer().DrawImage(image), code);
        EXPECT_THAT(log.Take(), HasSubstr(text));
        EXPECT_EQ(handle.FrameDrawer().DrawImage(good.image), RENDER_OK);
    }
    ExpectShowing(Show(handle), QUADRANTS);

    handle.Base().m_bEnableAntiAlias = true;
    // The same frame without a surface gave RENDER_ERR_TEXTURE in the table; with anti-aliasing it
    // fails earlier, in the copy to the scaled surface.
    EXPECT_EQ(handle.FrameDrawer().DrawImage(noSurface), RENDER_ERR_SURFACE_COPY);
}

TEST(D3D9Drawer, MirrorsADecodersSurfaceInTextureMode)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 160, 120, 0, 0, DEVICE_TYPE_GPU);
    IDrawer& drawer = handle.FrameDrawer();
    const CTestSurface decoded(handle, 64, 48);
    const CTestFrame frame(64, 48);
    // Both calls are refused, one for naming a shader and one for having three corners where four
    // are needed. Neither may change the coordinates.
    EXPECT_EQ(drawer.SetVerAndTexCoords(SHADER_NAME::NV12, FULL_QUAD), RENDER_ERR_INVALID_PARAM);
    EXPECT_EQ(drawer.SetVerAndTexCoords(SHADER_NAME::None, {3, nullptr, MIRRORED_COORDS}), RENDER_ERR_UNSUPPORTED);

    SetTexCoords(handle, MIRRORED_COORDS);
    ExpectShowing(ShowFrame(handle, decoded.image), MIRRORED);
    // A frame in main memory cannot be drawn while mirrored coordinates are set. The last check of
    // this test repeats the call with the full quad's coordinates, and then it works.
    EXPECT_EQ(drawer.DrawImage(frame.image), RENDER_ERR_UNSUPPORTED);
    handle.Window().Resize(400, 300);
    // The coordinates have to survive the resize, as nobody sets them again.
    ExpectShowing(ShowFrame(handle, decoded.image), MIRRORED);

    SetTexCoords(handle, FULL_QUAD_TEX_COORDS);
    ExpectShowing(ShowFrame(handle, decoded.image), QUADRANTS);
    EXPECT_EQ(drawer.DrawImage(frame.image), RENDER_OK);
}

TEST(D3D9Drawer, SamplesOnlyTheMipLevelThatHoldsTheFrame)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 100, 80);
    handle.Base().m_bEnableAntiAlias = true;
    const CTestSurface decoded(handle, 640, 480);
    ExpectShowing(ShowFrame(handle, decoded.image), QUADRANTS);

    // The middle tenth spreads 64 of the 640 columns over 100 pixels, so it is enlarged, while the
    // whole frame before it was reduced. A sampler free to choose a level by scale would now turn
    // to a different one.
    const float mirroredMiddle[] = {0.45f, 0.45f, 0.45f, 0.55f, 0.55f, 0.45f, 0.55f, 0.55f};
    SetTexCoords(handle, mirroredMiddle);
    ExpectShowing(ShowFrame(handle, decoded.image), MIRRORED);

    const RenderRect_ bottomLeft{0, 240, 320, 480};
    handle.FrameDrawer().SetSrcDstRect(&bottomLeft, nullptr);
    // The source is the lower left quarter, so only quadrant 2 may show, whichever way the
    // coordinates turn it.
    ExpectShowing(ShowFrame(handle, decoded.image), AllOf(2));
}

TEST(D3D9Drawer, GivesBackWhatItTookAndNothingElse)
{
    const CTestHandle other(RENDER_TYPE_D3D9, 100, 80, 300);
    // A plain pointer without a reference of its own, so it does not disturb the counts; the
    // handle it comes from lives to the end of the test.
    IDirect3DDevice9* const device = EnvOf(other).pD3DD;
    const CTestSurface decoded(other, 64, 48, MIRRORED);
    const CTestFrame frame(64, 48);
    const ULONG atStart = References(device);
    {
        CTestHandle handle(RENDER_TYPE_D3D9, 160, 120);
        const ULONG withoutFrames = References(device);
        // The second round goes back from the decoder's surface to main memory, so both directions
        // of the change are counted.
        for (int round = 0; round < 2; ++round)
        {
            ExpectShowing(ShowFrame(handle, frame.image), QUADRANTS);
            // A frame from main memory costs one more reference on the device, and the decoder's
            // frame after it has to give that back.
            EXPECT_EQ(References(device), withoutFrames + 1);
            ExpectShowing(ShowFrame(handle, decoded.image), MIRRORED);
            EXPECT_EQ(References(device), withoutFrames);
        }

        // The handle is closed in the middle of a frame.
        SetTexCoords(handle, MIRRORED_COORDS);
        EXPECT_EQ(handle.FrameDrawer().DrawImage(decoded.image), RENDER_OK);
        // Leaves a device context open as well, which closing the handle has to deal with.
        EXPECT_NE(handle.Base().GetHDC(), nullptr);
    }
    EXPECT_EQ(References(device), atStart);
    EXPECT_EQ(References(decoded.surface.Get()), 1U);

    // The device keeps what is bound to it alive without that showing in its count.
    Microsoft::WRL::ComPtr<IDirect3DSurface9> target;
    Microsoft::WRL::ComPtr<IDirect3DSurface9> ownBackBuffer;
    Microsoft::WRL::ComPtr<IDirect3DBaseTexture9> texture;
    device->GetRenderTarget(0, &target);
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &ownBackBuffer);
    device->GetTexture(0, &texture);
    // With the handle gone the device must again draw into its own back buffer, as it does when
    // newly made.
    EXPECT_EQ(target.Get(), ownBackBuffer.Get());
    EXPECT_EQ(texture.Get(), nullptr);
}

TEST(D3D9Drawer, KeepsTheDrawingOfTwoThreadsApart)
{
    CTestHandle video(RENDER_TYPE_D3D9, 64, 48);
    const CTestHandle other(RENDER_TYPE_D3D9, 64, 48, 200);
    const CTestSurface decoded(video, 64, 48);
    SetTexCoords(video, MIRRORED_COORDS);

    // Declared after the handle it clears, so it is stopped and joined before that handle goes,
    // even when an assertion leaves the test early.
    const std::jthread clearing([&](const std::stop_token& stop) {
        const RenderColor_ white = Opaque(WHITE);
        while (!stop.stop_requested())
            RENDER_ClearScreen(other, &white);
    });
    // Many rounds, because the two threads must meet between a target being set and the draw that
    // uses it for a mix-up to show.
    for (int round = 0; round < 300; ++round)
    {
        const RenderColor_ black = Opaque(BLACK);
        ASSERT_EQ(RENDER_ClearScreen(video, &black), RENDER_OK);
        ASSERT_EQ(video.FrameDrawer().DrawImage(decoded.image), RENDER_OK);
        // Read before the present, in the middle of the upper left quadrant: that one is 32 x 24,
        // so its centre is (16, 12). White here would be the other thread's clear.
        const COLORREF pixel = GetPixel(video.Base().GetHDC(), 16, 12);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        ASSERT_THAT((Rgb{GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)}), IsShowing(MIRRORED[0]));
        ASSERT_EQ(RENDER_Present(video), RENDER_OK);
    }
}

TEST(D3D9Drawer, LetsTheUserDrawFromTheSecondFrameOfASwapChain)
{
    CTestHandle handle(RENDER_TYPE_D3D9, 160, 120);
    const CTestFrame frame(64, 48);
    RECT mark{0, 0, 10, 10};
    IDrawer& drawer = handle.FrameDrawer();
    // The two pointers come back as the callback's last arguments, here the rectangle and the
    // brush to fill it with.
    drawer.m_pUserData1 = &mark;
    drawer.m_pUserData2 = GetStockObject(WHITE_BRUSH);
    drawer.m_pUserDrawCallback = [](HWND, HDC context, void* rect, void* brush) {
        FillRect(context, static_cast<RECT*>(rect), static_cast<HBRUSH>(brush));
    };

    // The first width is the one the handle already has. The second makes the window wider, so a
    // new swap chain starts and its first frame again lacks the mark.
    for (const int width : {160, 200})
    {
        handle.Window().Resize(width, 120);
        EXPECT_EQ(ShowFrame(handle, frame.image).Count(mark, WHITE), 0);
        const CPicture second = ShowFrame(handle, frame.image);
        // The rectangle's far edges are exclusive, so it covers 10 * 10 = 100 pixels.
        EXPECT_EQ(second.Count(mark, WHITE), 100);
        ExpectShowing(second, QUADRANTS);
    }
}

} // namespace
