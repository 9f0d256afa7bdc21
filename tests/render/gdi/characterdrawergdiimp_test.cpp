/*
 * Draws text through the GDI back-end and judges it by the pixels that reach the window, since
 * exact glyph shapes depend on the installed fonts. The fixture sets a font, draws at a fixed
 * start, shows the frame and reduces the picture to the bounds of its ink, which tests compare
 * between fonts, sizes and angles. Renamed faces are shared by the whole suite and must exist
 * before its first text. The remaining tests write from several threads and call the
 * implementation directly after its window and render base are gone.
 */
#include "characterdraw/imp/characterdrawergdiimp.h"

#include "render/gdi/renamedfaces.h"
#include "render/support/testhandle.h"

#include <deque>
#include <optional>
#include <thread>

using namespace render;
using namespace test;

namespace
{

// The middle of the 300 x 300 window, so that text turned to any of the tested angles has room on
// its side.
constexpr RenderPoint2D_ START{150, 150};

class GDIText : public testing::Test
{
protected:
    // GDI keeps the face that it once matched to a font, so the faces are there before the suite draws any text.
    static void SetUpTestSuite() { s_Faces.emplace(); }
    static void TearDownTestSuite() { s_Faces.reset(); }

    // Red with an alpha of 0, and a size that only the GPU back-ends read.
    void SetFont(uint32_t type, uint32_t height, uint32_t width = 0, uint32_t weight = 0)
    {
        const RenderFontInfo_ font{type, 200, {255, 0, 0, 0}, width, height, weight};
        EXPECT_EQ(RENDER_SetFontInfo(m_Handle, &font), RENDER_OK);
    }

    CPicture Show(const char* text, float angle = 0)
    {
        EXPECT_EQ(RENDER_DrawCharacters(m_Handle, text, &START, angle), RENDER_OK);
        return m_Handle.Show();
    }

    // Around the text, counted from its start.
    RECT Ink(const char* text, float angle = 0)
    {
        // Draws and shows a frame of its own, so the bounds hold this text alone and not that of
        // an earlier call.
        const CPicture picture = Show(text, angle);
        RECT ink = picture.InkBounds(picture.All(), BLACK);
        // Without this, text that was never drawn would measure 0 and could satisfy comparisons
        // between two measurements.
        EXPECT_FALSE(IsRectEmpty(&ink));
        OffsetRect(&ink, -START.x, -START.y);
        return ink;
    }

    CTestHandle m_Handle{RENDER_TYPE_GDI, 300, 300};

private:
    static inline std::optional<CRenamedFaces> s_Faces;
};

} // namespace

TEST_F(GDIText, WritesInItsColourInsideACellOfTheLineAdvance)
{
    for (const uint32_t type : {0, 1, 7})
    {
        SCOPED_TRACE(type);
        SetFont(type, 32);
        const CPicture picture = Show("HH");
        EXPECT_GT(picture.Count({150, 150, 220, 182}, RED, 60), 50);
        // White is a device context's default background colour, so an opaque background mode
        // would show here as a white box behind the letters.
        EXPECT_EQ(picture.Count({150, 150, 220, 182}, WHITE, 60), 0);
        const RECT one = Ink("HH");
        EXPECT_TRUE(one.left >= 0 && one.left < 8 && one.top >= 0 && one.bottom > 16 && one.bottom <= 32);
        // The second line moves the bottom by exactly the font height, whatever the glyphs
        // themselves measure.
        EXPECT_EQ(Ink("HH\nHH").bottom, one.bottom + 32);
    }
}

TEST_F(GDIText, PutsTheDeviceContextsBackgroundModeBack)
{
    SetFont(0, 32);
    // The last round returns to OPAQUE after TRANSPARENT, so restoring a fixed mode, or the one
    // found at the first draw, would fail.
    for (const int mode : {OPAQUE, TRANSPARENT, OPAQUE})
    {
        const HDC context = m_Handle.Base().GetHDC();
        SetBkMode(context, mode);
        EXPECT_EQ(RENDER_DrawCharacters(m_Handle, "HH", &START, 0), RENDER_OK);
        EXPECT_EQ(GetBkMode(context), mode);
    }
}

TEST_F(GDIText, WritesEachFontTypeInItsFace)
{
    // Tahoma is proportional; FixedSys is of fixed pitch and drawn at 3/5 of the size, which the face that GDI falls
    // back on, fixed too, is not.
    const struct
    {
        uint32_t type;
        bool fixedPitch;
        bool smaller;
    } faces[] = {{0, false, false}, {1, true, true}, {2, false, false}};

    SetFont(0, 32);
    const RECT fullSize = Ink("W");
    for (const auto& face : faces)
    {
        SCOPED_TRACE(face.type);
        SetFont(face.type, 32);
        const LONG narrow = Ink("iiiiiiii").right;
        const LONG wide = Ink("WWWWWWWW").right;
        // In a fixed pitch, eight narrow and eight wide letters advance equally and differ just by
        // the blank edges of the last letter. A quarter is allowed for that: if the narrow row
        // ends at 100, the wide one must end before 125.
        EXPECT_EQ(wide - narrow < narrow / 4, face.fixedPitch) << narrow << " against " << wide;

        const RECT letter = Ink("W");
        const LONG height = letter.bottom - letter.top;
        // Compares with 7/10 in whole numbers. For a full height of 20, a letter at 3/5 is 12
        // high, and 120 < 140 holds; at full size 200 < 140 does not.
        EXPECT_EQ(height * 10 < (fullSize.bottom - fullSize.top) * 7, face.smaller) << height;
    }
}

