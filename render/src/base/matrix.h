// Vectors and column-major 4 x 4 matrices in single precision.
#pragma once

#include <array>
#include <span>

namespace render
{

struct Vec3
{
    float x;
    float y;
    float z;

    bool operator==(const Vec3&) const = default;
};

using Vec4 = std::array<float, 4>;
using Mat4 = std::array<Vec4, 4>;

constexpr Mat4 IDENTITY_MAT4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

constexpr Vec3 operator+(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

constexpr Vec3 operator-(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

constexpr Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// x, y and z of each point in turn, as a vertex upload takes them.
inline const float* AsFloats(std::span<const Vec3> points)
{
    static_assert(sizeof(Vec3) == 3 * sizeof(float));
    return reinterpret_cast<const float*>(points.data());
}

Vec3 Normalize(const Vec3& v);

Vec4 MultiplyMat4Vec4(const Mat4& m, const Vec4& v);

// m multiplied by the rotation about the axis.
Mat4 RotateMat4(const Mat4& m, float radians, const Vec3& axis);

} // namespace render
