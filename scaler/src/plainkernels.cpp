#include "kernels.h"

#include "kerneltemplate.h"

#include <algorithm>

namespace scaler
{
namespace
{

// One pixel pair at a time.
struct PlainLanes
{
    using Value = int32_t;
    static constexpr int COUNT = 1;
    static constexpr bool STREAMS = false; // Whether stores go past the caches.

    static Value LoadByte(const uint8_t* from) { return *from; }
    static void StoreByte(uint8_t* to, Value value) { *to = static_cast<uint8_t>(value); }

    // Each pair has N little-endian words.
    template <size_t N>
    static std::array<Value, N> LoadWords(const uint8_t* from)
    {
        std::array<Value, N> words;
        for (size_t i = 0; i < N; ++i)
            words[i] = from[2 * i] | from[2 * i + 1] << 8;
        return words;
    }

    template <size_t N>
    static void StoreWords(uint8_t* to, const std::array<Value, N>& words)
    {
        for (size_t i = 0; i < N; ++i)
        {
            StoreByte(to + 2 * i, words[i]);
            StoreByte(to + 2 * i + 1, words[i] >> 8);
        }
    }

    // Adds two signed fixed-point numbers, and limits the whole part of the sum to a byte.
    static Value SumToByte(Value a, Value b, int fractionBits)
    {
        return std::clamp((a + b) >> fractionBits, 0, UINT8_MAX);
    }

    static Value Weigh(const RgbPixel<PlainLanes>& pixel, const Weights& weights)
    {
        return (weights.r * pixel.r + weights.g * pixel.g + weights.b * pixel.b + weights.offset) >> weights.shift;
    }
};

} // namespace

constinit const KernelTable PLAIN_KERNELS = MakeKernelTable<PlainLanes>();

} // namespace scaler
