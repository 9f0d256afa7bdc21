// The rules by which a rendering interval is judged and a cause is found for it.
#pragma once

#include "qoetypes.h"

#include <optional>
#include <span>

namespace Corvane
{

struct QoeSettings
{
    int32_t frameIntervalMs; // 1 to 1000
    int32_t frameRate;
    std::optional<int32_t> decodeCapability;
};

// Whether the frame number has jumped by a tenth of a second's frames or more.
bool IsSkip(const QoeSample& previous, const QoeSample& sample, int32_t fps);

// repeats counts the samples of this tick that had their predecessor's frame number.
bool IsUnsmooth(const QoeSample& sample, int32_t repeats, int32_t frameIntervalMs);

// QOE_ERROR_NONE when no event explains the jump.
QOE_ERROR SkipCause(const QoeSample& previous, const QoeSample& sample, std::span<const QoeEvent> renderErrors,
                    std::span<const QoeEvent> decodeErrors, std::span<const QoeEvent> frameErrors);

// The network is blamed when nothing else can be.
QOE_ERROR UnsmoothCause(const QoeSample& sample, std::span<const QoeSample> renderTimes,
                        std::span<const QoeSample> frameTimes, const QoeSettings& settings);

} // namespace Corvane
