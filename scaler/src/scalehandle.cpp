#include "scaler.h"

#include "converthandle.h"
#include "pixelformat.h"

extern "C"
{
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace scaler
{
namespace
{

constexpr int32_t MIN_SIZE = 2;

// libswscale's vector code reads and writes whole steps, past the end of a row. In our own frames every row, chroma
// included, has room for that.
constexpr size_t FRAME_ROW_ALIGNMENT = 128;

// It is exact in the last rows of a plane, but in a target narrower than this, a step of an earlier row can reach past
// them. Such a target is scaled into a frame and copied from there.
constexpr int32_t MIN_DIRECT_WIDTH = 32;

struct Deleter
{
    void operator()(ConvertHandle* handle) const { ConvertDestroy(handle); }
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

using ConverterPtr = std::unique_ptr<ConvertHandle, Deleter>;

// libswscale keeps the fast filter for widths of 8 and more, and then divides by the target's chroma width less 2. That
// is a width of 8 in a format with one chroma sample across four pixels, and it stops the process.
bool DividesByZero(int32_t sourceWidth, int32_t targetWidth, AVPixelFormat target, int32_t flags)
{
    constexpr int32_t FAST_FILTER_MIN_WIDTH = 8;
    constexpr int32_t FAST_FILTER_EDGE = 2;
    const AVPixFmtDescriptor* const descriptor = av_pix_fmt_desc_get(target);
    if ((flags & SWS_FAST_BILINEAR) == 0 || std::min(sourceWidth, targetWidth) < FAST_FILTER_MIN_WIDTH || !descriptor)
        return false;
    const int32_t samplesAcross = 1 << descriptor->log2_chroma_w;
    return (targetWidth + samplesAcross - 1) / samplesAcross == FAST_FILTER_EDGE;
}

// The size and format of a picture.
struct Shape
{
    int32_t width;
    int32_t height;
    const PixelFormat* format;

    Shape As(int32_t number) const { return {width, height, &FindPixelFormat(number)}; }
};

// Prints the reason, and gives false.
bool Refuse(const char* reason)
{
    std::fputs(reason, stdout);
    return false;
}

bool CheckSizes(const ScaleParam& param)
{
    if (std::min({param.src_height, param.src_width, param.src_stride, param.dst_height, param.dst_width,
                  param.dst_stride}) < MIN_SIZE)
        return Refuse("[Error: Input/Output buffer width/height/stride should larger than 1]");
    if ((param.dst_width | param.dst_height | param.src_width | param.src_height) % 2 != 0)
        return Refuse("[Error: Input/Output buffer width/height should be even number]\n");
    if (param.src_stride < param.src_width || param.dst_stride < param.dst_width)
        return Refuse("[Error: Input/Output buffer width larger than stride]\n");
    return true;
}

bool CanScaleLumaAlone(int32_t format)
{
    return format == PIX_FMT_YUV420P || format == PIX_FMT_NV12;
}

ConvertImage ToImage(const ScalePicture& picture, const Shape& shape)
{
    ConvertImage image{{}, {shape.width}, {shape.height}, {}, 0};
    std::ranges::copy(picture.data, image.data);
    std::ranges::copy(picture.stride, image.stride);
    if (shape.format->number == PIX_FMT_YUV420P)
    {
        image.width[1] = image.width[2] = shape.width / 2;
        image.height[1] = image.height[2] = shape.height / 2;
    }
    return image;
}

// False when a stride is too large to be counted in bytes.
bool ToByteStrides(ScalePicture& picture, const Shape& shape)
{
    const int64_t stride = int64_t{picture.stride[0]} * shape.format->strideUnit;
    picture.stride[0] = static_cast<int32_t>(stride);
    return std::in_range<int32_t>(stride);
}

void CopyPlane(const ScalePicture& source, const ScalePicture& target, int32_t plane, size_t rowSize, int32_t rows)
{
    for (ptrdiff_t row = 0; row < rows; ++row)
        std::memcpy(target.data[plane] + row * target.stride[plane], source.data[plane] + row * source.stride[plane],
                    rowSize);
}

// For yuv420p, grey and yuyv422.
void CopyPicture(const ScalePicture& source, const ScalePicture& target, const Shape& shape)
{
    CopyPlane(source, target, 0, shape.width * shape.format->strideUnit, shape.height);
    for (int32_t plane = 1; plane < shape.format->planes; ++plane)
        CopyPlane(source, target, plane, shape.width / 2, shape.height / 2);
}

// One stage of a plan, done by a convert handle: the format changes and the size does not.
class CConverter
{
public:
    bool Create(const Shape& source, const Shape& target)
    {
        m_stSource = source;
        m_stTarget = target;
        const ConvertParam param{source.width, source.height, source.format->convertFormat,
                                 target.format->convertFormat};
        ConvertHandle* handle = nullptr;
        const int result = ConvertCreate(&handle, &param);
        m_pHandle.reset(handle);
        return result == SCALER_OK;
    }

    bool IsUsed() const { return m_pHandle != nullptr; }

    bool Process(const ScalePicture& source, const ScalePicture& target) const
    {
        const ConvertImage from = ToImage(source, m_stSource);
        const ConvertImage to = ToImage(target, m_stTarget);
        return ConvertProcess(m_pHandle.get(), &from, &to) == SCALER_OK;
    }

private:
    Shape m_stSource{};
    Shape m_stTarget{};
    ConverterPtr m_pHandle;
};

// A yuv420p picture between two stages.
class CFrame
{
public:
    bool Allocate(const Shape& shape)
    {
        const size_t stride = (shape.width / FRAME_ROW_ALIGNMENT + 1) * FRAME_ROW_ALIGNMENT;
        const size_t lumaSize = stride * shape.height;
        if (std::in_range<int32_t>(stride))
            m_pBuffer.reset(new (std::nothrow) uint8_t[lumaSize + lumaSize / 2 + FRAME_ROW_ALIGNMENT]);
        if (!m_pBuffer)
            return Refuse("[Error: Temp buffer alloc Failed]\n");

        uint8_t* const y = m_pBuffer.get();
        const auto lumaStride = static_cast<int32_t>(stride);
        m_stPicture = {{y, y + lumaSize, y + lumaSize + lumaSize / 4}, {lumaStride, lumaStride / 2, lumaStride / 2}};
        return true;
    }

    bool IsUsed() const { return m_pBuffer != nullptr; }
    const ScalePicture& Picture() const { return m_stPicture; }

private:
    std::unique_ptr<uint8_t[]> m_pBuffer;
    ScalePicture m_stPicture{};
};

// The stage that libswscale does.
class CResampler
{
public:
    bool Create(const Shape& source, const Shape& target, int32_t flags)
    {
        m_stSource = source;
        m_stTarget = target;
        const bool resizes = source.width != target.width || source.height != target.height;
        if (resizes && target.width < MIN_DIRECT_WIDTH && !m_narrowTarget.Allocate(target))
            return false;

        const auto from = static_cast<AVPixelFormat>(source.format->swsFormat);
        const auto to = static_cast<AVPixelFormat>(target.format->swsFormat);
        if (from != AV_PIX_FMT_NONE && to != AV_PIX_FMT_NONE && !DividesByZero(source.width, target.width, to, flags))
        {
            m_pContext.reset(sws_getContext(source.width, source.height, from, target.width, target.height, to, flags,
                                            nullptr, nullptr, nullptr));
        }
        return IsUsed() || Refuse("[Error:Cannot initialize the conversion context]\n");
    }

    bool IsUsed() const { return m_pContext != nullptr; }

    bool Process(ScalePicture source, ScalePicture target) const
    {
        if (!ToByteStrides(source, m_stSource) || !ToByteStrides(target, m_stTarget))
            return false;
        const ScalePicture& output = m_narrowTarget.IsUsed() ? m_narrowTarget.Picture() : target;
        if (sws_scale(m_pContext.get(), source.data, source.stride, 0, m_stSource.height, output.data, output.stride) <=
            0)
            return false;

        if (m_narrowTarget.IsUsed())
            CopyPicture(output, target, m_stTarget);

        // These only come here to be copied, and libswscale 6 leaves out their chroma.
        const auto [width, height, format] = m_stTarget;
        if (format->number == PIX_FMT_NV12 || format->number == PIX_FMT_NV21)
            CopyPlane(source, target, 1, width, height / 2);
        return true;
    }

private:
    Shape m_stSource{};
    Shape m_stTarget{};
    CFrame m_narrowTarget; // Its rows are wide enough for yuyv422 too.
    std::unique_ptr<SwsContext, Deleter> m_pContext;
};

// A picture passes through those of the three stages that its plan uses:
// - the copy plan, and plane 0 alone: the resampler;
// - the convert-only plan: the source converter;
// - the scaling plan: the resampler, with a converter on each side whose format it does not take.
//
// libswscale reads past the planes that it resizes, so it gets them from our frame even when they need no converting.
// Copying only the last rows, as a slice of their own, will not do: at some sizes it aborts on a sliced picture.
class ScaleHandle
{
public:
    bool Create(const ScaleParam& param)
    {
        m_bLumaOnly = param.scale_only_y == 1;
        if (m_bLumaOnly && !(CanScaleLumaAlone(param.src_format) && CanScaleLumaAlone(param.dst_format)))
        {
            return Refuse("[Error: scale only y, just supported with:\n"
                          "\tsrc_format(PIX_FMT_YUV420P | PIX_FMT_NV12)\n"
                          "\tdst_format(PIX_FMT_YUV420P | PIX_FMT_NV12)]\n");
        }

        // Plane 0 alone is a grey picture.
        m_stSource = {param.src_width, param.src_height,
                      &FindPixelFormat(m_bLumaOnly ? PIX_FMT_GRAY8 : param.src_format)};
        m_stTarget = {param.dst_width, param.dst_height,
                      &FindPixelFormat(m_bLumaOnly ? PIX_FMT_GRAY8 : param.dst_format)};

        const bool sameSize = param.src_width == param.dst_width && param.src_height == param.dst_height;
        if (m_bLumaOnly || (sameSize && param.src_format == param.dst_format))
            return (sameSize || m_sourceFrame.Allocate(m_stSource)) &&
                   m_resampler.Create(m_stSource, m_stTarget, param.flags);
        if (sameSize)
            return m_sourceConverter.Create(m_stSource, m_stTarget);
        return CreateScalingPlan(param.flags);
    }

    bool Process(const ScalePicture& source, ScalePicture& target) const
    {
        if (source.data[0] == target.data[0])
            return Refuse("[Error: Please use different Buffers for Input and Output]\n");
        if (m_bLumaOnly)
        {
            target.data[1] = target.data[2] = nullptr;
            target.stride[1] = target.stride[2] = 0;
        }
        if (!HasPlanes(source.data, m_stSource.format->planes) || !HasPlanes(target.data, m_stTarget.format->planes))
            return false;
        if (!m_resampler.IsUsed())
            return m_sourceConverter.Process(source, target);

        const ScalePicture& input = m_sourceFrame.IsUsed() ? m_sourceFrame.Picture() : source;
        const ScalePicture& output = m_targetConverter.IsUsed() ? m_targetFrame.Picture() : target;
        if (m_sourceConverter.IsUsed() && !m_sourceConverter.Process(source, input))
            return false;
        if (m_sourceFrame.IsUsed() && !m_sourceConverter.IsUsed())
            CopyPicture(source, input, m_stSource);
        if (!m_resampler.Process(input, output))
            return false;
        return !m_targetConverter.IsUsed() || m_targetConverter.Process(output, target);
    }

private:
    bool CreateScalingPlan(int32_t flags)
    {
        const Shape input = m_stSource.As(PIX_FMT_YUV420P);
        const Shape output = m_stTarget.format->number == PIX_FMT_YUYV422 ? m_stTarget : m_stTarget.As(PIX_FMT_YUV420P);
        if (input.format != m_stSource.format && !m_sourceConverter.Create(m_stSource, input))
            return false;
        if (!m_sourceFrame.Allocate(input))
            return false;
        if (output.format != m_stTarget.format &&
            !(m_targetConverter.Create(output, m_stTarget) && m_targetFrame.Allocate(output)))
            return false;
        return m_resampler.Create(input, output, flags);
    }

    Shape m_stSource{};
    Shape m_stTarget{};
    bool m_bLumaOnly = false;
    CConverter m_sourceConverter;
    CFrame m_sourceFrame;
    CResampler m_resampler;
    CFrame m_targetFrame;
    CConverter m_targetConverter;
};

} // namespace
} // namespace scaler

using namespace scaler;

void* ScaleCreate(const ScaleParam* param)
{
    if (!param || !CheckSizes(*param))
        return nullptr;

    std::unique_ptr<ScaleHandle> handle(new (std::nothrow) ScaleHandle);
    if (!handle)
    {
        Refuse("[Error: Can not malloc memory for handle]\n");
        return nullptr;
    }
    return handle->Create(*param) ? handle.release() : nullptr;
}

int ScaleProcess(void* handle, const ScalePicture* source, ScalePicture* target)
{
    if (!handle)
    {
        Refuse("[Error: Scale Handler is empty]\n");
        return SCALER_ERR_REFUSED;
    }
    if (!source || !target)
        return SCALER_ERR_REFUSED;
    return static_cast<const ScaleHandle*>(handle)->Process(*source, *target) ? SCALER_OK : SCALER_ERR_REFUSED;
}

void ScaleDestroy(void* handle)
{
    delete static_cast<ScaleHandle*>(handle);
}
