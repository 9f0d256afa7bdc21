// The conversion kernels, once in plain code and once for AVX2. Both give the same bytes.
#pragma once

#include "converthandle.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace scaler
{

// A picture with every stride in bytes. Planes that the format does not have are NULL with stride 0.
struct Planes
{
    uint8_t* data[3];
    ptrdiff_t stride[3];
};

// The columns from left up to right, of every row. All three numbers are even.
struct Strip
{
    int32_t left;
    int32_t right;
    int32_t height;
};

using Kernel = void (*)(const Planes& source, const Planes& target, Strip strip);

// Indexed by source format x CONVERT_FORMAT_COUNT + target format. Block copies and pairs that do not convert are NULL.
using KernelTable = std::array<Kernel, CONVERT_FORMAT_COUNT * CONVERT_FORMAT_COUNT>;

extern const KernelTable PLAIN_KERNELS;

// These need a processor with AVX2, and a strip that is a whole number of steps wide.
extern const KernelTable AVX2_KERNELS;
constexpr int32_t AVX2_STEP_WIDTH = 32;

// The same, writing plane 0 of the target with streaming stores, where every row of the strip starts on a multiple of
// the alignment. Only yuv420p to yuyv422 has one: it does little but move bytes, into frames that players fill.
extern const KernelTable AVX2_STREAMED_KERNELS;
constexpr size_t AVX2_STREAMED_ALIGNMENT = 32;

} // namespace scaler
