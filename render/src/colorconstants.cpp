/*
 * Computes the matrices and the luminance scale that take video samples to the display's RGB.
 * MakeColorConstants chooses the offsets by bit depth and the YCbCr matrix by source, and asks
 * GetPrimariesTransform for a gamut conversion only when source and display differ. That
 * conversion runs through XYZ in double precision and is narrowed to float at the end.
 */
#include "colorconstants.h"

namespace render
{
namespace
{

using Mat3 = std::array<std::array<double, 3>, 3>; // rows

struct Chromaticity
{
    double x;
    double y;
};

struct PrimariesEntry
{
    std::array<Chromaticity, 3> rgb;
    Chromaticity white;
};

constexpr Chromaticity WHITE_D65{0.31271, 0.32902};
constexpr Chromaticity WHITE_C{0.31006, 0.31616};

// Indexed by RENDER_COLOR_PRIMARIES.
constexpr PrimariesEntry PRIMARIES[] = {
    {},
    {{{{0.63, 0.34}, {0.31, 0.595}, {0.155, 0.07}}}, WHITE_D65},
    {{{{0.64, 0.33}, {0.29, 0.6}, {0.15, 0.06}}}, WHITE_D65},
    {{{{0.64, 0.33}, {0.3, 0.6}, {0.15, 0.06}}}, WHITE_D65},
    {{{{0.708, 0.292}, {0.17, 0.797}, {0.131, 0.046}}}, WHITE_D65},
    {{{{0.68, 0.32}, {0.265, 0.69}, {0.15, 0.06}}}, WHITE_D65},
    {{{{0.67, 0.33}, {0.21, 0.71}, {0.14, 0.08}}}, WHITE_C},
};

constexpr Mat4 YCbCrToRGB(float redFromCr, float greenFromCb, float greenFromCr, float blueFromCb)
{
    // Stretches limited-range luma to full range, about 255 / 219. The columns stand for Y, Cb and
    // Cr, so neutral chroma gives three equal components.
    constexpr float LUMA = 1.1643835f;
    return {{{LUMA, 0, redFromCr, 0}, {LUMA, greenFromCb, greenFromCr, 0}, {LUMA, blueFromCb, 0, 0}, {0, 0, 0, 1}}};
}

Mat4 ColorspaceMatrix(RENDER_COLOR_MATRIX matrix)
{
    if (matrix == COLOR_MATRIX_BT709)
        return YCbCrToRGB(1.7927411f, -0.21324861f, -0.53290933f, 2.1124017f);
    if (matrix == COLOR_MATRIX_BT2020)
        return YCbCrToRGB(1.6786741f, -0.18732610f, -0.65042432f, 2.1417723f);
    // Serves every matrix value other than the two above.
    return YCbCrToRGB(1.5960268f, -0.3917623f, -0.81296766f, 2.0172322f);
}

Mat4 WhitePointMatrix(uint32_t bits)
{
    // Black lies at a sixteenth of the code range and neutral chroma at half; a texture gives code / largest code.
    float range = 1;
    // For 8 bits the range is 256 / 255, so black becomes 16 / 255 and neutral chroma 128 / 255.
    // Other depths keep a range of 1.
    if (bits == 8 || bits == 10 || bits == 12)
        range = static_cast<float>(1 << bits) / static_cast<float>((1 << bits) - 1);

    Mat4 matrix = IDENTITY_MAT4;
    // The offsets sit in the fourth column, so they take effect only when the sample's fourth
    // component is 1.
    matrix[0][3] = -range / 16;
    matrix[1][3] = matrix[2][3] = -range / 2;
    return matrix;
}

float NominalPeakNits(RENDER_TRANSFER transfer)
{
    if (transfer == TRANSFER_ST2084)
        return 10000;
    return transfer == TRANSFER_HLG ? 1000 : 100;
}

void InvertMatrix3x3(Mat3& m)
{
    // Taking the rows and columns in cyclic order gives each cofactor its sign.
    Mat3 adjugate;
    for (size_t r = 0; r < 3; ++r)
    {
        for (size_t c = 0; c < 3; ++c)
        {
            const auto& next = m[(r + 1) % 3];
            const auto& last = m[(r + 2) % 3];
            // The cofactor of row r and column c is stored transposed, as the inverse needs it. A
            // separate matrix is used because m is still being read.
            adjugate[c][r] = next[(c + 1) % 3] * last[(c + 2) % 3] - next[(c + 2) % 3] * last[(c + 1) % 3];
        }
    }

    // Expands along the first row. It must not be zero, so the three primaries may not lie on one
    // line.
    const double determinant = m[0][0] * adjugate[0][0] + m[0][1] * adjugate[1][0] + m[0][2] * adjugate[2][0];
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            m[r][c] = adjugate[r][c] / determinant;
}

// The derivation of SMPTE RP 177: each primary is scaled so that the three add up to the white point.
void GetRGBToXYZMatrix(const PrimariesEntry& entry, Mat3& out)
{
    // Gives the XYZ of a colour with Y = 1, so y must not be zero. WHITE_D65 becomes about (0.950,
    // 1, 1.089).
    const auto toXYZ = [](const Chromaticity& c) { return std::array{c.x / c.y, 1.0, (1 - c.x - c.y) / c.y}; };
    const Mat3 primaries{toXYZ(entry.rgb[0]), toXYZ(entry.rgb[1]), toXYZ(entry.rgb[2])};
    const auto white = toXYZ(entry.white);
    Mat3 inverse = primaries;
    InvertMatrix3x3(inverse);

    for (size_t c = 0; c < 3; ++c)
    {
        // Each row of primaries holds one primary, so the white point is multiplied from the left.
        // The result is how much of primary c the white needs.
        const double scale = white[0] * inverse[0][c] + white[1] * inverse[1][c] + white[2] * inverse[2][c];
        for (size_t r = 0; r < 3; ++r)
            out[r][c] = scale * primaries[c][r];
    }
}

} // namespace

ColorConstants MakeColorConstants(const RenderColorFormat_& source, uint32_t displayPrimaries, uint32_t displayPeakNits,
                                  uint32_t sampleBits)
{
    // A display of 300 nits gets a scale of 0.03 for an ST 2084 source and 3 for one with a
    // nominal peak of 100.
    ColorConstants constants{{WhitePointMatrix(sampleBits), ColorspaceMatrix(source.matrix), IDENTITY_MAT4},
                             {static_cast<float>(displayPeakNits) / NominalPeakNits(source.transfer)}};
    if (source.primaries != displayPrimaries)
        GetPrimariesTransform(constants.transform.Primaries, source.primaries, displayPrimaries);
    return constants;
}

void GetPrimariesTransform(Mat4& out, uint32_t sourcePrimaries, uint32_t displayPrimaries)
{
    // Set before the check, so that unknown primaries leave the identity and never index the
    // table.
    out = IDENTITY_MAT4;
    if (!ArePrimariesKnown(sourcePrimaries) || !ArePrimariesKnown(displayPrimaries))
        return;

    Mat3 toXYZ;
    Mat3 fromXYZ;
    GetRGBToXYZMatrix(PRIMARIES[sourcePrimaries], toXYZ);
    GetRGBToXYZMatrix(PRIMARIES[displayPrimaries], fromXYZ);
    // Until here it holds the display's RGB to XYZ. White points are not adapted, so white stays
    // (1, 1, 1) only between entries that share one.
    InvertMatrix3x3(fromXYZ);
    for (size_t r = 0; r < 3; ++r)
    {
        const auto& row = fromXYZ[r];
        for (size_t c = 0; c < 3; ++c)
            out[r][c] = static_cast<float>(row[0] * toXYZ[0][c] + row[1] * toXYZ[1][c] + row[2] * toXYZ[2][c]);
    }
}

} // namespace render
