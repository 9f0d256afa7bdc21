// Checking and copying the planes of frames in system memory. A bad pointer cannot be caught once it is followed, so
// every frame is checked first.
#pragma once

#include "base/renderlog.h"
#include "base/renderrecords.h"

#include <mmsystem.h>

namespace render
{

// The formats of the surfaces that are filled below.
constexpr uint32_t FOURCC_P010 = MAKEFOURCC('P', '0', '1', '0');
constexpr uint32_t FOURCC_YV12 = MAKEFOURCC('Y', 'V', '1', '2');
constexpr uint32_t FOURCC_YUY2 = MAKEFOURCC('Y', 'U', 'Y', '2');
constexpr uint32_t FOURCC_UYVY = MAKEFOURCC('U', 'Y', 'V', 'Y');

constexpr size_t BytesPerSample(BIT_DEPTH depth)
{
    return depth == BIT_DEPTH_10 ? 2 : 1;
}

// 4:2:0 has whole chroma samples only at even sizes.
template <class Size>
constexpr Size RoundDownToEven(Size size)
{
    return size - size % 2;
}

// An odd last column or row has no chroma, and where the planes of a surface of odd size lie depends on the driver.
constexpr RenderImage_ WithEvenSize(RenderImage_ image)
{
    image.uWidth[0] = RoundDownToEven(image.uWidth[0]);
    image.uHeight[0] = RoundDownToEven(image.uHeight[0]);
    return image;
}

// The CPU drawers read every format up to 3 as planar 4:2:0. Any other is logged with the text, which takes its number.
bool CheckPlanar420Format(IMAGE_FORMAT format, LogText unsupported);

// The first planes of a YUV frame are present, with rows that fit their strides.
bool ArePlanesReadable(const RenderImage_& image, size_t planes);

// The frame has what the surface fills below read: uWidth[0] x uHeight[0] luma samples, at least 2 x 2, and two
// chroma planes of half that size, rounded down.
bool IsPlanar420Readable(const RenderImage_& image, BIT_DEPTH depth = BIT_DEPTH_8);

// The same, with the text logged and sent to the debugger output when it is not.
bool CheckPlanar420(const RenderImage_& image, BIT_DEPTH depth, LogText unreadable);

// Strides are in bytes, the width in samples.
void CopyPlane(uint8_t* target, size_t targetStride, const uint8_t* source, size_t sourceStride, size_t width,
               size_t height);

// The same from 10-bit samples in 16-bit words to 8-bit samples.
void NarrowPlane(uint8_t* target, size_t targetStride, const uint8_t* source, size_t sourceStride, size_t width,
                 size_t height);

// The Y, U and V planes of a locked YV12 surface. The chroma rows are half a pitch apart.
std::array<uint8_t*, MAX_PLANES> YV12Planes(uint8_t* bits, size_t pitch, size_t height);

// Each fills a locked surface of the frame's size from a frame that passed IsPlanar420Readable.
using SurfaceFill = void (*)(const RenderImage_& image, uint8_t* bits, size_t pitch);
void CopyToYV12(const RenderImage_& image, uint8_t* bits, size_t pitch);
void NarrowToYV12(const RenderImage_& image, uint8_t* bits, size_t pitch);
void PackToYUY2(const RenderImage_& image, uint8_t* bits, size_t pitch);
void PackToUYVY(const RenderImage_& image, uint8_t* bits, size_t pitch);
void PackToP010(const RenderImage_& image, uint8_t* bits, size_t pitch);

} // namespace render
