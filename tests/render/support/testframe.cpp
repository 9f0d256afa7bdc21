#include "render/support/testframe.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace render;

namespace test
{
namespace
{

uint8_t* AllocateBeforeGuardPage(size_t bytes, std::vector<std::shared_ptr<void>>& owners)
{
    constexpr size_t PAGE = 4096;
    const size_t usable = (bytes / PAGE + 1) * PAGE;
    void* block = VirtualAlloc(nullptr, usable + PAGE, MEM_RESERVE, PAGE_NOACCESS);
    owners.emplace_back(block, [](void* reserved) { VirtualFree(reserved, 0, MEM_RELEASE); });
    return static_cast<uint8_t*>(VirtualAlloc(block, usable, MEM_COMMIT, PAGE_READWRITE)) + usable - bytes;
}

int SampleAt(const RenderImage_& image, const Quadrants& quadrants, size_t plane, uint32_t x, uint32_t y)
{
    const Yuv& sample = quadrants[(y >= image.uHeight[plane] / 2 ? 2 : 0) + (x >= image.uWidth[plane] / 2 ? 1 : 0)];
    if (plane == 0)
        return sample.y;
    const bool isV = image.eImageFormat == IMAGE_FORMAT_NV12 ? x % 2 == 1 : plane == 2;
    return isV ? sample.v : sample.u;
}

// R', G' and B' of Y' from 0 to 1 and the two colour differences from -0.5 to 0.5.
std::array<double, 3> Decode(const std::array<double, 3>& yuv, double kr, double kb)
{
    const auto [y, u, v] = yuv;
    const double r = y + 2 * (1 - kr) * v;
    const double b = y + 2 * (1 - kb) * u;
    return {r, (y - kr * r - kb * b) / (1 - kr - kb), b};
}

} // namespace

std::array<double, 3> DecodeYuv(const Yuv& sample, RENDER_COLOR_MATRIX matrix, int bits)
{
    const auto [kr, kb] = matrix == COLOR_MATRIX_BT709    ? std::pair(0.2126, 0.0722)
                          : matrix == COLOR_MATRIX_BT2020 ? std::pair(0.2627, 0.0593)
                                                          : std::pair(0.299, 0.114);
    const double scale = 1 << (bits - 8);
    return Decode({(sample.y / scale - 16) / 219, (sample.u / scale - 128) / 224, (sample.v / scale - 128) / 224}, kr,
                  kb);
}

Rgb ToRgb(const std::array<double, 3>& unit)
{
    const auto level = [](double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    return {level(unit[0]), level(unit[1]), level(unit[2])};
}

Rgb ToRgb(const Yuv& sample)
{
    return ToRgb(DecodeYuv(sample, COLOR_MATRIX_BT601));
}

Rgb ToFullRangeRgb(const Yuv& sample)
{
    return ToRgb(Decode({sample.y / 255.0, (sample.u - 128) / 255.0, (sample.v - 128) / 255.0}, 0.299, 0.114));
}

Rgb AtQuadrant(const CPicture& picture, size_t quadrant)
{
    return picture.At(picture.Width() * (quadrant % 2 ? 3 : 1) / 4, picture.Height() * (quadrant / 2 ? 3 : 1) / 4);
}

void ExpectQuadrants(const CPicture& picture, const Quadrants& quadrants, int tolerance)
{
    for (size_t i = 0; i < quadrants.size(); ++i)
        EXPECT_THAT(AtQuadrant(picture, i), IsNear(ToRgb(quadrants[i]), tolerance)) << "quadrant " << i;
}

void ExpectFullRangeQuadrants(const CPicture& picture, const Quadrants& quadrants, int tolerance)
{
    for (size_t i = 0; i < quadrants.size(); ++i)
        EXPECT_THAT(AtQuadrant(picture, i), IsNear(ToFullRangeRgb(quadrants[i]), tolerance)) << "quadrant " << i;
}

void ExpectScreenShot(const RenderImage_* shot, uint32_t width, uint32_t height, const Quadrants& quadrants)
{
    ASSERT_NE(shot, nullptr);
    const RenderImage_ expected = CTestFrame(width, height).image;
    ASSERT_EQ(ImageCommonInfo::Of(*shot), ImageCommonInfo::Of(expected));
    ASSERT_EQ(shot->uWidth, expected.uWidth);
    ASSERT_EQ(shot->uHeight, expected.uHeight);
    ASSERT_EQ(shot->uWidthStride, expected.uWidthStride);

    for (size_t plane = 0; plane < MAX_PLANES; ++plane)
    {
        const uint8_t* next = shot->pData[plane];
        for (uint32_t y = 0; y < shot->uHeight[plane]; ++y)
            for (uint32_t x = 0; x < shot->uWidth[plane]; ++x)
                ASSERT_EQ(*next++, SampleAt(expected, quadrants, plane, x, y)) << plane << ": " << x << ", " << y;
    }
}

void FillWithDetail(const RenderImage_& image)
{
    for (size_t plane = 0; plane < MAX_PLANES && image.pData[plane]; ++plane)
    {
        for (uint32_t y = 0; y < image.uHeight[plane]; ++y)
        {
            for (uint32_t x = 0; x < image.uWidth[plane]; ++x)
                image.pData[plane][y * image.uWidthStride[plane] + x] = 16 + (x * 37 + y * 91 + plane * 53) % 220;
        }
    }
}

CTestFrame::CTestFrame(uint32_t width, uint32_t height, const Quadrants& quadrants)
    : CTestFrame(width, height, quadrants, {})
{
}

CTestFrame::CTestFrame(uint32_t width, uint32_t height, const Quadrants& quadrants, const Layout& layout)
    : image{.eImageFormat = layout.format, .BitDepth = layout.depth}
{
    const bool isNV12 = layout.format == IMAGE_FORMAT_NV12;
    const uint32_t sampleBytes = layout.depth == BIT_DEPTH_10 ? 2 : 1;
    for (size_t plane = 0; plane < (isNV12 ? 2 : 3); ++plane)
    {
        const uint32_t divisor = plane == 0 || layout.format == IMAGE_FORMAT_I444 ? 1 : 2;
        const uint32_t columns = image.uWidth[plane] = width / divisor * (isNV12 && plane == 1 ? 2 : 1);
        const uint32_t rows = image.uHeight[plane] = image.uHeightStride[plane] = height / divisor;
        const size_t stride = image.uWidthStride[plane] = (columns + layout.padding) * sampleBytes;
        image.pData[plane] = AllocateBeforeGuardPage(stride * rows - size_t{layout.padding} * sampleBytes, m_planes);

        for (uint32_t y = 0; y < rows; ++y)
        {
            for (uint32_t x = 0; x < columns; ++x)
            {
                const int sample = SampleAt(image, quadrants, plane, x, y);
                std::memcpy(image.pData[plane] + y * stride + size_t{x} * sampleBytes, &sample, sampleBytes);
            }
        }
    }
}

} // namespace test
