/*
 * Checks 4:2:0 frames in system memory and copies them into locked surfaces of other layouts. The
 * check must come before the fill, because the fills follow plane pointers and strides without
 * testing them. The two YV12 fills share one walk over the planes and differ in the routine that
 * moves the samples; the YUY2 and UYVY fills share a walk over the rows in the same way. P010 is
 * written sample by sample. Nothing is remembered between calls.
 */
#include "base/yuvplanes.h"

#include "scaler.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace render
{
namespace
{

constexpr int NARROWING_SHIFT = 2;
constexpr size_t NARROWING_STEP = 32;
constexpr int P010_SHIFT = 6; // P010 keeps its ten bits at the top of each word

// Turns 32 samples, 64 source bytes, into 32 target bytes. Neither pointer has to be aligned.
void NarrowStep(uint8_t* target, const uint8_t* source)
{
    // Each load holds eight words. The mask drops what lies above the eighth bit, as the cast in
    // NarrowPlane does; without it the pack would clamp such values to 255, and the two paths
    // would differ.
    const auto narrow = [source](size_t i) {
        const __m128i samples = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source) + i);
        return _mm_and_si128(_mm_srli_epi16(samples, NARROWING_SHIFT), _mm_set1_epi16(0xFF));
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), _mm_packus_epi16(narrow(0), narrow(1)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target) + 1, _mm_packus_epi16(narrow(2), narrow(3)));
}

void FillYV12(decltype(&CopyPlane) copy, const RenderImage_& image, uint8_t* bits, size_t pitch)
{
    const auto planes = YV12Planes(bits, pitch, image.uHeight[0]);
    for (size_t i = 0; i < MAX_PLANES; ++i)
    {
        // Chroma has half the width, height and pitch of luma: a 640 x 480 frame on a pitch of 704
        // gives chroma copies of 320 x 240 at a target stride of 352.
        const size_t divisor = i == 0 ? 1 : 2;
        copy(planes[i], pitch / divisor, image.pData[i], image.uWidthStride[i], image.uWidth[0] / divisor,
             image.uHeight[0] / divisor);
    }
}

// Row by row, because U and V may differ in stride and an odd last row has no chroma row of its own.
void FillPacked(decltype(&PlanarToYuy2) pack, const RenderImage_& image, uint8_t* bits, size_t pitch)
{
    const size_t height = image.uHeight[0];
    const auto row = [&image](size_t plane, size_t y) { return image.pData[plane] + y * image.uWidthStride[plane]; };
    for (size_t y = 0; y < height; ++y)
    {
        // With five rows, y = 4 would ask for chroma row 2, but only rows 0 and 1 exist, so row 1
        // is used again. A height below 2 has no chroma row at all, which is why
        // IsPlanar420Readable refuses it.
        const size_t chromaY = std::min(y / 2, height / 2 - 1);
        pack(bits + y * pitch, pitch, row(0, y), row(1, chromaY), row(2, chromaY), 0, 0,
             static_cast<int32_t>(image.uWidth[0] / 2), 1);
    }
}

} // namespace

bool ArePlanesReadable(const RenderImage_& image, size_t planes)
{
    for (size_t i = 0; i < planes; ++i)
    {
        if (!image.pData[i] || image.uWidth[i] * BytesPerSample(image.BitDepth) > image.uWidthStride[i])
            return false;
    }
    return true;
}

bool IsPlanar420Readable(const RenderImage_& image, BIT_DEPTH depth)
{
    // The chroma widths are derived from luma on a copy, since the fills do not read the frame's
    // own. At 10 bits a width of 5 needs strides of at least 10 bytes for luma and 4 for chroma.
    RenderImage_ asRead = image;
    asRead.BitDepth = depth;
    asRead.uWidth[1] = asRead.uWidth[2] = image.uWidth[0] / 2;
    return image.uWidth[0] >= 2 && image.uHeight[0] >= 2 && ArePlanesReadable(asRead, MAX_PLANES);
}

