/*
 * Draws lines, arrows, ellipses, polygons, bitmaps and indexed triangles, and compares the pixels
 * that come out with hand-computed ones. A state set through SetPen stays with the handle for
 * later draws, so the helpers that call it replace whatever pen was there before. Draws gather in
 * one frame until Show or a present ends it, and the next draw starts again from the clear colour.
 * Some tests go past the handle and call a drawer directly on the handle's render base, to see
 * results or inputs that the plain calls don't expose.
 */
#include "base/drawer/renderpipelinedrawer.h"
#include "elementdrawer/imp/elementdrawregularimp.h"
#include "elementdrawer/imp/linesdrawerregularimp.h"
#include "render/support/testhandle.h"

#include <thread>

using namespace render;
using namespace test;

namespace
{

// Replaces the whole state at once: leaving out the filling makes later polygons and ellipses
// hollow, even if the pen before had one.
void SetPen(void* handle, uint32_t width, const RenderColor_& color, const RenderColor_* filling = nullptr)
{
    const RenderElementInfo_ info{width, color, LINE_TYPE_SOLID, nullptr, filling};
    EXPECT_EQ(RENDER_SetElementInfo(handle, &info), RENDER_OK);
}

void DrawLine(void* handle, RenderPoint2D_ from, RenderPoint2D_ to)
{
    const RenderPoint2D_ points[] = {from, to};
    EXPECT_EQ(RENDER_DrawLines(handle, points, 2), RENDER_OK);
}

// Relies on the corners going round the box in order, as the polygon closes itself from the last
// one to the first.
void FillBox(void* handle, const RenderRect_& box, const RenderColor_& color)
{
    const RenderPoint2D_ corners[] = {
        {box.left, box.top}, {box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top}};
    // The empty colour has alpha 0, so no outline appears. A visible one would reach past the box
    // and upset the exact counts in ExpectOnlyBox.
    SetPen(handle, 1, {}, &color);
    EXPECT_EQ(RENDER_DrawPolygon(handle, corners, 4), RENDER_OK);
}

void FillEllipse(void* handle, const RenderRect_& rect, const RenderColor_& color)
{
    SetPen(handle, 2, Opaque(WHITE), &color);
    EXPECT_EQ(RENDER_DrawEllipse(handle, &rect), RENDER_OK);
}

// The picture holds that box in that colour, and nothing else.
void ExpectOnlyBox(const CPicture& picture, const RECT& box, const Rgb& color)
{
    // Two counts prove both halves: for a box of 50 by 60 in a window of 200 by 100, 3000 pixels
    // have the colour and the other 17000 are black. The colour must therefore not be black
    // itself, and the frame must start from black.
    const int area = (box.right - box.left) * (box.bottom - box.top);
    EXPECT_EQ(picture.Count(box, color), area);
    EXPECT_EQ(picture.Count(picture.All(), BLACK), picture.Width() * picture.Height() - area);
}

} // namespace

TEST(Elements, EachFrameStartsFromTheClearColourAndAnEmptyOneIsNotPresented)
{
    CTestHandle handle(GPU_RENDER_TYPE, 200, 100);
    const RenderColor_ background = Opaque({18, 21, 26});
    ASSERT_EQ(RENDER_ClearScreen(handle, &background), RENDER_OK);
    // The clear colour is already visible here, yet clearing doesn't count as drawing, so the
    // present that follows has nothing to show.
    EXPECT_EQ(handle.Capture().At(100, 50), (Rgb{18, 21, 26}));
    EXPECT_EQ(RENDER_Present(handle), RENDER_ERR_NOTHING_DRAWN);

    FillBox(handle, {0, 0, 50, 50}, Opaque(RED));
    EXPECT_EQ(handle.Show().At(25, 25), RED);
    // The second box lies elsewhere, so that the place of the first one shows whether the new
    // frame was cleared or still holds the old red.
    FillBox(handle, {100, 0, 150, 50}, Opaque(GREEN));
    const CPicture picture = handle.Show();
    EXPECT_EQ(picture.At(25, 25), (Rgb{18, 21, 26}));
    EXPECT_EQ(picture.At(125, 25), GREEN);
}

