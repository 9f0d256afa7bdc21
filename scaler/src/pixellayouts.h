// A reader and a writer for each pixel format, written once for every instruction set.
//
// They work on a Lanes::Value: one 16-bit number for each of Lanes::COUNT neighbouring pixel pairs. Lanes also loads
// and stores such values (plainkernels.cpp shows the whole interface). Every function here depends on Lanes, so that no
// code is shared between instruction sets.
#pragma once

#include "converthandle.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace scaler
{

constexpr int UPPER = 0;
constexpr int LOWER = 1;

// Two rows of a picture, and the chroma row or rows that they share in 4:2:0.
struct RowPair
{
    uint8_t* row[2];
    uint8_t* chroma[2];
};

template <typename Lanes>
struct RgbPixel
{
    typename Lanes::Value r, g, b, a;
};

template <typename Lanes>
struct RgbPair
{
    RgbPixel<Lanes> left, right;
};

template <typename Lanes>
struct YuvPair
{
    typename Lanes::Value left, right, u, v;
};

template <typename Lanes>
struct YuvBlock
{
    YuvPair<Lanes> upper, lower;
};

// Byte i of the result is byte i of each pair's SIZE bytes.
template <typename Lanes, size_t SIZE>
std::array<typename Lanes::Value, SIZE> ReadBytes(const uint8_t* row, ptrdiff_t pair)
{
    const auto words = Lanes::template LoadWords<SIZE / 2>(row + pair * SIZE);
    std::array<typename Lanes::Value, SIZE> bytes;
    for (size_t i = 0; i < SIZE / 2; ++i)
    {
        bytes[2 * i] = words[i] & 0xFF;
        bytes[2 * i + 1] = words[i] >> 8;
    }
    return bytes;
}

template <typename Lanes, size_t SIZE>
void WriteBytes(uint8_t* row, ptrdiff_t pair, const std::array<typename Lanes::Value, SIZE>& bytes)
{
    std::array<typename Lanes::Value, SIZE / 2> words;
    for (size_t i = 0; i < SIZE / 2; ++i)
        words[i] = bytes[2 * i] | bytes[2 * i + 1] << 8;
    Lanes::StoreWords(row + pair * SIZE, words);
}

constexpr int NO_ALPHA = -1;

// SIZE bytes a pixel, with the channels at the given offsets.
template <typename Lanes, int SIZE, int R, int G, int B, int A = NO_ALPHA>
struct ByteRgbLayout
{
    static constexpr bool IS_RGB = true;
    static constexpr bool HAS_ALPHA = A != NO_ALPHA;

    static RgbPair<Lanes> Read(const uint8_t* row, ptrdiff_t pair)
    {
        const auto bytes = ReadBytes<Lanes, 2 * SIZE>(row, pair);
        return {Unpack(&bytes[0]), Unpack(&bytes[SIZE])};
    }

    static void Write(uint8_t* row, ptrdiff_t pair, const RgbPair<Lanes>& pixels)
    {
        std::array<Value, 2 * SIZE> bytes;
        Pack(pixels.left, &bytes[0]);
        Pack(pixels.right, &bytes[SIZE]);
        WriteBytes<Lanes>(row, pair, bytes);
    }

private:
    using Value = typename Lanes::Value;

    static RgbPixel<Lanes> Unpack(const Value* bytes)
    {
        return {bytes[R], bytes[G], bytes[B], HAS_ALPHA ? bytes[A] : Value{}};
    }

    static void Pack(const RgbPixel<Lanes>& pixel, Value* bytes)
    {
        bytes[R] = pixel.r;
        bytes[G] = pixel.g;
        bytes[B] = pixel.b;
        if constexpr (HAS_ALPHA)
            bytes[A] = pixel.a;
    }
};

// One word a pixel: five bits of red, GREEN_BITS of green, five of blue. A field is widened to a byte by filling up
// with itself shifted right by its FILL. Most fills are too short to reach 255, so white does not unpack to white.
template <typename Lanes, int GREEN_BITS, int RED_FILL, int GREEN_FILL, int BLUE_FILL>
struct WordRgbLayout
{
    static constexpr bool IS_RGB = true;
    static constexpr bool HAS_ALPHA = false;

    static RgbPair<Lanes> Read(const uint8_t* row, ptrdiff_t pair)
    {
        const auto words = Lanes::template LoadWords<2>(row + pair * 4);
        return {Unpack(words[0]), Unpack(words[1])};
    }

    static void Write(uint8_t* row, ptrdiff_t pair, const RgbPair<Lanes>& pixels)
    {
        Lanes::StoreWords(row + pair * 4, std::array{Pack(pixels.left), Pack(pixels.right)});
    }

private:
    using Value = typename Lanes::Value;

    template <int POSITION, int BITS, int FILL>
    static Value Widen(const Value& word)
    {
        const Value field = word >> POSITION & ((1 << BITS) - 1);
        return field << (8 - BITS) | field >> FILL;
    }

    static RgbPixel<Lanes> Unpack(const Value& word)
    {
        return {Widen<5 + GREEN_BITS, 5, RED_FILL>(word), Widen<5, GREEN_BITS, GREEN_FILL>(word),
                Widen<0, 5, BLUE_FILL>(word), Value{}};
    }

    static Value Pack(const RgbPixel<Lanes>& pixel)
    {
        return (pixel.r >> 3) << (5 + GREEN_BITS) | (pixel.g >> (8 - GREEN_BITS)) << 5 | pixel.b >> 3;
    }
};

template <typename Lanes>
struct YuyvLayout
{
    static constexpr bool IS_RGB = false;
    static constexpr bool HAS_ALPHA = false;

    static YuvBlock<Lanes> Read(const RowPair& rows, ptrdiff_t pair)
    {
        return {ReadPair(rows.row[UPPER], pair), ReadPair(rows.row[LOWER], pair)};
    }

    static void Write(const RowPair& rows, ptrdiff_t pair, const YuvBlock<Lanes>& block)
    {
        WritePair(rows.row[UPPER], pair, block.upper);
        WritePair(rows.row[LOWER], pair, block.lower);
    }

    static void WritePair(uint8_t* row, ptrdiff_t pair, const YuvPair<Lanes>& pixels)
    {
        WriteBytes<Lanes, 4>(row, pair, {pixels.left, pixels.u, pixels.right, pixels.v});
    }

private:
    static YuvPair<Lanes> ReadPair(const uint8_t* row, ptrdiff_t pair)
    {
        const auto [left, u, right, v] = ReadBytes<Lanes, 4>(row, pair);
        return {left, right, u, v};
    }
};

enum class CHROMA_ORDER
{
    PLANES,
    UV,
    VU,
};

// The chroma written is that of the block's upper row.
template <typename Lanes, CHROMA_ORDER ORDER>
struct Yuv420Layout
{
    static constexpr bool IS_RGB = false;
    static constexpr bool HAS_ALPHA = false;

    static YuvBlock<Lanes> Read(const RowPair& rows, ptrdiff_t pair)
    {
        const auto upper = ReadBytes<Lanes, 2>(rows.row[UPPER], pair);
        const auto lower = ReadBytes<Lanes, 2>(rows.row[LOWER], pair);
        const auto [u, v] = ReadChroma(rows, pair);
        return {{upper[0], upper[1], u, v}, {lower[0], lower[1], u, v}};
    }

    static void Write(const RowPair& rows, ptrdiff_t pair, const YuvBlock<Lanes>& block)
    {
        WriteBytes<Lanes, 2>(rows.row[UPPER], pair, {block.upper.left, block.upper.right});
        WriteBytes<Lanes, 2>(rows.row[LOWER], pair, {block.lower.left, block.lower.right});
        WriteChroma(rows, pair, block.upper.u, block.upper.v);
    }

private:
    using Value = typename Lanes::Value;

    static std::array<Value, 2> ReadChroma(const RowPair& rows, ptrdiff_t pair)
    {
        if constexpr (ORDER == CHROMA_ORDER::PLANES)
            return {Lanes::LoadByte(rows.chroma[0] + pair), Lanes::LoadByte(rows.chroma[1] + pair)};
        const auto bytes = ReadBytes<Lanes, 2>(rows.chroma[0], pair);
        return ORDER == CHROMA_ORDER::UV ? bytes : std::array{bytes[1], bytes[0]};
    }

    static void WriteChroma(const RowPair& rows, ptrdiff_t pair, const Value& u, const Value& v)
    {
        if constexpr (ORDER == CHROMA_ORDER::PLANES)
        {
            Lanes::StoreByte(rows.chroma[0] + pair, u);
            Lanes::StoreByte(rows.chroma[1] + pair, v);
        }
        else
            WriteBytes<Lanes>(rows.chroma[0], pair, ORDER == CHROMA_ORDER::UV ? std::array{u, v} : std::array{v, u});
    }
};

template <typename Lanes, ConvertFormat FORMAT>
struct Layout;

// clang-format off
template <typename L> struct Layout<L, CONVERT_FMT_ARGB>    : ByteRgbLayout<L, 4, 1, 2, 3, 0> {};
template <typename L> struct Layout<L, CONVERT_FMT_BGRA>    : ByteRgbLayout<L, 4, 2, 1, 0, 3> {};
template <typename L> struct Layout<L, CONVERT_FMT_RGBA>    : ByteRgbLayout<L, 4, 0, 1, 2, 3> {};
template <typename L> struct Layout<L, CONVERT_FMT_RGB24>   : ByteRgbLayout<L, 3, 0, 1, 2> {};
template <typename L> struct Layout<L, CONVERT_FMT_BGR24>   : ByteRgbLayout<L, 3, 2, 1, 0> {};
template <typename L> struct Layout<L, CONVERT_FMT_RGB565>  : WordRgbLayout<L, 6, 3, 4, 2> {};
template <typename L> struct Layout<L, CONVERT_FMT_RGB555>  : WordRgbLayout<L, 5, 4, 3, 3> {};
template <typename L> struct Layout<L, CONVERT_FMT_YUYV422> : YuyvLayout<L> {};
template <typename L> struct Layout<L, CONVERT_FMT_YUV420P> : Yuv420Layout<L, CHROMA_ORDER::PLANES> {};
template <typename L> struct Layout<L, CONVERT_FMT_NV12>    : Yuv420Layout<L, CHROMA_ORDER::UV> {};
template <typename L> struct Layout<L, CONVERT_FMT_NV21>    : Yuv420Layout<L, CHROMA_ORDER::VU> {};
// clang-format on

} // namespace scaler
