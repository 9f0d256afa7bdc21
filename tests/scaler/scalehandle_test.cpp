/*
 * Drives ScaleCreate, ScaleProcess and ScaleDestroy and compares the pixels with those of direct
 * libswscale calls, of single conversion steps or of known colours. CImage owns random planes and
 * derives both the creation parameters and the pictures from its format, size and padding. ScaleTo
 * creates a handle, runs it once and checks the margins behind the target's planes; Pixels then
 * drops the padding, so that images with different strides can be compared. A picture holds raw
 * pointers into its image, so the image must outlive it. CGuardedPlane finds reads past a plane by
 * letting them fault.
 */
#include "scaler.h"

#include "testbytes.h"

extern "C"
{
#include <libswscale/swscale.h>
}

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <algorithm>
#include <array>
#include <memory>

using namespace test;

// A frame that no machine can hold is a refusal to test, not an error for AddressSanitizer to report.
extern "C" const char* __asan_default_options()
{
    // By default the sanitiser aborts the process when an allocation exceeds its limit. With this
    // option the allocation gives null and the caller's own failure path runs.
    return "allocator_may_return_null=1";
}

namespace
{

using Handle = std::unique_ptr<void, decltype(&ScaleDestroy)>;

// Refused below as a target for sources of another format, yet a copy onto itself at the same size
// must work.
constexpr int32_t UYVY422 = 17;

struct Format
{
    // The value that ScaleParam carries as source or target format.
    int32_t number;
    // Bytes per pixel in plane 0.
    int pixelSize;
    // Also the divisor for a chroma row: at width 16, two planes have rows of 8 bytes each, while
    // a single interleaved plane has rows of 16.
    int chromaPlanes = 0;
    // Otherwise the stride counts pixels, so an 80-byte row of RGBA is stated as 20.
    bool strideInBytes = false;
};

constexpr Format YUV420P{PIX_FMT_YUV420P, 1, 2};
constexpr Format NV12{PIX_FMT_NV12, 1, 1};
constexpr Format NV21{PIX_FMT_NV21, 1, 1};
constexpr Format YUYV422{PIX_FMT_YUYV422, 2};
constexpr Format RGB565{PIX_FMT_RGB565, 2};
constexpr Format RGB555{PIX_FMT_RGB555, 2};
constexpr Format RGB24{PIX_FMT_RGB24, 3};
constexpr Format ARGB{PIX_FMT_ARGB, 4};
constexpr Format BGRA{PIX_FMT_BGRA, 4};
constexpr Format RGBA{PIX_FMT_RGBA, 4};
// What a stride counts depends on the conversion and not only on the format, hence a second
// constant for the same number. A copy of RGB24 to itself takes pixels, while RGB24 made from
// YUV420P takes bytes.
constexpr Format RGB24_IN_BYTES{PIX_FMT_RGB24, 3, 0, true};
constexpr Format BGR24_IN_BYTES{PIX_FMT_BGR24, 3, 0, true};
constexpr Format RGBA_IN_BYTES{PIX_FMT_RGBA, 4, 0, true};

// Random planes, with a margin after each that nothing may write to.
class CImage
{
public:
    // Padding is in pixels and follows each row. Width plus padding must be even for formats with
    // chroma, because chroma rows are sized by dividing that sum.
    CImage(const Format& format, int width, int height, int padding = 0)
        : m_stFormat(format), m_nWidth(width), m_nHeight(height), m_nPadding(padding)
    {
        for (int plane = 0; plane <= format.chromaPlanes; ++plane)
        {
            // NV12 at 16 x 16 without padding gets 256 bytes for plane 0 and 16 x 8 = 128 for
            // plane 1.
            m_planes[plane] = RandomBytes(Size(plane, width + padding) * Rows(plane));
            m_planes[plane].insert(m_planes[plane].end(), MARGIN, UNTOUCHED);
        }
    }

