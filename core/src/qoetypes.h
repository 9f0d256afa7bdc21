// What a diagnosis stores about the quality of playback, and what its analysis makes of that.
#pragma once

#include "textbuffer.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace Corvane
{

constexpr int32_t MS_PER_SECOND = 1000;

enum QOE_CATEGORY : uint32_t
{
    QOE_CATEGORY_NONE = 0,
    QOE_CATEGORY_UNSMOOTH = 1,
    QOE_CATEGORY_SKIP_FRAMES = 2,
};

enum QOE_ERROR : uint32_t
{
    QOE_ERROR_NONE = 0,

    // Causes of unsmooth playback.
    QOE_ERROR_DECODE_CAPABILITY = 1,
    QOE_ERROR_NETWORK_FLUCTUATION = 2,
    QOE_ERROR_RENDER_SLOW = 3,
    QOE_ERROR_FRAME_TIME = 4,

    // Events, which are the causes of skipped frames.
    QOE_ERROR_DECODE = 5,
    QOE_ERROR_RENDER = 6,

    // Frame errors, in the order of their codes 1 to 14.
    QOE_ERROR_FRAME_TIMESTAMP = 7,
    QOE_ERROR_FRAME_LENGTH = 8,
    QOE_ERROR_FRAME_HEADER_CHECK = 9,
    QOE_ERROR_FRAME_DATA_CHECK = 10,
    QOE_ERROR_FRAME_HEADER_MISSING = 11,
    QOE_ERROR_UNKNOWN = 12,
    QOE_ERROR_FRAME_LOSS = 13,
    QOE_ERROR_WATERMARK_CHECK = 14,
    QOE_ERROR_FRAME_CODE_9 = 15,
    QOE_ERROR_STREAM_UNSUPPORTED = 16,
    QOE_ERROR_FRAME_INCOMPLETE = 17,
    QOE_ERROR_FRAME_CODE_12 = 18,
    QOE_ERROR_FRAME_DECRYPT = 19,
    QOE_ERROR_FRAME_ENCODING = 20,
    QOE_ERROR_FRAME_CODE_0 = 21, // and every other code
};

// The numbers of these records are the low 32 bits of what the player sent. They are compared and shown as signed.
constexpr int32_t Signed(uint32_t value)
{
    return static_cast<int32_t>(value);
}

struct QoeSample
{
    uint32_t seq; // counts the samples of one type from 0
    uint32_t valueMs;
    uint32_t frameSeq;
    SYSTEMTIME time;
};

struct QoeEvent
{
    QOE_ERROR kind;
    uint32_t frameSeq;
    SYSTEMTIME time;
};

// What is wrong with one rendering interval.
struct QoeAnalysisResult
{
    QOE_ERROR kind;
    QOE_CATEGORY category;
    uint32_t frameSeq;
    uint32_t value; // unsmooth playback: the interval, or the decode capability when that is the cause
    SYSTEMTIME time;
};

struct QoeErrorRecord
{
    uint32_t sampleSeq;
    QoeAnalysisResult result;
};

struct QoeCurvePoint
{
    QOE_ERROR kind;
    QOE_CATEGORY category;
    uint32_t value;
    QoeSample sample;
};

constexpr size_t MIN_CURVE_SAMPLES = 2;

// What one tick gives the overlay to draw. The lists start with their oldest entry.
struct QoeCurveData
{
    int32_t maxValue = 0; // never below 0
    int32_t minValue = 0;
    int32_t average = 0;
    int32_t skipFrameCount = 0;
    int32_t unsmoothCount = 0;
    int32_t newErrorCount = 0; // samples classified in this tick
    int32_t curveType = 0;
    std::vector<QoeCurvePoint> points; // one for each rendering interval
    std::vector<QoeErrorRecord> errors;
    std::vector<QoeSample> samples; // of the chosen curve
};

// A time as the overlay and the report show it.
inline ShortText TimeText(const SYSTEMTIME& time)
{
    return ShortText().Format("%d-%02d-%02d %02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
                              time.wMinute, time.wSecond);
}

} // namespace Corvane