TEST(Elements, ALineHasItsWidthAndColour)
{
    CTestHandle handle(GPU_RENDER_TYPE, 300, 200);
    DrawLine(handle, {20, 180}, {120, 180}); // white and 3 wide until told otherwise
    SetPen(handle, 10, Opaque(RED));
    DrawLine(handle, {20, 50}, {120, 50});
    SetPen(handle, 4, Opaque(GREEN));
    DrawLine(handle, {200, 20}, {200, 120});

    const CPicture picture = handle.Show();
    // A column one pixel wide crosses the horizontal lines, so the number of coloured pixels in it
    // is the line's width. The row at y = 70 does the same for the vertical line.
    EXPECT_EQ(picture.Count({70, 0, 71, 200}, WHITE), 3);
    // 100 long by 10 wide, without the caps, which lie beyond the ends.
    EXPECT_EQ(picture.Count({20, 45, 120, 55}, RED), 1000);
    EXPECT_EQ(picture.Count({70, 0, 71, 200}, RED), 10);
    EXPECT_EQ(picture.Count({198, 20, 202, 120}, GREEN), 400);
    EXPECT_EQ(picture.Count({0, 70, 300, 71}, GREEN), 4);
    // Two pixels past the end the cap still covers the axis, while a pixel further and near the
    // line's edge it has already narrowed away. A square cap would colour both.
    EXPECT_EQ(picture.At(122, 50), RED) << "the cap is pointed";
    EXPECT_EQ(picture.At(123, 46), BLACK);
}

TEST(Elements, ADottedLineAlternatesDashesAndGaps)
{
    CTestHandle handle(GPU_RENDER_TYPE, 300, 100);
    const RenderDottedAttr_ dots{1, 40};
    const RenderElementInfo_ info{2, Opaque(GREEN), LINE_TYPE_DOTTED, &dots, nullptr};
    ASSERT_EQ(RENDER_SetElementInfo(handle, &info), RENDER_OK);
    // A dotted state given without dots keeps the last ones, even across a solid state.
    SetPen(handle, 1, Opaque(RED));
    // With the solid pen in between, the null dots can only work if the handle remembers the
    // earlier period of 40.
    const RenderElementInfo_ again{2, Opaque(GREEN), LINE_TYPE_DOTTED, nullptr, nullptr};
    ASSERT_EQ(RENDER_SetElementInfo(handle, &again), RENDER_OK);
    DrawLine(handle, {10, 50}, {250, 50});

    const CPicture picture = handle.Show();
    // Each period of 40 is a dash of 20 and then a gap of 20. The samples stay 2 pixels off either
    // end, which leaves 16 by 2 = 32 pixels and keeps the caps of the dashes out of the count.
    for (int start = 10; start < 250; start += 40)
    {
        EXPECT_EQ(picture.Count({start + 2, 49, start + 18, 51}, GREEN), 32) << start;
        EXPECT_EQ(picture.Count({start + 22, 49, start + 38, 51}, BLACK), 32) << start;
    }
}

TEST(Elements, ArrowsHaveTheHeadsOfTheirTypeOnTheEndSegmentsOfTheirShaft)
{
    // An unknown type, here -1, is expected to look just like a single arrow.
    const struct
    {
        int32_t type;
        bool headAtStart;
        bool filled;
    } cases[] = {{ARROW_TYPE_SINGLE, false, false},
                 {ARROW_TYPE_DOUBLE, true, false},
                 {ARROW_TYPE_FILLED, false, true},
                 {-1, false, false}};

    // Down, across and up again. A wing is 40 long at 30 degrees to its end segment: 20 to the side, 34.6 down.
    const RenderPoint2D_ shaft[] = {{40, 40}, {40, 160}, {260, 160}, {260, 40}};
    CTestHandle handle(GPU_RENDER_TYPE, 300, 200);
    SetPen(handle, 4, Opaque(RED));
    for (const auto& arrow : cases)
    {
        SCOPED_TRACE(arrow.type);
        ASSERT_EQ(RENDER_DrawArrow(handle, arrow.type, shaft, 4, 4), RENDER_OK);

        const CPicture picture = handle.Show();
        EXPECT_EQ(picture.At(150, 160), RED);
        // The shaft ends upwards at (260, 40). At y = 57, 17 below the tip, the wings are 17 * tan
        // 30° = 9.8 to either side, hence x = 250 and 270.
        EXPECT_EQ(picture.At(250, 57), RED);
        EXPECT_EQ(picture.At(270, 57), RED);
        // 28 below the tip the head reaches 16 to the side, so a point 9 to the side is inside it
        // but clear of both the wing and the shaft. Only a filled head colours it.
        EXPECT_EQ(picture.At(251, 68), arrow.filled ? RED : BLACK);
        EXPECT_EQ(picture.At(30, 57), arrow.headAtStart ? RED : BLACK);
        EXPECT_EQ(picture.At(50, 57), arrow.headAtStart ? RED : BLACK);

        // Where the heads would lie, turned to the chord between the ends or to the other end segment.
        const POINT elsewhere[] = {{57, 30}, {57, 50}, {70, 40}, {243, 30}, {243, 50}, {230, 40}};
        for (const auto& [x, y] : elsewhere)
            EXPECT_EQ(picture.At(x, y), BLACK) << x << "," << y;
    }
}

