/*
 * Draws and measures text, then checks where its ink lies against positions worked out from the
 * font size and the line advance. SetFont sets the font that a handle's later writes and
 * measurements use, so it has to come first. The expected places follow from one rule: a line's
 * baseline is one line advance below its top, and a Chinese character is as wide as the font size.
 */
#include "render/support/testhandle.h"

using namespace test;

namespace
{

// In the tests' font, as in the one Windows has, a Chinese character advances by exactly the font size.
constexpr int FONT_SIZE = 40;
// Stays the same whatever size SetFont is given, so a smaller font changes the widths but not the
// baselines.
constexpr int LINE = 50;

void SetFont(void* handle, uint32_t size = FONT_SIZE, const Rgb& color = WHITE)
{
    const RenderFontInfo_ font{0, size, Opaque(color), 0, LINE, 0};
    EXPECT_EQ(RENDER_SetFontInfo(handle, &font), RENDER_OK);
}

// Hands back the result instead of checking it, because some tests expect a refusal.
uint32_t Write(void* handle, const std::string& text, RenderPoint2D_ start, float angle = 0)
{
    return RENDER_DrawCharacters(handle, text.c_str(), &start, angle);
}

// Bounds without ink have a right edge of 0. The right edge is exclusive, so even ink in column 0
// gives at least 1.
bool HasInk(const CPicture& picture, const RECT& area)
{
    return picture.InkBounds(area, BLACK).right != 0;
}

// Encodes the character as UTF-8, in the three bytes that code points from 0x800 to 0xFFFF take:
// index 0 is 0x4E00 and becomes E4 B8 80.
std::string ChineseCharacter(int index)
{
    const int code = 0x4E00 + index;
    return {static_cast<char>(0xE0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3F)),
            static_cast<char>(0x80 | (code & 0x3F))};
}

} // namespace

TEST(Text, StandsUprightOnABaselineOneLineBelowItsStart)
{
    CTestHandle handle(GPU_RENDER_TYPE, 300, 150);
    SetFont(handle, FONT_SIZE, GREEN);
    ASSERT_EQ(Write(handle, "L", {30, 20}), RENDER_OK);

    const CPicture picture = handle.Show();
    const RECT ink = picture.InkBounds(picture.All(), BLACK);
    EXPECT_NEAR(ink.left, 33, 3);
    EXPECT_NEAR(ink.bottom, 20 + LINE, 1);
    EXPECT_NEAR(ink.bottom - ink.top, 0.72 * FONT_SIZE, 3);
    // The L has a stem on the left, a foot on the right and nothing at the top right, so these
    // three pixels would catch a mirrored or upside-down glyph.
    EXPECT_EQ(picture.At(ink.left + 2, ink.top + 5), GREEN) << "the stem";
    EXPECT_EQ(picture.At(ink.right - 4, ink.bottom - 2), GREEN) << "the foot";
    EXPECT_EQ(picture.At(ink.right - 4, ink.top + 2), BLACK);
}

TEST(Text, HasEdgesOfOneShadeFromTopToBottom)
{
    CTestHandle handle(GPU_RENDER_TYPE, 100, 100);
    SetFont(handle);
    ASSERT_EQ(Write(handle, "l", {10, 10}), RENDER_OK);

    // A half of the quad that was blended twice would brighten the stem's grey edges.
    const CPicture picture = handle.Show();
    const RECT ink = picture.InkBounds(picture.All(), BLACK);
    const RECT row{ink.left, ink.top + 2, ink.right, ink.top + 3};
    // Some pixels of the row must be neither near white nor near black, as without grey edges the
    // comparison below would prove nothing.
    ASSERT_LT(picture.Count(row, WHITE, 20) + picture.Count(row, BLACK, 20), ink.right - ink.left);
    for (int x = ink.left; x < ink.right; ++x)
        EXPECT_THAT(picture.At(x, ink.bottom - 3), IsNear(picture.At(x, row.top), 1)) << x;
}

