/*
 * Checks the plane copies at sizes that do not divide evenly, both for the values written and for
 * writes past the end.
 */
#include "base/yuvplanes.h"

#include "render/support/testframe.h"

#include <span>

using namespace render;
using namespace test;

TEST(YuvPlanes, NarrowingKeepsBitsTwoToNineInWholeStepsAndInTheTail)
{
    // An odd count leaves a tail after vector steps of any even size.
    std::vector<uint16_t> samples(75);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<uint16_t>(i * 877); // most have bits above the tenth
    std::vector<uint8_t> narrowed(samples.size());
    NarrowPlane(narrowed.data(), 0, reinterpret_cast<const uint8_t*>(samples.data()), 0, samples.size(), 1);
    // High bits fall away instead of saturating: sample 2 is 1754, 1754 / 4 = 438, and 438 % 256 =
    // 182.
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(narrowed[i], samples[i] / 4 % 256) << i;
}

TEST(YuvPlanes, AFrameOfOddSizeStaysInsideItsPlanesAndItsSurface)
{
    constexpr uint32_t WIDTH = 37;
    constexpr uint32_t HEIGHT = 11;
    constexpr size_t PITCH = 80;
    constexpr uint8_t UNTOUCHED = 0xEE;
    const auto [y, u, v] = QUADRANTS[3];
    const struct
    {
        SurfaceFill fill;
        size_t size;
        // Offsets into the surface. In YV12, V starts at 80 * 11 = 880 and U 220 bytes later, both
        // with a pitch of 40. Their last sample is in row 4, column 17, because 11 and 37 halve to
        // 5 and 18.
        std::vector<std::pair<size_t, int>> lastSamples;
    } cases[] = {
        {CopyToYV12, PITCH * HEIGHT * 3 / 2, {{10 * PITCH + 36, y}, {880 + 4 * 40 + 17, v}, {1100 + 4 * 40 + 17, u}}},
        {PackToYUY2, PITCH * HEIGHT, {{10 * PITCH + 69, u}, {10 * PITCH + 70, y}, {10 * PITCH + 71, v}}},
        {PackToUYVY, PITCH * HEIGHT, {{10 * PITCH + 68, u}, {10 * PITCH + 70, v}, {10 * PITCH + 71, y}}},
    };

    const CTestFrame frame(WIDTH, HEIGHT, QUADRANTS, {.padding = 3});
    ASSERT_TRUE(IsPlanar420Readable(frame.image));
    for (const auto& surface : cases)
    {
        // The extra row behind the surface keeps its fill value unless a copy runs over the end.
        std::vector<uint8_t> bits(surface.size + PITCH, UNTOUCHED);
        surface.fill(frame.image, bits.data(), PITCH);
        for (const auto& [offset, sample] : surface.lastSamples)
            EXPECT_EQ(bits[offset], sample) << offset;
        EXPECT_THAT(std::span(bits).subspan(surface.size), testing::Each(UNTOUCHED));
    }
}