TEST(Elements, InAWindowWithoutSizeADottedLineLeavesOutItsDashes)
{
    const RenderDottedAttr_ dots{1, 10};
    const struct
    {
        LINE_TYPE type;
        int32_t length;
        uint32_t result;
    } cases[] = {
        {LINE_TYPE_DOTTED, 100, RENDER_OK},
        {LINE_TYPE_DOTTED, 5, RENDER_ERR_NO_IMP}, // shorter than a period: one solid segment
        {LINE_TYPE_SOLID, 100, RENDER_ERR_NO_IMP},
    };

    // Direct3D 11's window check refuses the draw already, as a swap chain cannot be that small, but takes the size.
    CTestHandle handle(GPU_RENDER_TYPE, 200, 100);
    // Calling the line drawer itself gets past the refusal of the handle's own draw, so the result
    // compared below is the drawer's.
    const auto lines = std::make_shared<CLinesDrawerRegularImp>(handle.Factory().m_pRenderBase, GPU_RENDER_TYPE);
    handle.Window().Resize(0, 0);
    bool changed = false;
    handle.Base().CheckWindows(changed);
    // A line of 100 splits into many dashes, and those that can't be drawn are skipped without
    // failing the call. One solid segment has nothing to skip to, so its error comes through.
    for (const auto& line : cases)
    {
        const RenderPoint2D_ points[] = {{0, 50}, {line.length, 50}};
        RenderElementInfo_ info{2, Opaque(GREEN), line.type, &dots, nullptr};
        EXPECT_EQ(lines->Draw(info, points, 2), line.result) << line.type << " of " << line.length;
    }
}

TEST(Elements, AnEllipseIsOutlinedAndFilledOnlyWithAFillingColour)
{
    CTestHandle handle(GPU_RENDER_TYPE, 400, 200);
    FillEllipse(handle, {20, 50, 180, 150}, Opaque(BLUE));
    SetPen(handle, 4, Opaque(GREEN));
    const RenderRect_ hollow{220, 50, 380, 150};
    ASSERT_EQ(RENDER_DrawEllipse(handle, &hollow), RENDER_OK);
    // The left is greater than the right, and such a rectangle is refused rather than swapped
    // round.
    const RenderRect_ backwards{50, 10, 10, 60};
    EXPECT_EQ(RENDER_DrawEllipse(handle, &backwards), RENDER_ERR_INVALID_PARAM);

    const CPicture picture = handle.Show();
    // The box has half-axes of 80 and 50, and the outline covers 1.5 of each, which leaves an area
    // of about 11961 pixels. The tolerance takes up the stepped edge.
    EXPECT_NEAR(picture.Count(picture.All(), BLUE), 3.1416 * 78.5 * 48.5, 150);
    EXPECT_EQ(picture.At(100, 51), WHITE);
    // Inside the box but outside the ellipse: 70 of 80 across and 40 of 50 up from the centre.
    EXPECT_EQ(picture.At(30, 60), BLACK);
    EXPECT_EQ(picture.At(300, 100), BLACK);
    EXPECT_EQ(picture.At(300, 50), GREEN);
    EXPECT_EQ(picture.At(379, 100), GREEN);
}

