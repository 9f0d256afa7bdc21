// The convert handle: changes the pixel format of pictures of one size, without resampling.
//
// A handle belongs to whoever created it and never changes afterwards.
#pragma once

#include <cstdint>

namespace scaler
{

// Packed formats are named in the order of their bytes; rgb565 and rgb555 are little-endian words with red on top.
enum ConvertFormat : int32_t
{
    CONVERT_FMT_NONE = -2,
    CONVERT_FMT_ARGB = 0,
    CONVERT_FMT_BGRA = 1,
    CONVERT_FMT_RGB24 = 2,
    CONVERT_FMT_YUV420P = 3,
    CONVERT_FMT_YUYV422 = 4,
    CONVERT_FMT_RGB565 = 5,
    CONVERT_FMT_NV12 = 6,
    CONVERT_FMT_RGB555 = 7,
    CONVERT_FMT_BGR24 = 8,
    CONVERT_FMT_NV21 = 9,
    CONVERT_FMT_RGBA = 10,
};

constexpr int32_t CONVERT_FORMAT_COUNT = 11;

constexpr int SCALER_OK = 0;
constexpr int SCALER_ERR_REFUSED = -1;
constexpr int SCALER_ERR_UNSUPPORTED = -3;
constexpr int SCALER_ERR_NO_MEMORY = -4;

// Width and height are even and at least 2.
struct ConvertParam
{
    int32_t width;
    int32_t height;
    int32_t srcFormat;
    int32_t dstFormat;
};

// Of the sizes and flip, only the source's width[0], height[0] and flip are read. conversions.h tells which strides
// each pair of formats uses, and in which unit.
struct ConvertImage
{
    uint8_t* data[4];
    int32_t width[4];
    int32_t height[4];
    int32_t stride[4];
    int32_t flip; // Non-zero asks for the target's rows bottom-up.
};

// True when none of the first `count` planes is NULL.
bool HasPlanes(const uint8_t* const* planes, int32_t count);

struct ConvertHandle;

// Stores a handle for the caller to destroy with every result but SCALER_ERR_NO_MEMORY.
int ConvertCreate(ConvertHandle** out, const ConvertParam* param);

// Checks the source's size; planes and strides are trusted.
int ConvertProcess(ConvertHandle* handle, const ConvertImage* source, const ConvertImage* target);

// NULL is allowed.
int ConvertDestroy(ConvertHandle* handle);

const char* ConvertFormatName(int format);

} // namespace scaler
