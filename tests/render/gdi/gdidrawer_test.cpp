/*
 * Shows YUV frames through the GDI drawer and compares the window with what cropping, scaling and
 * colour conversion should give. Test frames carry a colour in each quadrant, or fine detail where
 * single samples matter, and their padding makes strides differ from widths. A frame goes through
 * the drawer's checks, the optional source rectangle, the scaler and the user's callback before it
 * is presented. Refused frames must leave the last picture standing and put their reason in the
 * log. The drawer depends on a render base that it does not keep alive, which the last test
 * covers.
 */
#include "base/drawer/gdidrawer.h"

#include "render/support/logcapture.h"
#include "render/support/testframe.h"
#include "render/support/testhandle.h"

using namespace render;
using namespace test;
using testing::HasSubstr;

namespace
{

// Leaves room for rounding in the conversion from RGB to YUV and back.
constexpr int TOLERANCE = 4;
// The same colours in opposite corners. Alternating the two orders makes a picture left over from
// the previous frame fail.
constexpr Quadrants REVERSED{QUADRANTS[3], QUADRANTS[2], QUADRANTS[1], QUADRANTS[0]};

// A red line across the window, as a frame's first or later draw.
void DrawLine(CTestHandle& handle)
{
    const RenderElementInfo_ pen{1, Opaque(RED), LINE_TYPE_SOLID, nullptr, nullptr};
    // Runs far beyond the windows used here, so it crosses them at full width and is clipped at
    // the edge.
    const RenderPoint2D_ points[] = {{0, 5}, {1000, 5}};
    EXPECT_EQ(RENDER_SetElementInfo(handle, &pen), RENDER_OK);
    EXPECT_EQ(RENDER_DrawLines(handle, points, 2), RENDER_OK);
}

// The pixels of the picture that equal those of a top-down bitmap of blue, green and red bytes, of its size.
int PixelsLike(const CPicture& picture, const std::vector<uint8_t>& bitmap)
{
    int alike = 0;
    for (int y = 0; y < picture.Height(); ++y)
    {
        for (int x = 0; x < picture.Width(); ++x)
        {
            // The rows follow each other without padding, so the bitmap must hold width * height *
            // 3 bytes. Blue comes first in memory, hence the reversed order of the indices.
            const uint8_t* const pixel = &bitmap[static_cast<size_t>(y * picture.Width() + x) * 3];
            alike += picture.At(x, y) == Rgb{pixel[2], pixel[1], pixel[0]} ? 1 : 0;
        }
    }
    return alike;
}

} // namespace

TEST(GDIDrawer, FillsTheWindowWhateverTheSizesOfFrameAndWindow)
{
    CTestHandle handle(RENDER_TYPE_GDI, 160, 120, 30, 20);
    ExpectQuadrants(handle.ShowFrame(CTestFrame(160, 120).image), QUADRANTS, TOLERANCE);
    ExpectQuadrants(handle.ShowFrame(CTestFrame(64, 48, REVERSED, {.padding = 6}).image), REVERSED, TOLERANCE);
    // A 16:9 frame in a 4:3 window: it is stretched to fill, without bars at the edges.
    ExpectQuadrants(handle.ShowFrame(CTestFrame(1280, 720).image), QUADRANTS, TOLERANCE);

    // The bitmap's rows need padding at this width.
    handle.Window().Resize(322, 200);
    const CPicture picture = handle.ShowFrame(CTestFrame(1280, 720, REVERSED).image);
    ExpectQuadrants(picture, REVERSED, TOLERANCE);
    // A row takes 322 * 3 = 966 bytes, and GDI expects a multiple of 4, so 968. Rows written
    // without the 2 extra bytes would shift further with each line, most visibly at this last
    // pixel.
    EXPECT_THAT(picture.At(321, 199), IsNear(ToRgb(REVERSED[3]), TOLERANCE));
}

TEST(GDIDrawer, ScalesWithTheFastFilter)
{
    CTestHandle handle(RENDER_TYPE_GDI, 40, 30);
    const CTestFrame frame(64, 48);
    // The plain quadrants would look nearly the same under either filter; detail makes the choice
    // visible.
    FillWithDetail(frame.image);
    const CPicture picture = handle.ShowFrame(frame.image);

    const ScalePicture source{{frame.image.pData[0], frame.image.pData[1], frame.image.pData[2]}, {64, 32, 32}};
    // The fast filter has to match in every pixel. The other one must miss in more than half of
    // them, which proves that the comparison can tell the two apart.
    for (const auto& [flags, isShown] : {std::pair{SCALE_FAST_BILINEAR, true}, {SCALE_BILINEAR, false}})
    {
        const ScaleParam param{64, 48, 64, 40, 30, 40, flags, PIX_FMT_YUV420P, PIX_FMT_BGR24, 0};
        const std::unique_ptr<void, decltype(&ScaleDestroy)> scaler(ScaleCreate(&param), ScaleDestroy);
        std::vector<uint8_t> bitmap(40 * 30 * 3);
        // The window is 40 wide, so a row has 120 bytes, already a multiple of 4, and needs no
        // padding.
        ScalePicture target{{bitmap.data()}, {40 * 3}};
        ASSERT_EQ(ScaleProcess(scaler.get(), &source, &target), 0);
        if (isShown)
            EXPECT_EQ(PixelsLike(picture, bitmap), 40 * 30);
        else
            EXPECT_LT(PixelsLike(picture, bitmap), 40 * 30 / 2);
    }
}

