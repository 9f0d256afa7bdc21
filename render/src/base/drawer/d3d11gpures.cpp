/*
 * Holds the Direct3D 11 textures and views for an image and brings each new frame into them.
 * UpdateGPURes first lets ResetRes rebuild whatever no longer fits, then either uploads the planes
 * of a CPU frame or borrows the views of a decoded GPU frame. m_ppView gathers the views of both
 * kinds, and m_uResourceNum tells how many there are. The stored description and applied mode say
 * what the resources were built for, and change only when a reset succeeds.
 */
#include "base/drawer/d3d11gpures.h"

#include "base/renderlog.h"
#include "base/yuvplanes.h"

#include <algorithm>

namespace render
{
namespace
{

// An NV12 frame is read through two views, one for luma and one for the interleaved chroma.
constexpr uint32_t DECODER_VIEWS = 2;

constexpr bool IsPlanar(IMAGE_FORMAT format)
{
    return format == IMAGE_FORMAT_I420 || format == IMAGE_FORMAT_I444;
}

constexpr bool HasFourChannels(IMAGE_FORMAT format)
{
    return format == IMAGE_FORMAT_RGBA || format == IMAGE_FORMAT_BGRA;
}

// DXGI_FORMAT_UNKNOWN for a format that cannot be uploaded.
DXGI_FORMAT TextureFormatOf(const ImageCommonInfo& info)
{
    // Ten bits do not fit an 8-bit channel, so such samples take 16 bits each.
    if (IsPlanar(info.m_eImageFormat))
        return info.m_eBitDepth == BIT_DEPTH_10 ? DXGI_FORMAT_R16_UNORM : DXGI_FORMAT_R8_UNORM;
    // RGBA and BGRA share one texture format, so the texture itself does not tell the two byte
    // orders apart.
    if (HasFourChannels(info.m_eImageFormat))
        return DXGI_FORMAT_B8G8R8A8_UNORM;
    return info.m_eImageFormat == IMAGE_FORMAT_GRAY8 ? DXGI_FORMAT_R8_UNORM : DXGI_FORMAT_UNKNOWN;
}

// In the unit of the image's strides.
size_t RowLength(const RenderImage_& image, size_t plane)
{
    // Four-channel strides count pixels and GRAY8 has one byte per pixel, so the width serves for
    // both.
    if (!IsPlanar(image.eImageFormat))
        return image.uWidth[0];
    const bool isHalved = plane > 0 && image.eImageFormat == IMAGE_FORMAT_I420;
    // An 8-bit I420 image 1920 wide needs 1920 bytes per luma row and 960 per chroma row. Halving
    // comes before the multiplication and rounds down, as the chroma texture's width does.
    return image.uWidth[0] / (isHalved ? 2 : 1) * BytesPerSample(image.BitDepth);
}

D3D11_SHADER_RESOURCE_VIEW_DESC ViewDescOf(const D3D11_TEXTURE2D_DESC& texture)
{
    D3D11_SHADER_RESOURCE_VIEW_DESC view{};
    view.Format = texture.Format;
    // A multisampled texture needs its own view dimension, which has no mip levels; the count set
    // below then has no effect.
    view.ViewDimension = texture.SampleDesc.Count > 1 ? D3D11_SRV_DIMENSION_TEXTURE2DMS : D3D11_SRV_DIMENSION_TEXTURE2D;
    view.Texture2D.MipLevels = texture.MipLevels;
    return view;
}

} // namespace

// Starts with one level and one sample; callers change the copy they get. Both bind flags are
// needed, as the textures get a shader view and a target view, and generating mip levels requires
// both.
D3D11_TEXTURE2D_DESC MakeTextureDesc(const ImageCommonInfo& stImageInfo, DXGI_FORMAT format)
{
    return {.Width = stImageInfo.m_uWidth,
            .Height = stImageInfo.m_uHeight,
            .MipLevels = 1,
            .ArraySize = 1,
            .Format = format,
            .SampleDesc = {1, 0},
            .Usage = D3D11_USAGE_DEFAULT,
            .BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE,
            .CPUAccessFlags = 0,
            .MiscFlags = 0};
}

UINT MakeMultisampled(ID3D11Device* device, D3D11_TEXTURE2D_DESC& texturesDesc)
{
    // With no quality reported this wraps round to the standard pattern.
    UINT levels = 0;
    device->CheckMultisampleQualityLevels(texturesDesc.Format, MSAA_SAMPLES, &levels);
    // Qualities count from 0, so the best one is one below the reported number: 17 levels give
    // quality 16.
    texturesDesc.SampleDesc = {MSAA_SAMPLES, levels - 1};
    return levels;
}

CD3D11GPURes::CD3D11GPURes(const std::weak_ptr<IRenderBase>& renderBase)
    : m_wpRenderBase(renderBase), m_pD3D11RenderEnv(GetD3D11RenderEnv(renderBase))
{
}

uint32_t CD3D11GPURes::ResetRes(const ImageCommonInfo& stImageInfo)
{
    // A failed reset keeps the description but not its textures.
    if (stImageInfo == m_stImageCommonInfo && m_eResMode == m_eAppliedResMode && m_uResourceNum != 0)
        return RENDER_OK;

    uint32_t result = RENDER_OK;
    if (stImageInfo.m_eDeviceType == DEVICE_TYPE_CPU)
        result = ResetTextures(stImageInfo);
    else if (stImageInfo.m_eDeviceType != DEVICE_TYPE_GPU)
        ReleaseRes();
    else if (stImageInfo.m_eImageFormat == IMAGE_FORMAT_NV12)
        result = LOG_IF_ERROR(ResetTextureNV12TypeForGPU());
    else
        result = RENDER_ERR_UNSUPPORTED;

    // Unsupported images are refused before anything is released, so the previous resources stay
    // usable along with their description. Other failures may leave a half-built set, which is
    // dropped whole.
    if (result == RENDER_OK)
    {
        m_stImageCommonInfo = stImageInfo;
        m_eAppliedResMode = m_eResMode;
    }
    else if (result != RENDER_ERR_UNSUPPORTED)
        ReleaseRes();
    return result;
}

uint32_t CD3D11GPURes::UpdateGPURes(const RenderImage_& stImage)
{
    if (const uint32_t result = LogResult(ResetRes(ImageCommonInfo::Of(stImage)), "ResetRes(stImage)"))
        return result;
    // Runs for each GPU frame, even when ResetRes had nothing to do, because the views come with
    // the frame and not with its description.
    if (stImage.eDeviceType == DEVICE_TYPE_GPU)
        return BorrowViews(stImage);
    return stImage.eDeviceType == DEVICE_TYPE_CPU ? UploadPlanes(stImage) : RENDER_ERR_UNSUPPORTED;
}

uint32_t CD3D11GPURes::ResetTextures(const ImageCommonInfo& stImageInfo)
{
    D3D11_TEXTURE2D_DESC texturesDesc = MakeTextureDesc(stImageInfo, TextureFormatOf(stImageInfo));
    if (texturesDesc.Format == DXGI_FORMAT_UNKNOWN)
        return RENDER_ERR_UNSUPPORTED;

    if (m_eResMode == RES_MODE_MIPMAPPED)
    {
        texturesDesc.MipLevels = GetTextureLevel(m_wpRenderBase.lock(), true, stImageInfo.m_eBitDepth,
                                                 stImageInfo.m_uWidth, stImageInfo.m_uHeight);
    }
    // Direct3D accepts GenerateMips only for textures created with this flag.
    if (texturesDesc.MipLevels > 1)
        texturesDesc.MiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS;
    // Multisampled textures may have just one level, which holds because only the mipmapped mode
    // raises the count.
    if (m_eResMode == RES_MODE_MULTISAMPLED)
        SetMSAADesc(texturesDesc);

    if (IsPlanar(stImageInfo.m_eImageFormat))
        return LOG_IF_ERROR(ResetTextureI420Type(texturesDesc, stImageInfo.m_eImageFormat));
    return LOG_IF_ERROR(ResetTextureRGBType(texturesDesc));
}

uint32_t CD3D11GPURes::ResetTextureI420Type(D3D11_TEXTURE2D_DESC texturesDesc, IMAGE_FORMAT format)
{
    ReleaseRes();
    // Set before the textures exist; if one of them fails, ResetRes releases everything and the
    // count returns to 0.
    m_uResourceNum = MAX_PLANES;
    RETURN_IF_HR_FAILED(m_pD3D11RenderEnv->pD3d11Device->CreateTexture2D(&texturesDesc, NULL, &m_ppTexture[0]), RENDER_ERR_TEXTURE);
    if (format == IMAGE_FORMAT_I420)
    {
        // The description is a copy, so halving it leaves the caller's alone: 1920 x 1080 luma
        // gets 960 x 540 chroma. I444 keeps the full size.
        texturesDesc.Width /= 2;
        texturesDesc.Height /= 2;
    }
    for (size_t i = 1; i < MAX_PLANES; ++i)
        RETURN_IF_HR_FAILED(m_pD3D11RenderEnv->pD3d11Device->CreateTexture2D(&texturesDesc, NULL, &m_ppTexture[i]), RENDER_ERR_TEXTURE);

    // One view description fits all planes, since it holds format, dimension and level count but
    // no size.
    const D3D11_SHADER_RESOURCE_VIEW_DESC resourceViewDesc = ViewDescOf(texturesDesc);
    for (size_t i = 0; i < MAX_PLANES; ++i)
        RETURN_IF_HR_FAILED(m_pD3D11RenderEnv->pD3d11Device->CreateShaderResourceView(m_ppTexture[i], &resourceViewDesc, &m_ppResourceView[i]), RENDER_ERR_TEXTURE);
    for (size_t i = 0; i < MAX_PLANES; ++i)
        RETURN_IF_HR_FAILED(m_pD3D11RenderEnv->pD3d11Device->CreateRenderTargetView(m_ppTexture[i], nullptr, &m_ppTargetView[i]), RENDER_ERR_TEXTURE);
    std::ranges::copy(m_ppResourceView, m_ppView.begin());
    return RENDER_OK;
}

// Serves GRAY8 as well as the four-channel formats, as each fits a single texture.
uint32_t CD3D11GPURes::ResetTextureRGBType(const D3D11_TEXTURE2D_DESC& texturesDesc)
{
    ReleaseRes();
    m_uResourceNum = 1;
    const D3D11_SHADER_RESOURCE_VIEW_DESC resourceViewDesc = ViewDescOf(texturesDesc);
    RETURN_IF_HR_FAILED(m_pD3D11RenderEnv->pD3d11Device->CreateTexture2D(&texturesDesc, NULL, &m_ppTexture[0]), RENDER_ERR_TEXTURE);
    RETURN_IF_HR_FAILED(m_pD3D11RenderEnv->pD3d11Device->CreateShaderResourceView(m_ppTexture[0], &resourceViewDesc, &m_ppResourceView[0]), RENDER_ERR_TEXTURE);
    RETURN_IF_HR_FAILED(m_pD3D11RenderEnv->pD3d11Device->CreateRenderTargetView(m_ppTexture[0], nullptr, &m_ppTargetView[0]), RENDER_ERR_TEXTURE);
    m_ppView[0] = m_ppResourceView[0];
    return RENDER_OK;
}

// Creates no textures, only the count; the views stay empty until BorrowViews fills them.
uint32_t CD3D11GPURes::ResetTextureNV12TypeForGPU()
{
    ReleaseRes();
    m_uResourceNum = DECODER_VIEWS;
    return RENDER_OK;
}

void CD3D11GPURes::SetMSAADesc(D3D11_TEXTURE2D_DESC& texturesDesc) const
{
    RenderLogNotice(" 4 Count MSAA Quality:%d\n", MakeMultisampled(m_pD3D11RenderEnv->pD3d11Device, texturesDesc));
}

void CD3D11GPURes::ReleaseRes()
{
    m_ppView = {};
    m_ppTargetView = {};
    m_ppResourceView = {};
    m_ppTexture = {};
    // The zero makes the next ResetRes build anew, even for an unchanged description.
    m_uResourceNum = 0;
}

uint32_t CD3D11GPURes::BorrowViews(const RenderImage_& stImage)
{
    // For a GPU frame the first data pointer leads to a record of two views, not to pixels.
    const auto* views = reinterpret_cast<const D3D11DecoderViews*>(stImage.pData[0]);
    if (!views)
    {
        // Keeps the previous frame's views from staying behind when this one brings none.
        ReleaseRes();
        return RENDER_ERR_INVALID_IMAGE;
    }
    m_ppView = {views->pLumaView, views->pChromaView};
    return RENDER_OK;
}

uint32_t CD3D11GPURes::UploadPlanes(const RenderImage_& stImage)
{
    // Direct3D reads whole rows whatever the stride, and so would run off the end of the plane.
    for (size_t i = 0; i < m_uResourceNum; ++i)
    {
        if (stImage.pData[i] && stImage.uWidthStride[i] < RowLength(stImage, i))
            return RENDER_ERR_INVALID_IMAGE;
    }

    // UpdateSubresource wants bytes: a BGRA stride of 1920 pixels becomes 7680.
    const uint32_t unit = HasFourChannels(stImage.eImageFormat) ? BYTES_PER_BGRA_PIXEL : 1;
    // The immediate context is not thread-safe and is shared with the drawers, which take the same
    // mutex.
    const std::lock_guard lock(*m_pD3D11RenderEnv->pContextMutex);
    for (size_t i = 0; i < m_uResourceNum; ++i)
    {
        if (stImage.pData[i])
        {
            // Subresource 0 is the largest level; for a mipmapped texture the drawer generates the
            // rest before it draws.
            m_pD3D11RenderEnv->pD3d11Context->UpdateSubresource(m_ppTexture[i], 0, nullptr, stImage.pData[i],
                                                                stImage.uWidthStride[i] * unit, 0);
        }
    }
    return RENDER_OK;
}

} // namespace render
