#include "colorconstants.h"

#include "render/support/testframe.h"

using namespace render;

namespace
{

// As the shader applies a matrix: row k gives component k.
Vec4 Apply(const Mat4& rows, const Vec4& v)
{
    Vec4 result{};
    for (size_t k = 0; k < 4; ++k)
        result[k] = rows[k][0] * v[0] + rows[k][1] * v[1] + rows[k][2] * v[2] + rows[k][3] * v[3];
    return result;
}

} // namespace

TEST(ColorConstants, DecodeEachStandardsYCbCr)
{
    for (const auto matrix : {COLOR_MATRIX_NONE, COLOR_MATRIX_BT601, COLOR_MATRIX_BT709, COLOR_MATRIX_BT2020})
    {
        const PS_COLOR_TRANSFORM transform = MakeColorConstants({.matrix = matrix}, 0, 100, 8).transform;
        for (const test::Yuv& sample : test::QUADRANTS)
        {
            const Vec4 sampled = ToUnitColor({uint32_t(sample.y), uint32_t(sample.u), uint32_t(sample.v), 255});
            const Vec4 rgb = Apply(transform.Colorspace, Apply(transform.WhitePoint, sampled));
            const auto expected = test::DecodeYuv(sample, matrix);
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_NEAR(rgb[i], expected[i], 1e-5) << "matrix " << int{matrix} << ", channel " << i;
        }
    }
}

TEST(ColorConstants, ConvertPrimariesAsBT2087DoesAndLeaveUnknownOnesAlone)
{
    Mat4 transform;
    GetPrimariesTransform(transform, COLOR_PRIMARIES_BT709, COLOR_PRIMARIES_BT2020);
    const Mat4 published{
        {{0.6274f, 0.3293f, 0.0433f, 0}, {0.0691f, 0.9195f, 0.0114f, 0}, {0.0164f, 0.0880f, 0.8956f, 0}, {0, 0, 0, 1}}};
    for (size_t row = 0; row < 4; ++row)
        EXPECT_THAT(transform[row], testing::Pointwise(testing::FloatNear(1e-4f), published[row]));

    for (const auto& [source, display] : {std::pair(0, 3), {3, 0}, {7, 3}, {3, 255}})
    {
        GetPrimariesTransform(transform, source, display);
        EXPECT_EQ(transform, IDENTITY_MAT4) << source << " to " << display;
    }
}
