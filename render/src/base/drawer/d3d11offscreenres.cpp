/*
 * Builds the 8-bit BGRA render target for anti-aliased drawing and rebuilds it when the wanted
 * size changes. ResetRes turns down unfit descriptions, creates the texture and its view through
 * ResetTextureRGBType, and records the description after both succeed. UpdateGPURes runs the same
 * reset for a frame and, when the frame carries pixels, copies them in under the context mutex.
 */
#include "base/drawer/d3d11offscreenres.h"

#include "base/drawer/d3d11gpures.h"
#include "base/renderlog.h"

namespace render
{
namespace
{

// NULL when the target can take the description.
const char* RefusalOf(const ImageCommonInfo& info)
{
    if (info.m_eDeviceType != DEVICE_TYPE_CPU)
        return "D3D11 offscreen Res unsupport GPU Data\n";
    if (info.m_eBitDepth != BIT_DEPTH_8)
        return "D3D11 offscreen Res unsupport 10 bit Data\n";
    return info.m_eImageFormat != IMAGE_FORMAT_RGBA ? "D3D11 offscreen Res unsupport non RGB Format\n" : nullptr;
}

} // namespace

CD3D11OffScreenRes::CD3D11OffScreenRes(const D3D11RenderEnv* pEnv) : m_pD3D11RenderEnv(pEnv)
{
    if (!pEnv)
        throw "m_pD3D11RenderEnv invalid!";
}

uint32_t CD3D11OffScreenRes::ResetRes(const ImageCommonInfo& stImageInfo)
{
    // Both sides must be 0 for the target to be dropped. The error code makes UpdateGPURes stop
    // before it touches the missing texture.
    if (stImageInfo.m_uWidth == 0 && stImageInfo.m_uHeight == 0)
    {
        ReleaseRes();
        m_stImageCommonInfo = stImageInfo;
        return RENDER_ERR_UNSUPPORTED;
    }

    // A failed reset keeps the description but not its texture.
    if (stImageInfo == m_stImageCommonInfo && m_pTargetView)
        return RENDER_OK;
    // A refused description returns before ResetTextureRGBType, so the target in use stays as it
    // was.
    if (const char* refusal = RefusalOf(stImageInfo))
    {
        RenderLogError(refusal);
        return RENDER_ERR_INVALID_PARAM;
    }

    D3D11_TEXTURE2D_DESC texturesDesc = MakeTextureDesc(stImageInfo, DXGI_FORMAT_B8G8R8A8_UNORM);
    const UINT levels = MakeMultisampled(m_pD3D11RenderEnv->pD3d11Device, texturesDesc);
    RenderLogNotice(" %d Count MSAA Quality:%d\n", MSAA_SAMPLES, levels);
    RETURN_IF_ERROR(ResetTextureRGBType(texturesDesc));
    m_stImageCommonInfo = stImageInfo;
    return RENDER_OK;
}

uint32_t CD3D11OffScreenRes::UpdateGPURes(const RenderImage_& stImage)
{
    if (const uint32_t result = LogResult(ResetRes(ImageCommonInfo::Of(stImage)), "ResetRes(stImage)"))
        return result;
    if (!stImage.pData[0])
        return RENDER_OK;
    // Strides count pixels here: a width of 1920 with a stride of 2048 passes and gives a row
    // pitch of 2048 * 4 = 8192 bytes.
    if (stImage.uWidthStride[0] < stImage.uWidth[0])
        return RENDER_ERR_INVALID_IMAGE;

    const std::lock_guard lock(*m_pD3D11RenderEnv->pContextMutex);
    m_pD3D11RenderEnv->pD3d11Context->UpdateSubresource(m_pTexture.Get(), 0, nullptr, stImage.pData[0],
                                                        stImage.uWidthStride[0] * BYTES_PER_BGRA_PIXEL, 0);
    return RENDER_OK;
}

uint32_t CD3D11OffScreenRes::ResetTextureRGBType(const D3D11_TEXTURE2D_DESC& texturesDesc)
{
    // GetAddressOf does not release what a ComPtr holds, so the old objects have to go before new
    // ones are created into the same members.
    ReleaseRes();
    RETURN_IF_HR_FAILED(m_pD3D11RenderEnv->pD3d11Device->CreateTexture2D(&texturesDesc, NULL, m_pTexture.GetAddressOf()), RENDER_ERR_TEXTURE);
    RETURN_IF_HR_FAILED(m_pD3D11RenderEnv->pD3d11Device->CreateRenderTargetView(m_pTexture.Get(), nullptr, m_pTargetView.GetAddressOf()), RENDER_ERR_TEXTURE);
    return RENDER_OK;
}

void CD3D11OffScreenRes::ReleaseRes()
{
    m_pTargetView.Reset();
    m_pTexture.Reset();
}

} // namespace render
