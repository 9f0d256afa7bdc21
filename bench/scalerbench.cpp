/*
 * Times picture conversions on 1920 x 1080 frames: the scaler and two packers against libswscale,
 * and each convertible pair of formats against a memcpy. The functions that return Work create the
 * context or handle beforehand and let the work own it, so that only the conversion is timed. All
 * of them share one source and one target, so the frames must outlive the work, and no two pieces
 * may run at once.
 */
#include "groups.h"

#include "conversions.h"
#include "ratio.h"
#include "require.h"
#include "scaler.h"

// A C library: without this its functions would be looked up under C++ names and not link.
extern "C"
{
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

using namespace scaler;

namespace bench
{
namespace
{

constexpr int32_t WIDTH = 1920;
constexpr int32_t HEIGHT = 1080;
constexpr size_t LUMA_SIZE = WIDTH * HEIGHT;
// Four bytes a pixel make 8,294,400 bytes, of which a yuv420p picture fills the first 3,110,400.
constexpr size_t FRAME_SIZE = LUMA_SIZE * 4;

// There are ninety pairs to get through.
constexpr int ROUNDS_PER_PAIR = 15;

// In the order of ConvertFormat, whose own names leave two formats unknown.
constexpr const char* FORMAT_NAMES[CONVERT_FORMAT_COUNT] = {"argb", "bgra",   "rgb24", "yuv420p", "yuyv422", "rgb565",
                                                            "nv12", "rgb555", "bgr24", "nv21",    "rgba"};

// Random bytes, enough for a picture of any format, aligned as a decoder's frames are.
struct alignas(64) Frame
{
    uint8_t bytes[FRAME_SIZE];

    // The generator has its default seed, so every run of the benchmark converts the same bytes.
    Frame() { std::ranges::generate(bytes, std::minstd_rand()); }

    ScalePicture Planar()
    {
        // The planes lie end to end, from bytes 0, 2,073,600 and 2,592,000.
        return {{bytes, bytes + LUMA_SIZE, bytes + LUMA_SIZE * 5 / 4}, {WIDTH, WIDTH / 2, WIDTH / 2}};
    }

    ConvertImage Image(ConvertFormat format)
    {
        // nv12 and nv21 interleave their chroma: 960 pairs of two bytes make a row of 1920. In
        // yuv420p each chroma plane has rows of 960.
        const int32_t chromaStride = format == CONVERT_FMT_YUV420P ? WIDTH / 2 : WIDTH;
        return {{bytes, Planar().data[1], Planar().data[2]}, {WIDTH}, {HEIGHT}, {WIDTH, chromaStride, chromaStride}, 0};
    }
};

struct Frames
{
    Frame source;
    Frame target;
};

// With the fast filter libswscale takes its direct routines.
Work SwscaleTo(Frames& frames, AVPixelFormat format, int32_t pixelSize)
{
    const std::shared_ptr<SwsContext> context(sws_getContext(WIDTH, HEIGHT, AV_PIX_FMT_YUV420P, WIDTH, HEIGHT, format,
                                                             SWS_FAST_BILINEAR, nullptr, nullptr, nullptr),
                                              sws_freeContext);
    REQUIRE(context != nullptr);
    return [context, from = frames.source.Planar(), to = ScalePicture{{frames.target.bytes}, {WIDTH * pixelSize}}] {
        // sws_scale returns the rows it has written, so a partial picture is refused.
        REQUIRE(sws_scale(context.get(), from.data, from.stride, 0, HEIGHT, to.data, to.stride) == HEIGHT);
    };
}

// The stride's unit depends on the format: BenchScaler passes 1920 for bgra and yuyv422, but 5760
// for bgr24.
Work ScalerTo(Frames& frames, ScalePixelFormat format, int32_t stride)
{
    const ScaleParam param{WIDTH,           HEIGHT, WIDTH, WIDTH, HEIGHT, stride, SCALE_FAST_BILINEAR,
                           PIX_FMT_YUV420P, format, 0};
    const std::shared_ptr<void> handle(ScaleCreate(&param), ScaleDestroy);
    return [handle, from = frames.source.Planar(), to = ScalePicture{{frames.target.bytes}, {stride}}]() mutable {
        REQUIRE(ScaleProcess(handle.get(), &from, &to) == SCALER_OK);
    };
}

Work Packer(Frames& frames, decltype(PlanarToUyvy)* pack)
{
    return [pack, from = frames.source.Planar(), to = frames.target.bytes] {
        pack(to, WIDTH * 2, from.data[0], from.data[1], from.data[2], WIDTH, WIDTH / 2, WIDTH / 2, HEIGHT);
    };
}

Work Converter(Frames& frames, ConvertFormat source, ConvertFormat target)
{
    const ConvertParam param{WIDTH, HEIGHT, source, target};
    ConvertHandle* created = nullptr;
    const int result = ConvertCreate(&created, &param);
    // Owned before the result is checked, so that a throw from REQUIRE does not leak what was
    // created.
    const std::shared_ptr<ConvertHandle> handle(created, ConvertDestroy);
    REQUIRE(result == SCALER_OK);

    ConvertImage to = frames.target.Image(target);
    // Strides otherwise count pixels. For these pairs 1920 becomes 5760, at three bytes a pixel.
    if (QuirksOf(source, target) & TARGET_STRIDE_IN_BYTES)
        to.stride[0] *= 3;
    return [handle, from = frames.source.Image(source), to] {
        REQUIRE(ConvertProcess(handle.get(), &from, &to) == SCALER_OK);
    };
}

void AddSlowestPair(CTable& table, Frames& frames)
{
    // Copies a whole Frame whatever the formats, so that the ratios of all pairs can be compared.
    const Work copy = [&frames] { std::memcpy(frames.target.bytes, frames.source.bytes, FRAME_SIZE); };
    std::pair<double, std::string> slowest;
    // One number stands for both formats: 34 gives 34 / 11 = 3 and 34 % 11 = 1, which is yuv420p
    // to bgra.
    for (int32_t pair = 0; pair < CONVERT_FORMAT_COUNT * CONVERT_FORMAT_COUNT; ++pair)
    {
        const auto source = static_cast<ConvertFormat>(pair / CONVERT_FORMAT_COUNT);
        const auto target = static_cast<ConvertFormat>(pair % CONVERT_FORMAT_COUNT);
        if (!IsConvertible(source, target))
            continue;
        const double ratio = MeasureRatio(Converter(frames, source, target), copy, ROUNDS_PER_PAIR);
        // Pairs compare by their ratio first, so the name matters only in a tie.
        slowest = std::max(slowest, {ratio, std::string(FORMAT_NAMES[source]) + " to " + FORMAT_NAMES[target]});
    }
    table.Add("slowest conversion, " + slowest.second + " / memcpy", slowest.first, 10);
}

} // namespace

void BenchScaler(CTable& table)
{
    // The two frames take 16,588,800 bytes, far more than the usual stack of 1 MB holds.
    const auto owner = std::make_unique<Frames>();
    Frames& frames = *owner;
    // YUY2 has the byte order of yuyv422, so this yardstick serves two rows.
    const Work swscaleToYuyv = SwscaleTo(frames, AV_PIX_FMT_YUYV422, 2);

    table.Add("yuv420p to bgra / libswscale",
              MeasureRatio(ScalerTo(frames, PIX_FMT_BGRA, WIDTH), SwscaleTo(frames, AV_PIX_FMT_BGRA, 4)), 1);
    table.Add("yuv420p to bgr24 / libswscale",
              MeasureRatio(ScalerTo(frames, PIX_FMT_BGR24, WIDTH * 3), SwscaleTo(frames, AV_PIX_FMT_BGR24, 3)), 1.5);
    table.Add("yuv420p to yuyv422 / libswscale", MeasureRatio(ScalerTo(frames, PIX_FMT_YUYV422, WIDTH), swscaleToYuyv),
              1);
    table.Add("PlanarToYuy2 / libswscale", MeasureRatio(Packer(frames, PlanarToYuy2), swscaleToYuyv), 1);
    table.Add("PlanarToUyvy / libswscale",
              MeasureRatio(Packer(frames, PlanarToUyvy), SwscaleTo(frames, AV_PIX_FMT_UYVY422, 2)), 1);
    AddSlowestPair(table, frames);
}

} // namespace bench