TEST(Elements, ARepeatedEllipseFollowsItsAlphaAndTheWindow)
{
    CTestHandle handle(GPU_RENDER_TYPE, 200, 200);
    const RenderRect_ rect{20, 20, 80, 80};
    FillEllipse(handle, rect, {255, 0, 0, 255});
    EXPECT_EQ(handle.Show().At(50, 50), RED);
    // Only the alpha differs from the ellipse before, so anything reused on the strength of the
    // rectangle alone would show full red again.
    FillEllipse(handle, rect, {255, 0, 0, 128});
    EXPECT_THAT(handle.Show().At(50, 50), IsNear(Rgb{128, 0, 0}, 1));

    handle.Window().Resize(400, 400);
    FillEllipse(handle, rect, {255, 0, 0, 128});
    const CPicture picture = handle.Show();
    // Vertices kept from the window of 200 by 200 would stretch the ellipse to 40..160 here. Then
    // (100, 100) would be red and (35, 35) black, the reverse of what is expected.
    EXPECT_THAT(picture.At(35, 35), IsNear(Rgb{128, 0, 0}, 1));
    EXPECT_EQ(picture.At(100, 100), BLACK);
}

TEST(Elements, ARepeatedPointIsDrawnAndBlendedEachTime)
{
    CTestHandle handle(GPU_RENDER_TYPE, 200, 100);
    for (const auto& [x, alpha] : {std::pair{50, 255U}, std::pair{150, 128U}})
    {
        // Four equal points make three segments without length, each of which must still leave a
        // dot as wide as the pen.
        const std::vector points(4, RenderPoint2D_{x, 50});
        SetPen(handle, 20, {255, 0, 0, alpha});
        EXPECT_EQ(RENDER_DrawLines(handle, points.data(), 4), RENDER_OK);
    }

    // Three halves leave an eighth of the black.
    const CPicture picture = handle.Show();
    EXPECT_EQ(picture.At(50, 50), RED);
    // The red rises from 128 to 192 and then to 223. Fewer draws would stop at one of the earlier
    // values, which the opaque dot can't reveal.
    EXPECT_THAT(picture.At(150, 50), IsNear(Rgb{223, 0, 0}, 2));
}

TEST(Elements, FollowTheIndicesOfTheLatestUpload)
{
    CTestHandle handle(GPU_RENDER_TYPE, 200, 100);
    CRenderPipelineDrawer pipeline(handle.Factory().m_pRenderBase, GPU_RENDER_TYPE);
    ASSERT_EQ(pipeline.SetPipeline({.eShaderName = SHADER_NAME::Geometry, .eDrawerGeometryType = GEOMETRY_TRIANGLES}),
              RENDER_OK);

    // The middle of the top edge, of the bottom edge, of the left and of the right.
    const float positions[] = {0, 1, 0, 0, -1, 0, -1, 0, 0, 1, 0, 0};
    const std::vector colors(4, Opaque(RED));
    // The vertices and colours stay the same throughout, so only the third index moves the
    // triangle from the left half to the right. The repeated 2 also covers an upload equal to the
    // last.
    for (const uint32_t side : {2, 2, 3})
    {
        const uint32_t indices[] = {0, 1, side};
        ASSERT_EQ(
            pipeline.SetVerAndTexCoords(SHADER_NAME::Geometry, {4, positions, nullptr, colors.data(), 3, indices}),
            RENDER_OK);
        ASSERT_EQ(pipeline.DrawGeometry(1), RENDER_OK);
        const CPicture picture = handle.Show();
        EXPECT_EQ(picture.At(50, 50), side == 2 ? RED : BLACK);
        EXPECT_EQ(picture.At(150, 50), side == 2 ? BLACK : RED);
    }
}

