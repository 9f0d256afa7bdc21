// Angles, window pixels and normalised device coordinates.
#pragma once

#include "base/matrix.h"
#include "tessaly.h"

#include <algorithm>
#include <cmath>

namespace render
{

// The short pi is deliberate: positions are truncated, and a better one moves some of them by a pixel.
constexpr float ToRadians(float degrees)
{
    return degrees * 3.14159f / 180.0f;
}

// Toward zero, and defined for every value: what does not fit stops at the nearest limit.
inline int32_t Truncate(double value)
{
    return std::isnan(value) ? 0 : static_cast<int32_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

// A window's size, and the mapping of its pixels to normalised device coordinates.
struct WindowSpace
{
    float width;
    float height;

    constexpr bool IsEmpty() const { return width == 0 || height == 0; }

    constexpr Vec3 ToDevice(float x, float y) const { return {x * 2 / width - 1, 1 - y * 2 / height, 0}; }

    constexpr Vec3 ToDevice(const RenderPoint2D_& point) const
    {
        return ToDevice(static_cast<float>(point.x), static_cast<float>(point.y));
    }

    bool operator==(const WindowSpace&) const = default;
};

} // namespace render
