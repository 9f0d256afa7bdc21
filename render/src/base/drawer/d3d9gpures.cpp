/*
 * Loads a frame into something the Direct3D 9 device can draw from. A CPU frame is converted or
 * scaled into an offscreen YUV surface owned here, while a GPU frame is either used in place or
 * copied into a render texture. m_pMainSurface, m_pRenderTex and m_uTextureMode carry the result
 * to the drawer. The description of the previous frame decides whether a surface or texture can be
 * kept, so it is compared before it is replaced.
 */
#include "base/drawer/d3d9gpures.h"

#include "base/creation.h"
#include "base/yuvplanes.h"

using Microsoft::WRL::ComPtr;

namespace render
{
namespace
{

constexpr uint32_t ERR_LOCK_FAILED = 0xFFFFFFFF;
constexpr ImageCommonInfo PROBE_FRAME{720, 576};

// In order of preference. The first is for 10-bit frames only.
constexpr std::array SURFACE_FORMATS{FOURCC_P010, FOURCC_YV12, FOURCC_YUY2, FOURCC_UYVY};

struct Conversion
{
    BIT_DEPTH depth;
    uint32_t fourCC;
    SurfaceFill fill;
};

// A pair without a row, such as 10-bit frames on a YUY2 surface, makes ColorConvert fail.
constexpr Conversion CONVERSIONS[] = {
    {BIT_DEPTH_8, FOURCC_YV12, CopyToYV12},    {BIT_DEPTH_8, FOURCC_YUY2, PackToYUY2},
    {BIT_DEPTH_8, FOURCC_UYVY, PackToUYVY},    {BIT_DEPTH_10, FOURCC_P010, PackToP010},
    {BIT_DEPTH_10, FOURCC_YV12, NarrowToYV12},
};

bool CheckFrame(const RenderImage_& image)
{
    return CheckPlanar420Format(image.eImageFormat, "D3D9 Drawer is unsupport %d\n") &&
           CheckPlanar420(image, image.BitDepth, "d3d colorConvert exception\n");
}

uint32_t FailCopy(uint32_t code)
{
    RenderLogError("Render CopyDataToSurface failed.\n");
    return code;
}

// A null surface counts as the wrong size, so FitMainSurface tries to create one in that case as
// well.
bool HasSize(IDirect3DSurface9* surface, uint32_t width, uint32_t height)
{
    D3DSURFACE_DESC description{};
    return surface && SUCCEEDED(surface->GetDesc(&description)) && description.Width == width &&
           description.Height == height;
}

} // namespace

CD3D9GPURes::CD3D9GPURes(const std::weak_ptr<IRenderBase>& renderBase, const std::weak_ptr<D3D9WindInfo>& windInfo)
    : m_pD3D9RenderEnv(static_cast<D3D9RenderEnv*>(LockD3D9RenderBaseOrThrow(renderBase)->GetRenderEnv())),
      m_pD3D9WindInfo(LockOrThrow(windInfo, "m_pD3D9RenderEnv->pd3d9-> or m_pD3DD is nullptr"))
{
    // Lets a failed surface reset show at construction rather than at the first frame. The probe
    // is released because frames get a surface of their own size.
    if (ResetMainSurface(PROBE_FRAME) != RENDER_OK)
        throw "ResetMainSurface failed!";
    ReleaseMainSurface();
}

// The old surface goes first, so a failure leaves none. A GPU frame brings its own surface, and
// nothing is created for it.
uint32_t CD3D9GPURes::ResetMainSurface(const ImageCommonInfo& stImageInfo)
{
    ReleaseMainSurface();
    if (stImageInfo.m_eDeviceType == DEVICE_TYPE_GPU)
        return RENDER_OK;

    const D3D9WindInfo& info = *m_pD3D9WindInfo;
    for (uint32_t i = stImageInfo.m_eBitDepth == BIT_DEPTH_10 ? 0 : 1; i < SURFACE_FORMATS.size(); ++i)
    {
        const auto format = static_cast<D3DFORMAT>(SURFACE_FORMATS[i]);
        ComPtr<IDirect3DSurface9> surface;
        const HRESULT result = m_pD3D9RenderEnv->pD3DD->CreateOffscreenPlainSurface(
            stImageInfo.m_uWidth, stImageInfo.m_uHeight, format, D3DPOOL_DEFAULT, &surface, nullptr);
        if (FAILED(result))
        {
            RenderLogError("CD3DRender::CreateMainSurface CreateOffscreenPlainSurface Failed, ErorCode[%ld]\n", result);
            continue;
        }
        // StretchRect has to convert from this format to the display's, so a surface that can be
        // created but not converted is passed over and freed by its ComPtr.
        if (FAILED(m_pD3D9RenderEnv->pd3d9->CheckDeviceFormatConversion(info.Adapter, info.DeviceType, format,
                                                                        info.DisplayMode.Format)))
            continue;

        RenderLogDebug("CreateMainSurface Success. Format is %d\n", i);
        // m_pOwnedSurface keeps the surface alive and m_pMainSurface is the one that gets drawn.
        // For a GPU frame the second is set without the first.
        m_pOwnedSurface = surface;
        m_pMainSurface = surface.Get();
        m_dwFourCC = SURFACE_FORMATS[i];
        // Scaling is set up for YV12 alone. With another format the value stays empty and
        // ScaleToSurface refuses the frame.
        if (m_dwFourCC == FOURCC_YV12)
            m_eScaleFormat = PIX_FMT_YUV420P;
        return RENDER_OK;
    }
    return RENDER_ERR_DRAW;
}

uint32_t CD3D9GPURes::UpdateTexturesByCPUDatas(const RenderImage_& stImage, bool bAntiAlias, uint32_t showWidth,
                                               uint32_t showHeight)
{
    // UpdateTexturesByGPUDatas sets this mode. While it is on, DrawImage would draw the texture
    // and not the surface filled here, so the frame is refused.
    if (m_uTextureMode == TEXTURE_MODE_ON)
    {
        RenderLogError("D3D9 UpdateTexturesByGPUDatas not support Texture mode!\n");
        return RENDER_ERR_UNSUPPORTED;
    }
    if (const uint32_t result = FitMainSurface(ImageCommonInfo::Of(stImage), bAntiAlias, showWidth, showHeight))
        return result;

    const CLockedSurface locked(m_pMainSurface, 0);
    if (FAILED(locked.Result()))
    {
        RenderLogError("Render LockRect failed,0x%x.\n", locked.Result());
        return ERR_LOCK_FAILED;
    }
    // A frame that already has the show size goes through ColorConvert, which also takes 10-bit
    // frames; ScaleToSurface takes 8-bit ones.
    if (bAntiAlias && (showWidth != stImage.uWidth[0] || showHeight != stImage.uHeight[0]))
        return ScaleToSurface(locked.Rect(), stImage, showWidth, showHeight);
    if (!ColorConvert(m_dwFourCC, locked.Rect(), stImage))
        return FailCopy(bAntiAlias ? RENDER_ERR_SURFACE_COPY : RENDER_ERR_SURFACE_FILL);
    return RENDER_OK;
}

uint32_t CD3D9GPURes::UpdateTexturesByGPUDatas(const RenderImage_& stImage, const RECT* pSrcRect, bool bTextureMode,
                                               uint32_t uiMipmapLevel)
{
    const ImageCommonInfo stImageInfo = ImageCommonInfo::Of(stImage);
    // This compares with the previous frame, so it has to come before the values are overwritten.
    // The texture is kept while description and level count stay the same.
    if (!bTextureMode || stImageInfo != m_stImageCommonInfo || uiMipmapLevel != m_uMipmapLevel)
        m_pRenderTex.Reset();
    ReleaseMainSurface();
    m_stImageCommonInfo = stImageInfo;
    m_uTextureMode = bTextureMode ? TEXTURE_MODE_ON : TEXTURE_MODE_OFF;
    m_uMipmapLevel = bTextureMode ? uiMipmapLevel : 1;

    auto* const decoded = reinterpret_cast<IDirect3DSurface9*>(stImage.pData[0]);
    if (!bTextureMode)
    {
        // No reference is added, so the decoder's surface has to stay valid until DrawSurface has
        // used it. The source rectangle is applied there too.
        m_pMainSurface = decoded;
        return RENDER_OK;
    }
    if (!m_pRenderTex)
        CreateRenderTex();
    return CopyToRenderTex(decoded, pSrcRect);
}

bool CD3D9GPURes::ColorConvert(uint32_t fourCC, const D3DLOCKED_RECT& locked, const RenderImage_& stImage)
{
    if (!CheckFrame(stImage))
        return false;

    for (const Conversion& conversion : CONVERSIONS)
    {
        if (conversion.depth == stImage.BitDepth && conversion.fourCC == fourCC)
        {
            conversion.fill(stImage, static_cast<uint8_t*>(locked.pBits), locked.Pitch);
            return true;
        }
    }
    return false;
}

// The surface, and with it the scale handle, is kept for as long as the frames and the show size stay the same.
uint32_t CD3D9GPURes::FitMainSurface(const ImageCommonInfo& stImageInfo, bool bAntiAlias, uint32_t showWidth,
                                     uint32_t showHeight)
{
    if (stImageInfo != m_stImageCommonInfo)
    {
        m_stImageCommonInfo = {}; // after a failure there is no surface for the earlier frames either
        RETURN_IF_ERROR(ResetMainSurface(stImageInfo));
        m_stImageCommonInfo = stImageInfo;
    }

    // A reset above gives the surface the frame's size, which is replaced here when the show size
    // differs. Failures of this reset and the next are caught by the null check that follows.
    if (bAntiAlias && !HasSize(m_pMainSurface, showWidth, showHeight))
    {
        ResetMainSurface(
            {showWidth, showHeight, stImageInfo.m_eBitDepth, stImageInfo.m_eDeviceType, stImageInfo.m_eImageFormat});
    }
    else if (!bAntiAlias && m_bShowSizeSurface)
    {
        // The surface left from anti-aliasing was made for the show size, so one of the frame's
        // size takes its place.
        ResetMainSurface(stImageInfo);
    }
    m_bShowSizeSurface = bAntiAlias;

    if (!m_pMainSurface)
    {
        RenderLogError("The MainSurface is nullptr!\n");
        return RENDER_ERR_NULL;
    }
    return RENDER_OK;
}

// The scale handle was set up for this surface's pitch and size, so it must not outlive the
// surface. Clearing m_pMainSurface also forgets a decoder's surface.
void CD3D9GPURes::ReleaseMainSurface()
{
    m_pMainSurface = nullptr;
    m_pOwnedSurface.Reset();
    m_eScaleFormat.reset();
    m_pScaleHandle.reset();
}

uint32_t CD3D9GPURes::ScaleToSurface(const D3DLOCKED_RECT& locked, const RenderImage_& image, uint32_t showWidth,
                                     uint32_t showHeight)
{
    if (!CheckFrame(image) || image.BitDepth != BIT_DEPTH_8 || !m_eScaleFormat)
        return FailCopy(RENDER_ERR_SURFACE_COPY);

    // Created at the first scaled frame, because the pitch is known once the surface is locked.
    if (!m_pScaleHandle)
    {
        InitScaleHandle(image.uWidth[0], image.uHeight[0], image.uWidthStride[0], showWidth, showHeight, locked.Pitch,
                        PIX_FMT_YUV420P, *m_eScaleFormat, &m_pScaleHandle, true);
    }
    if (!m_pScaleHandle)
    {
        RenderLogError("Render RectMapInit failed.\n");
        return RENDER_ERR_SURFACE_COPY;
    }

    // Chroma rows take half the luma pitch: 512 for y gives 256 for u and v.
    const auto [y, u, v] = YV12Planes(static_cast<uint8_t*>(locked.pBits), locked.Pitch, showHeight);
    const ScalePicture target{{y, u, v}, {locked.Pitch, locked.Pitch / 2, locked.Pitch / 2}};
    return ScaleImage(m_pScaleHandle.get(), &target, &image) ? RENDER_OK : FailCopy(RENDER_ERR_SURFACE_COPY);
}

void CD3D9GPURes::CreateRenderTex()
{
    IDirect3DDevice9* const device = m_pD3D9RenderEnv->pD3DD;
    const HRESULT result =
        device->CreateTexture(m_stImageCommonInfo.m_uWidth, m_stImageCommonInfo.m_uHeight, m_uMipmapLevel,
                              D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &m_pRenderTex, nullptr);
    if (FAILED(result))
    {
        RenderLogError("Failed to create texture. (hr=0x%lx)\n", result);
        return;
    }
    // Sampler states belong to the device rather than the texture, so setting them here carries
    // over to the draw.
    for (const D3DSAMPLERSTATETYPE filter : {D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER, D3DSAMP_MIPFILTER})
        device->SetSamplerState(0, filter, D3DTEXF_LINEAR);
}

// Only the smallest level is filled: it is the one nearest to the window's size.
uint32_t CD3D9GPURes::CopyToRenderTex(IDirect3DSurface9* surface, const RECT* pSrcRect)
{
    if (!m_pRenderTex)
    {
        RenderLogError("the RenderTex is null!\n");
        return RENDER_ERR_NULL;
    }

    ComPtr<IDirect3DSurface9> level;
    // Levels count from 0: with 1920 x 1080 and three levels this is level 2, 480 x 270, the one
    // DrawTexturedQuad samples.
    HRESULT result = m_pRenderTex->GetSurfaceLevel(m_uMipmapLevel - 1, &level);
    if (FAILED(result))
    {
        RenderLogError("Failed IDirect3DTexture9_GetSurfaceLevel: 0x%0lx\n", result);
        return RENDER_ERR_SURFACE_COPY;
    }
    // The source rectangle is stretched over the whole level, so cropping is finished here. A null
    // surface becomes an error without a call to the device.
    result = surface ? m_pD3D9RenderEnv->pD3DD->StretchRect(surface, pSrcRect, level.Get(), nullptr, D3DTEXF_NONE)
                     : D3DERR_INVALIDCALL;
    if (FAILED(result))
    {
        RenderLogError("StretchRect failed: 0x%0lx\n", result);
        return RENDER_ERR_SURFACE_COPY;
    }
    return RENDER_OK;
}

} // namespace render