    // The pointers lead into this image's own vectors, so writing through the picture changes the
    // image. Planes that the format lacks stay null with stride 0.
    ScalePicture Picture()
    {
        ScalePicture picture{};
        for (int plane = 0; plane <= m_stFormat.chromaPlanes; ++plane)
        {
            picture.data[plane] = m_planes[plane].data();
            // Turns bytes per row into the format's stride unit: BGRA 16 wide with padding 4 has
            // 80-byte rows and a stride of 20. The formats with chroma have a pixelSize of 1, so
            // the division leaves their strides in bytes.
            picture.stride[plane] =
                Size(plane, m_nWidth + m_nPadding) / (m_stFormat.strideInBytes ? 1 : m_stFormat.pixelSize);
        }
        return picture;
    }

    Handle ScalerTo(const CImage& target, int32_t flags = SCALE_BILINEAR, int32_t lumaOnly = 0) const
    {
        // The third and sixth values are strides, given here as bare widths even when the image is
        // padded. Tests with padding therefore rely on ScaleProcess going by the strides of the
        // pictures.
        const ScaleParam param{
            m_nWidth,        m_nHeight, m_nWidth,          target.m_nWidth,          target.m_nHeight,
            target.m_nWidth, flags,     m_stFormat.number, target.m_stFormat.number, lumaOnly};
        // A refused request gives an empty Handle, for which unique_ptr does not call
        // ScaleDestroy.
        return {ScaleCreate(&param), ScaleDestroy};
    }

    void ScaleTo(CImage& target, int32_t flags = SCALE_BILINEAR)
    {
        const ScalePicture from = Picture();
        ScalePicture to = target.Picture();
        // The temporary handle lives until the end of the full expression, so it is destroyed only
        // after ScaleProcess has returned.
        EXPECT_EQ(ScaleProcess(ScalerTo(target, flags).get(), &from, &to), 0);
        for (int plane = 0; plane <= target.m_stFormat.chromaPlanes; ++plane)
        {
            const Bytes& bytes = target.m_planes[plane];
            // A single overwritten marker byte makes the count fall below 128.
            EXPECT_EQ(std::count(bytes.end() - MARGIN, bytes.end(), UNTOUCHED), MARGIN) << "past plane " << plane;
        }
    }

    // Without the padding.
    std::array<Bytes, 3> Pixels() const
    {
        // Planes that the format lacks stay empty, which lets whole arrays be compared.
        std::array<Bytes, 3> pixels;
        for (int plane = 0; plane <= m_stFormat.chromaPlanes; ++plane)
        {
            for (int row = 0; row < Rows(plane); ++row)
            {
                // Steps by the padded row but copies only the visible part. For YUV420P 22 wide
                // with padding 10, a chroma row starts every 16 bytes and 11 of them are kept.
                const auto begin = m_planes[plane].begin() + row * Size(plane, m_nWidth + m_nPadding);
                pixels[plane].insert(pixels[plane].end(), begin, begin + Size(plane, m_nWidth));
            }
        }
        return pixels;
    }

private:
    static constexpr int MARGIN = 128;
    static constexpr uint8_t UNTOUCHED = 0xA5;

    // Bytes that so many pixels take in one row of the plane. The callers' loops reach a plane
    // above 0 only when chromaPlanes is at least 1, so the divisor is not zero.
    int Size(int plane, int pixels) const
    {
        return plane == 0 ? pixels * m_stFormat.pixelSize : pixels / m_stFormat.chromaPlanes;
    }

    // The halving drops a remainder, so images with chroma need an even height.
    int Rows(int plane) const { return plane == 0 ? m_nHeight : m_nHeight / 2; }

    Format m_stFormat;
    int m_nWidth;
    int m_nHeight;
    int m_nPadding;
    std::array<Bytes, 3> m_planes;
};

// Room for a plane that ends at an inaccessible page. The sanitiser does not see what vector code reads.
class CGuardedPlane
{
public:
    CGuardedPlane() { Guard(true); }
    // This body runs before m_pPages is released, so the page is accessible again when the
    // allocator gets the memory back.
    ~CGuardedPlane() { Guard(false); }

    // Aligns the bytes to the end of room, so that reading one byte past the last hits the guard
    // page. They must fit into 65536 bytes; the largest plane used below, 4400 x 12, takes 52800.
    // The next call overwrites what the returned pointer shows.
    uint8_t* Hold(const Bytes& bytes) { return std::copy_backward(bytes.begin(), bytes.end(), m_pPages->guard); }

private:
    static constexpr size_t PAGE = 4096;