TEST(Text, IsAsWideAsItsMeasure)
{
    CTestHandle handle(GPU_RENDER_TYPE, 400, 100);
    SetFont(handle);
    // The widest line counts, here the second with three characters, not the sum of both.
    EXPECT_EQ(RENDER_GetCharactersOccupancy(handle, "中文\n中文字").right, 3 * FONT_SIZE);
    EXPECT_EQ(RENDER_GetCharactersOccupancy(handle, ""), (RenderRect_{0, 0, 0, 2}));
    SetFont(handle, FONT_SIZE / 2);
    EXPECT_EQ(RENDER_GetCharactersOccupancy(handle, "中文字").right, 3 * FONT_SIZE / 2);

    const char* text = "Skip Frames: H";
    const int width = RENDER_GetCharactersOccupancy(handle, text).right;
    ASSERT_EQ(Write(handle, text, {10, 10}), RENDER_OK);
    const CPicture picture = handle.Show();
    EXPECT_NEAR(picture.InkBounds(picture.All(), BLACK).right, 10 + width, 3);
}

TEST(Text, TurnsCounterClockwiseAboutItsStart)
{
    CTestHandle handle(GPU_RENDER_TYPE, 300, 300);
    SetFont(handle);
    const RenderRect_ area{100, 250, 1000, 1000};
    RenderPoint2D_ corners[4];
    ASSERT_EQ(RENDER_DrawCharactersByRect(handle, "中国中国\n国", &area, 90, corners), RENDER_OK);
    // The corners start at the text's own top left and go by its bottom left. Turned by 90
    // degrees, two lines of 50 reach 100 to the right, and four characters of 40 reach 160 up,
    // from 250 to 90.
    EXPECT_THAT(corners, testing::ElementsAre(RenderPoint2D_{100, 250}, RenderPoint2D_{200, 250},
                                              RenderPoint2D_{200, 90}, RenderPoint2D_{100, 90}));

    // The first line runs upwards, and the second stands to its right.
    const CPicture picture = handle.Show();
    const RECT first = picture.InkBounds({0, 0, 160, 300}, BLACK);
    const RECT second = picture.InkBounds({160, 0, 300, 300}, BLACK);
    EXPECT_NEAR(first.bottom, 250, 6);
    EXPECT_NEAR(first.top, 250 - 4 * FONT_SIZE, 6);
    EXPECT_NEAR(first.right, 100 + LINE, 6);
    EXPECT_NEAR(second.top, 250 - FONT_SIZE, 6);
}

TEST(Text, WrapsAtTheRectanglesWidthAndEndsAtItsHeight)
{
    CTestHandle handle(GPU_RENDER_TYPE, 300, 300);
    SetFont(handle);
    // The width of 125 holds three characters of 40 but not four, and the height of 105 holds two
    // lines of 50 but not three.
    const RenderRect_ area{10, 10, 10 + 3 * FONT_SIZE + 5, 10 + 2 * LINE + 5};
    ASSERT_EQ(RENDER_DrawCharactersByRect(handle, "中国中国\n国", &area, 0, nullptr), RENDER_OK);

    const CPicture picture = handle.Show();
    // The bands start 10 below the top of each line, so that strokes reaching under a baseline
    // still count for their own row.
    const auto row = [&](int n) { return picture.InkBounds({0, 20 + n * LINE, 300, 20 + (n + 1) * LINE}, BLACK); };
    EXPECT_NEAR(row(0).right, 10 + 3 * FONT_SIZE, 6);
    EXPECT_NEAR(row(1).right, 10 + FONT_SIZE, 6);
    // The fourth character took the second line, so the one after the line break falls on a third
    // and is left out.
    EXPECT_EQ(row(2).right, 0);
}