bool CheckPlanar420Format(IMAGE_FORMAT format, LogText unsupported)
{
    if (format < IMAGE_FORMAT_RGBA)
        return true;
    RenderLogError(unsupported, format);
    return false;
}

bool CheckPlanar420(const RenderImage_& image, BIT_DEPTH depth, LogText unreadable)
{
    if (IsPlanar420Readable(image, depth))
        return true;
    RenderLogError(unreadable);
    OutputDebugStringA(unreadable.format);
    return false;
}

void CopyPlane(uint8_t* target, size_t targetStride, const uint8_t* source, size_t sourceStride, size_t width,
               size_t height)
{
    // One block copy is right only when neither side pads its rows; with padding, every row after
    // the first would land in the wrong place.
    if (targetStride == width && sourceStride == width)
    {
        std::memcpy(target, source, width * height);
        return;
    }
    for (size_t y = 0; y < height; ++y)
        std::memcpy(target + y * targetStride, source + y * sourceStride, width);
}

void NarrowPlane(uint8_t* target, size_t targetStride, const uint8_t* source, size_t sourceStride, size_t width,
                 size_t height)
{
    for (size_t y = 0; y < height; ++y)
    {
        uint8_t* to = target + y * targetStride;
        const uint8_t* from = source + y * sourceStride;
        size_t x = 0;
        // Whole steps go through SSE2 and the next loop finishes the row: a width of 70 takes two
        // steps and six single samples.
        for (; x + NARROWING_STEP <= width; x += NARROWING_STEP)
            NarrowStep(to + x, from + 2 * x);
        for (; x < width; ++x)
            to[x] = static_cast<uint8_t>((from[2 * x] | from[2 * x + 1] << 8) >> NARROWING_SHIFT);
    }
}

std::array<uint8_t*, MAX_PLANES> YV12Planes(uint8_t* bits, size_t pitch, size_t height)
{
    // V lies before U in memory, while the result follows the order of pData. With a pitch of 64
    // and a height of 48, V starts at byte 3072 and U at 3840.
    return {bits, bits + 5 * pitch * height / 4, bits + pitch * height};
}

void CopyToYV12(const RenderImage_& image, uint8_t* bits, size_t pitch)
{
    FillYV12(CopyPlane, image, bits, pitch);
}

void NarrowToYV12(const RenderImage_& image, uint8_t* bits, size_t pitch)
{
    FillYV12(NarrowPlane, image, bits, pitch);
}

void PackToYUY2(const RenderImage_& image, uint8_t* bits, size_t pitch)
{
    FillPacked(PlanarToYuy2, image, bits, pitch);
}

void PackToUYVY(const RenderImage_& image, uint8_t* bits, size_t pitch)
{
    FillPacked(PlanarToUyvy, image, bits, pitch);
}

void PackToP010(const RenderImage_& image, uint8_t* bits, size_t pitch)
{
    // The divisor both halves the plane and spreads its samples, so that U and V interleave: U
    // sample 1 lands at byte 4 of the chroma row and V sample 1 at byte 6.
    const auto scatter = [&](size_t plane, uint8_t* first, size_t divisor) {
        const size_t width = image.uWidth[0] / divisor;
        for (size_t y = 0; y < image.uHeight[0] / divisor; ++y)
        {
            const uint8_t* from = image.pData[plane] + y * image.uWidthStride[plane];
            for (size_t x = 0; x < width; ++x)
            {
                const auto sample = static_cast<uint16_t>((from[2 * x] | from[2 * x + 1] << 8) << P010_SHIFT);
                std::memcpy(first + y * pitch + x * divisor * sizeof sample, &sample, sizeof sample);
            }
        }
    };
    uint8_t* const chroma = bits + pitch * image.uHeight[0];
    scatter(0, bits, 1);
    scatter(1, chroma, 2);
    scatter(2, chroma + sizeof(uint16_t), 2);
}

} // namespace render
