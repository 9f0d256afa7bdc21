#include "kernels.h"

// Whatever other files may share is included first, so that it is compiled for any x64 processor.
#include "conversions.h"
#include "streamedtarget.h"

#include <immintrin.h>

#include <array>
#include <utility>

#pragma GCC push_options
#pragma GCC target("avx2")

#include "kerneltemplate.h"

namespace scaler
{
namespace
{

// Sixteen words. AVX2 shuffles within each half of eight, so the low half serves the first eight pixel pairs of a step
// and the high half the others.
using Words = uint16_t __attribute__((vector_size(32)));
constexpr uint16_t HALF_WORDS = 8;

__m256i Raw(const Words& words)
{
    return reinterpret_cast<__m256i>(words);
}

Words AsWords(const __m256i& raw)
{
    return reinterpret_cast<Words>(raw);
}

// Shuffles the words of N registers like a pack of cards: once or twice interleaves two or four registers, and three
// times sorts them apart again.
template <size_t TIMES, size_t N>
std::array<Words, N> Riffle(const std::array<Words, N>& words)
{
    if constexpr (TIMES == 0 || N == 1)
        return words;
    else
    {
        std::array<Words, N> riffled;
        for (size_t i = 0; i < N / 2; ++i)
        {
            riffled[2 * i] = AsWords(_mm256_unpacklo_epi16(Raw(words[i]), Raw(words[i + N / 2])));
            riffled[2 * i + 1] = AsWords(_mm256_unpackhi_epi16(Raw(words[i]), Raw(words[i + N / 2])));
        }
        return Riffle<TIMES - 1>(riffled);
    }
}

// Words 0, 3 and 6 of a; 1, 4 and 7 of b; 2 and 5 of c.
Words BlendThirds(const Words& a, const Words& b, const Words& c)
{
    return AsWords(_mm256_blend_epi16(_mm256_blend_epi16(Raw(a), Raw(b), 0b10010010), Raw(c), 0b00100100));
}

// Word i of each half becomes its word (3 i + FIRST) mod 8.
template <uint16_t FIRST>
Words EveryThird(const Words& words)
{
    constexpr Words POSITION{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return __builtin_shuffle(words, (POSITION & HALF_WORDS) | (3 * POSITION + FIRST) % HALF_WORDS);
}

// From the order of memory to one register for each of a pair's N words.
template <size_t N>
std::array<Words, N> Deinterleave(const std::array<Words, N>& words)
{
    if constexpr (N == 3)
    {
        // Three and eight share no factor, so every third word of the 24 lies at a different place in its register.
        const auto& [a, b, c] = words;
        return {EveryThird<0>(BlendThirds(a, b, c)), EveryThird<1>(BlendThirds(c, a, b)),
                EveryThird<2>(BlendThirds(b, c, a))};
    }
    else
        return Riffle<3>(words);
}

template <size_t N>
std::array<Words, N> Interleave(const std::array<Words, N>& words)
{
    if constexpr (N == 3)
    {
        // These undo EveryThird<0>, <1> and <2>.
        const Words a = EveryThird<0>(words[0]);
        const Words b = EveryThird<5>(words[1]);
        const Words c = EveryThird<2>(words[2]);
        return {BlendThirds(a, b, c), BlendThirds(c, a, b), BlendThirds(b, c, a)};
    }
    else
        return Riffle<N / 2>(words);
}

// Halves FIRST and FIRST + 1, counting all the low halves before the high ones.
template <size_t FIRST, size_t N>
__m256i JoinHalves(const std::array<Words, N>& words)
{
    constexpr size_t SECOND = FIRST + 1;
    constexpr int SELECTOR = FIRST / N | (2 + SECOND / N) << 4;
    return _mm256_permute2x128_si256(Raw(words[FIRST % N]), Raw(words[SECOND % N]), SELECTOR);
}

template <STORES KIND>
void Store(__m256i_u* to, const __m256i& value)
{
    if constexpr (KIND == STORES::STREAMED)
        _mm256_stream_si256(reinterpret_cast<__m256i*>(to), value);
    else
        _mm256_storeu_si256(to, value);
}

template <STORES KIND, size_t N, size_t... I>
void StoreHalves(__m256i_u* to, const std::array<Words, N>& words, std::index_sequence<I...>)
{
    (Store<KIND>(to + I, JoinHalves<2 * I>(words)), ...);
}

// The weighted sums of the words that are interleaved in rg and b0.
__m256i WeighInterleaved(const __m256i& rg, const __m256i& b0, const Weights& weights)
{
    const __m256i rgWeights = _mm256_unpacklo_epi16(_mm256_set1_epi16(weights.r), _mm256_set1_epi16(weights.g));
    const __m256i sum =
        _mm256_add_epi32(_mm256_madd_epi16(rg, rgWeights), _mm256_madd_epi16(b0, _mm256_set1_epi16(weights.b)));
    return _mm256_srai_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32(weights.offset)), weights.shift);
}

// What PlainLanes does, for sixteen pixel pairs at a time. Only the words can be streamed: they are all that a packed
// target is written with.
template <STORES KIND>
struct Avx2Lanes
{
    using Value = Words;
    static constexpr int COUNT = AVX2_STEP_WIDTH / 2;
    static constexpr bool STREAMS = KIND == STORES::STREAMED;