    // Protection works on whole pages. The alignment, together with a room of exactly 16 pages,
    // puts guard on a page boundary, so that no byte of room is locked with it.
    struct alignas(PAGE) Pages
    {
        uint8_t room[16 * PAGE];
        uint8_t guard[PAGE];
    };

    void Guard(bool on)
    {
#ifdef _WIN32
        // VirtualProtect fails without a place to store the former protection, although nothing
        // here reads it.
        DWORD previous;
        EXPECT_TRUE(VirtualProtect(m_pPages->guard, PAGE, on ? PAGE_NOACCESS : PAGE_READWRITE, &previous));
#else
        EXPECT_EQ(mprotect(m_pPages->guard, PAGE, on ? PROT_NONE : PROT_READ | PROT_WRITE), 0);
#endif
    }

    const std::unique_ptr<Pages> m_pPages = std::make_unique<Pages>();
};

} // namespace

TEST(ScaleHandle, SaysWhyItRefusesARequest)
{
    // Unlike the other messages this one ends without a newline, and the comparison is exact.
    constexpr const char* TOO_SMALL = "[Error: Input/Output buffer width/height/stride should larger than 1]";
    constexpr const char* ODD = "[Error: Input/Output buffer width/height should be even number]\n";
    constexpr const char* NARROW = "[Error: Input/Output buffer width larger than stride]\n";
    constexpr const char* NO_TARGET = "[Error: Unknown format as the destation format is not supported]\n";
    constexpr const char* NO_CONTEXT = "[Error:Cannot initialize the conversion context]\n";
    constexpr const char* NO_MEMORY = "[Error: Temp buffer alloc Failed]\n";
    // Even and equal to its stride, so it passes the size checks, while a plane of VAST x VAST
    // bytes would need 2^60.
    constexpr int32_t VAST = 1 << 30;
    // Some rows break two rules and so fix the order of the checks. The second has an odd width of
    // 3 but must report its stride of -2; the third has width 3 above stride 2 but must report the
    // odd width.
    const struct
    {
        // In order: source width, height and stride, target width, height and stride, flags,
        // source format, target format, luma only.
        ScaleParam param;
        const char* text;
    } cases[] = {
        {{1, 2, 2, 2, 2, 2, 1, 0, 0, 0}, TOO_SMALL},
        {{3, 2, 4, 2, 2, -2, 1, 0, 0, 0}, TOO_SMALL},
        {{3, 2, 2, 2, 2, 2, 1, 0, 0, 0}, ODD},
        {{2, 2, 2, 2, 5, 2, 1, 0, 0, 0}, ODD},
        {{4, 2, 3, 2, 2, 2, 1, 0, 0, 0}, NARROW},
        {{2, 2, 2, 4, 2, 2, 1, 0, 0, 0}, NARROW},
        {{2, 2, 2, 2, 2, 2, 1, 0, PIX_FMT_RGB24, 1},
         "[Error: scale only y, just supported with:\n\tsrc_format(PIX_FMT_YUV420P | PIX_FMT_NV12)\n"
         "\tdst_format(PIX_FMT_YUV420P | PIX_FMT_NV12)]\n"},
        {{8, 8, 8, 8, 8, 8, 1, 0, UYVY422, 0}, NO_TARGET},
        {{8, 8, 8, 16, 8, 16, 1, PIX_FMT_NV12, UYVY422, 0}, NO_TARGET},
        {{8, 8, 8, 8, 8, 8, 1, -1, 91, 0}, "[Error: Unknown format as the source format is not supported]\n"},
        {{8, 8, 8, 16, 8, 16, 1, PIX_FMT_BGR24, 0, 0}, "[Error: Unknown format convert to yuv420p is not supported]\n"},
        {{8, 8, 8, 8, 8, 8, 1, 91, 91, 0}, NO_CONTEXT},
        {{8, 8, 8, 16, 8, 16, SCALE_FAST_BILINEAR | SCALE_BILINEAR, PIX_FMT_NV12, PIX_FMT_BGRA, 0}, NO_CONTEXT},
        {{VAST, VAST, VAST, 8, 8, 8, 1, PIX_FMT_NV12, 0, 0}, NO_MEMORY},
        {{8, 8, 8, INT32_MAX - 1, 2, INT32_MAX, 1, 0, PIX_FMT_NV12, 0}, NO_MEMORY},
    };
    for (const auto& refused : cases)
    {
        // The loop variable refers into the array, so the subtraction gives the index of the
        // failing row.
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(ScaleCreate(&refused.param), nullptr); }), refused.text)
            << "case " << &refused - cases;
    }
    EXPECT_EQ(ScaleCreate(nullptr), nullptr);
    // Passes by merely returning.
    ScaleDestroy(nullptr);
}

