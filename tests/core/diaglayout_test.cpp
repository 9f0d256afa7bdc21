/*
 * Checks the arithmetic that places a diagnosis on the screen, without any window. A DiagLayout is
 * made from a width and height, RangeOf turns a curve's extremes into the range of its axis, and
 * ValueToY and PlotCurve map values into the plot with both. The expected numbers are whole
 * pixels, so a change in rounding fails these tests.
 */
#include "diaglayout.h"

#include "corvane.h"

#include <gmock/gmock.h>

using namespace Corvane;
using namespace testing;

namespace
{

const DiagLayout FULL_HD(1920, 1080);

QoeCurveData Curve(int32_t min, int32_t max)
{
    QoeCurveData data;
    data.minValue = min;
    data.maxValue = max;
    return data;
}

TEST(Layout, ScalesWithTheWindow)
{
    const auto values = [](const DiagLayout& l) {
        return std::vector{l.curveLeft,    l.curveTop,    l.curveHeight, l.plotTop,       l.plotBottom,
                           l.lineWidth,    l.panelTop,    l.panelHeight, l.textLeft,      l.overviewLeft,
                           l.unsmoothLeft, l.ErrorRow(0), l.ErrorRow(9), l.largeFontSize, l.smallFontSize};
    };
    EXPECT_THAT(values(FULL_HD), ElementsAre(29, 97, 610, 147, 656, 3, 739, 317, 40, 1444, 1544, 805, 1048, 16, 14));
    EXPECT_THAT(values({960, 540}), ElementsAre(14, 48, 305, 73, 327, 1, 369, 158, 20, 722, 822, 402, 523, 8, 7));
    // Scaling alone would make the line thinner than a pixel here, so 1 is the least width.
    EXPECT_EQ(DiagLayout(100, 100).lineWidth, 1);
}

TEST(Layout, MakesRoomRoundAFlatCurve)
{
    EXPECT_THAT(RangeOf(Curve(5, 90)), Optional(FieldsAre(5, 90)));
    // A flat curve gets 10 on either side, but no more than its own value: 30 gives 20 to 40, and
    // 6 gives 0 to 12. The range must be wider than 32 bits, as INT32_MAX + 10 shows. A curve of
    // nothing but 0 has no range.
    EXPECT_THAT(RangeOf(Curve(30, 30)), Optional(FieldsAre(20, 40)));
    EXPECT_THAT(RangeOf(Curve(6, 6)), Optional(FieldsAre(0, 12)));
    EXPECT_THAT(RangeOf(Curve(INT32_MAX, INT32_MAX)), Optional(FieldsAre(2147483637, 2147483657)));
    EXPECT_FALSE(RangeOf(Curve(0, 0)));
}

TEST(Layout, KeepsEveryValueWithinThePlot)
{
    // The widest pair spans more than an int32_t holds, and the narrowest differ by 1. None is 0
    // to 0, so RangeOf can be dereferenced below.
    const std::pair<int32_t, int32_t> extremes[] = {{0, 1},         {INT32_MIN, INT32_MAX},     {INT32_MIN, 0},
                                                    {0, INT32_MAX}, {INT32_MAX - 1, INT32_MAX}, {INT32_MAX, INT32_MAX},
                                                    {1000, 1001},   {100'000, 100'040}};
    for (const DiagLayout& layout :
         {FULL_HD, DiagLayout(960, 540), DiagLayout(0, 0), DiagLayout(3, 2), DiagLayout(32767, 32767)})
    {
        for (const auto& [min, max] : extremes)
        {
            for (const int32_t value : {min, max})
                EXPECT_THAT(ValueToY(layout, *RangeOf(Curve(min, max)), value),
                            AllOf(Ge(layout.plotTop - 2), Le(layout.plotBottom + 2)))
                    << value << " of " << min << ".." << max << " at height " << layout.height;
        }
    }
}

TEST(Layout, PlotsTheNewestSampleAtTheAxisAndMarksPeaks)
{
    QoeCurveData data = Curve(10, 40);
    data.curveType = CURVE_TYPE_FLOW_SENT_INTERVAL;
    data.average = 20;
    data.samples = {{0, 10, 0, {}}, {1, 39, 0, {}}, {2, 40, 0, {}}};
    // The newest sample comes first, at curveLeft, and older ones follow about 6.5 pixels apart.
    // The top of the range lies on plotTop, and each unit below it takes about 17 pixels. A value
    // is marked from twice the average on: with 20, 40 is marked and 39 is not.
    EXPECT_THAT(PlotCurve(FULL_HD, {10, 40}, data, 200),
                ElementsAre(FieldsAre(FieldsAre(29, 147), 40, true), FieldsAre(FieldsAre(35, 164), 39, false),
                            FieldsAre(FieldsAre(42, 655), 10, false)));

    // Twice this average does not fit in 32 bits; wrapped to -2, it would mark every sample.
    data.average = INT32_MAX;
    EXPECT_THAT(PlotCurve({1, 1}, {10, 40}, data, 200), Each(Field(&PlottedPoint::marked, false)));
}

TEST(Layout, MarksRenderingIntervalsWhereTheyWereClassified)
{
    QoeCurveData data = Curve(10, 40);
    data.curveType = CURVE_TYPE_RENDER_INTERVAL;
    // Here the category decides and not the size: the skipped frame at 10 is marked, the larger 40
    // is not. The values come from points, as samples is empty.
    data.points = {{QOE_ERROR_NONE, QOE_CATEGORY_SKIP_FRAMES, 0, {0, 10, 0, {}}},
                   {QOE_ERROR_NONE, QOE_CATEGORY_NONE, 0, {1, 40, 0, {}}}};
    EXPECT_THAT(PlotCurve(FULL_HD, {10, 40}, data, 200), ElementsAre(FieldsAre(_, 40, false), FieldsAre(_, 10, true)));
}

TEST(Layout, EstimatesAWidthThatWasNotMeasured)
{
    // A measured width is used as it is, while 0 means unmeasured. The estimate must then exceed
    // 96, which is 12 characters times 8.
    EXPECT_EQ(TextWidth(77, "Skip Frames:", 8), 77);
    EXPECT_GT(TextWidth(0, "Skip Frames:", 8), 12 * 8);
}

} // namespace