    static Value LoadByte(const uint8_t* from)
    {
        return AsWords(_mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i_u*>(from))));
    }

    static void StoreByte(uint8_t* to, const Value& value)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i_u*>(to),
                         _mm_packus_epi16(_mm256_castsi256_si128(Raw(value)), _mm256_extracti128_si256(Raw(value), 1)));
    }

    template <size_t N>
    static std::array<Value, N> LoadWords(const uint8_t* from)
    {
        const auto* const halves = reinterpret_cast<const __m128i_u*>(from);
        std::array<Value, N> words;
        for (size_t i = 0; i < N; ++i)
            words[i] = AsWords(_mm256_loadu2_m128i(halves + N + i, halves + i));
        return Deinterleave(words);
    }

    template <size_t N>
    static void StoreWords(uint8_t* to, const std::array<Value, N>& words)
    {
        StoreHalves<KIND>(reinterpret_cast<__m256i_u*>(to), Interleave(words), std::make_index_sequence<N>());
    }

    // The addition saturates only where the limit would apply anyway.
    static Value SumToByte(const Value& a, const Value& b, int fractionBits)
    {
        const __m256i whole = _mm256_srai_epi16(_mm256_adds_epi16(Raw(a), Raw(b)), fractionBits);
        return AsWords(_mm256_min_epi16(_mm256_max_epi16(whole, _mm256_setzero_si256()), _mm256_set1_epi16(UINT8_MAX)));
    }

    static Value Weigh(const RgbPixel<Avx2Lanes<KIND>>& pixel, const Weights& weights)
    {
        const auto rg = Interleave(std::array{pixel.r, pixel.g});
        const auto b0 = Interleave(std::array{pixel.b, Value{}});
        return AsWords(_mm256_packs_epi32(WeighInterleaved(Raw(rg[0]), Raw(b0[0]), weights),
                                          WeighInterleaved(Raw(rg[1]), Raw(b0[1]), weights)));
    }
};

template <ConvertFormat SOURCE, ConvertFormat TARGET>
void ConvertStreamed(const Planes& source, const Planes& target, Strip strip)
{
    CKernel<Avx2Lanes<STORES::STREAMED>, SOURCE, TARGET>::Convert(source, target, strip);
    // Streaming stores are weakly ordered: whoever reads the target next must see all of them.
    _mm_sfence();
}

consteval KernelTable MakeStreamedKernelTable()
{
    KernelTable kernels{};
    kernels[CONVERT_FMT_YUV420P * CONVERT_FORMAT_COUNT + CONVERT_FMT_YUYV422] =
        &ConvertStreamed<CONVERT_FMT_YUV420P, CONVERT_FMT_YUYV422>;
    return kernels;
}

} // namespace

constinit const KernelTable AVX2_KERNELS = MakeKernelTable<Avx2Lanes<STORES::CACHED>>();
constinit const KernelTable AVX2_STREAMED_KERNELS = MakeStreamedKernelTable();

} // namespace scaler

#pragma GCC pop_options