TEST(ScaleHandle, RefusesTheCopiesThatWouldStopTheProcess)
{
    // Four pixels to a chroma sample.
    constexpr int32_t YUV410P = 6;
    constexpr int32_t YUV411P = 7;
    // Sets bit 31 beside the filter. With it, the row 8 pixels wide must be refused and the one 16
    // wide accepted.
    constexpr int32_t WITH_MMX = SCALE_FAST_BILINEAR | INT32_MIN;
    // Several accepted rows differ from the first refused one in a single respect: the filter
    // (SCALE_BILINEAR), the width (6 instead of 8) or the format (YUV420P). They keep the refusal
    // from spreading to requests that work.
    const struct
    {
        ScaleParam param;
        bool refused;
    } cases[] = {
        {{8, 4, 8, 8, 4, 8, SCALE_FAST_BILINEAR, YUV410P, YUV410P, 0}, true},
        {{8, 2, 8, 8, 2, 8, SCALE_FAST_BILINEAR, YUV410P, YUV410P, 0}, true},
        {{8, 10, 16, 8, 10, 8, SCALE_FAST_BILINEAR, YUV411P, YUV411P, 0}, true},
        {{8, 16, 8, 8, 16, 8, WITH_MMX, YUV411P, YUV411P, 0}, true},
        {{8, 4, 8, 8, 4, 8, SCALE_BILINEAR, YUV410P, YUV410P, 0}, false},
        {{6, 4, 8, 6, 4, 8, SCALE_FAST_BILINEAR, YUV410P, YUV410P, 0}, false},
        {{10, 4, 10, 10, 4, 10, SCALE_FAST_BILINEAR, YUV411P, YUV411P, 0}, false},
        {{16, 4, 16, 16, 4, 16, WITH_MMX, YUV410P, YUV410P, 0}, false},
        {{8, 4, 8, 8, 4, 8, SCALE_FAST_BILINEAR, PIX_FMT_YUV420P, PIX_FMT_YUV420P, 0}, false},
        {{8, 4, 8, 8, 4, 8, SCALE_FAST_BILINEAR, PIX_FMT_YUYV422, PIX_FMT_YUYV422, 0}, false},
        {{16, 4, 16, 8, 4, 8, SCALE_FAST_BILINEAR, PIX_FMT_NV12, PIX_FMT_YUV420P, 0}, false},
    };
    for (const auto& request : cases)
    {
        const std::string printed = PrintedBy([&] {
            // Destroyed inside the capture, so an accepted request must print nothing on creation
            // or on destruction.
            const Handle handle(ScaleCreate(&request.param), ScaleDestroy);
            EXPECT_EQ(handle == nullptr, request.refused) << "case " << &request - cases;
        });
        EXPECT_EQ(printed, request.refused ? "[Error:Cannot initialize the conversion context]\n" : "")
            << "case " << &request - cases;
    }
}

TEST(ScaleHandle, RefusesPicturesThatItCannotUse)
{
    CImage source(NV12, 16, 16);
    // The same checks for a plain copy, a change of format, and a change of both format and width.
    for (const auto& [format, width] : {std::pair{NV12, 16}, {YUV420P, 16}, {YUV420P, 32}})
    {
        CImage target(format, width, 16);
        // Compared at the end of the loop body, to show that none of the refused calls wrote to
        // the target.
        const auto before = target.Pixels();
        const Handle handle = source.ScalerTo(target);
        ScalePicture from = source.Picture();
        ScalePicture to = target.Picture();

        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(ScaleProcess(nullptr, &from, &to), -1); }),
                  "[Error: Scale Handler is empty]\n");
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(ScaleProcess(handle.get(), &to, &to), -1); }),
                  "[Error: Please use different Buffers for Input and Output]\n");
        EXPECT_EQ(ScaleProcess(handle.get(), nullptr, &to), -1);
        EXPECT_EQ(ScaleProcess(handle.get(), &from, nullptr), -1);
        // The last entry is the target's final plane: data[1] for NV12, data[2] for YUV420P.
        for (uint8_t** plane : {&from.data[0], &from.data[1], &to.data[0], &to.data[format.chromaPlanes]})
        {
            // The pointer is put back after the call, so each call lacks exactly one plane.
            uint8_t* const data = std::exchange(*plane, nullptr);
            EXPECT_EQ(ScaleProcess(handle.get(), &from, &to), -1);
            *plane = data;
        }
        EXPECT_EQ(target.Pixels(), before);
    }
}