TEST(Text, DrawCharactersLaysOutTenThousandPixelsAcrossAndDown)
{
    CTestHandle handle(GPU_RENDER_TYPE, 300, 250);
    const auto setFont = [&](uint32_t size, uint32_t lineAdvance) {
        const RenderFontInfo_ font{0, size, Opaque(WHITE), 0, lineAdvance, 0};
        EXPECT_EQ(RENDER_SetFontInfo(handle, &font), RENDER_OK);
    };

    // 125 characters of 80 pixels fill the line exactly; 137 of 73 pass it by one pixel.
    const struct
    {
        uint32_t size;
        int count;
        bool wraps;
    } lines[] = {{80, 125, false}, {73, 137, true}};
    for (const auto& line : lines)
    {
        setFont(line.size, 100);
        std::string text;
        for (int i = 0; i < line.count; ++i)
            text += ChineseCharacter(0);
        ASSERT_EQ(Write(handle, text, {10, 10}), RENDER_OK);
        const CPicture picture = handle.Show();
        EXPECT_TRUE(HasInk(picture, {0, 0, 300, 130}));
        // The baselines are at 110 and 210, so ink below 130 can only come from a second line.
        EXPECT_EQ(HasInk(picture, {0, 130, 300, 250}), line.wraps) << line.count << " of " << line.size;
    }

    // A line that ends 10000 pixels down is drawn, out of sight, and only then is there a frame to present.
    for (const auto& [advance, presented] : {std::pair{10000U, RENDER_OK}, std::pair{10001U, RENDER_ERR_NOTHING_DRAWN}})
    {
        setFont(FONT_SIZE, advance);
        // Both advances return success; only the present tells whether anything was drawn.
        ASSERT_EQ(Write(handle, ChineseCharacter(0), {10, 10}), RENDER_OK);
        EXPECT_EQ(RENDER_Present(handle), presented) << advance;
    }
}

TEST(Text, StopsAtAnEmptyLineAndRefusesWhatItCannotDraw)
{
    CTestHandle handle(GPU_RENDER_TYPE, 300, 300);
    SetFont(handle);
    EXPECT_EQ(Write(handle, "", {10, 10}), RENDER_OK);
    EXPECT_EQ(Write(handle, "A\n\nB", {10, 10}), RENDER_OK);
    // A start exactly on the window's far corner is still accepted, and one pixel further is not.
    EXPECT_EQ(Write(handle, "A", {300, 300}), RENDER_OK);
    EXPECT_EQ(Write(handle, "A", {301, 0}), RENDER_ERR_INVALID_PARAM);
    EXPECT_EQ(Write(handle, "A", {0, -1}), RENDER_ERR_INVALID_PARAM);
    EXPECT_EQ(Write(handle, "A\u3000B", {100, 10}), RENDER_ERR_DRAW) << "a blank other than the space";

    const CPicture picture = handle.Show();
    EXPECT_TRUE(HasInk(picture, {0, 0, 100, 70}));
    // The refused text started at x = 100, so this also shows that its A wasn't drawn before the
    // blank failed.
    EXPECT_FALSE(HasInk(picture, {100, 0, 300, 70}));
    EXPECT_FALSE(HasInk(picture, {0, 70, 300, 300}));
}

// More glyphs than any driver has texture units, and more than the glyph cache takes.
TEST(Text, KeepsDrawingHoweverManyDistinctGlyphsItHasSeen)
{
    CTestHandle handle(GPU_RENDER_TYPE, 300, 100);
    const auto showSample = [](CTestHandle& target) {
        SetFont(target);
        EXPECT_EQ(Write(target, ChineseCharacter(1) + "Aq" + ChineseCharacter(700), {10, 10}), RENDER_OK);
        return target.Show();
    };
    for (int i = 0; i < 600; ++i)
    {
        // Alternating sizes make glyphs of two kinds compete for room. Character 1 gets the full
        // size, so the sample below mixes a glyph seen before with one, 700, that is new.
        SetFont(handle, i % 2 ? FONT_SIZE : 12);
        ASSERT_EQ(Write(handle, ChineseCharacter(i), {10, 10}), RENDER_OK) << i;
    }
    // Ends the frame in which all 600 characters lie on top of each other, so that the sample gets
    // one of its own.
    ASSERT_EQ(RENDER_Present(handle), RENDER_OK);

    // A handle that has drawn nothing else gives the reference, and the worn one must match it
    // pixel for pixel.
    CTestHandle fresh(GPU_RENDER_TYPE, 300, 100, 0, 120);
    const CPicture expected = showSample(fresh);
    EXPECT_TRUE(HasInk(expected, expected.All()));
    EXPECT_TRUE(showSample(handle) == expected);
}
