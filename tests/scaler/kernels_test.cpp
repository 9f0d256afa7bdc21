// Every conversion against a reference that works one pixel at a time and shares nothing with the kernels.
#include "converthandle.h"
#include "streamedtarget.h"

#include "testbytes.h"

#include <algorithm>
#include <array>

using namespace scaler;
using namespace test;

namespace
{

enum FORMAT
{
    ARGB,
    BGRA,
    RGB24,
    I420,
    YUYV,
    RGB565,
    NV12,
    RGB555,
    BGR24,
    NV21,
    RGBA,
    FORMAT_COUNT,
};

constexpr int PIXEL_SIZE[FORMAT_COUNT] = {4, 4, 3, 1, 2, 2, 1, 2, 3, 1, 4};
constexpr std::string_view BYTE_ORDERS[FORMAT_COUNT] = {"ARGB", "BGRA", "RGB", "", "", "", "", "", "BGR", "", "RGBA"};

// A row for each source and a column for each target. '-' does not convert, '=' is a block copy, 'b' counts the target
// stride in bytes and honours flip, 'f' only honours flip; 't' derives the target's chroma stride and 'd' both.
// clang-format off
constexpr const char* RULES[FORMAT_COUNT] = {
    "=..t......-",
    ".=.t......-",
    "..=.......-",
    ".fbd..d.bd-",
    "....=.t..t-",
    ".....=....-",
    "...d..d..d-",
    "...t...-..-",
    "-----------",
    "...d..d..d-",
    "---.-------",
};
// clang-format on

bool Is420(int format)
{
    return format == I420 || format == NV12 || format == NV21;
}

bool IsYuv(int format)
{
    return Is420(format) || format == YUYV;
}

struct Rgba
{
    int r, g, b, a;
};

constexpr int UNPLACED = -1;
constexpr size_t VECTOR_ALIGNMENT = 32;

// Random planes that end with their last pixel.
struct Picture
{
    int format;
    int width;
    int height;
    std::array<int, 3> stride; // As the record gives it.
    std::array<int, 2> pitch;  // The bytes between rows of plane 0 and of the chroma planes.
    std::array<Bytes, 3> planes;
    size_t first = 0; // Where plane 0's pixels begin in its bytes.

    Picture(int eFormat, int nWidth, int nHeight, int padding, char rule, bool isTarget)
        : format(eFormat), width(nWidth), height(nHeight)
    {
        const int rowSize = width * PIXEL_SIZE[format];
        const int chromaSize = format == I420 ? width / 2 : width;
        const bool inBytes = isTarget && rule == 'b';
        const bool derived = rule == 'd' || (isTarget && rule == 't');
        stride = {(inBytes ? rowSize : width) + padding, chromaSize + 2 * padding, chromaSize + 2 * padding};
        pitch = {rule == '=' ? rowSize : stride[0] * (inBytes ? 1 : PIXEL_SIZE[format]),
                 derived ? stride[0] / (format == I420 ? 2 : 1) : stride[1]};

        planes[0] = RandomBytes((height - 1) * pitch[0] + rowSize);
        for (int plane = 1; Is420(format) && plane <= (format == I420 ? 2 : 1); ++plane)
            planes[plane] = RandomBytes((height / 2 - 1) * pitch[1] + chromaSize);
    }

    // Plane 0 is to start skew bytes past a multiple of VECTOR_ALIGNMENT, with random bytes before it.
    void Place(int skew)
    {
        planes[0].reserve(planes[0].size() + 2 * VECTOR_ALIGNMENT);
        first = AlignedIndex(planes[0], VECTOR_ALIGNMENT, skew);
        const Bytes before = RandomBytes(first);
        planes[0].insert(planes[0].begin(), before.begin(), before.end());
    }

    ConvertImage Image(bool flip = false)
    {
        return {{&planes[0][first], planes[1].data(), planes[2].data()},
                {width},
                {height},
                {stride[0], stride[1], stride[2]},
                flip};
    }

    uint8_t* Pixel(int x, int y) { return &planes[0][first + y * pitch[0] + x * PIXEL_SIZE[format]]; }

    // Channel 0 is U and 1 is V.
    uint8_t& Chroma(int channel, int x, int y)
    {
        if (format == YUYV)
            return Pixel(x / 2 * 2 + channel, y)[1];
        if (format == I420)
            return planes[1 + channel][y / 2 * pitch[1] + x / 2];
        return planes[1][y / 2 * pitch[1] + x / 2 * 2 + (format == NV12 ? channel : 1 - channel)];
    }

