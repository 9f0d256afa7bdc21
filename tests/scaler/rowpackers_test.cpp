#include "scaler.h"

#include "streamedtarget.h"
#include "testbytes.h"

using namespace test;

namespace
{

constexpr int UNPLACED = -1;
constexpr size_t VECTOR_ALIGNMENT = 16;

struct Shape
{
    int pairs;
    int height;
    int direction = 1;   // -1 walks the source upwards.
    int rowPadding = 7;  // Bytes between one packed row and the next.
    int skew = UNPLACED; // The packed picture starts this many bytes past a multiple of VECTOR_ALIGNMENT.
};

// Every plane ends with its last sample.
void CheckPacker(decltype(PlanarToUyvy)* pack, std::string_view order, const Shape& shape)
{
    const auto [pairs, height, direction, rowPadding, skew] = shape;
    const int lumaStride = 2 * pairs + 3, chromaStride = pairs + 5, targetStride = 4 * pairs + rowPadding;
    const int lastLuma = (height - 1) * lumaStride, lastChroma = (height - 1) / 2 * chromaStride;
    const Bytes y = RandomBytes(lastLuma + 2 * pairs);
    const Bytes u = RandomBytes(lastChroma + pairs);
    const Bytes v = RandomBytes(lastChroma + pairs);
    const int firstLuma = direction > 0 ? 0 : lastLuma, firstChroma = direction > 0 ? 0 : lastChroma;

    const int room = skew == UNPLACED ? 0 : 2 * VECTOR_ALIGNMENT;
    Bytes target = RandomBytes(room + (height - 1) * targetStride + 4 * pairs);
    const size_t first = skew == UNPLACED ? 0 : AlignedIndex(target, VECTOR_ALIGNMENT, skew);
    Bytes expected = target;
    for (int row = 0; row < height; ++row)
    {
        const int luma = firstLuma + direction * row * lumaStride;
        const int chroma = firstChroma + direction * (row / 2) * chromaStride;
        for (int i = 0; i < 4 * pairs; ++i)
        {
            const char sample = order[i % 4];
            expected[first + row * targetStride + i] =
                sample == 'Y' ? y[luma + i / 2] : (sample == 'U' ? u : v)[chroma + i / 4];
        }
    }

    pack(&target[first], targetStride, &y[firstLuma], &u[firstChroma], &v[firstChroma], direction * lumaStride,
         direction * chromaStride, pairs, height);
    EXPECT_EQ(target, expected) << order << ", " << pairs << " pairs, " << height << " rows, direction " << direction
                                << ", padding " << rowPadding << ", skew " << skew;
}

} // namespace

TEST(RowPackers, PackAnyWidthAndHeightExactly)
{
    for (const int pairs : {1, 7, 8, 9, 15, 16, 17, 45})
    {
        for (const auto& [height, direction] : {std::pair{1, 1}, {3, 1}, {4, 1}, {5, -1}})
        {
            CheckPacker(PlanarToUyvy, "UYVY", {pairs, height, direction});
            CheckPacker(PlanarToYuy2, "YUYV", {pairs, height, direction});
        }
    }
}

// Large enough to be streamed past the caches where every row starts aligned, which only the first of these does. The
// rows end in pairs that no whole step covers.
TEST(RowPackers, PackLargePicturesExactlyWhereverTheyStart)
{
    constexpr int PAIRS = 500;
    constexpr int HEIGHT = scaler::STREAMED_TARGET_SIZE / (4 * PAIRS) + 1;
    const Shape shapes[] = {
        {PAIRS, HEIGHT, 1, 16, 0},
        {PAIRS, HEIGHT, -1, 16, 4},
        {PAIRS, HEIGHT, 1, 7, 0},
    };
    for (const Shape& shape : shapes)
    {
        CheckPacker(PlanarToUyvy, "UYVY", shape);
        CheckPacker(PlanarToYuy2, "YUYV", shape);
    }
}
