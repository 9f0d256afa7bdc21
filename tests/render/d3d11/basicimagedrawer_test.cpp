// Video frames on the screen, against the standards' own formulas.
#include "render/d3d11/d3d11fixture.h"

#include <algorithm>
#include <cmath>

using namespace render;
using namespace test;

namespace
{

using Light = std::array<double, 3>;
using Matrix = std::array<Light, 3>;

constexpr int TOLERANCE = 2;
// ToNits makes an SDR signal of 1 into this many nits and OnDisplay divides by it again, so from
// SDR to SDR it cancels out. It counts when SDR goes to a PQ display or HDR to an SDR one.
constexpr double SDR_WHITE_NITS = 100;

constexpr RenderColorFormat_ HD{COLOR_PRIMARIES_BT709, TRANSFER_BT709, COLOR_MATRIX_BT709};
constexpr RenderColorFormat_ HDR10{COLOR_PRIMARIES_BT2020, TRANSFER_ST2084, COLOR_MATRIX_BT2020};
constexpr RenderColorFormat_ HLG{COLOR_PRIMARIES_BT2020, TRANSFER_HLG, COLOR_MATRIX_BT2020};

// Ten bits: a grey, a skin tone, a sky and a foliage. The steep HDR curves show any error in their scaling.
constexpr Quadrants HDR_QUADRANTS{{{570, 512, 512}, {481, 487, 531}, {611, 555, 485}, {333, 470, 497}}};

// From BT.2407 and BT.2087.
constexpr Matrix BT2020_TO_BT709{{{1.6605, -0.5876, -0.0728}, {-0.1246, 1.1329, -0.0083}, {-0.0182, -0.1006, 1.1187}}};
// Each row adds up to 1, as 0.6274 + 0.3293 + 0.0433 does, so greys stay grey.
constexpr Matrix BT709_TO_BT2020{{{0.6274, 0.3293, 0.0433}, {0.0691, 0.9195, 0.0114}, {0.0164, 0.0880, 0.8956}}};

// ST 2084.
constexpr double M1 = 0.1593017578125;
constexpr double M2 = 78.84375;
constexpr double C1 = 0.8359375;
constexpr double C2 = 18.8515625;
constexpr double C3 = 18.6875;

// Values below zero are cut off before the curve. A change of primaries can make them negative,
// and std::pow of a negative number with a fractional exponent is not a number.
template <class Curve>
Light Each(Light light, Curve curve)
{
    for (double& value : light)
        value = curve(std::max(value, 0.0));
    return light;
}

double Dot(const Light& a, const Light& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Full signal gives the 10000 nits of the standard: the root is 1, and (1 - C1) / (C2 - C3) =
// 0.1640625 / 0.1640625 = 1. Signals so low that the root is under C1 count as black.
double DecodePQ(double signal)
{
    const double root = std::pow(signal, 1 / M2);
    return 10000 * std::pow(std::max(root - C1, 0.0) / (C2 - C3 * root), 1 / M1);
}

// The inverse of DecodePQ. 100 nits, which is SDR white here, becomes a signal of about 0.51.
double EncodePQ(double nits)
{
    const double power = std::pow(nits / 10000, M1);
    return std::pow((C1 + C2 * power) / (1 + C3 * power), M2);
}

// BT.2100 with a system gamma of 1.2, for the peak that the library assumes.
Light DecodeHLG(const Light& signal)
{
    constexpr double PEAK_NITS = 902;
    const Light scene = Each(signal, [](double e) {
        return e <= 0.5 ? e * e / 3 : (std::exp((e - 0.55991073) / 0.17883277) + 0.28466892) / 12;
    });
    // The gain comes from the luminance of the whole pixel and is shared by its channels, so it
    // keeps their ratios. The exponent is the system gamma less one, as the scene light itself is
    // the remaining factor. Signal 1 in all channels gives scene light 1 and thus 902 nits.
    const double gain = PEAK_NITS * std::pow(Dot({0.2627, 0.6780, 0.0593}, scene), 0.2);
    return Each(scene, [gain](double e) { return gain * e; });
}

Light ToNits(const Light& signal, RENDER_TRANSFER transfer)
{
    if (transfer == TRANSFER_ST2084)
        return Each(signal, DecodePQ);
    if (transfer == TRANSFER_HLG)
        return DecodeHLG(signal);
    // SDR transfers are plain power curves, and those not named here, sRGB among them, get 2.2. A
    // BT.709 signal of 0.5 gives 100 * 0.5 ^ 2.22 = 21 nits.
    const double gamma = transfer == TRANSFER_LINEAR     ? 1
                         : transfer == TRANSFER_BT470_BG ? 2.8
                         : transfer == TRANSFER_BT709    ? 1 / 0.45
                                                         : 2.2;
    return Each(signal, [gamma](double e) { return SDR_WHITE_NITS * std::pow(e, gamma); });
}

// The last term makes zero stay zero, as 0.004 / 0.06 is 1 / 15 too. Rounding can still leave a
// tiny negative result, which is why the caller cuts it off at zero.
double Hable(double x)
{
    return (0.15 * x * x + 0.05 * x + 0.004) / (0.15 * x * x + 0.5 * x + 0.06) - 1.0 / 15;
}

// On a gamma 2.2 BT.709 display or a PQ BT.2020 one.
Rgb OnDisplay(const Light& signal, const RenderColorFormat_& source, const DXGIColorSpaceEntry& display)
{
    Light nits = ToNits(signal, source.transfer);
    // The primaries are converted in linear light, so this has to stand between decoding and
    // encoding. Undescribed primaries are left as they are.
    if (source.primaries != COLOR_PRIMARIES_NONE && source.primaries != display.ePrimaries)
    {
        // Two matrices suffice for the pairs that the tests use. A source that is not BT.2020 but
        // differs from the display is taken for BT.709 on a BT.2020 display.
        const Matrix& rows = source.primaries == COLOR_PRIMARIES_BT2020 ? BT2020_TO_BT709 : BT709_TO_BT2020;
        nits = {Dot(rows[0], nits), Dot(rows[1], nits), Dot(rows[2], nits)};
    }
    if (display.eTransfer == TRANSFER_ST2084)
        return ToRgb(Each(nits, EncodePQ));

    // HDR is compressed by the Hable curve and scaled so that 11.2 times SDR white, or 1120 nits,
    // reaches full signal. SDR skips the curve, otherwise its own white would come out darker.
    const bool isHDR = source.transfer == TRANSFER_ST2084 || source.transfer == TRANSFER_HLG;
    return ToRgb(Each(nits, [isHDR](double value) {
        const double relative = value / SDR_WHITE_NITS;
        return std::pow(isHDR ? std::max(Hable(relative), 0.0) / Hable(11.2) : relative, 1 / 2.2);
    }));
}

// Display() feeds both sides of a comparison, the back-end that draws and OnDisplay that predicts,
// so a test has to choose its display before it calls ExpectColors.
class D3D11Frames : public testing::Test
{
protected:
    // Wine's swap chain has no colour spaces, but its back buffer takes whatever signal the shader makes.
    std::atomic<const DXGIColorSpaceEntry*>& Display()
    {
        return dynamic_cast<CD3D11RenderBase&>(m_Window.Base()).m_dxgiColorspace;
    }

    void UseDisplay(DXGI_COLOR_SPACE_TYPE type)
    {
        // The type has to be listed in DXGI_COLOR_SPACES, since the result of the search is
        // dereferenced as it is. What gets stored is a pointer into that table, not a copy.
        Display() = &*std::ranges::find(DXGI_COLOR_SPACES, type, &DXGIColorSpaceEntry::eColorSpace);
    }

    // The image is taken by value, so setting the format leaves the caller's frame alone. The
    // format has to be set before ShowFrame, which makes a drawer for the image it is given. The
    // samples must be codes of the image's own depth.
    void ExpectColors(RenderImage_ image, const Quadrants& samples, const RenderColorFormat_& format)
    {
        image.colorFormat = format;
        const CPicture picture = m_Window.ShowFrame(image);
        for (size_t i = 0; i < samples.size(); ++i)
        {
            const Light signal = DecodeYuv(samples[i], format.matrix, image.BitDepth == BIT_DEPTH_10 ? 10 : 8);
            EXPECT_THAT(AtQuadrant(picture, i), IsNear(OnDisplay(signal, format, *Display()), TOLERANCE))
                << "quadrant " << i << ", format " << image.eImageFormat << ", depth " << image.BitDepth
                << ", primaries " << +format.primaries << ", transfer " << +format.transfer << ", matrix "
                << +format.matrix;
        }
    }

    // Planar in system memory, and as a decoder's views.
    void ExpectColors(const Quadrants& samples, BIT_DEPTH depth, const RenderColorFormat_& format)
    {
        // The temporary frames own the samples that the image points to, and they live until the
        // call returns. The padding makes rows longer than the picture, so an upload that ignores
        // the stride shows up.
        ExpectColors(CTestFrame(34, 18, samples, {.depth = depth, .padding = 3}).image, samples, format);
        ExpectColors(CDecodedFrame(m_Window.Device(), 32, samples, depth).image, samples, format);
    }

    CD3D11Window m_Window;
};

} // namespace

// Only the matrix is named in the format, so a wrong colour points to the YCbCr decoding. The I444
// frame has odd sides and chroma at full resolution, the other two have subsampled chroma.
TEST_F(D3D11Frames, AreDecodedWithTheMatrixOfTheirStandard)
{
    for (const auto matrix : {COLOR_MATRIX_BT601, COLOR_MATRIX_BT709, COLOR_MATRIX_BT2020})
    {
        ExpectColors(QUADRANTS, BIT_DEPTH_8, {.matrix = matrix});
        ExpectColors(ToTenBits(QUADRANTS), BIT_DEPTH_10, {.matrix = matrix});
        ExpectColors(CTestFrame(9, 7, QUADRANTS, {.format = IMAGE_FORMAT_I444}).image, QUADRANTS, {.matrix = matrix});
    }
}

TEST_F(D3D11Frames, AreConvertedToTheDisplaysGammaAndPrimaries)
{
    const CTestFrame frame(16, 16);
    for (const auto transfer : {TRANSFER_LINEAR, TRANSFER_SRGB, TRANSFER_BT470_BG, TRANSFER_BT470_M, TRANSFER_BT709})
        ExpectColors(frame.image, QUADRANTS, {COLOR_PRIMARIES_BT709, transfer, COLOR_MATRIX_BT709});
    // The same codes read as BT.2020 take the path through BT2020_TO_BT709.
    ExpectColors(frame.image, QUADRANTS, {COLOR_PRIMARIES_BT2020, TRANSFER_BT709, COLOR_MATRIX_BT2020});
}

TEST_F(D3D11Frames, AreToneMappedFromPQAndHLG)
{
    // In ten bits 64 is black and 940 is white. The other two lie outside that range: (4 - 64) /
    // 876 = -0.07 and (1019 - 64) / 876 = 1.09.
    constexpr Quadrants EXTREMES{{{64, 512, 512}, {4, 512, 512}, {940, 512, 512}, {1019, 512, 512}}};
    for (const RenderColorFormat_& format : {HDR10, HLG})
    {
        ExpectColors(HDR_QUADRANTS, BIT_DEPTH_10, format);
        ExpectColors(EXTREMES, BIT_DEPTH_10, format);
    }
}

// HD is in the list because SDR has to keep its 100 nits on a PQ display too, at a signal of about
// 0.51, and not be stretched to the display's peak.
TEST_F(D3D11Frames, KeepTheirLuminanceOnAPQDisplay)
{
    UseDisplay(DXGI_COLOR_SPACE_RGB_FULL_G2084_NONE_P2020);
    for (const RenderColorFormat_& format : {HDR10, HLG, HD})
        ExpectColors(HDR_QUADRANTS, BIT_DEPTH_10, format);
}

TEST_F(D3D11Frames, HaveAShaderForEveryTransferOnEveryDisplay)
{
    CLogCapture log;
    for (const auto display : {DXGI_COLOR_SPACE_RGB_FULL_G22_NONE_P709, DXGI_COLOR_SPACE_RGB_FULL_G10_NONE_P709,
                               DXGI_COLOR_SPACE_RGB_FULL_G2084_NONE_P2020})
    {
        UseDisplay(display);
        // Runs one value past HLG, so that a transfer without a name must get a shader as well.
        for (uint8_t transfer = TRANSFER_NONE; transfer <= TRANSFER_HLG + 1; ++transfer)
        {
            const RenderImage_ image{.colorFormat = {COLOR_PRIMARIES_DCI_P3, static_cast<RENDER_TRANSFER>(transfer)}};
            EXPECT_NO_THROW(m_Window.DrawerFor(image)) << +transfer << " on " << display << ": " << log.Take();
            // The message above is put together only on a failure, so the log is emptied here
            // after each success too. Otherwise a later failure would print the lines of earlier
            // combinations.
            log.Take();
        }
    }
}

// The first drawer is made while the frame has no colour description. The other window then draws
// the same frame as HDR10, so if its constants leaked into this window the final picture would be
// tone-mapped and miss the plain colours.
TEST_F(D3D11Frames, KeepTheirOwnColorConstantsBesideAnotherWindow)
{
    CTestFrame frame(16, 16);
    const CBasicImageDrawer first = m_Window.DrawerFor(frame.image);

    CD3D11Window other(2 * SIDE);
    frame.image.colorFormat = HDR10;
    other.ShowFrame(frame.image);
    ExpectQuadrants(m_Window.ShowFrame(frame.image, first.GetDrawer()), QUADRANTS, TOLERANCE);
}

TEST_F(D3D11Frames, AreFittedToTheDisplayRatio)
{
    m_Window.Base().SetDisplayRatio(2, 1);
    const CPicture picture = m_Window.ShowFrame(CTestFrame(16, 16).image);
    const RECT ink = picture.InkBounds(picture.All(), BLACK);
    // A 2:1 picture in a window of 64 by 64 is 64 wide and 32 high, which leaves bars of 16 rows
    // above and below: rows 16 to 48.
    EXPECT_EQ(std::tie(ink.left, ink.top, ink.right, ink.bottom), std::tuple(0, SIDE / 4, SIDE, SIDE * 3 / 4));
}

TEST_F(D3D11Frames, NeedAnHDRRecordForTenBitsOnly)
{
    const RenderInitConfig_& configuration = m_Window.Factory().m_Configuration;
    for (const auto device : {DEVICE_TYPE_CPU, DEVICE_TYPE_GPU})
    {
        const RenderImage_ tenBits{.eDeviceType = device, .BitDepth = BIT_DEPTH_10};
        // Without the record the constructor throws a string literal, so the type to catch is
        // const char* and not a std::exception. DrawerFor adds an empty record, which is enough
        // for the same image to be accepted.
        EXPECT_THROW(CBasicImageDrawer(tenBits, m_Window.WeakBase(), configuration), const char*) << device;
        EXPECT_NO_THROW(m_Window.DrawerFor(tenBits)) << device;
        EXPECT_NO_THROW(CBasicImageDrawer({.eDeviceType = device}, m_Window.WeakBase(), configuration)) << device;
    }
}
