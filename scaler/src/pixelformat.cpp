/*
 * Ties each picture format number to a constant row and finds that row by number. Rows that stop
 * early take the defaults of PixelFormat: one plane, no converter format, and a stride unit of 1.
 * The scale handle reads the result to count the planes that a picture must have, to choose its
 * stages and to turn strides into bytes; a yuyv422 stride of 640, for example, becomes 640 x 2 =
 * 1280.
 */
#include "pixelformat.h"

#include "scaler.h"

#include <libavutil/pixfmt.h>

#include <algorithm>

namespace scaler
{
namespace
{

// clang-format off
constexpr PixelFormat PIXEL_FORMATS[] = {
    {PIX_FMT_YUV420P, "yuv420p",           AV_PIX_FMT_YUV420P, 3, CONVERT_FMT_YUV420P, 1},
    {PIX_FMT_YUYV422, "yuyv422",           AV_PIX_FMT_YUYV422, 1, CONVERT_FMT_YUYV422, 2},
    {PIX_FMT_RGB24,   "rgb24",             AV_PIX_FMT_RGB24,   1, CONVERT_FMT_RGB24,   3},
    {PIX_FMT_BGR24,   "bgr24",             AV_PIX_FMT_BGR24,   1, CONVERT_FMT_BGR24,   1},
    {PIX_FMT_NV12,    "nv12",              AV_PIX_FMT_NV12,    2, CONVERT_FMT_NV12,    1},
    {PIX_FMT_NV21,    "nv21",              AV_PIX_FMT_NV21,    2, CONVERT_FMT_NV21,    1},
    {PIX_FMT_ARGB,    UNKNOWN_FORMAT_NAME, AV_PIX_FMT_ARGB,    1, CONVERT_FMT_ARGB,    4},
    {PIX_FMT_RGBA,    UNKNOWN_FORMAT_NAME, AV_PIX_FMT_RGBA,    1, CONVERT_FMT_RGBA,    1},
    {PIX_FMT_BGRA,    UNKNOWN_FORMAT_NAME, AV_PIX_FMT_BGRA,    1, CONVERT_FMT_BGRA,    4},
    {PIX_FMT_RGB565,  "rgb565",            AV_PIX_FMT_RGB565,  1, CONVERT_FMT_RGB565,  2},
    {PIX_FMT_RGB555,  "rgb555",            AV_PIX_FMT_RGB555,  1, CONVERT_FMT_RGB555,  2},

    // These can at most be copied.
    {PIX_FMT_GRAY8, "gray8", AV_PIX_FMT_GRAY8},
    {4,  "yuv422p",         AV_PIX_FMT_YUV422P, 3},
    {5,  "yuv444p",         AV_PIX_FMT_YUV444P, 3},
    {6,  "yuv410p",         AV_PIX_FMT_YUV410P, 3},
    {7,  "yuv411p",         AV_PIX_FMT_YUV411P, 3},
    {9,  "mono white",      AV_PIX_FMT_MONOWHITE},
    {10, "mono black",      AV_PIX_FMT_MONOBLACK},
    {11, "Palette",         AV_PIX_FMT_PAL8, 2},
    {12, "yuvj420p",        AV_PIX_FMT_YUVJ420P, 3},
    {13, "yuvj422p",        AV_PIX_FMT_YUVJ422P, 3},
    {14, "yuvj444p",        AV_PIX_FMT_YUVJ444P, 3},
    {15, "xvmc_mpeg2_mc",   AV_PIX_FMT_NONE},
    {16, "xvmc_mpeg2_idct", AV_PIX_FMT_NONE},
    {17, "uyvy422",         AV_PIX_FMT_UYVY422},
    {18, "uyyvyy411",       AV_PIX_FMT_UYYVYY411},
    {19, "bgr8",            AV_PIX_FMT_BGR8},
    {20, "bgr4",            AV_PIX_FMT_BGR4},
    {21, "bgr4 byte",       AV_PIX_FMT_BGR4_BYTE},
    {22, "rgb8",            AV_PIX_FMT_RGB8},
    {23, "rgb4",            AV_PIX_FMT_RGB4},
    {24, "rgb4 byte",       AV_PIX_FMT_RGB4_BYTE},
    {31, "rgb32",           AV_PIX_FMT_RGB32},
    {32, "rgb32x",          AV_PIX_FMT_RGB32_1},
    {33, "bgr32",           AV_PIX_FMT_BGR32},
    {34, "bgr32x",          AV_PIX_FMT_BGR32_1},
    {41, "bgr565",          AV_PIX_FMT_BGR565},
    {42, "bgr555",          AV_PIX_FMT_BGR555},
    {49, "gray16be",        AV_PIX_FMT_GRAY16BE},
    {50, "gray16le",        AV_PIX_FMT_GRAY16LE},
    {51, "yuv440p",         AV_PIX_FMT_YUV440P, 3},
    {53, "yuva420p",        AV_PIX_FMT_YUVA420P, 4},
};
// clang-format on

constexpr PixelFormat UNKNOWN_FORMAT{-1, UNKNOWN_FORMAT_NAME, AV_PIX_FMT_NONE};

} // namespace

// The result refers to a constant that lives as long as the program, so a Shape can keep its
// address. CreateScalingPlan compares such addresses to see whether a converter is needed, which
// works because equal numbers give the same object.
const PixelFormat& FindPixelFormat(int32_t number)
{
    // The search is linear, so the rows need no order; if two shared a number, the first would
    // win.
    const auto found = std::ranges::find(PIXEL_FORMATS, number, &PixelFormat::number);
    // Both choices are lvalues of one type, so no temporary is made. Being found does not mean
    // being usable: 15 has a row, but with AV_PIX_FMT_NONE.
    return found != std::ranges::end(PIXEL_FORMATS) ? *found : UNKNOWN_FORMAT;
}

} // namespace scaler