TEST(GDIDrawer, StepsThroughEachChromaPlaneByItsOwnStride)
{
    CTestHandle handle(RENDER_TYPE_GDI, 64, 48);
    CTestFrame frame(64, 48, QUADRANTS, {.padding = 10});
    const CTestFrame packed(64, 48);
    // Borrows the third plane of a frame without padding, so the two chroma strides differ. The
    // frame merely points into the other one, which must live until the frame is shown.
    frame.image.pData[2] = packed.image.pData[2];
    frame.image.uWidthStride[2] = packed.image.uWidthStride[2];
    ExpectQuadrants(handle.ShowFrame(frame.image), QUADRANTS, TOLERANCE);
}

TEST(GDIDrawer, LeavesAnOddLastColumnAndRowAndPaintsNoBlackUnderAFrame)
{
    CTestHandle handle(RENDER_TYPE_GDI, 101, 81);
    const RECT all{0, 0, 101, 81};
    // Paints the back buffer white, so that any part the next frame leaves untouched can be
    // recognised.
    FillRect(handle.Base().GetHDC(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    handle.Show();

    const CTestFrame frame(64, 48);
    EXPECT_EQ(handle.FrameDrawer().DrawImage(frame.image), RENDER_OK);
    DrawLine(handle);
    CPicture picture = handle.Show();
    ExpectQuadrants(picture, QUADRANTS, TOLERANCE);
    EXPECT_EQ(picture.Count(all, RED), 101);
    // The image covers 100 x 80, which leaves a column and a row of 101 + 81 - 1 = 181 pixels. The
    // red line takes one of them, so 180 stay white.
    EXPECT_EQ(picture.Count(all, WHITE), 101 + 81 - 2);

    // Now the line is the frame's first draw, so the window is painted black before it. The image
    // then covers the line except for its pixel in the last column.
    DrawLine(handle);
    picture = handle.ShowFrame(frame.image);
    EXPECT_EQ(picture.Count(all, RED), 1);
    EXPECT_EQ(picture.Count(all, BLACK), 101 + 81 - 2);
}

TEST(GDIDrawer, CropsToTheSourceRectangle)
{
    CTestHandle handle(RENDER_TYPE_GDI, 100, 60);
    const CTestFrame frame(200, 120, QUADRANTS, {.padding = 4});

    // Lowered to 100 x 60, so it is shown unscaled, with the quadrants meeting at (70, 20).
    RenderRect_ source{30, 40, 131, 101};
    EXPECT_EQ(handle.FrameDrawer().SetSrcDstRect(&source, nullptr), RENDER_OK);
    const CPicture picture = handle.ShowFrame(frame.image);
    EXPECT_EQ(picture.Count({0, 0, 70, 20}, ToRgb(QUADRANTS[0]), TOLERANCE), 70 * 20);
    EXPECT_EQ(picture.Count({70, 20, 100, 60}, ToRgb(QUADRANTS[3]), TOLERANCE), 30 * 40);

    // This one starts at odd coordinates and ends where the frame has luma but no chroma.
    source = {111, 71, 201, 121};
    // The frame's quadrants meet at (100, 60), and the crop lies wholly beyond that point. It is
    // scaled up to the window, so its one colour fills 100 * 60 = 6000 pixels.
    EXPECT_EQ(handle.ShowFrame(CTestFrame(201, 121).image).Count(picture.All(), ToRgb(QUADRANTS[3]), TOLERANCE), 6000);
}

TEST(GDIDrawer, TakesTheChromaOfACropFromItsEvenCoordinates)
{
    // An odd start is raised to the next even one: 11 becomes 12, which is chroma column 6. In the
    // last case 41 would give column 21, but 21 + 20 exceeds the 40 chroma columns of a frame 81
    // wide, so column 20 is used. Likewise row 15 replaces 16.
    const struct
    {
        RenderRect_ source;
        uint32_t frameWidth;
        uint32_t frameHeight;
        uint32_t chromaLeft;
        uint32_t chromaTop;
    } cases[] = {
        {{10, 6, 50, 36}, 80, 60, 5, 3},
        {{11, 7, 51, 37}, 80, 60, 6, 4},
        {{11, 7, 52, 38}, 80, 60, 6, 4},    // lowered to 40 x 30
        {{41, 31, 81, 61}, 81, 61, 20, 15}, // where the odd last column and row have no chroma
    };
    // As large as the crops, so the pictures are not scaled and a chroma shift of one sample is
    // not blurred away.
    CTestHandle handle(RENDER_TYPE_GDI, 40, 30);
    IDrawer& drawer = handle.FrameDrawer();
    for (const auto& [source, frameWidth, frameHeight, chromaLeft, chromaTop] : cases)
    {
        SCOPED_TRACE(testing::Message() << "crop from " << source.left << ", " << source.top);
        const CTestFrame frame(frameWidth, frameHeight);
        FillWithDetail(frame.image);
        drawer.SetSrcDstRect(&source, nullptr);
        const CPicture cropped = handle.ShowFrame(frame.image);

        // The same samples, cropped here and shown at the window's size, so that they are not scaled.
        const CTestFrame expected(40, 30);
        for (size_t plane = 0; plane < MAX_PLANES; ++plane)
        {
            const size_t left = plane == 0 ? source.left : chromaLeft;
            const size_t top = plane == 0 ? source.top : chromaTop;
            for (uint32_t y = 0; y < expected.image.uHeight[plane]; ++y)
            {
                // Goes row by row because the two frames have different strides.
                std::copy_n(frame.image.pData[plane] + (top + y) * frame.image.uWidthStride[plane] + left,
                            expected.image.uWidth[plane],
                            expected.image.pData[plane] + y * expected.image.uWidthStride[plane]);
            }
        }
        // The expected frame is already cropped, so the source rectangle must be removed before it
        // is shown.
        drawer.SetSrcDstRect(nullptr, nullptr);
        EXPECT_TRUE(handle.ShowFrame(expected.image) == cropped);
    }
}

TEST(GDIDrawer, RefusesWhatItCannotReadAndDrawsNothing)
{
    CTestHandle handle(RENDER_TYPE_GDI, 100, 60);
    IDrawer& drawer = handle.FrameDrawer();
    const CTestFrame frame(64, 48);
    const CPicture before = handle.ShowFrame(frame.image);
    CLogCapture log;

    // The image has neither size nor planes, so the format has to be rejected before anything else
    // is read.
    EXPECT_EQ(drawer.DrawImage({.eImageFormat = IMAGE_FORMAT_RGBA}), RENDER_ERR_UNSUPPORTED);
    EXPECT_THAT(log.Take(), HasSubstr("DDrawer is unsupport 4\n"));
    EXPECT_EQ(drawer.DrawImage(CTestFrame(64, 48, REVERSED, {.format = IMAGE_FORMAT_NV12}).image), RENDER_ERR_NO_IMP);
    EXPECT_THAT(log.Take(), HasSubstr("Invalid Param\nClip YUV Error!\n"));

    // In turn: left and top below 0, right beyond 64, bottom beyond 48, edges in reverse order, a
    // width of 1 that is lowered to 0, and a width of 2^32 - 1, which would wrap to -1 in 32 bits.
    for (const RenderRect_& source : {RenderRect_{-2, 0, 32, 24},
                                      {0, -2, 32, 24},
                                      {34, 0, 66, 24},
                                      {0, 26, 32, 50},
                                      {32, 24, 0, 0},
                                      {4, 4, 5, 20},
                                      {INT32_MIN, 0, INT32_MAX, 24}})
    {
        drawer.SetSrcDstRect(&source, nullptr);
        EXPECT_EQ(drawer.DrawImage(frame.image), RENDER_ERR_NO_IMP) << source.left << ", " << source.top;
        EXPECT_THAT(log.Take(), HasSubstr("Clip YUV Error!\n"));
    }
    // Presenting again after the refusals shows the old picture, so none of them touched the
    // buffer.
    EXPECT_TRUE(handle.Show() == before);
}

TEST(GDIDrawer, RefusesAnUncroppedFrameOfOddSizeWhateverItsChromaStrides)
{
    CTestHandle handle(RENDER_TYPE_GDI, 100, 60);
    const CPicture before = handle.ShowFrame(CTestFrame(64, 48).image);
    CLogCapture log;
    // Unequal, absent and equal padding: the odd size of 63 x 47 alone must decide, not how the
    // strides relate.
    for (const auto& [uPadding, vPadding] : {std::pair{3u, 7u}, {0u, 0u}, {5u, 5u}})
    {
        CTestFrame frame(63, 47, REVERSED, {.padding = uPadding});
        const CTestFrame other(63, 47, REVERSED, {.padding = vPadding});
        // Points into the other frame's memory, so that frame has to outlive the draw.
        frame.image.pData[2] = other.image.pData[2];
        frame.image.uWidthStride[2] = other.image.uWidthStride[2];
        SCOPED_TRACE(testing::Message() << "chroma strides " << frame.image.uWidthStride[1] << " and "
                                        << frame.image.uWidthStride[2]);

        EXPECT_EQ(handle.FrameDrawer().DrawImage(frame.image), RENDER_ERR_NO_IMP);
        EXPECT_THAT(log.Take(), HasSubstr("Init Scale Handle Error!\n"));
        EXPECT_TRUE(handle.Show() == before);
    }
}

TEST(GDIDrawer, MakesItsScaleHandleAgainAfterAFailure)
{
    CTestHandle handle(RENDER_TYPE_GDI, 100, 60);
    handle.ShowFrame(CTestFrame(64, 48).image);
    CLogCapture log;
    // The second round must fail and log again, so a failed attempt is not remembered as a
    // finished set-up.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(handle.FrameDrawer().DrawImage(CTestFrame(63, 47).image), RENDER_ERR_NO_IMP);
        EXPECT_THAT(log.Take(), HasSubstr("Init Scale Handle Error!\n"));
    }
    // The same size as the very first frame. If the drawer still held that size as current after
    // the failures, it would skip making a new handle and could not draw.
    ExpectQuadrants(handle.ShowFrame(CTestFrame(64, 48, REVERSED).image), REVERSED, TOLERANCE);
}

TEST(GDIDrawer, SkipsAWindowThatIsTooSmallOrGone)
{
    CTestHandle handle(RENDER_TYPE_GDI, 9, 60);
    const CTestFrame frame(64, 48);
    const CPicture before = handle.Show();
    // Shown twice, since a skipped frame must not change what the next one does. A width of 9 is
    // too small, and 10, tried below, is enough.
    EXPECT_TRUE(handle.ShowFrame(frame.image) == before);
    EXPECT_TRUE(handle.ShowFrame(frame.image) == before);

    handle.Window().Resize(10, 60);
    EXPECT_THAT(handle.ShowFrame(frame.image).At(0, 0), IsNear(ToRgb(QUADRANTS[0]), TOLERANCE));

    handle.Window().Destroy();
    // A missing window counts as nothing to do, not as an error.
    EXPECT_EQ(handle.FrameDrawer().DrawImage(frame.image), RENDER_OK);
}

TEST(GDIDrawer, LetsTheUserDrawOverEachFrame)
{
    CTestHandle handle(RENDER_TYPE_GDI, 100, 60);
    IDrawer& drawer = handle.FrameDrawer();
    // The callback gets this by pointer, so it must live until the frame has been shown.
    RECT area{2, 2, 12, 10};
    drawer.m_pUserData1 = handle.Window().Handle();
    drawer.m_pUserData2 = &area;
    // The lambda captures nothing; its data arrives through the two user pointers. It draws into
    // the context it is given after the image, so its rectangle of 10 x 8 = 80 pixels stays on
    // top.
    drawer.m_pUserDrawCallback = [](HWND window, HDC context, void* first, void* second) {
        EXPECT_EQ(window, first);
        FillRect(context, static_cast<RECT*>(second), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    };
    const CPicture picture = handle.ShowFrame(CTestFrame(64, 48).image);
    ExpectQuadrants(picture, QUADRANTS, TOLERANCE);
    EXPECT_EQ(picture.Count(area, WHITE), 80);
}

TEST(GDIDrawer, GivesTheUncroppedFrameAsAScreenShot)
{
    CTestHandle handle(RENDER_TYPE_GDI, 100, 60);
    const RenderRect_ source{0, 0, 16, 16};
    handle.FrameDrawer().SetSrcDstRect(&source, nullptr);
    // The crop of 16 x 16 applies to the display alone: the shot has the full 64 x 48. The padding
    // of the frame's rows must not appear in it.
    ExpectScreenShot(handle.ScreenShotOf(CTestFrame(64, 48, QUADRANTS, {.padding = 6}).image), 64, 48, QUADRANTS);
}

TEST(GDIDrawer, FailsWithoutItsRenderBase)
{
    // An empty render base is refused at construction, by throwing a plain string and not an
    // exception class.
    EXPECT_THROW(CGDIDrawer({}), const char*);

    const CTestHandle handle(RENDER_TYPE_GDI, 100, 60);
    // Made separately from the handle's own drawer, so it survives RENDER_Destroy while the base
    // it refers to does not. Drawing then has to notice this and report it.
    CGDIDrawer drawer(handle.Factory().m_pRenderBase);
    RENDER_Destroy(handle);
    CLogCapture log;
    EXPECT_EQ(drawer.DrawImage(CTestFrame(64, 48).image), RENDER_ERR_NO_IMP);
    EXPECT_THAT(log.Take(), HasSubstr("the pRenderBase invalid!\n"));
}