    // Alpha is -1 where the format has none.
    Rgba Color(int x, int y)
    {
        const uint8_t* const p = Pixel(x, y);
        if (IsYuv(format))
        {
            const int c = 74 * (*p - 16), u = Chroma(0, x, y) - 128, v = Chroma(1, x, y) - 128;
            const auto limit = [](int value) { return std::clamp(value >> 6, 0, 255); };
            return {limit(c + 102 * v), limit(c - 25 * u - 52 * v), limit(c + 129 * u), -1};
        }
        if (format == RGB565)
        {
            const int r = p[1] / 8, g = p[1] % 8 * 8 + p[0] / 32, b = p[0] % 32;
            return {r * 8 + r / 8, g * 4 + g / 16, b * 8 + b / 4, -1};
        }
        if (format == RGB555)
        {
            const int r = p[1] / 4 % 32, g = p[1] % 4 * 8 + p[0] / 32, b = p[0] % 32;
            return {r * 8 + r / 16, g * 8 + g / 8, b * 8 + b / 8, -1};
        }
        const std::string_view order = BYTE_ORDERS[format];
        return {p[order.find('R')], p[order.find('G')], p[order.find('B')],
                order.size() == 4 ? p[order.find('A')] : -1};
    }

    void SetColor(int x, int y, const Rgba& color)
    {
        uint8_t* p = Pixel(x, y);
        if (format == RGB565 || format == RGB555)
        {
            const int word = format == RGB565 ? color.r / 8 * 2048 + color.g / 4 * 32 + color.b / 8
                                              : color.r / 8 * 1024 + color.g / 8 * 32 + color.b / 8;
            p[0] = word % 256;
            p[1] = word / 256;
        }
        for (const char channel : BYTE_ORDERS[format])
            *p++ = channel == 'R' ? color.r : channel == 'G' ? color.g : channel == 'B' ? color.b : color.a;
    }
};

std::array<int, 3> ReferenceYuv(Picture& source, int target, int x, int y)
{
    const int left = x / 2 * 2;
    const int top = Is420(target) ? y / 2 * 2 : y;
    if (IsYuv(source.format))
    {
        const int row = source.format == YUYV && (target == NV12 || target == NV21) ? top + 1 : top;
        return {*source.Pixel(x, y), source.Chroma(0, x, row), source.Chroma(1, x, row)};
    }

    const Rgba own = source.Color(x, y);
    if (source.format == RGB24 && target == I420)
    {
        int u = 0, v = 0;
        for (int i = 0; i < 4; ++i)
        {
            const Rgba c = source.Color(left + i % 2, top + i / 2);
            u += 112 * c.b - 74 * c.g - 38 * c.r;
            v += 112 * c.r - 94 * c.g - 18 * c.b;
        }
        return {((66 * own.r + 129 * own.g + 25 * own.b) >> 8) + 16, (u >> 10) + 128, (v >> 10) + 128};
    }
    const Rgba c = source.Color(left, top);
    return {(263 * own.r + 516 * own.g + 100 * own.b + 16896) >> 10, (449 * c.b - 297 * c.g - 151 * c.r + 131584) >> 10,
            (449 * c.r - 376 * c.g - 72 * c.b + 131584) >> 10};
}

void ReferencePixel(Picture& source, Picture& target, int x, int y, bool flip)
{
    if (IsYuv(target.format))
    {
        const auto [luma, u, v] = ReferenceYuv(source, target.format, x, y);
        *target.Pixel(x, y) = luma;
        target.Chroma(0, x, y) = u;
        target.Chroma(1, x, y) = v;
        return;
    }
    Rgba color = source.Color(x, y);
    if (color.a < 0)
        color.a = target.format == ARGB || source.format == YUYV ? 255 : 0;
    target.SetColor(x, flip ? source.height - 1 - y : y, color);
}

void Convert(Picture& source, Picture& target, bool flip = false)
{
    const ConvertParam param{source.width, source.height, source.format, target.format};
    const ConvertImage from = source.Image(flip);
    const ConvertImage to = target.Image();
    ConvertHandle* handle = nullptr;
    ASSERT_EQ(ConvertCreate(&handle, &param), 0);
    EXPECT_EQ(ConvertProcess(handle, &from, &to), 0);
    ConvertDestroy(handle);
}

// Padding is compared too, so a write between the rows shows. The target's plane 0 is placed by skew.
bool MatchesReference(int from, int to, int width, int height, int padding, bool flip, int skew = UNPLACED)
{
    const char rule = RULES[from][to];
    Picture source(from, width, height, padding, rule, false);
    Picture target(to, width, height, padding * 3, rule, true);
    if (skew != UNPLACED)
        target.Place(skew);
    Picture expected = target;
    for (int i = 0; i < width * height; ++i)
        ReferencePixel(source, expected, i % width, i / width, flip && (rule == 'b' || rule == 'f'));

    // V steps by stride[1] as well, so its own stride may be anything.
    target.stride[2] = 0;
    if (rule != 'f')
        source.stride[2] = 0;
    Convert(source, target, flip);
    return target.planes == expected.planes;
}

} // namespace

