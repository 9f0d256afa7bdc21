// Which pairs of formats convert, and where each departs from the common rules. Callers rely on every departure.
//
// The common rules:
// - The stride of a packed format counts pixels, that of an 8-bit plane bytes. U and V both step by stride[1].
// - Chroma is that of the left pixel of a pair, and in 4:2:0 that of the upper row. Nothing is interpolated.
// - Alpha is carried between argb and bgra. Otherwise argb gets 255 and bgra 0.
#pragma once

#include "converthandle.h"

#include <cstdint>

namespace scaler
{

enum QUIRK : uint32_t
{
    BLOCK_COPY = 1 << 0,            // One run of width x height pixels; the strides are not used.
    DERIVED_SOURCE_CHROMA = 1 << 1, // The chroma stride is the luma stride, halved for yuv420p.
    DERIVED_TARGET_CHROMA = 1 << 2,
    DERIVED_CHROMA = DERIVED_SOURCE_CHROMA | DERIVED_TARGET_CHROMA,
    TARGET_STRIDE_IN_BYTES = 1 << 3,
    OWN_V_STRIDE_IN_TAIL = 1 << 4, // Past the last multiple of 16 columns, V steps by stride[2].
    HONOURS_FLIP = 1 << 5,
    OPAQUE_ALPHA = 1 << 6,
    AVERAGED_CHROMA = 1 << 7, // Chroma comes from all four pixels of a block, and the weights are coarser.
    LOWER_ROW_CHROMA = 1 << 8,
    SKIPS_MISSING_PLANES = 1 << 9, // Nothing is converted when a plane is NULL.
};

struct PairQuirks
{
    ConvertFormat source;
    ConvertFormat target;
    uint32_t quirks;
};

// clang-format off
constexpr PairQuirks PAIR_QUIRKS[] = {
    {CONVERT_FMT_ARGB,    CONVERT_FMT_ARGB,    BLOCK_COPY},
    {CONVERT_FMT_BGRA,    CONVERT_FMT_BGRA,    BLOCK_COPY},
    {CONVERT_FMT_RGB24,   CONVERT_FMT_RGB24,   BLOCK_COPY},
    {CONVERT_FMT_RGB565,  CONVERT_FMT_RGB565,  BLOCK_COPY},

    {CONVERT_FMT_ARGB,    CONVERT_FMT_YUV420P, DERIVED_TARGET_CHROMA},
    {CONVERT_FMT_BGRA,    CONVERT_FMT_YUV420P, DERIVED_TARGET_CHROMA},
    {CONVERT_FMT_RGB555,  CONVERT_FMT_YUV420P, DERIVED_TARGET_CHROMA},
    {CONVERT_FMT_RGB24,   CONVERT_FMT_YUV420P, AVERAGED_CHROMA},

    {CONVERT_FMT_YUV420P, CONVERT_FMT_BGRA,    HONOURS_FLIP | OWN_V_STRIDE_IN_TAIL},
    {CONVERT_FMT_YUV420P, CONVERT_FMT_RGB24,   HONOURS_FLIP | TARGET_STRIDE_IN_BYTES},
    {CONVERT_FMT_YUV420P, CONVERT_FMT_BGR24,   HONOURS_FLIP | TARGET_STRIDE_IN_BYTES},
    {CONVERT_FMT_YUYV422, CONVERT_FMT_BGRA,    OPAQUE_ALPHA},

    {CONVERT_FMT_YUYV422, CONVERT_FMT_YUYV422, BLOCK_COPY},
    {CONVERT_FMT_YUYV422, CONVERT_FMT_YUV420P, SKIPS_MISSING_PLANES},
    {CONVERT_FMT_YUYV422, CONVERT_FMT_NV12,    DERIVED_TARGET_CHROMA | LOWER_ROW_CHROMA},
    {CONVERT_FMT_YUYV422, CONVERT_FMT_NV21,    DERIVED_TARGET_CHROMA | LOWER_ROW_CHROMA},
    {CONVERT_FMT_YUV420P, CONVERT_FMT_YUV420P, DERIVED_CHROMA},
    {CONVERT_FMT_YUV420P, CONVERT_FMT_NV12,    DERIVED_CHROMA},
    {CONVERT_FMT_YUV420P, CONVERT_FMT_NV21,    DERIVED_CHROMA},
    {CONVERT_FMT_NV12,    CONVERT_FMT_YUV420P, DERIVED_CHROMA},
    {CONVERT_FMT_NV12,    CONVERT_FMT_NV12,    DERIVED_CHROMA},
    {CONVERT_FMT_NV12,    CONVERT_FMT_NV21,    DERIVED_CHROMA},
    {CONVERT_FMT_NV21,    CONVERT_FMT_YUV420P, DERIVED_CHROMA},
    {CONVERT_FMT_NV21,    CONVERT_FMT_NV12,    DERIVED_CHROMA},
    {CONVERT_FMT_NV21,    CONVERT_FMT_NV21,    DERIVED_CHROMA},
};
// clang-format on

constexpr uint32_t QuirksOf(ConvertFormat source, ConvertFormat target)
{
    for (const PairQuirks& pair : PAIR_QUIRKS)
    {
        if (pair.source == source && pair.target == target)
            return pair.quirks;
    }
    return 0;
}

constexpr bool IsConvertible(ConvertFormat source, ConvertFormat target)
{
    if (source == CONVERT_FMT_BGR24 || target == CONVERT_FMT_RGBA)
        return false;
    if (source == CONVERT_FMT_RGBA)
        return target == CONVERT_FMT_YUV420P;
    return source != CONVERT_FMT_RGB555 || target != CONVERT_FMT_RGB555;
}

} // namespace scaler
