#include "scaler.h"

#include "testbytes.h"

using namespace test;

namespace
{

// Every plane ends with its last sample. A direction of -1 walks the source upwards.
void CheckPacker(decltype(PlanarToUyvy)* pack, std::string_view order, int pairs, int height, int direction)
{
    const int lumaStride = 2 * pairs + 3, chromaStride = pairs + 5, targetStride = 4 * pairs + 7;
    const int lastLuma = (height - 1) * lumaStride, lastChroma = (height - 1) / 2 * chromaStride;
    const Bytes y = RandomBytes(lastLuma + 2 * pairs);
    const Bytes u = RandomBytes(lastChroma + pairs);
    const Bytes v = RandomBytes(lastChroma + pairs);
    const int firstLuma = direction > 0 ? 0 : lastLuma, firstChroma = direction > 0 ? 0 : lastChroma;

    Bytes target = RandomBytes((height - 1) * targetStride + 4 * pairs);
    Bytes expected = target;
    for (int row = 0; row < height; ++row)
    {
        const int luma = firstLuma + direction * row * lumaStride;
        const int chroma = firstChroma + direction * (row / 2) * chromaStride;
        for (int i = 0; i < 4 * pairs; ++i)
        {
            const char sample = order[i % 4];
            expected[row * targetStride + i] =
                sample == 'Y' ? y[luma + i / 2] : (sample == 'U' ? u : v)[chroma + i / 4];
        }
    }

    pack(target.data(), targetStride, &y[firstLuma], &u[firstChroma], &v[firstChroma], direction * lumaStride,
         direction * chromaStride, pairs, height);
    EXPECT_EQ(target, expected) << order << ", " << pairs << " pairs, " << height << " rows, direction " << direction;
}

} // namespace

TEST(RowPackers, PackAnyWidthAndHeightExactly)
{
    for (const int pairs : {1, 7, 8, 9, 15, 16, 17, 45})
    {
        for (const auto& [height, direction] : {std::pair{1, 1}, {3, 1}, {4, 1}, {5, -1}})
        {
            CheckPacker(PlanarToUyvy, "UYVY", pairs, height, direction);
            CheckPacker(PlanarToYuy2, "YUYV", pairs, height, direction);
        }
    }
}
