// Where the overlay puts things. It is designed for a client area of 1920 x 1080 and scaled to the real one.
#pragma once

#include "qoetypes.h"
#include "tessaly.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace Corvane
{

// In pixels of the client area.
struct DiagLayout
{
    DiagLayout(int32_t clientWidth, int32_t clientHeight) : width(clientWidth), height(clientHeight) {}

    // Scale a length of the design.
    int32_t X(int32_t length) const;
    int32_t Y(int32_t length) const;

    // Row 0 is the top one.
    int32_t ErrorRow(int32_t row) const;

    bool operator==(const DiagLayout&) const = default;

    int32_t width;
    int32_t height;

    int32_t curveLeft = X(29);
    int32_t curveRight = X(1400);
    int32_t curveTop = Y(97);
    int32_t curveHeight = Y(610);
    int32_t axisLabelLeft = X(30);
    int32_t lineWidth = std::max(2 * width / 1080, 1); // by the width, so 3 at the design's size

    // The values keep a twelfth of the axis clear at either end.
    int32_t plotTop = curveTop + curveHeight / 12;
    int32_t plotBottom = curveTop + curveHeight * 11 / 12;

    int32_t panelLeft = X(24);
    int32_t panelWidth = X(1872);
    int32_t panelTop = Y(739);
    int32_t panelHeight = Y(317);
    int32_t textLeft = X(40);
    int32_t overviewLeft = textLeft + panelWidth * 3 / 4;
    int32_t unsmoothLeft = overviewLeft + 100;
    int32_t headingRow = Y(750);
    int32_t firstRow = Y(805);
    int32_t startTimeRow = Y(832);
    int32_t countTitleRow = Y(888);
    int32_t countRow = Y(915);

    int32_t largeFontSize = Y(16);
    int32_t smallFontSize = Y(14);
    int32_t largeFontHeight = X(22);
    int32_t smallFontHeight = X(19);
};

// The values at the two ends of the plot. They can lie just outside 32 bits.
struct CurveRange
{
    int64_t min;
    int64_t max;
};

// A flat curve gets room above and below it; one that is flat at 0 has no range and is not drawn.
std::optional<CurveRange> RangeOf(const QoeCurveData& data);

// The y at which a value of the range is drawn.
int32_t ValueToY(const DiagLayout& layout, const CurveRange& range, int32_t value);

struct PlottedPoint
{
    RenderPoint2D_ position;
    int32_t value;
    bool marked;
};

// Newest first, from the axis to the right; pointCapacity points fill the width. The rendering intervals are marked
// where they were classified, other curves from twice their average on.
std::vector<PlottedPoint> PlotCurve(const DiagLayout& layout, const CurveRange& range, const QoeCurveData& data,
                                    int32_t pointCapacity);

// The measured width, or an estimate where the back-end measures nothing.
int32_t TextWidth(int32_t measured, std::string_view text, uint32_t fontWidth);

} // namespace Corvane
