/*
 * Draws lines, ellipses, arrows and bitmaps through the GDI back-end and counts the pixels of each
 * colour in the shown window. The fixture sets a pen that later draws use until the next one is
 * set, and m_Handle.Show() presents what was drawn and returns the picture. Expected counts follow
 * GDI's own rules, such as leaving out a line's last point. Several tests first cover the window
 * with one very wide line, so that gaps, transparency and leftovers become visible. Bitmaps go
 * straight to the implementation class on the handle's render base.
 */
#include "elementdrawer/imp/elementdrawgdimp.h"

#include "render/support/testhandle.h"

using namespace render;
using namespace test;

namespace
{

class GDIElements : public testing::Test
{
protected:
    void SetPen(uint32_t width, const Rgb& color, LINE_TYPE type = LINE_TYPE_SOLID, const RenderColor_* fill = nullptr)
    {
        const RenderElementInfo_ info{width, Opaque(color), type, nullptr, fill};
        EXPECT_EQ(RENDER_SetElementInfo(m_Handle, &info), RENDER_OK);
    }

    uint32_t DrawLines(const std::vector<RenderPoint2D_>& points)
    {
        return RENDER_DrawLines(m_Handle, points.data(), static_cast<uint32_t>(points.size()));
    }

    uint32_t DrawEllipse(const RenderRect_& rect) { return RENDER_DrawEllipse(m_Handle, &rect); }

    // The target is 80 x 60 with its corner at (20, 10), whatever the size of the bitmap. The
    // pixels are top row first in memory, and a null pointer or a zero size is passed on as it is.
    uint32_t DrawBitmap(uint32_t* pixels, uint32_t width, uint32_t height)
    {
        const RenderImage_ image{.eImageFormat = IMAGE_FORMAT_BGRA,
                                 .pData = {reinterpret_cast<uint8_t*>(pixels)},
                                 .uWidth = {width},
                                 .uHeight = {height}};
        return CElementDrawGDImp(m_Handle.Factory().m_pRenderBase, RENDER_TYPE_GDI)
            .DrawBitmap({}, image, nullptr, {20, 10, 100, 70});
    }

    CTestHandle m_Handle{RENDER_TYPE_GDI, 200, 120, 40, 30};
};

} // namespace

TEST_F(GDIElements, DrawsEachLineWithItsOwnPen)
{
    SetPen(1, RED);
    EXPECT_EQ(DrawLines({{10, 10}, {190, 10}, {190, 30}}), RENDER_OK);
    SetPen(5, RED);
    DrawLines({{10, 50}, {190, 50}});
    SetPen(1, RED, LINE_TYPE_DOTTED);
    DrawLines({{10, 70}, {190, 70}});
    SetPen(1, BLUE);
    DrawLines({{10, 90}, {190, 90}});

    const CPicture picture = m_Handle.Show();
    // GDI leaves out the end point, so the first stretch from 10 to 190 gives 180 pixels. The
    // second starts at that corner and adds 20.
    EXPECT_EQ(picture.Count({0, 0, 200, 40}, RED), 180 + 20);
    // A single column through the line, so the count is the pen's width.
    EXPECT_EQ(picture.Count({100, 40, 101, 60}, RED), 5);
    // A solid line would have 180 pixels. The bounds demand gaps without fixing the dot pattern.
    EXPECT_THAT(picture.Count({0, 70, 200, 71}, RED), testing::AllOf(testing::Gt(90), testing::Lt(160)));
    // The full 180 pixels show that the dotted style did not carry over from the previous pen.
    EXPECT_EQ(picture.Count({0, 90, 200, 91}, BLUE), 180);
}