TEST(ScaleHandle, ReportsAStrideThatLibswscaleCannotTake)
{
    CImage source(BGRA, 16, 16);
    CImage target(BGRA, 16, 16);
    // The stride counts pixels of 4 bytes, so the second value means 2^32 + 64 bytes. Cut to 32
    // bits that would be 64, the correct stride for 16 pixels, and the error would go unnoticed.
    for (const int32_t stride : {0, (1 << 30) + 16})
    {
        const ScalePicture from = source.Picture();
        ScalePicture to = target.Picture();
        to.stride[0] = stride;
        EXPECT_EQ(ScaleProcess(source.ScalerTo(target).get(), &from, &to), -1) << stride;
    }
}

TEST(ScaleHandle, CopiesWithEachFormatsStrideUnit)
{
    for (const Format& format : {YUV420P, NV12, NV21, YUYV422, RGB565, RGB555, RGB24, ARGB, BGRA, BGR24_IN_BYTES,
                                 RGBA_IN_BYTES, Format{UYVY422, 2, 0, true}})
    {
        for (const auto& [width, height] : {std::pair{2, 2}, {22, 6}})
        {
            // Source and target have different padding, so copying a plane in one piece or
            // mistaking the stride unit would displace the rows after the first.
            CImage source(format, width, height, 10);
            CImage target(format, width, height, 4);
            source.ScaleTo(target);
            EXPECT_EQ(target.Pixels(), source.Pixels()) << "format " << format.number;
        }
    }
}

TEST(ScaleHandle, ConvertsBetweenTheFormatsThatTheNumbersName)
{
    // Red is 81, 90, 240 in limited-range YUV. The unequal chroma values tell NV12 from NV21, and
    // the 16-bit formats store 0xF800 and 0x7C00 low byte first.
    const struct
    {
        Format format;
        Bytes red; // A pixel pair, of plane 0.
        Bytes plane1;
    } cases[] = {
        {YUV420P, {81, 81}, {90}},
        {NV12, {81, 81}, {90, 240}},
        {NV21, {81, 81}, {240, 90}},
        {YUYV422, {81, 90, 81, 240}, {}},
        {RGB565, {0, 0xF8, 0, 0xF8}, {}},
        {RGB555, {0, 0x7C, 0, 0x7C}, {}},
        {RGB24, {255, 0, 0, 255, 0, 0}, {}},
        {{PIX_FMT_BGR24, 3}, {0, 0, 255, 0, 0, 255}, {}},
        {BGRA, {0, 0, 255, 9, 0, 0, 255, 9}, {}},
    };
    // Without padding the four pixels lie one after another. The alpha of 9 differs from the
    // colour bytes, so the BGRA row shows whether it arrives in the right place.
    CImage source(ARGB, 2, 2);
    for (int i = 0; i < 4; ++i)
        std::ranges::copy(Bytes{9, 255, 0, 0}, source.Picture().data[0] + 4 * i);
    for (const auto& [format, red, plane1] : cases)
    {
        CImage target(format, 2, 2, 6);
        source.ScaleTo(target);
        const auto pixels = target.Pixels();
        // The image is two pixels wide, so skipping red.size() bytes skips the first row. The
        // second row is right only if the padded target stride was understood.
        EXPECT_EQ(Bytes(pixels[0].begin() + red.size(), pixels[0].end()), red) << "format " << format.number;
        EXPECT_EQ(pixels[1], plane1) << "format " << format.number;
    }
}

