// The shapes of the elements, as functions of plain values.
#pragma once

#include "base/coordinates.h"

#include <span>
#include <vector>

namespace render
{

constexpr uint32_t ARROW_POINT_SIZE = 3; // wing, tip, wing
constexpr uint32_t ELLIPSE_STEPS = 360;

// The wings lie length pixels from the tip, 30 degrees to either side. False when the two points coincide.
bool CalcArrowPoints(const RenderPoint2D_& from, const RenderPoint2D_& tip,
                     std::span<RenderPoint2D_, ARROW_POINT_SIZE> out, int32_t length);

// The closed outline of the inscribed ellipse, in whole pixels.
std::vector<RenderPoint2D_> EllipseOutline(const RenderRect_& rect);

// The centre of the inscribed ellipse, then its rim.
std::vector<Vec3> EllipseFan(const RenderRect_& rect, const WindowSpace& window);

struct Dash
{
    RenderPoint2D_ from;
    RenderPoint2D_ to;

    bool operator==(const Dash&) const = default;
};

// A segment shorter than one period is a single dash: the whole segment.
bool IsOneDash(const RenderPoint2D_& from, const RenderPoint2D_& to, const RenderDottedAttr_& attr);

// Only whole dashes are drawn; a segment shorter than one period is a single dash. False when there is no memory.
bool SplitIntoDashes(const RenderPoint2D_& from, const RenderPoint2D_& to, const RenderDottedAttr_& attr,
                     std::vector<Dash>& dashes);

// Two triangles: a square on its corner, whose diagonals are size pixels long.
std::array<Vec3, 6> PointSquare(const Vec3& centre, float size, const WindowSpace& window);

// Four triangles: a band of size pixels between two different points, with a pointed cap at each end.
std::array<Vec3, 12> SegmentBand(const Vec3& from, const Vec3& to, float size, const WindowSpace& viewport);

} // namespace render