TEST_F(GDIElements, StartsEachFrameOnBlackAtTheWindowsNewSize)
{
    SetPen(200, RED);
    DrawLines({{0, 60}, {200, 60}});
    // A pen of 200 centred on row 60 reaches past both edges of the 120 rows, so one line covers
    // the window.
    EXPECT_EQ(m_Handle.Show().Count({0, 0, 200, 120}, RED), 200 * 120);

    m_Handle.Window().Resize(300, 150);
    const RECT all{0, 0, 300, 150};
    const WindowDC context = GetWindowClientDC(m_Handle.Window().Handle());
    // Paints the window itself, past the renderer. If the next frame failed to cover the enlarged
    // window, white would remain, and the count of 300 * 149 black pixels would fall short.
    FillRect(context.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetPen(1, GREEN);
    DrawLines({{0, 140}, {300, 140}});
    const CPicture picture = m_Handle.Show();
    EXPECT_EQ(picture.Count(all, GREEN), 300);
    EXPECT_EQ(picture.Count(all, BLACK), 300 * 149);
}

TEST_F(GDIElements, LeavesWhatLiesBeneathTheGapsOfADottedLine)
{
    SetPen(200, GREEN);
    DrawLines({{0, 60}, {200, 60}});
    SetPen(1, RED, LINE_TYPE_DOTTED);
    EXPECT_EQ(DrawLines({{10, 20}, {190, 20}}), RENDER_OK);
    EXPECT_EQ(DrawEllipse({10, 40, 190, 110}), RENDER_OK);
    EXPECT_EQ(GetBkMode(m_Handle.Base().GetHDC()), OPAQUE) << "the device context's own mode is put back";

    const CPicture picture = m_Handle.Show();
    // White is GDI's default background colour, with which a styled pen fills its gaps when the
    // mode is opaque.
    EXPECT_EQ(picture.Count(picture.All(), WHITE), 0);
    EXPECT_THAT(picture.Count({0, 20, 200, 21}, RED), testing::AllOf(testing::Gt(90), testing::Lt(160)));
    // Red and green together make up the whole row, so no third colour got into the gaps.
    EXPECT_EQ(picture.Count({0, 20, 200, 21}, GREEN), 200 - picture.Count({0, 20, 200, 21}, RED));
    EXPECT_GT(picture.Count({0, 40, 200, 41}, RED), 0) << "the ellipse's top";
}

TEST_F(GDIElements, FillsAnEllipseOnlyWhenAsked)
{
    const RenderColor_ fill = Opaque(BLUE);
    SetPen(1, RED, LINE_TYPE_SOLID, &fill);
    EXPECT_EQ(DrawEllipse({10, 20, 90, 80}), RENDER_OK);
    SetPen(1, GREEN);
    // Left and right are swapped here, which still gives an ellipse. A rectangle without width, as
    // in the next call, is refused.
    EXPECT_EQ(DrawEllipse({190, 20, 110, 80}), RENDER_OK);
    EXPECT_EQ(DrawEllipse({10, 10, 10, 50}), RENDER_ERR_NULL);

    const CPicture picture = m_Handle.Show();
    EXPECT_EQ(picture.At(10, 50), RED);
    // Inside the bounding rectangle but outside the curve, so the fill has to stop at the outline.
    EXPECT_EQ(picture.At(12, 22), BLACK);
    // The 80 x 60 rectangle gives radii of 40 and 30. Less one pixel of outline they are 39 and
    // 29, an area of about 3553.
    EXPECT_NEAR(picture.Count(picture.All(), BLUE), 3.1416 * 39 * 29, 100);
    EXPECT_EQ(picture.At(150, 20), GREEN);
    EXPECT_EQ(picture.At(150, 50), BLACK);
}

TEST_F(GDIElements, DrawsOpenArrowHeadsButNoPolygons)
{
    SetPen(1, RED);
    const auto arrow = [this](ARROW_TYPE type, int32_t y) {
        const RenderPoint2D_ points[] = {{20, y}, {180, y}};
        return RENDER_DrawArrow(m_Handle, type, points, 2, 2);
    };
    EXPECT_EQ(arrow(ARROW_TYPE_SINGLE, 20), RENDER_OK);
    EXPECT_EQ(arrow(ARROW_TYPE_DOUBLE, 60), RENDER_OK);
    EXPECT_EQ(arrow(ARROW_TYPE_FILLED, 100), RENDER_ERR_UNSUPPORTED);

    // A column through a head crosses the shaft and two barbs.
    const CPicture picture = m_Handle.Show();
    // Looks 19 rows up and down. The arrows lie 40 rows apart, so a column never takes in a
    // neighbour: rows 1 to 39 belong to the first and 41 to 79 to the second.
    const auto crossings = [&](int x, int y) { return picture.Count({x, y - 19, x + 1, y + 20}, RED); };
    // In pairs of left and right end. The single arrow has its head at the second point, and the
    // double one at both. The filled one reports an error, yet its bare shaft is drawn, hence 1
    // and 1.
    EXPECT_THAT((std::array{crossings(30, 20), crossings(170, 20), crossings(30, 60), crossings(170, 60),
                            crossings(30, 100), crossings(170, 100)}),
                testing::ElementsAre(1, 3, 3, 3, 1, 1));
}

TEST_F(GDIElements, StretchesABitmapBottomRowFirstAndLeavesOutWhite)
{
    SetPen(200, GREEN);
    DrawLines({{0, 60}, {200, 60}});
    // Two rows of two: red and blue, then white with full and with zero alpha. Each pixel becomes
    // 40 x 30 on the window. The first row lands in the lower half, and both whites leave the
    // green as it was, so alpha plays no part.
    uint32_t pixels[] = {0xFFFF0000, 0xFF0000FF, 0xFFFFFFFF, 0x00FFFFFF};
    EXPECT_EQ(DrawBitmap(pixels, 2, 2), RENDER_OK);

    const CPicture picture = m_Handle.Show();
    EXPECT_EQ(picture.Count({20, 40, 60, 70}, RED), 40 * 30);
    EXPECT_EQ(picture.Count({60, 40, 100, 70}, BLUE), 40 * 30);
    EXPECT_EQ(picture.Count(picture.All(), GREEN), 200 * 120 - 80 * 30);
}

TEST_F(GDIElements, RefusesABitmapWithoutPixelsOrTooLargeToCount)
{
    uint32_t pixel = 0;
    EXPECT_EQ(DrawBitmap(nullptr, 1, 1), RENDER_ERR_NULL);
    EXPECT_EQ(DrawBitmap(&pixel, 0, 1), RENDER_ERR_NULL);
    EXPECT_EQ(DrawBitmap(&pixel, 1, 0), RENDER_ERR_NULL);
    // At four bytes a pixel this is 2^32 bytes, which is 0 in 32 bits. The next one is 2^64, which
    // is 0 even in 64 bits. Just one pixel is behind the pointer, so both must be refused before
    // any is read.
    EXPECT_EQ(DrawBitmap(&pixel, 1 << 15, 1 << 15), RENDER_ERR_EXCEPTION);
    EXPECT_EQ(DrawBitmap(&pixel, 1u << 31, 1u << 31), RENDER_ERR_EXCEPTION);
}

TEST_F(GDIElements, FailsWithoutADeviceContext)
{
    m_Handle.Window().Destroy();
    uint32_t pixel = 0;
    EXPECT_EQ(DrawLines({{0, 0}, {10, 10}}), RENDER_ERR_DRAW);
    EXPECT_EQ(DrawEllipse({0, 0, 10, 10}), RENDER_ERR_DRAW);
    EXPECT_EQ(DrawBitmap(&pixel, 1, 1), RENDER_ERR_DRAW);
    // Presenting without a window counts as success, unlike the draws above.
    EXPECT_EQ(RENDER_Present(m_Handle), RENDER_OK);
}