TEST_F(GDIText, FollowsTheFontsWidthAndWeight)
{
    // Counts what is not nearly black, so the soft edges of letters add to the ink only from half
    // brightness on.
    const auto inkedPixels = [this] { return 300 * 300 - Show("HHHH").Count({0, 0, 300, 300}, BLACK, 127); };
    SetFont(0, 32, 8);
    const LONG narrow = Ink("HHHH").right;
    SetFont(0, 32, 16);
    EXPECT_NEAR(Ink("HHHH").right, 2 * narrow, 8);

    const int regular = inkedPixels();
    // The width stays at 16, so the added ink comes from the weight.
    SetFont(0, 32, 16, FW_BOLD);
    EXPECT_GT(inkedPixels(), regular);
}

TEST_F(GDIText, TurnsCounterClockwise)
{
    SetFont(0, 20);
    const LONG length = Ink("HHHHHHHH").right;
    EXPECT_NEAR(Ink("HHHHHHHH", 90).top, -length, 4);
    EXPECT_NEAR(Ink("HHHHHHHH", 180).left, -length, 4);
    // At -30 degrees the end of the text sinks by length * sin 30, which is half the length. The
    // other 14 or so are the height of the letters, which hang below the start.
    EXPECT_NEAR(Ink("HHHHHHHH", -30).bottom, length / 2 + 14, 6);
}

TEST_F(GDIText, MeasuresNothingAndSoWrapsNothing)
{
    SetFont(0, 20);
    EXPECT_EQ(RENDER_GetCharactersOccupancy(m_Handle, "HHHHHHHH"), RenderRect_{});
    const CPicture unbounded = Show("HHHHHHHH");
    const RenderRect_ narrow{START.x, START.y, START.x + 20, 300};
    // The rectangle is 20 wide, far less than the text needs. The text still comes out as one line
    // because wrapping relies on the measured size, which is empty here.
    EXPECT_EQ(RENDER_DrawCharactersByRect(m_Handle, "HHHHHHHH", &narrow, 0, nullptr), RENDER_OK);
    EXPECT_TRUE(m_Handle.Show() == unbounded);
}

TEST(GDITextThreads, ShapeRightToLeftScriptsInOneFontAtOnce)
{
    // A deque adds elements without moving those it has, so the handles need not be movable, and
    // the threads' references stay valid.
    std::deque<CTestHandle> handles;
    for (int i = 0; i < 4; ++i)
        handles.emplace_back(RENDER_TYPE_GDI, 100, 40, i * 100);

    const auto writeOften = [](const CTestHandle& handle) {
        const RenderFontInfo_ font{0, 20, Opaque(WHITE), 0, 20, 0};
        const RenderPoint2D_ start{};
        RENDER_SetFontInfo(handle, &font);
        // The assertion returns from the lambda, so a failure ends this writer and leaves the
        // others running.
        for (int line = 0; line < 500; ++line)
            ASSERT_EQ(RENDER_DrawCharacters(handle, "H \u05e9\u05e2\u05d4 \u0633\u0627\u0639\u0629", &start, 0),
                      RENDER_OK);
    };
    {
        // The threads join when this vector goes out of scope, so no one is still drawing when the
        // pictures are taken below.
        std::vector<std::jthread> writers;
        for (const CTestHandle& handle : handles)
            writers.emplace_back(writeOften, std::cref(handle));
    }
    const CPicture first = handles.front().Show();
    EXPECT_GT(first.Count(first.All(), WHITE, 60), 0);
    // Both wrote the same text in the same font, so a difference means that shaping in one thread
    // disturbed another.
    EXPECT_TRUE(handles.back().Show() == first);
}

TEST_F(GDIText, FailsWithoutADeviceContextOrARenderBase)
{
    // Built apart from the handle, so it can still be called after RENDER_Destroy. The window goes
    // first: with the render base already gone, the missing device context could no longer be told
    // from it.
    CCharacterDrawerGDIImp imp(m_Handle.Factory().m_pRenderBase, RENDER_TYPE_GDI);
    m_Handle.Window().Destroy();
    EXPECT_EQ(imp.DrawCharacters({}, L"H", START, 0), RENDER_ERR_DRAW);
    RENDER_Destroy(m_Handle);
    EXPECT_EQ(imp.DrawCharacters({}, L"H", START, 0), RENDER_ERR_NULL);
}