TEST(Kernels, EveryPairMatchesTheReferenceOrIsRefused)
{
    int pairs = 0;
    for (int i = 0; i < FORMAT_COUNT * FORMAT_COUNT; ++i)
    {
        const int from = i / FORMAT_COUNT, to = i % FORMAT_COUNT;
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        if (RULES[from][to] == '-')
        {
            const ConvertParam param{2, 2, from, to};
            ConvertHandle* handle = nullptr;
            PrintedBy([&] { EXPECT_EQ(ConvertCreate(&handle, &param), -3); });
            ConvertDestroy(handle);
            continue;
        }

        ++pairs;
        EXPECT_TRUE(MatchesReference(from, to, 2, 2, 0, false));
        for (const int width : {6, 16, 18, 30, 32, 34, 62, 64, 114, 320})
        {
            EXPECT_TRUE(MatchesReference(from, to, width, 6, 0, false)) << "width " << width;
            EXPECT_TRUE(MatchesReference(from, to, width, 6, 5, false)) << "padded, width " << width;
            EXPECT_TRUE(MatchesReference(from, to, width, 4, 2, true)) << "flipped, width " << width;
        }
    }
    EXPECT_EQ(pairs, 90);
}

// Large enough to be streamed past the caches where every row starts aligned, which only the first of these does. The
// stride is a multiple of 16 pixels with a padding of 8, and the rows end in pixels that no whole step covers. A skew
// of 16 is where memory from malloc may start, aligned for 16-byte stores but not for the kernel's 32-byte ones.
TEST(Kernels, Yuv420pToYuyv422FillsALargeTargetExactlyWhereverItStarts)
{
    constexpr int WIDTH = 1000;
    constexpr int HEIGHT = scaler::STREAMED_TARGET_SIZE / (2 * WIDTH) / 2 * 2 + 2;
    for (const auto& [padding, skew] : {std::pair{8, 0}, {8, 8}, {8, 16}, {1, 0}})
    {
        EXPECT_TRUE(MatchesReference(I420, YUYV, WIDTH, HEIGHT, padding, false, skew))
            << "padding " << padding << ", skew " << skew;
    }
}

TEST(Kernels, GiveTheColoursThatCallersKnow)
{
    const struct
    {
        int from;
        Bytes pixel; // Plane 0 repeats these bytes; chroma is neutral.
        int to;
        Bytes expected;
    } cases[] = {
        {ARGB, {9, 255, 0, 0}, BGRA, {0, 0, 255, 9}},
        {ARGB, {9, 255, 0, 0}, RGB555, {0x00, 0x7C}},
        {ARGB, {9, 255, 0, 0}, YUYV, {81, 90, 81, 240}},
        {RGB565, {0xFF, 0xFF}, RGB24, {251, 255, 255}},
        {RGB555, {0xFF, 0x7F}, RGB24, {249, 251, 251}},
        {RGB565, {0x00, 0xF8}, ARGB, {255, 251, 0, 0}},
        {RGB24, {255}, I420, {235}},
        {I420, {235}, BGRA, {253, 253, 253, 0}},
    };
    for (const auto& [from, pixel, to, expected] : cases)
    {
        Picture source(from, 2, 2, 0, RULES[from][to], false);
        Picture target(to, 2, 2, 0, RULES[from][to], true);
        for (size_t i = 0; i < source.planes[0].size(); ++i)
            source.planes[0][i] = pixel[i % pixel.size()];
        source.planes[1] = source.planes[2] = {128};
        Convert(source, target);
        target.planes[0].resize(expected.size());
        EXPECT_EQ(target.planes[0], expected) << from << " to " << to;
    }
}

TEST(Kernels, Yuv420pToBgraStepsVByItsOwnStrideOnlyPastTheLastSixteenColumns)
{
    Picture source(I420, 54, 4, 0, 'f', false);
    Picture target(BGRA, 54, 4, 0, 'f', true);
    Picture expected = target;
    Picture seen = source;
    for (int x = 48; x < 54; ++x)
        seen.Chroma(1, x, 2) = seen.Chroma(1, x, 0);
    for (int i = 0; i < 54 * 4; ++i)
        ReferencePixel(seen, expected, i % 54, i / 54, false);

    source.stride[2] = 0;
    Convert(source, target);
    EXPECT_EQ(target.planes, expected.planes);
}

TEST(Kernels, YuyvToYuv420pDoesNothingWithoutAPlane)
{
    Picture source(YUYV, 4, 2, 0, '.', false);
    Picture target(I420, 4, 2, 0, '.', true);
    target.planes[2] = Bytes();
    const Picture before = target;
    Convert(source, target);
    EXPECT_EQ(target.planes, before.planes);
}
