// The one kernel behind every conversion: the source's reader, the colour arithmetic, the target's writer.
//
// Every function depends on Lanes, for the reason given in pixellayouts.h.
#pragma once

#include "colormath.h"
#include "conversions.h"
#include "kernels.h"
#include "pixellayouts.h"

#include <utility>

// Flattening keeps the pixels in registers and drops whatever the writer does not use. With run-time checks in, it
// would only make the build several times slower.
#ifdef NDEBUG
#define FLATTEN [[gnu::flatten]]
#else
#define FLATTEN
#endif

namespace scaler
{

template <typename Lanes, ConvertFormat SOURCE, ConvertFormat TARGET>
class CKernel
{
public:
    FLATTEN static void Convert(const Planes& source, const Planes& target, Strip strip)
    {
        for (int32_t row = 0; row < strip.height; row += 2)
        {
            const RowPair from = RowsAt(source, row);
            const RowPair to = RowsAt(target, row);
            if constexpr (Lanes::STREAMS)
            {
                // Streaming stores into two rows at once are slower, so each row of the pair has a pass of its own.
                ConvertRow<UPPER>(from, to, strip);
                ConvertRow<LOWER>(from, to, strip);
            }
            else
            {
                for (ptrdiff_t pair = strip.left / 2; pair < strip.right / 2; pair += Lanes::COUNT)
                    ConvertBlock(from, to, pair);
            }
        }
    }

private:
    using Source = Layout<Lanes, SOURCE>;
    using Target = Layout<Lanes, TARGET>;

    static constexpr uint32_t QUIRKS = QuirksOf(SOURCE, TARGET);

    static RowPair RowsAt(const Planes& planes, int32_t row)
    {
        uint8_t* const upper = planes.data[0] + row * planes.stride[0];
        return {{upper, upper + planes.stride[0]},
                {planes.data[1] + row / 2 * planes.stride[1], planes.data[2] + row / 2 * planes.stride[2]}};
    }

    static void ConvertBlock(const RowPair& from, const RowPair& to, ptrdiff_t pair)
    {
        if constexpr (!Target::IS_RGB)
            Target::Write(to, pair, ReadAsYuv(from, pair));
        else if constexpr (Source::IS_RGB)
        {
            WriteRgb(to.row[UPPER], pair, Source::Read(from.row[UPPER], pair));
            WriteRgb(to.row[LOWER], pair, Source::Read(from.row[LOWER], pair));
        }
        else
        {
            const YuvBlock<Lanes> block = Source::Read(from, pair);
            WriteRgb(to.row[UPPER], pair, ToRgb(block.upper));
            WriteRgb(to.row[LOWER], pair, ToRgb(block.lower));
        }
    }

    // A yuyv422 target, the only one that is streamed, can be written a row at a time.
    template <int ROW>
    static void ConvertRow(const RowPair& from, const RowPair& to, Strip strip)
    {
        static_assert(TARGET == CONVERT_FMT_YUYV422);
        for (ptrdiff_t pair = strip.left / 2; pair < strip.right / 2; pair += Lanes::COUNT)
        {
            const YuvBlock<Lanes> block = ReadAsYuv(from, pair);
            Target::WritePair(to.row[ROW], pair, ROW == UPPER ? block.upper : block.lower);
        }
    }

    static YuvBlock<Lanes> ReadAsYuv(const RowPair& from, ptrdiff_t pair)
    {
        if constexpr ((QUIRKS & AVERAGED_CHROMA) != 0)
            return ToAveragedYuv(Source::Read(from.row[UPPER], pair), Source::Read(from.row[LOWER], pair));
        else if constexpr (Source::IS_RGB)
            return {ToYuv(Source::Read(from.row[UPPER], pair)), ToYuv(Source::Read(from.row[LOWER], pair))};
        else if constexpr ((QUIRKS & LOWER_ROW_CHROMA) != 0)
        {
            const auto [upper, lower] = Source::Read(from, pair);
            return {{upper.left, upper.right, lower.u, lower.v}, lower};
        }
        else
            return Source::Read(from, pair);
    }

    static void WriteRgb(uint8_t* row, ptrdiff_t pair, RgbPair<Lanes> pixels)
    {
        // A source without alpha reads as alpha 0.
        if constexpr (!Source::HAS_ALPHA && (TARGET == CONVERT_FMT_ARGB || (QUIRKS & OPAQUE_ALPHA) != 0))
            pixels.left.a = pixels.right.a = typename Lanes::Value{} + UINT8_MAX;
        Target::Write(row, pair, pixels);
    }
};

template <typename Lanes, size_t INDEX>
consteval Kernel KernelAt()
{
    constexpr auto SOURCE = static_cast<ConvertFormat>(INDEX / CONVERT_FORMAT_COUNT);
    constexpr auto TARGET = static_cast<ConvertFormat>(INDEX % CONVERT_FORMAT_COUNT);
    if constexpr (IsConvertible(SOURCE, TARGET) && (QuirksOf(SOURCE, TARGET) & BLOCK_COPY) == 0)
        return &CKernel<Lanes, SOURCE, TARGET>::Convert;
    else
        return nullptr;
}

template <typename Lanes>
consteval KernelTable MakeKernelTable()
{
    return []<size_t... INDEX>(std::index_sequence<INDEX...>) consteval
    {
        return KernelTable{KernelAt<Lanes, INDEX>()...};
    }
    (std::make_index_sequence<std::tuple_size_v<KernelTable>>());
}

} // namespace scaler
