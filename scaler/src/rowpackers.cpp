/*
 * Interleaves separate Y, U and V planes, with chroma at half width and half height, into packed
 * 4:2:2 rows, using SSE2. Both entry points go through Pack, which decides once per picture
 * between streaming and ordinary stores; below it, each row is packed in steps of eight pairs and
 * finished pair by pair. Byte order and kind of store are template arguments, so the loops do not
 * test them.
 */
#include "scaler.h"

#include "streamedtarget.h"

#include <emmintrin.h>

namespace
{

using scaler::STORES;

enum class PACKING
{
    UYVY,
    YUY2,
};

constexpr ptrdiff_t PAIRS_PER_STEP = 8;
constexpr ptrdiff_t PACKED_PAIR_SIZE = 4;

// A streaming store faults unless its address is a multiple of 16; the ordinary one takes any
// address.
template <STORES KIND>
void Store(uint8_t* to, const __m128i& value)
{
    if constexpr (KIND == STORES::STREAMED)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to), value);
    else
        _mm_storeu_si128(reinterpret_cast<__m128i_u*>(to), value);
}

// Turns 16 luma bytes and 8 each of U and V into 32 target bytes. That is two whole vectors, so a
// row that starts aligned stays aligned from step to step.
template <PACKING ORDER, STORES KIND>
void PackStep(uint8_t* target, const uint8_t* y, const uint8_t* u, const uint8_t* v)
{
    const __m128i luma = _mm_loadu_si128(reinterpret_cast<const __m128i_u*>(y));
    // Gives u0 v0 u1 v1 and so on; interleaving that with luma yields y0 u0 y1 v0 for YUY2 and u0
    // y0 v0 y1 for UYVY.
    const __m128i chroma = _mm_unpacklo_epi8(_mm_loadu_si64(u), _mm_loadu_si64(v));
    const __m128i even = ORDER == PACKING::YUY2 ? luma : chroma;
    const __m128i odd = ORDER == PACKING::YUY2 ? chroma : luma;
    Store<KIND>(target, _mm_unpacklo_epi8(even, odd));
    Store<KIND>(target + sizeof(__m128i), _mm_unpackhi_epi8(even, odd));
}

template <PACKING ORDER>
void PackPair(uint8_t* target, const uint8_t* y, const uint8_t* u, const uint8_t* v)
{
    // Luma takes the even bytes in YUY2 and the odd ones in UYVY, and chroma the others.
    constexpr int LUMA = ORDER == PACKING::YUY2 ? 0 : 1;
    constexpr int CHROMA = 1 - LUMA;
    target[LUMA] = y[0];
    target[CHROMA] = *u;
    target[LUMA + 2] = y[1];
    target[CHROMA + 2] = *v;
}

template <PACKING ORDER, STORES KIND>
void PackRow(uint8_t* target, const uint8_t* y, const uint8_t* u, const uint8_t* v, ptrdiff_t pairs)
{
    ptrdiff_t pair = 0;
    // A step runs only if eight whole pairs remain, so it touches nothing past the row. With 11
    // pairs, one step does pairs 0 to 7 and the loop below does 8 to 10.
    for (; pair + PAIRS_PER_STEP <= pairs; pair += PAIRS_PER_STEP)
        PackStep<ORDER, KIND>(target + pair * PACKED_PAIR_SIZE, y + pair * 2, u + pair, v + pair);
    for (; pair < pairs; ++pair)
        PackPair<ORDER>(target + pair * PACKED_PAIR_SIZE, y + pair * 2, u + pair, v + pair);
}

template <PACKING ORDER, STORES KIND>
void PackRows(uint8_t* target, ptrdiff_t targetStride, const uint8_t* y, const uint8_t* u, const uint8_t* v,
              int32_t lumaStride, int32_t chromaStride, int32_t chromaWidth, int32_t height)
{
    for (ptrdiff_t row = 0; row < height; ++row)
    {
        // Divide before multiplying: rows 4 and 5 must both get chroma row 2.
        const ptrdiff_t chromaOffset = row / 2 * chromaStride;
        PackRow<ORDER, KIND>(target + row * targetStride, y + row * lumaStride, u + chromaOffset, v + chromaOffset,
                             chromaWidth);
    }
}

template <PACKING ORDER>
void Pack(uint8_t* target, size_t targetStride, const uint8_t* y, const uint8_t* u, const uint8_t* v,
          int32_t lumaStride, int32_t chromaStride, int32_t chromaWidth, int32_t height)
{
    const auto stride = static_cast<ptrdiff_t>(targetStride);
    // A pair is one chroma sample of each kind and fills four bytes, so a chroma width of 960
    // makes rows of 3840 bytes.
    const size_t rowSize = static_cast<size_t>(chromaWidth) * PACKED_PAIR_SIZE;
    if (scaler::StreamsTarget(target, stride, rowSize, height, sizeof(__m128i)))
    {
        PackRows<ORDER, STORES::STREAMED>(target, stride, y, u, v, lumaStride, chromaStride, chromaWidth, height);
        // Streaming stores are weakly ordered: whoever reads the picture next must see all of them.
        _mm_sfence();
    }
    else
        PackRows<ORDER, STORES::CACHED>(target, stride, y, u, v, lumaStride, chromaStride, chromaWidth, height);
}

} // namespace

void PlanarToUyvy(uint8_t* target, size_t targetStride, const uint8_t* y, const uint8_t* u, const uint8_t* v,
                  int32_t lumaStride, int32_t chromaStride, int32_t chromaWidth, int32_t height)
{
    Pack<PACKING::UYVY>(target, targetStride, y, u, v, lumaStride, chromaStride, chromaWidth, height);
}

void PlanarToYuy2(uint8_t* target, size_t targetStride, const uint8_t* y, const uint8_t* u, const uint8_t* v,
                  int32_t lumaStride, int32_t chromaStride, int32_t chromaWidth, int32_t height)
{
    Pack<PACKING::YUY2>(target, targetStride, y, u, v, lumaStride, chromaStride, chromaWidth, height);
}
