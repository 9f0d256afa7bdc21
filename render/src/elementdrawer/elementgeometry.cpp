/*
 * Turns arrows, ellipses, dashed lines and thick segments into plain points, keeping no state but
 * two constant tables built on first use. The arrow, outline and dash functions stay in whole
 * window pixels, while the fan, square and band give device coordinates for triangles. Both
 * ellipse functions walk the same one-degree circle. Pixel differences are taken in 64-bit or
 * floating point, because the difference of two 32-bit coordinates may not fit in 32 bits.
 */
#include "elementdrawer/elementgeometry.h"

#include "base/creation.h"

namespace render
{
namespace
{

struct EllipseAxes
{
    // The radii are absolute, so a rectangle with swapped edges gives the same ellipse: left 10
    // and right 110, or the reverse, give centre 60 and radius 50.
    explicit EllipseAxes(const RenderRect_& rect)
        : centreX(static_cast<float>(int64_t{rect.left} + rect.right) / 2),
          centreY(static_cast<float>(int64_t{rect.top} + rect.bottom) / 2),
          radiusX(std::abs(static_cast<float>(int64_t{rect.right} - rect.left)) / 2),
          radiusY(std::abs(static_cast<float>(int64_t{rect.bottom} - rect.top)) / 2)
    {
    }