TEST(ScaleHandle, ScalesAsLibswscaleDoesWithTheChosenFilter)
{
    for (const auto& [format, swsFormat] : {std::pair{YUV420P, AV_PIX_FMT_YUV420P}, {YUYV422, AV_PIX_FMT_YUYV422}})
    {
        for (const auto& [flags, swsFlags] :
             {std::pair{SCALE_FAST_BILINEAR, SWS_FAST_BILINEAR}, {SCALE_BILINEAR, SWS_BILINEAR}})
        {
            CImage source(YUV420P, 64, 24, 32);
            CImage target(format, 160, 36, 32);
            CImage expected(format, 160, 36, 32);
            source.ScaleTo(target, flags);

            const ScalePicture from = source.Picture();
            ScalePicture to = expected.Picture();
            // libswscale takes strides in bytes, while the picture states YUYV422 in pixels: 160 +
            // 32 = 192 pixels become 384 bytes. For YUV420P the factor is 1.
            to.stride[0] *= format.pixelSize;
            SwsContext* const context =
                sws_getContext(64, 24, AV_PIX_FMT_YUV420P, 160, 36, swsFormat, swsFlags, nullptr, nullptr, nullptr);
            sws_scale(context, from.data, from.stride, 0, 24, to.data, to.stride);
            sws_freeContext(context);
            EXPECT_EQ(target.Pixels(), expected.Pixels()) << "format " << format.number << ", flags " << flags;
        }
    }
}

TEST(ScaleHandle, ScalesOtherFormatsByWayOfYuv420p)
{
    const std::pair<Format, Format> pairs[] = {{YUV420P, BGR24_IN_BYTES}, {RGB24, RGB24_IN_BYTES}, {RGBA, NV21},
                                               {YUYV422, BGRA},           {NV12, YUV420P},         {RGB555, RGB555}};
    for (const auto& [from, to] : pairs)
    {
        for (const auto& [width, height] : {std::pair{2, 2}, {18, 50}, {134, 20}})
        {
            CImage source(from, 42, 20, 6);
            // A YUV420P target gets a stride of 256, the same as scaled below, so both scalings
            // work with equal target strides.
            CImage target(to, width, height, to.number == PIX_FMT_YUV420P ? 256 - width : 10);
            source.ScaleTo(target);

            // The expected result takes three calls: to YUV420P at the source's size, then
            // scaling, then conversion to the target format. No target size equals 42 x 20, so the
            // direct call has to scale too.
            CImage planar(YUV420P, 42, 20);
            CImage scaled(YUV420P, width, height, 256 - width);
            CImage expected(to, width, height);
            source.ScaleTo(planar);
            planar.ScaleTo(scaled);
            scaled.ScaleTo(expected);
            EXPECT_EQ(target.Pixels(), expected.Pixels()) << from.number << " to " << to.number << ", width " << width;
        }
    }
}

// The check itself is in ScaleTo. Without padding the last row ends where the margin begins, so a
// vector store that runs on lands in the marker bytes.
TEST(ScaleHandle, WritesNothingPastATargetWithoutPadding)
{
    CImage source(YUV420P, 16, 12);
    for (const Format& format : {YUV420P, YUYV422, NV12})
    {
        for (int width = 2; width <= 140; width += 2)
        {
            SCOPED_TRACE(testing::Message() << "format " << format.number << ", width " << width);
            // From 12 rows these heights shrink, keep and enlarge the picture.
            for (const int height : {8, 12, 30})
            {
                CImage target(format, width, height);
                source.ScaleTo(target, SCALE_FAST_BILINEAR);
                source.ScaleTo(target, SCALE_BILINEAR);
            }
        }
    }
}

