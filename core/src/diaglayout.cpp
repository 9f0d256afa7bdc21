#include "diaglayout.h"

#include "corvane.h"

namespace Corvane
{
namespace
{

constexpr int32_t DESIGN_WIDTH = 1920;
constexpr int32_t DESIGN_HEIGHT = 1080;
constexpr int32_t DESIGN_PANEL_HEIGHT = 317;
constexpr int32_t DESIGN_ROW_HEIGHT = 27;

constexpr int64_t FLAT_CURVE_MARGIN = 10;

} // namespace

int32_t DiagLayout::X(int32_t length) const
{
    return width * length / DESIGN_WIDTH;
}

int32_t DiagLayout::Y(int32_t length) const
{
    return height * length / DESIGN_HEIGHT;
}

int32_t DiagLayout::ErrorRow(int32_t row) const
{
    return firstRow + panelHeight * row * DESIGN_ROW_HEIGHT / DESIGN_PANEL_HEIGHT;
}

std::optional<CurveRange> RangeOf(const QoeCurveData& data)
{
    if (data.minValue != data.maxValue)
        return CurveRange{data.minValue, data.maxValue};
    if (data.minValue <= 0)
        return std::nullopt;

    const int64_t margin = std::min<int64_t>(data.minValue, FLAT_CURVE_MARGIN);
    return CurveRange{data.minValue - margin, data.maxValue + margin};
}

int32_t ValueToY(const DiagLayout& layout, const CurveRange& range, int32_t value)
{
    if (layout.curveHeight <= 0)
        return layout.plotTop;

    // Zero lies far below the window when the values are large and close together. The plot's height is not rounded
    // first, because that distance would magnify the error.
    const int64_t span = range.max - range.min;
    const double perPixel = static_cast<double>(span) / (layout.curveHeight * 10.0 / 12.0);
    const int64_t zeroY = layout.plotTop + range.max * layout.curveHeight * 10 / (span * 12);
    return static_cast<int32_t>(zeroY - static_cast<int64_t>(value / perPixel));
}

std::vector<PlottedPoint> PlotCurve(const DiagLayout& layout, const CurveRange& range, const QoeCurveData& data,
                                    int32_t pointCapacity)
{
    const int32_t curveWidth = layout.curveRight - layout.curveLeft;
    const double step = curveWidth > 0 ? static_cast<double>(curveWidth) / pointCapacity : 1.0;

    std::vector<PlottedPoint> plotted;
    plotted.reserve(data.samples.size());
    double x = layout.curveLeft;
    const auto plot = [&](int32_t value, bool marked) {
        plotted.push_back({{static_cast<int32_t>(x), ValueToY(layout, range, value)}, value, marked});
        x += step;
    };

    if (data.curveType == CURVE_TYPE_RENDER_INTERVAL)
    {
        for (auto point = data.points.rbegin(); point != data.points.rend(); ++point)
            plot(Signed(point->sample.valueMs), point->category != QOE_CATEGORY_NONE);
    }
    else
    {
        for (auto sample = data.samples.rbegin(); sample != data.samples.rend(); ++sample)
            plot(Signed(sample->valueMs), Signed(sample->valueMs) >= 2 * int64_t{data.average});
    }
    return plotted;
}

int32_t TextWidth(int32_t measured, std::string_view text, uint32_t fontWidth)
{
    // A font's width is its average, and digits are up to a quarter wider.
    return measured != 0 ? measured : static_cast<int32_t>(text.size() * fontWidth * 5 / 4);
}

} // namespace Corvane
