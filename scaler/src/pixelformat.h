// What each number of the scale interface's pixel formats means to libswscale, to the converter and in a text.
#pragma once

#include "converthandle.h"

#include <cstdint>

namespace scaler
{

constexpr const char* UNKNOWN_FORMAT_NAME = "Unknown format";
constexpr int32_t PIX_FMT_GRAY8 = 8;

struct PixelFormat
{
    int32_t number;
    const char* name;
    int32_t swsFormat; // An AVPixelFormat; AV_PIX_FMT_NONE where libswscale has none.
    int32_t planes = 1;
    ConvertFormat convertFormat = CONVERT_FMT_NONE;
    int32_t strideUnit = 1; // The bytes in one unit of a stride that goes to libswscale.
};

// A number without a meaning gives a format that neither libswscale nor the converter has.
const PixelFormat& FindPixelFormat(int32_t number);

} // namespace scaler
