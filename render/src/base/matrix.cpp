#include "base/matrix.h"

#include <cmath>

namespace render
{

Vec3 Normalize(const Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

Vec4 MultiplyMat4Vec4(const Mat4& m, const Vec4& v)
{
    Vec4 result;
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = m[0][i] * v[0] + m[1][i] * v[1] + m[2][i] * v[2] + m[3][i] * v[3];
    return result;
}

Mat4 RotateMat4(const Mat4& m, float radians, const Vec3& axis)
{
    const auto [x, y, z] = Normalize(axis);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float t = 1 - c;

    // Rodrigues' formula, column by column.
    return {MultiplyMat4Vec4(m, {c + t * x * x, t * x * y + s * z, t * x * z - s * y, 0}),
            MultiplyMat4Vec4(m, {t * x * y - s * z, c + t * y * y, t * y * z + s * x, 0}),
            MultiplyMat4Vec4(m, {t * x * z + s * y, t * y * z - s * x, c + t * z * z, 0}), m[3]};
}

} // namespace render
