#include "base/drawer/scaleadapter.h"

#include "base/renderlog.h"
#include "base/singleton.h"

namespace render
{
namespace
{

// The scaler's entry points. They are linked into this module, so making the table is all there is to filling it.
class CScaleSymbol : public Singleton<CScaleSymbol>
{
public:
    CScaleSymbol() { RenderLogDebug("Init Scale success\n"); }

    decltype(&ScaleCreate) const m_pfnCreate = ScaleCreate;
    decltype(&ScaleProcess) const m_pfnScale = ScaleProcess;
    decltype(&ScaleDestroy) const m_pfnDestroy = ScaleDestroy;
};

int32_t Signed(uint32_t value)
{
    return static_cast<int32_t>(value);
}

} // namespace

void InitScaleHandle(uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t dstWidth, uint32_t dstHeight,
                     uint32_t dstStride, uint32_t srcFormat, uint32_t dstFormat, OwnedScaleHandle* ppHandle,
                     bool bQuality)
{
    const ScaleParam param{.src_width = Signed(srcWidth),
                           .src_height = Signed(srcHeight),
                           .src_stride = Signed(srcStride),
                           .dst_width = Signed(dstWidth),
                           .dst_height = Signed(dstHeight),
                           .dst_stride = Signed(dstStride),
                           .flags = bQuality ? SCALE_BILINEAR : SCALE_FAST_BILINEAR,
                           .src_format = Signed(srcFormat),
                           .dst_format = Signed(dstFormat),
                           .scale_only_y = 0};
    ppHandle->reset(CScaleSymbol::GetInstance().m_pfnCreate(&param));
}

bool ScaleImage(void* handle, const ScalePicture* target, const RenderImage_* source)
{
    ScalePicture from{};
    ScalePicture to{};
    for (size_t i = 0; i < MAX_PLANES; ++i)
    {
        from.data[i] = source->pData[i];
        from.stride[i] = Signed(source->uWidthStride[i]);
        to.data[i] = target->data[i];
        to.stride[i] = target->stride[i];
    }
    return CScaleSymbol::GetInstance().m_pfnScale(handle, &from, &to) == 0;
}

void DestroyScaleHandle(void* handle)
{
    CScaleSymbol::GetInstance().m_pfnDestroy(handle);
}

} // namespace render