TEST(Elements, APolygonIsBlendedOverWhatWasDrawnAtOnceAndOutlinedOnTop)
{
    CTestHandle handle(GPU_RENDER_TYPE, 200, 200);
    const RenderColor_ halfBlue{0, 0, 255, 128};
    const RenderPoint2D_ diamond[] = {{100, 20}, {180, 100}, {100, 180}, {20, 100}};
    SetPen(handle, 6, Opaque(GREEN), &halfBlue);
    ASSERT_EQ(RENDER_DrawPolygon(handle, diamond, 4), RENDER_OK);
    // Asked for after the polygon, yet expected beneath it: half blue over red gives (127, 0, 128)
    // at the centre, whereas an opaque ellipse on top would leave plain red.
    FillEllipse(handle, {80, 80, 120, 120}, Opaque(RED));

    const CPicture picture = handle.Show();
    EXPECT_THAT(picture.At(100, 100), IsNear(Rgb{127, 0, 128}, 1));
    EXPECT_THAT(picture.At(60, 100), IsNear(Rgb{0, 0, 128}, 1));
    EXPECT_EQ(picture.At(60, 60), GREEN) << "the closing edge";
    EXPECT_EQ(picture.At(20, 20), BLACK);
}

TEST(Elements, APolygonIsFilledOnlyWhileTheStateHasAFillingColour)
{
    CTestHandle handle(GPU_RENDER_TYPE, 300, 100);
    // Draws with whatever pen is current, so the order of the SetPen calls and the squares below
    // decides what each square shows.
    const auto square = [&](int32_t left) {
        const RenderPoint2D_ corners[] = {{left, 20}, {left + 60, 20}, {left + 60, 80}, {left, 80}};
        EXPECT_EQ(RENDER_DrawPolygon(handle, corners, 4), RENDER_OK);
    };
    const RenderColor_ blue = Opaque(BLUE);
    SetPen(handle, 2, Opaque(GREEN), &blue);
    square(20);
    // Without a filling in the new state, the blue of the previous one must not carry over.
    SetPen(handle, 2, Opaque(GREEN));
    square(120);
    SetPen(handle, 2, {0, 255, 0, 0});
    square(220);

    const CPicture picture = handle.Show();
    EXPECT_EQ(picture.At(50, 50), BLUE);
    EXPECT_EQ(picture.At(150, 50), BLACK);
    EXPECT_EQ(picture.At(150, 20), GREEN);
    EXPECT_EQ(picture.Count({210, 0, 300, 100}, BLACK), 90 * 100) << "no outline without alpha, and no filling";
}

TEST(Elements, ABitmapIsDrawnBottomUpInItsOwnColours)
{
    constexpr uint32_t SIDE = 16;
    constexpr uint32_t PADDING = 24;
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < SIDE; ++y)
    {
        // The first rows in memory are red and green and land at the bottom of the picture; the
        // later ones, blue and half-transparent white, land at the top. Read as little-endian
        // bytes, 0xFFFF0000 is blue 0, green 0, red 255, alpha 255.
        pixels.insert(pixels.end(), SIDE / 2, y < SIDE / 2 ? 0xFFFF0000 : 0xFF0000FF);
        pixels.insert(pixels.end(), SIDE / 2, y < SIDE / 2 ? 0xFF00FF00 : 0x80FFFFFF);
        // Magenta beyond the 16 visible pixels of a row would show up, or slant the picture, if
        // the stride of 40 pixels were ignored.
        pixels.insert(pixels.end(), PADDING, 0xFFFF00FF);
    }
    RenderImage_ bitmap{.eImageFormat = IMAGE_FORMAT_BGRA,
                        .pData = {reinterpret_cast<uint8_t*>(pixels.data())},
                        .uWidth = {SIDE},
                        .uHeight = {SIDE},
                        .uWidthStride = {SIDE + PADDING}};

    CTestHandle handle(GPU_RENDER_TYPE, 200, 200);
    CElementDrawRegularImp imp(handle.Factory().m_pRenderBase, GPU_RENDER_TYPE);
    const auto show = [&](const RenderRect_* source) {
        // The drawer is called directly, so the window check that takes up a new size has to be
        // made here before each draw.
        bool changed = false;
        EXPECT_EQ(handle.Base().CheckWindows(changed), RENDER_OK);
        EXPECT_EQ(imp.DrawBitmap({}, bitmap, source, {20, 20, 100, 100}), RENDER_OK);
        return handle.Show();
    };

    const CPicture whole = show(nullptr);
    EXPECT_EQ(whole.At(40, 80), RED);
    EXPECT_EQ(whole.At(80, 80), GREEN);
    EXPECT_EQ(whole.At(40, 40), BLUE);
    EXPECT_THAT(whole.At(80, 40), IsNear(Rgb{128, 128, 128}, 1));
    const RenderRect_ none{};
    // An all-zero source rectangle means the whole bitmap, as a null one does.
    EXPECT_TRUE(show(&none) == whole);

    // Source rows count in memory order: 2 to 6 are green, but counted from the picture's top they
    // would fall in the white quarter. The part stays 2 pixels away from the other colours, so
    // that smoothing while enlarging can't mix them in.
    const RenderRect_ greenPart{10, 2, 14, 6};
    ExpectOnlyBox(show(&greenPart), {20, 20, 100, 100}, GREEN);
    handle.Window().Resize(300, 400);
    ExpectOnlyBox(show(&greenPart), {20, 20, 100, 100}, GREEN);

    bitmap.eImageFormat = IMAGE_FORMAT_RGBA;
    EXPECT_EQ(imp.DrawBitmap({}, bitmap, nullptr, {20, 20, 100, 100}), RENDER_ERR_UNSUPPORTED);
}

