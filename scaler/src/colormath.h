// BT.601 in limited range, in fixed point. Callers rely on the results to the bit.
//
// Every function depends on Lanes, for the reason given in pixellayouts.h.
#pragma once

#include "pixellayouts.h"

#include <cstdint>

namespace scaler
{

// Stands for (r R + g G + b B + offset) >> shift.
struct Weights
{
    int16_t r;
    int16_t g;
    int16_t b;
    int32_t offset;
    int32_t shift;
};

// The offsets are 16.5 and 128.5, which rounds.
constexpr Weights Y_WEIGHTS{263, 516, 100, 16896, 10};
constexpr Weights U_WEIGHTS{-151, -297, 449, 131584, 10};
constexpr Weights V_WEIGHTS{449, -376, -72, 131584, 10};

// These truncate. U and V weigh the sums of four pixels.
constexpr Weights COARSE_Y_WEIGHTS{66, 129, 25, 16 << 8, 8};
constexpr Weights COARSE_U_WEIGHTS{-38, -74, 112, 128 << 10, 10};
constexpr Weights COARSE_V_WEIGHTS{112, -94, -18, 128 << 10, 10};

constexpr int BLACK_LUMA = 16;
constexpr int NEUTRAL_CHROMA = 128;

// From YUV to RGB, with RGB_FRACTION_BITS after the point. Every term fits a signed 16-bit lane.
constexpr int RGB_FRACTION_BITS = 6;
constexpr int LUMA_GAIN = 74;
constexpr int V_TO_RED = 102;
constexpr int U_TO_GREEN = 25;
constexpr int V_TO_GREEN = 52;
constexpr int U_TO_BLUE = 129;

template <typename Lanes>
YuvPair<Lanes> ToYuv(const RgbPair<Lanes>& pixels)
{
    return {Lanes::Weigh(pixels.left, Y_WEIGHTS), Lanes::Weigh(pixels.right, Y_WEIGHTS),
            Lanes::Weigh(pixels.left, U_WEIGHTS), Lanes::Weigh(pixels.left, V_WEIGHTS)};
}

template <typename Lanes>
YuvBlock<Lanes> ToAveragedYuv(const RgbPair<Lanes>& upper, const RgbPair<Lanes>& lower)
{
    const RgbPixel<Lanes> sum{upper.left.r + upper.right.r + lower.left.r + lower.right.r,
                              upper.left.g + upper.right.g + lower.left.g + lower.right.g,
                              upper.left.b + upper.right.b + lower.left.b + lower.right.b, typename Lanes::Value{}};
    const auto u = Lanes::Weigh(sum, COARSE_U_WEIGHTS);
    const auto v = Lanes::Weigh(sum, COARSE_V_WEIGHTS);
    return {{Lanes::Weigh(upper.left, COARSE_Y_WEIGHTS), Lanes::Weigh(upper.right, COARSE_Y_WEIGHTS), u, v},
            {Lanes::Weigh(lower.left, COARSE_Y_WEIGHTS), Lanes::Weigh(lower.right, COARSE_Y_WEIGHTS), u, v}};
}

template <typename Lanes>
RgbPixel<Lanes> ToRgb(const typename Lanes::Value& y, const YuvPair<Lanes>& chroma)
{
    const auto luma = LUMA_GAIN * (y - BLACK_LUMA);
    const auto u = chroma.u - NEUTRAL_CHROMA;
    const auto v = chroma.v - NEUTRAL_CHROMA;
    return {Lanes::SumToByte(luma, V_TO_RED * v, RGB_FRACTION_BITS),
            Lanes::SumToByte(luma, -(U_TO_GREEN * u + V_TO_GREEN * v), RGB_FRACTION_BITS),
            Lanes::SumToByte(luma, U_TO_BLUE * u, RGB_FRACTION_BITS), typename Lanes::Value{}};
}

// Once this is inlined, the compiler shares the chroma terms between all the pixels that have the same chroma.
template <typename Lanes>
RgbPair<Lanes> ToRgb(const YuvPair<Lanes>& pixels)
{
    return {ToRgb(pixels.left, pixels), ToRgb(pixels.right, pixels)};
}

} // namespace scaler
