/*
 * Judges rendering intervals and names one cause for each from the samples and events it is
 * handed. Nothing is kept between calls. The causes are tried in a fixed order and the first that
 * fits is returned, so moving a check changes what is reported.
 */
#include "qoecause.h"

#include <algorithm>

namespace Corvane
{
namespace
{

constexpr double SKIP_SECONDS = 0.1;
constexpr int32_t UNSMOOTH_REPEATS = 5;
constexpr int32_t UNSMOOTH_FRAME_INTERVALS = 5;

// How far a frame rate may lie from the stream's and still count as the same.
constexpr int32_t FPS_TOLERANCE_BELOW = 5;
constexpr int32_t FPS_TOLERANCE_ABOVE = 10;

// Whether the newest sample whose field has this value took that long or longer.
bool TookAtLeast(std::span<const QoeSample> samples, uint32_t QoeSample::*field, uint32_t value, int32_t milliseconds)
{
    // Goes from the back, so when a number occurs twice the newer sample decides, even if the
    // older one took longer.
    const auto found = std::ranges::find(samples.rbegin(), samples.rend(), value, field);
    return found != samples.rend() && Signed(found->valueMs) >= milliseconds;
}

bool IsDecoderTooSlow(const QoeSettings& settings)
{
    // At 40 ms this is 25: the stream's rate must lie from 20 to 35, and the capability below 20.
    const int32_t expected = MS_PER_SECOND / settings.frameIntervalMs;
    const int32_t lowest = expected - FPS_TOLERANCE_BELOW;
    return settings.decodeCapability && *settings.decodeCapability < lowest && settings.frameRate >= lowest &&
           settings.frameRate <= expected + FPS_TOLERANCE_ABOVE;
}

} // namespace

bool IsSkip(const QoeSample& previous, const QoeSample& sample, int32_t fps)
{
    // In a slow stream a tenth of a second is less than the ordinary step of one frame.
    const int32_t step = Signed(sample.frameSeq - previous.frameSeq);
    // At 25 fps the limit is 2.5, so a step of 3 is a skip and 2 is not. A step backwards is
    // negative and does not count.
    return step > 1 && step >= fps * SKIP_SECONDS;
}

bool IsUnsmooth(const QoeSample& sample, int32_t repeats, int32_t frameIntervalMs)
{
    return repeats >= UNSMOOTH_REPEATS || Signed(sample.valueMs) >= UNSMOOTH_FRAME_INTERVALS * frameIntervalMs;
}

QOE_ERROR SkipCause(const QoeSample& previous, const QoeSample& sample, std::span<const QoeEvent> renderErrors,
                    std::span<const QoeEvent> decodeErrors, std::span<const QoeEvent> frameErrors)
{
    if (std::ranges::find(renderErrors, sample.frameSeq, &QoeEvent::frameSeq) != renderErrors.end())
        return QOE_ERROR_RENDER;

    const auto wasSkipped = [&](const QoeEvent& event) {
        // Both ends are left out: between frames 10 and 14, only events for 11 to 13 fit.
        return Signed(previous.frameSeq) < Signed(event.frameSeq) && Signed(event.frameSeq) < Signed(sample.frameSeq);
    };
    if (std::ranges::any_of(decodeErrors, wasSkipped))
        return QOE_ERROR_DECODE;

    const auto found = std::ranges::find_if(frameErrors, wasSkipped);
    return found != frameErrors.end() ? found->kind : QOE_ERROR_NONE;
}

QOE_ERROR UnsmoothCause(const QoeSample& sample, std::span<const QoeSample> renderTimes,
                        std::span<const QoeSample> frameTimes, const QoeSettings& settings)
{
    if (TookAtLeast(renderTimes, &QoeSample::seq, sample.seq, settings.frameIntervalMs))
        return QOE_ERROR_RENDER_SLOW;
    // Half an interval is enough here, 20 ms of 40, and the match is by frame number, not sample
    // number.
    if (TookAtLeast(frameTimes, &QoeSample::frameSeq, sample.frameSeq, settings.frameIntervalMs / 2))
        return QOE_ERROR_FRAME_TIME;
    return IsDecoderTooSlow(settings) ? QOE_ERROR_DECODE_CAPABILITY : QOE_ERROR_NETWORK_FLUCTUATION;
}

} // namespace Corvane