TEST(Elements, KeepTheirPixelsWhenTheWindowIsResizedOrHasHadNoSize)
{
    CTestHandle handle(GPU_RENDER_TYPE, 200, 100);
    FillBox(handle, {10, 20, 60, 80}, Opaque(RED));
    ExpectOnlyBox(handle.Show(), {10, 20, 60, 80}, RED);

    handle.Window().Resize(0, 0);
    const RenderPoint2D_ line[] = {{0, 0}, {50, 50}};
    EXPECT_NE(RENDER_DrawLines(handle, line, 2), RENDER_OK);
    // The result is left unchecked, since what matters is only that drawing recovers afterwards.
    RENDER_Present(handle);

    handle.Window().Resize(500, 300);
    // This box lies wholly outside the first window of 200 by 100, so it comes out right only if
    // the new size is in use.
    FillBox(handle, {400, 220, 460, 280}, Opaque(GREEN));
    ExpectOnlyBox(handle.Show(), {400, 220, 460, 280}, GREEN);
}

TEST(Elements, TwoHandlesDrawAtOnceOnThreadsThatDidNotMakeThem)
{
    CTestHandle left(GPU_RENDER_TYPE, 200, 100);
    CTestHandle right(GPU_RENDER_TYPE, 300, 150, 250, 0);
    const auto draw = [](void* handle, RenderRect_ box, Rgb color) {
        for (int frame = 0; frame < 50; ++frame)
        {
            FillBox(handle, box, Opaque(color));
            EXPECT_EQ(RENDER_Present(handle), RENDER_OK);
        }
    };
    {
        // Both threads are joined at the end of this block, so the captures below see the last
        // frame of each handle.
        const std::jthread first([&] { draw(left, {10, 10, 50, 50}, RED); });
        const std::jthread second([&] { draw(right, {200, 80, 280, 140}, BLUE); });
    }
    ExpectOnlyBox(left.Capture(), {10, 10, 50, 50}, RED);
    ExpectOnlyBox(right.Capture(), {200, 80, 280, 140}, BLUE);
}

TEST(Elements, APresentMayOverlapADrawOnAnotherThread)
{
    CTestHandle handle(GPU_RENDER_TYPE, 200, 100);
    {
        // Leaving the block asks this thread to stop and then joins it. Its presents may find
        // nothing drawn, so their results are ignored.
        const std::jthread presenter([&](const std::stop_token& stop) {
            while (!stop.stop_requested())
            {
                RENDER_Present(handle);
                Sleep(1);
            }
        });
        for (int i = 0; i < 20000; ++i)
        {
            SetPen(handle, 3, Opaque(GREEN));
            DrawLine(handle, {0, i % 100}, {20, 50});
            FillBox(handle, {0, 0, 5, 5}, Opaque(BLUE));
        }
    }
    // Ends the frame that the loop may have left half drawn; otherwise its green and blue would
    // appear beside the red box and fail the last check.
    RENDER_Present(handle);

    FillBox(handle, {10, 20, 60, 80}, Opaque(RED));
    ExpectOnlyBox(handle.Show(), {10, 20, 60, 80}, RED);
}
