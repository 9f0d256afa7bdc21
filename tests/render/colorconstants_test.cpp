/*
 * Checks the constants that the pixel shader gets, on the CPU and without drawing anything.
 * MakeColorConstants and GetPrimariesTransform are called directly and their matrices and scalars
 * compared with values worked out separately: decoded samples, a published matrix, luminance
 * scales and black levels. Matrices are read as rows with the offset in the fourth column, so a
 * transposed result fails here before it shows up as a wrong colour on the screen.
 */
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

// The offsets are applied before the YCbCr matrix, because that matrix expects black and neutral
// chroma at zero. Swapping the two would shift the colours of each standard by a different amount.
TEST(ColorConstants, DecodeEachStandardsYCbCr)
{
    for (const auto matrix : {COLOR_MATRIX_NONE, COLOR_MATRIX_BT601, COLOR_MATRIX_BT709, COLOR_MATRIX_BT2020})
    {
        const PS_COLOR_TRANSFORM transform = MakeColorConstants({.matrix = matrix}, 0, 100, 8).transform;
        for (const test::Yuv& sample : test::QUADRANTS)
        {
            // The fourth component has to come out as one, since it is what multiplies the offsets
            // in column four.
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
    // The published figures have four decimals, hence the tolerance of 1e-4.
    for (size_t row = 0; row < 4; ++row)
        EXPECT_THAT(transform[row], testing::Pointwise(testing::FloatNear(1e-4f), published[row]));

    Mat4 converted =
        MakeColorConstants({.primaries = COLOR_PRIMARIES_BT709}, COLOR_PRIMARIES_BT2020, 100, 8).transform.Primaries;
    EXPECT_EQ(converted, transform);
    converted =
        MakeColorConstants({.primaries = COLOR_PRIMARIES_BT2020}, COLOR_PRIMARIES_BT2020, 100, 8).transform.Primaries;
    EXPECT_EQ(converted, IDENTITY_MAT4);

    // The matrix still holds the BT.709 conversion when the loop starts, so the first pair also
    // shows that identity is written and the argument not just left as it was.
    for (const auto& [source, display] : {std::pair(0, 3), {3, 0}, {7, 3}, {3, 255}})
    {
        GetPrimariesTransform(transform, source, display);
        EXPECT_EQ(transform, IDENTITY_MAT4) << source << " to " << display;
    }
}

TEST(ColorConstants, ScaleToTheDisplaysPeakAndTakeAwayTheBlackLevelOfTheSampleDepth)
{
    // The peak is divided by a reference that depends on the transfer: 10000 / 10000 = 1 for ST
    // 2084, 500 / 1000 = 0.5 for HLG and 400 / 100 = 4 for BT.709. A peak of zero gives a scale of
    // zero.
    const std::tuple<RENDER_TRANSFER, uint32_t, float> luminances[] = {
        {TRANSFER_ST2084, 10000, 1}, {TRANSFER_NONE, 100, 1},  {TRANSFER_NONE, 0, 0},
        {TRANSFER_HLG, 500, 0.5f},   {TRANSFER_BT709, 400, 4},
    };
    for (const auto& [transfer, peak, scale] : luminances)
    {
        const PS_CONSTANT_BUFFER scalars = MakeColorConstants({.transfer = transfer}, 0, peak, 8).scalars;
        EXPECT_FLOAT_EQ(scalars.LuminanceScale, scale) << "transfer " << +transfer << ", peak " << peak;
        EXPECT_EQ(std::tie(scalars.Opacity, scalars.BoundaryX, scalars.BoundaryY), std::tuple(1.0f, 1.0f, 1.0f));
    }

    // Black and the chroma centre as a texture reads them: code / largest code.
    const std::tuple<uint32_t, float, float> levels[] = {
        {8, 16 / 255.0f, 128 / 255.0f},
        {10, 64 / 1023.0f, 512 / 1023.0f},
        {12, 256 / 4095.0f, 2048 / 4095.0f},
        {16, 0.0625f, 0.5f},
    };
    for (const auto& [bits, black, centre] : levels)
    {
        // Subtracting black from luma and the centre from both chroma channels is a pure
        // translation, so the rest stays identity. The levels differ slightly with the depth, 16 /
        // 255 = 0.0627 against 64 / 1023 = 0.0626, and the comparison is tight enough to tell them
        // apart.
        Mat4 expected = IDENTITY_MAT4;
        expected[0][3] = -black;
        expected[1][3] = expected[2][3] = -centre;
        const Mat4 whitePoint = MakeColorConstants({}, 0, 100, bits).transform.WhitePoint;
        for (size_t row = 0; row < 4; ++row)
            EXPECT_THAT(whitePoint[row], testing::Pointwise(testing::FloatEq(), expected[row])) << bits << " bits";
    }
}