    float centreX;
    float centreY;
    float radiusX;
    float radiusY;
};

// One point for each degree.
const std::array<Vec3, ELLIPSE_STEPS>& UnitCircle()
{
    static const auto circle = [] {
        std::array<Vec3, ELLIPSE_STEPS> points{};
        for (size_t i = 0; i < points.size(); ++i)
        {
            const float angle = ToRadians(static_cast<float>(i));
            points[i] = {std::cos(angle), std::sin(angle), 0};
        }
        return points;
    }();
    return circle;
}

} // namespace

bool CalcArrowPoints(const RenderPoint2D_& from, const RenderPoint2D_& tip,
                     std::span<RenderPoint2D_, ARROW_POINT_SIZE> out, int32_t length)
{
    constexpr double WING_ANGLE = ToRadians(30);
    if (from == tip)
        return false;

    // A vertical shaft divides by zero, and the arc tangent of that infinity is the right angle it should be.
    const double shaft = std::atan((static_cast<double>(from.y) - tip.y) / (static_cast<double>(from.x) - tip.x));
    // The arc tangent cannot tell a direction from its opposite, so the sign of reach turns the
    // wings back towards from. From (0,0) to a tip at (100,0) with length 10, shaft is 0 and reach
    // -10, which puts the wings near (91.3, 5) and (91.3, -5).
    const double reach = tip.x > from.x ? -length : length;
    const auto wing = [&](double angle) {
        return RenderPoint2D_{Truncate(tip.x + reach * std::cos(angle)), Truncate(tip.y + reach * std::sin(angle))};
    };
    out[0] = wing(shaft - WING_ANGLE);
    out[1] = tip;
    out[2] = wing(shaft + WING_ANGLE);
    return true;
}

std::vector<RenderPoint2D_> EllipseOutline(const RenderRect_& rect)
{
    const EllipseAxes axes(rect);
    // Centre and offset are cut separately to keep the outline symmetric. With centre 60 and
    // offsets of 10.3 either way this gives 70 and 50; cutting the sums would give 70 and 49.
    const auto pixel = [](double centre, double offset) { return Truncate(std::trunc(centre) + std::trunc(offset)); };

    std::vector<RenderPoint2D_> points;
    points.reserve(ELLIPSE_STEPS + 1);
    for (const Vec3& unit : UnitCircle())
        points.push_back({pixel(axes.centreX, unit.x * axes.radiusX), pixel(axes.centreY, unit.y * axes.radiusY)});
    // Repeating the first point closes the line, which makes 361 points.
    points.push_back(points.front());
    return points;
}

std::vector<Vec3> EllipseFan(const RenderRect_& rect, const WindowSpace& window)
{
    const EllipseAxes axes(rect);
    std::vector<Vec3> points;
    points.reserve(ELLIPSE_STEPS + 1);
    points.push_back(window.ToDevice(axes.centreX, axes.centreY));
    // The rim ends at 359 degrees without repeating its first point, so whoever builds the
    // triangles must join the last point to the first.
    for (const Vec3& unit : UnitCircle())
        points.push_back(window.ToDevice(axes.centreX + axes.radiusX * unit.x, axes.centreY + axes.radiusY * unit.y));
    return points;
}

bool IsOneDash(const RenderPoint2D_& from, const RenderPoint2D_& to, const RenderDottedAttr_& attr)
{
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    return attr.uSolidDotLength > std::sqrt(dx * dx + dy * dy);
}

bool SplitIntoDashes(const RenderPoint2D_& from, const RenderPoint2D_& to, const RenderDottedAttr_& attr,
                     std::vector<Dash>& dashes)
{
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double period = attr.uSolidDotLength;
    dashes.clear();
    if (period == 0)
        return true;
    // Past this test the length is at least one period and so above zero, which the divisions by
    // length below rely on. Two equal points also end here, as one dash.
    if (IsOneDash(from, to, attr))
    {
        dashes.push_back({from, to});
        return true;
    }

    // The rate is solid to gap, so a rate of 1 makes half of each period solid. With period 10 and
    // length 27 there are 2.7 periods; the remainder 0.7 exceeds 0.5, so a third dash fits. At
    // length 24 the remainder 0.4 is too short and two are drawn.
    const float share = attr.fSolidDotRate / (attr.fSolidDotRate + 1);
    const auto periods = static_cast<float>(length / period);
    const float whole = std::floor(periods);
    if (!TryResize(dashes, static_cast<size_t>(whole) + (periods - whole > share ? 1 : 0)))
        return false;

    const double firstPart = static_cast<float>(period) * share / length;
    const RenderPoint2D_ firstEnd{Truncate(from.x + dx * firstPart), Truncate(from.y + dy * firstPart)};
    for (size_t i = 0; i < dashes.size(); ++i)
    {
        const float t = static_cast<float>(i) * static_cast<float>(period / length);
        const auto moved = [&](const RenderPoint2D_& point) {
            return RenderPoint2D_{Truncate(static_cast<float>(point.x) + static_cast<float>(dx) * t),
                                  Truncate(static_cast<float>(point.y) + static_cast<float>(dy) * t)};
        };
        // Each dash is the first one shifted by whole periods; in the example of length 27 they
        // start near 0, 10 and 20.
        dashes[i] = {moved(from), moved(firstEnd)};
    }
    return true;
}

std::array<Vec3, 6> PointSquare(const Vec3& centre, float size, const WindowSpace& window)
{
    // Device space is two units across, so size / width is half of size in pixels: 8 / 800 = 0.01
    // units, or 4 pixels.
    const Vec3 up{0, size / window.height, 0};
    const Vec3 left{-size / window.width, 0, 0};
    return {centre + up, centre - up, centre + left, centre - up, centre + up, centre - left};
}

std::array<Vec3, 12> SegmentBand(const Vec3& from, const Vec3& to, float size, const WindowSpace& viewport)
{
    static const Mat4 quarterTurn = RotateMat4(IDENTITY_MAT4, ToRadians(90), {0, 0, 1});
    const auto halfSize = [&](float x, float y) {
        return Vec3{x * (size / viewport.width), y * (size / viewport.height), 0};
    };

    // The two points must differ, or there is no direction to normalize.
    const Vec3 along = Normalize(to - from);
    const Vec4 across = MultiplyMat4Vec4(quarterTurn, {along.x, along.y, along.z, 0});
    const Vec3 side = halfSize(across[0], across[1]);
    const Vec3 back = halfSize(-along.x, -along.y);
    // The first triangle winds the opposite way to the other three, so culling back faces would
    // leave holes in the line. Each cap reaches half of size beyond its end point.
    return {
        from + side, from - side, to + side,   // the band
        from - side, to + side,   to - side,   //
        from + side, from - side, from + back, // the caps
        to - side,   to + side,   to - back,   //
    };
}

} // namespace render