TEST(ScaleHandle, ReadsNothingPastASourceWithoutPadding)
{
    const std::pair<int, int> sourceSizes[] = {{2, 2}, {2, 14}, {6, 8}, {34, 6}, {64, 48}, {70, 600}, {4400, 12}};
    const std::pair<int, int> targetSizes[] = {{32, 2}, {32, 76}, {64, 10}, {160, 90}};
    // Shared by all sizes, since each Hold replaces the previous plane.
    std::array<CGuardedPlane, 3> planes;
    for (const auto& [width, height] : sourceSizes)
    {
        CImage source(YUV420P, width, height);
        // The reference run reads from here, where 128 margin bytes follow each plane.
        const ScalePicture roomy = source.Picture();
        // The strides stay valid for the guarded copies: Pixels removes only padding, and this
        // source has none.
        ScalePicture guarded = roomy;
        for (size_t i = 0; i < planes.size(); ++i)
            guarded.data[i] = planes[i].Hold(source.Pixels()[i]);

        for (const auto& [toWidth, toHeight] : targetSizes)
        {
            for (const int32_t flags : {SCALE_FAST_BILINEAR, SCALE_BILINEAR})
            {
                SCOPED_TRACE(testing::Message()
                             << width << " x " << height << " to " << toWidth << " x " << toHeight << ", " << flags);
                CImage target(YUV420P, toWidth, toHeight, 256 - toWidth);
                // A copy with the same random start, so bytes that neither run writes also agree.
                CImage expected = target;
                ScalePicture to = expected.Picture();
                SwsContext* const context = sws_getContext(width, height, AV_PIX_FMT_YUV420P, toWidth, toHeight,
                                                           AV_PIX_FMT_YUV420P, flags, nullptr, nullptr, nullptr);
                ASSERT_NE(context, nullptr);
                sws_scale(context, roomy.data, roomy.stride, 0, height, to.data, to.stride);
                sws_freeContext(context);

                to = target.Picture();
                // A read past a guarded plane ends the process with an access fault rather than
                // failing an expectation.
                EXPECT_EQ(ScaleProcess(source.ScalerTo(target, flags).get(), &guarded, &to), 0);
                // A failed EXPECT_EQ would print the arrays; here the trace already names the
                // sizes and flags.
                EXPECT_TRUE(target.Pixels() == expected.Pixels());
            }
        }
    }
}

TEST(ScaleHandle, LumaOnlyLeavesChromaAloneInEveryPlan)
{
    for (const auto& [format, width] : {std::pair{YUV420P, 64}, {NV12, 64}, {YUV420P, 128}, {NV12, 128}})
    {
        CImage source(YUV420P, 64, 16);
        CImage target(format, width, 16);
        CImage scaled(YUV420P, width, 16);
        source.ScaleTo(scaled);
        // The chroma keeps the target's random bytes, and only plane 0 comes from a full scaling.
        auto expected = target.Pixels();
        expected[0] = scaled.Pixels()[0];

        // Only the luma plane is supplied, so the scaler must accept a source without chroma
        // pointers in this mode.
        const ScalePicture from{{source.Picture().data[0]}, {64}};
        ScalePicture to = target.Picture();
        EXPECT_EQ(ScaleProcess(source.ScalerTo(target, SCALE_BILINEAR, 1).get(), &from, &to), 0);
        EXPECT_EQ(target.Pixels(), expected) << "format " << format.number << ", width " << width;
        // ScaleProcess also clears the chroma entries of the caller's picture, so that picture no
        // longer describes the whole target afterwards.
        EXPECT_TRUE(!to.data[1] && !to.data[2] && to.stride[1] == 0 && to.stride[2] == 0);
    }
}

// Only the sanitiser's allocator also sees what libswscale allocates.
#ifdef __SANITIZE_ADDRESS__
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

TEST(ScaleHandle, AllocatesNothingForAPicture)
{
    // Static, because the hooks are plain function pointers: their lambdas cannot capture, but
    // they can reach a static variable.
    static size_t allocations;
    ASSERT_NE(__sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { ++allocations; },
                                                        [](const volatile void*) {}),
              0);
    CImage source(BGRA, 64, 16);
    // A copy, a change of format, and an enlargement and a reduction that both change the format.
    for (const auto& [format, width] : {std::pair{BGRA, 64}, {NV12, 64}, {NV12, 128}, {YUV420P, 8}})
    {
        CImage target(format, width, 16);
        const Handle handle = source.ScalerTo(target);
        const ScalePicture from = source.Picture();
        ScalePicture to = target.Picture();
        // Images and handle allocate while they are set up, so counting starts again directly
        // before the call.
        allocations = 0;
        EXPECT_EQ(ScaleProcess(handle.get(), &from, &to), 0);
        EXPECT_EQ(allocations, 0u) << "format " << format.number << ", width " << width;
    }
}
#endif
