/*
 * Converts a picture between pixel formats at an unchanged size. Creation checks the pair of
 * formats and stores its quirks and kernels in the handle, so that processing makes no further
 * choice by format name or processor. Each call then turns the images into byte-strided planes,
 * bends these as the quirks demand, and cuts the width into strips for the vector and plain
 * kernels. A handle must have been created with SCALER_OK before it is processed, and processing
 * leaves it unchanged.
 */
#include "converthandle.h"

#include "conversions.h"
#include "kernels.h"
#include "pixelformat.h"
#include "streamedtarget.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace scaler
{

// What carries a pair of images to the kernels of their formats.
struct Adapter
{
    uint32_t quirks;
    // Takes whatever columns the vector kernel leaves over, and the full width where there is no
    // vector kernel.
    Kernel plainKernel;
    Kernel vectorKernel;   // NULL on a processor without AVX2.
    Kernel streamedKernel; // The vector kernel with streaming stores, where there is one.
};

struct ConvertHandle
{
    // A copy, so the caller's record need not outlive creation.
    ConvertParam param;
    Adapter adapter;
};

namespace
{

struct FormatTraits
{
    const char* name;
    // Counts luma too: ToPlanes subtracts one to get the chroma planes.
    int32_t planes;
    int32_t pixelSize; // In plane 0.
};

// In the order of ConvertFormat.
constexpr FormatTraits FORMATS[CONVERT_FORMAT_COUNT] = {
    {"argb", 1, 4},
    {"bgra", 1, 4},
    {"rgb", 1, 3},
    {"yuv420p", 3, 1},
    {"yuyv422", 1, 2},
    {"rgb565", 1, 2},
    {"nv12", 2, 1},
    {"rgb555", 1, 2},
    {UNKNOWN_FORMAT_NAME, 1, 3},
    {"nv21", 2, 1},
    {UNKNOWN_FORMAT_NAME, 1, 4},
};

// The columns of OWN_V_STRIDE_IN_TAIL begin at the last multiple of this.
constexpr int32_t TAIL_ALIGNMENT = 16;

bool IsConvertFormat(int32_t format)
{
    return format >= 0 && format < CONVERT_FORMAT_COUNT;
}

bool HasAvx2()
{
    // Needed in case a static constructor creates a handle before the runtime has detected the
    // processor; repeating it is harmless.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

Adapter MakeAdapter(ConvertFormat source, ConvertFormat target)
{
    // Must match the layout in which the kernel tables are filled: one row per source, one column
    // per target.
    const size_t index = source * CONVERT_FORMAT_COUNT + target;
    if (!HasAvx2())
        return {QuirksOf(source, target), PLAIN_KERNELS[index], nullptr, nullptr};
    return {QuirksOf(source, target), PLAIN_KERNELS[index], AVX2_KERNELS[index], AVX2_STREAMED_KERNELS[index]};
}

Planes ToPlanes(const ConvertImage& image, const FormatTraits& format, bool derivedChroma, bool strideInBytes)
{
    Planes planes{{image.data[0]}, {ptrdiff_t{image.stride[0]} * (strideInBytes ? 1 : format.pixelSize)}};
    const int32_t chromaPlanes = format.planes - 1;
    for (int32_t plane = 1; plane <= chromaPlanes; ++plane)
    {
        planes.data[plane] = image.data[plane];
        // With a luma stride of 640, yuv420p has two chroma planes and gets 320 for each, while
        // nv12 has one and gets 640. Packed formats have none, so the loop is skipped and nothing
        // is divided by zero.
        planes.stride[plane] = derivedChroma ? image.stride[0] / chromaPlanes : image.stride[1];
    }
    return planes;
}

// The streamed kernel, where there is one, for a large strip whose rows suit it; otherwise the vector kernel.
Kernel VectorKernel(const Adapter& adapter, const Planes& target, const Strip& strip, int32_t pixelSize)
{
    const uint8_t* const first = target.data[0] + strip.left * pixelSize;
    const auto rowSize = static_cast<size_t>(strip.right - strip.left) * pixelSize;
    const bool streams = StreamsTarget(first, target.stride[0], rowSize, strip.height, AVX2_STREAMED_ALIGNMENT);
    return adapter.streamedKernel && streams ? adapter.streamedKernel : adapter.vectorKernel;
}

// The vector kernel takes the whole steps and the plain one the rest of each row.
void ConvertStrip(const Adapter& adapter, const Planes& source, const Planes& target, const Strip& strip,
                  int32_t targetPixelSize)
{
    // A strip of 100 columns from 0, in steps of 32, splits at 96. Without a vector kernel the
    // split is the left edge, which hands everything to the plain one.
    const int32_t split =
        adapter.vectorKernel ? strip.right - (strip.right - strip.left) % AVX2_STEP_WIDTH : strip.left;
    if (strip.left < split)
        VectorKernel(adapter, target, strip, targetPixelSize)(source, target, {strip.left, split, strip.height});
    if (split < strip.right)
        adapter.plainKernel(source, target, {split, strip.right, strip.height});
}

void Convert(const ConvertHandle& handle, const ConvertImage& source, const ConvertImage& target)
{
    const auto [width, height, srcFormat, dstFormat] = handle.param;
    const uint32_t quirks = handle.adapter.quirks;
    // The call still reports SCALER_OK when it stops here.
    if ((quirks & SKIPS_MISSING_PLANES) &&
        !(HasPlanes(source.data, FORMATS[srcFormat].planes) && HasPlanes(target.data, FORMATS[dstFormat].planes)))
        return;
    if (quirks & BLOCK_COPY)
    {
        // The cast comes first so that the whole product is computed in size_t. Rows must lie
        // without padding in both images.
        std::memcpy(target.data[0], source.data[0], static_cast<size_t>(width) * height * FORMATS[srcFormat].pixelSize);
        return;
    }

    Planes from = ToPlanes(source, FORMATS[srcFormat], quirks & DERIVED_SOURCE_CHROMA, false);
    Planes to = ToPlanes(target, FORMATS[dstFormat], quirks & DERIVED_TARGET_CHROMA, quirks & TARGET_STRIDE_IN_BYTES);
    if ((quirks & HONOURS_FLIP) && source.flip)
    {
        // The source's flag turns the target over: with 4 rows of stride 100, writing starts at
        // byte 300 and steps back to 0.
        to.data[0] += (height - 1) * to.stride[0];
        to.stride[0] = -to.stride[0];
    }

    const int32_t pixelSize = FORMATS[dstFormat].pixelSize;
    // At width 60 the tail starts at 48: the vector kernel takes 0 to 32, the plain one 32 to 48,
    // and the second call 48 to 60 with V's own stride. Without the quirk the second strip is
    // empty, so the changed stride has no effect.
    const int32_t tail = (quirks & OWN_V_STRIDE_IN_TAIL) ? width - width % TAIL_ALIGNMENT : width;
    ConvertStrip(handle.adapter, from, to, {0, tail, height}, pixelSize);
    from.stride[2] = source.stride[2];
    ConvertStrip(handle.adapter, from, to, {tail, width, height}, pixelSize);
}

} // namespace

bool HasPlanes(const uint8_t* const* planes, int32_t count)
{
    return std::count(planes, planes + count, nullptr) == 0;
}

// Once memory is obtained, the handle is handed out even if the formats are refused. The caller
// then still owns it and must pass it to ConvertDestroy, but not process it, as it has no kernels.
int ConvertCreate(ConvertHandle** out, const ConvertParam* param)
{
    auto* const handle = new (std::nothrow) ConvertHandle{*param, {}};
    if (!handle)
    {
        std::printf("[ERROR: Can not alloc memory for Convert Handle]\n");
        return SCALER_ERR_NO_MEMORY;
    }
    *out = handle;

    if (!IsConvertFormat(param->srcFormat))
    {
        std::printf("[Error: %s as the source format is not supported]\n", FindPixelFormat(param->srcFormat).name);
        return SCALER_ERR_UNSUPPORTED;
    }
    if (!IsConvertFormat(param->dstFormat))
    {
        std::printf("[Error: %s as the destation format is not supported]\n", FindPixelFormat(param->dstFormat).name);
        return SCALER_ERR_UNSUPPORTED;
    }

    const auto source = static_cast<ConvertFormat>(param->srcFormat);
    const auto target = static_cast<ConvertFormat>(param->dstFormat);
    if (!IsConvertible(source, target))
    {
        std::printf("[Error: %s convert to %s is not supported]\n", ConvertFormatName(source),
                    ConvertFormatName(target));
        return SCALER_ERR_UNSUPPORTED;
    }
    handle->adapter = MakeAdapter(source, target);
    return SCALER_OK;
}

// Only the source's first width and height are compared with the handle; the target must have room
// for the same size.
int ConvertProcess(ConvertHandle* handle, const ConvertImage* source, const ConvertImage* target)
{
    if (!handle)
    {
        std::printf("[Error: Convert handle is empty]\n");
        return SCALER_ERR_REFUSED;
    }
    if (source->width[0] != handle->param.width)
    {
        std::printf("[Error: Buffer Width is not equal init configuration]");
        return SCALER_ERR_REFUSED;
    }
    if (source->height[0] != handle->param.height)
    {
        std::printf("[Error: Buffer Height is not equal init configuration]");
        return SCALER_ERR_REFUSED;
    }
    Convert(*handle, *source, *target);
    return SCALER_OK;
}

// NULL is allowed, as delete ignores it.
int ConvertDestroy(ConvertHandle* handle)
{
    delete handle;
    return SCALER_OK;
}

const char* ConvertFormatName(int format)
{
    return IsConvertFormat(format) ? FORMATS[format].name : UNKNOWN_FORMAT_NAME;
}

} // namespace scaler
