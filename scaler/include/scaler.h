// The scaler library: scales and converts pictures on the CPU.
//
// A handle belongs to whoever created it and is used by one thread at a time; the library has no shared state.
// The reason for a refusal is printed to standard output.
#pragma once

#include <cstddef>
#include <cstdint>

// The formats a scale handle serves. Other numbers from 0 to 90 name formats that it can at most copy.
enum ScalePixelFormat : int32_t
{
    PIX_FMT_YUV420P = 0,
    PIX_FMT_YUYV422 = 1,
    PIX_FMT_RGB24 = 2,
    PIX_FMT_BGR24 = 3,
    PIX_FMT_NV12 = 25,
    PIX_FMT_NV21 = 26,
    PIX_FMT_ARGB = 27,
    PIX_FMT_RGBA = 28,
    PIX_FMT_BGRA = 30,
    PIX_FMT_RGB565 = 37,
    PIX_FMT_RGB555 = 38,
};

// Values of ScaleParam::flags.
constexpr int32_t SCALE_FAST_BILINEAR = 1;
constexpr int32_t SCALE_BILINEAR = 2;

// Sizes are even and at least 2; a stride is at least its width. The strides are only checked: those of each
// ScalePicture are the ones used. bgr24 is never converted from, and rgba never to; at the same size, rgba converts to
// yuv420p alone.
struct ScaleParam
{
    int32_t src_width;
    int32_t src_height;
    int32_t src_stride;
    int32_t dst_width;
    int32_t dst_height;
    int32_t dst_stride;
    int32_t flags;
    int32_t src_format;
    int32_t dst_format;
    int32_t scale_only_y; // 1: plane 0 alone, of yuv420p or nv12
};

// Planes that the format does not have are NULL with stride 0. A plane holds a whole stride for each of its rows.
// libswscale may write into the padding of a target's rows.
//
// The strides of yuv420p, nv12 and nv21 count bytes. Some conversions work the chroma strides out from the luma stride,
// so keep them at half of it for yuv420p and equal to it for the other two.
//
// The stride of a packed format counts pixels, except that it counts bytes for
// - an rgb24 or bgr24 target that is scaled, or converted from yuv420p;
// - bgr24 and rgba when neither size nor format changes.
struct ScalePicture
{
    uint8_t* data[4];
    int32_t stride[4];
};

// A handle for one pair of sizes and formats, or NULL when the request is refused.
void* ScaleCreate(const ScaleParam* param);

// 0, or -1 when the picture was refused. The pictures do not overlap. With scale_only_y the chroma planes are cleared
// from the target record. Allocates nothing.
int ScaleProcess(void* handle, const ScalePicture* source, ScalePicture* target);

// NULL is allowed.
void ScaleDestroy(void* handle);

// Pack a planar 4:2:0 picture into UYVY or YUY2 rows of chromaWidth pixel pairs. Strides are in bytes. Any width
// and height will do, and nothing is written past the end of a row.
void PlanarToUyvy(uint8_t* target, size_t targetStride, const uint8_t* y, const uint8_t* u, const uint8_t* v,
                  int32_t lumaStride, int32_t chromaStride, int32_t chromaWidth, int32_t height);
void PlanarToYuy2(uint8_t* target, size_t targetStride, const uint8_t* y, const uint8_t* u, const uint8_t* v,
                  int32_t lumaStride, int32_t chromaStride, int32_t chromaWidth, int32_t height);
