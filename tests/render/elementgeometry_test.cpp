/*
 * Pins down the integer results of the arrow, ellipse and dash calculations, with no device or
 * window involved. Tables of cases give the exact points, including which way fractions are cut.
 * The last test repeats the calculations at the ends of the int32_t range, where plain 32-bit
 * differences would overflow.
 */
#include "elementdrawer/elementgeometry.h"

#include <gmock/gmock.h>

using namespace render;
using testing::ElementsAre;
using Point = RenderPoint2D_;

TEST(ElementGeometry, ArrowWingsLieThirtyDegreesBackFromTheTip)
{
    // For the tip (100, 0) and length 10, a wing lies 10 * cos 30 = 8.66 back, and 91.34 becomes
    // 91. The sideways 10 * sin 30 is 5, but it comes out just below that and is cut to 4.
    const struct
    {
        Point tip;
        int32_t length;
        Point first;
        Point second;
    } cases[] = {
        {{100, 0}, 10, {91, 4}, {91, -4}},
        {{0, 100}, 10, {-4, 91}, {4, 91}},
        {{-100, 0}, 10, {-91, -4}, {-91, 4}},
        {{100, 0}, 0, {100, 0}, {100, 0}},
    };
    Point head[ARROW_POINT_SIZE];
    for (const auto& arrow : cases)
    {
        ASSERT_TRUE(CalcArrowPoints({0, 0}, arrow.tip, head, arrow.length));
        EXPECT_THAT(head, ElementsAre(arrow.first, arrow.tip, arrow.second));
    }
    // A shaft without length has no direction to lay the wings along.
    EXPECT_FALSE(CalcArrowPoints({5, 5}, {5, 5}, head, 10));
}

TEST(ElementGeometry, AnEllipseOutlineIsClosedAndTruncatedTowardItsCentre)
{
    const std::vector<Point> outline = EllipseOutline({0, 0, 100, 50});
    ASSERT_EQ(outline.size(), 361U);
    EXPECT_EQ(outline[0], (Point{100, 25}));
    EXPECT_EQ(outline[90], (Point{50, 50}));
    // The centre is (50, 25) and the radii are 50 and 25. At 225 degrees the offsets are -35.36
    // and -17.68, cut to -35 and -17, which gives (15, 8). Rounding down would give (14, 7).
    EXPECT_EQ(outline[225], (Point{15, 8}));
    EXPECT_EQ(outline[360], outline[0]);
}

TEST(ElementGeometry, OnlyWholeDashesAreDrawn)
{
    // The attribute's second number is the length of a dash with its gap, and the rate divides it:
    // 40 at 1.5 gives 24 and 16. A line shorter than that length becomes one solid dash. A dash
    // from 80 that just reaches the end at 100 is left out, while one from 96 to 120 on a line of
    // 128 stays.
    const struct
    {
        int32_t length;
        RenderDottedAttr_ attr;
        std::vector<Dash> dashes;
    } cases[] = {
        {30, {1, 40}, {{{0, 0}, {30, 0}}}},
        {100, {1, 40}, {{{0, 0}, {20, 0}}, {{40, 0}, {60, 0}}}},
        {100, {1.5, 40}, {{{0, 0}, {24, 0}}, {{40, 0}, {64, 0}}}},
        {128, {1, 48}, {{{0, 0}, {24, 0}}, {{48, 0}, {72, 0}}, {{96, 0}, {120, 0}}}},
        {100, {1, 0}, {}},
    };
    for (const auto& line : cases)
    {
        std::vector<Dash> dashes;
        ASSERT_TRUE(SplitIntoDashes({0, 0}, {line.length, 0}, line.attr, dashes));
        EXPECT_EQ(dashes, line.dashes) << line.length << " at rate " << line.attr.fSolidDotRate;
    }
}

// An overflow would trap.
TEST(ElementGeometry, ExtremeCoordinatesStayInRange)
{
    Point head[ARROW_POINT_SIZE];
    ASSERT_TRUE(CalcArrowPoints({INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MAX}, head, 100));
    // This wing would lie about 50 beyond INT32_MAX, so it is held at the limit.
    EXPECT_EQ(head[0].y, INT32_MAX);
    EXPECT_EQ(EllipseOutline({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}).front(), (Point{INT32_MAX, 0}));

    std::vector<Dash> dashes;
    ASSERT_TRUE(SplitIntoDashes({INT32_MIN, 0}, {INT32_MAX, 0}, {1, 10000}, dashes));
    // The line is 4294967295 long. Dashes start at 0, 10000 and so on up to 4294960000, which
    // makes 429497, and the last ends 2295 short of the line's end.
    EXPECT_EQ(dashes.size(), 429497U);
}
