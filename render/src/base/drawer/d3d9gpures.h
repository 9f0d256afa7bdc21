#pragma once

#include "base/drawer/scaleadapter.h"
#include "base/renderbase/d3d9renderbase.h"

#include <optional>

namespace render
{

enum TEXTURE_MODE : uint32_t
{
    TEXTURE_MODE_OFF = 0, // the frame is in the main surface
    TEXTURE_MODE_ON = 1,  // the frame is in the render texture
};

// The surface or texture that holds the current frame. The drawer owns it; it has no lock of its own.
class CD3D9GPURes
{
public:
    // Throws when the device has no YUV surface that it can convert into the display's format.
    CD3D9GPURes(const std::weak_ptr<IRenderBase>& renderBase, const std::weak_ptr<D3D9WindInfo>& windInfo);

    uint32_t ResetMainSurface(const ImageCommonInfo& stImageInfo);

    // With bAntiAlias the frame is scaled to the show size.
    uint32_t UpdateTexturesByCPUDatas(const RenderImage_& stImage, bool bAntiAlias, uint32_t showWidth,
                                      uint32_t showHeight);

    uint32_t UpdateTexturesByGPUDatas(const RenderImage_& stImage, const RECT* pSrcRect, bool bTextureMode,
                                      uint32_t uiMipmapLevel);

    // Fills a locked surface of the frame's size, from a frame of either bit depth.
    static bool ColorConvert(uint32_t fourCC, const D3DLOCKED_RECT& locked, const RenderImage_& stImage);

    // The drawer only reads these.
    IDirect3DSurface9* m_pMainSurface = nullptr; // m_pOwnedSurface, or the decoder's while its frame is being drawn
    Microsoft::WRL::ComPtr<IDirect3DTexture9> m_pRenderTex;
    TEXTURE_MODE m_uTextureMode = TEXTURE_MODE_OFF;

private:
    uint32_t FitMainSurface(const ImageCommonInfo& stImageInfo, bool bAntiAlias, uint32_t showWidth,
                            uint32_t showHeight);
    void ReleaseMainSurface();
    uint32_t ScaleToSurface(const D3DLOCKED_RECT& locked, const RenderImage_& image, uint32_t showWidth,
                            uint32_t showHeight);
    void CreateRenderTex();
    uint32_t CopyToRenderTex(IDirect3DSurface9* surface, const RECT* pSrcRect);

    const D3D9RenderEnv* m_pD3D9RenderEnv;
    std::shared_ptr<D3D9WindInfo> m_pD3D9WindInfo;
    ImageCommonInfo m_stImageCommonInfo; // of the last frame
    Microsoft::WRL::ComPtr<IDirect3DSurface9> m_pOwnedSurface;
    uint32_t m_dwFourCC = 0;
    bool m_bShowSizeSurface = false;
    std::optional<ScalePixelFormat> m_eScaleFormat; // none when the scaler cannot fill the surface
    OwnedScaleHandle m_pScaleHandle;
    uint32_t m_uMipmapLevel = 1;
};

} // namespace render
