/*
 * Works out how many mip levels an image needs for the window, and wraps single-channel pixels in
 * an image record that is checked before it goes to a texture.
 */
#include "base/drawer/gpures.h"

#include "base/renderbase/renderbase.h"

namespace render
{

uint32_t GetTextureLevel(const std::shared_ptr<IRenderBase>& pRenderBase, bool bMipMap, BIT_DEPTH eBitDepth,
                         uint32_t uWidth, uint32_t uHeight)
{
    constexpr uint32_t MAX_LEVELS = 5;
    if (!pRenderBase)
    {
        RenderLogError("The renderbase is nullptr in GetTextureLevel.\n");
        return 1;
    }
    if (!bMipMap || eBitDepth == BIT_DEPTH_10)
        return 1;

    uint32_t halvings = 0;
    // Stops at the first side that no longer exceeds the window. For 3840x2160 in an 800x600
    // window, 1920x1080 is still larger both ways but 960x540 is lower than 600, so the result is
    // 2.
    while (halvings < MAX_LEVELS && uWidth >> halvings > pRenderBase->GetWindowWidth() &&
           uHeight >> halvings > pRenderBase->GetWindowHeight())
        ++halvings;
    return std::max(halvings, 1U);
}

uint32_t UploadGrayImage(const RenderImage_& stImage, const std::shared_ptr<IGPURes>& pGPURes)
{
    if (!stImage.pData[0] || stImage.uWidth[0] == 0 || stImage.uHeight[0] == 0)
    {
        RenderLogError("invalid image:pData:%p,unWidth:%d,unHeight:%d,device type:%d\n", stImage.pData[0],
                       stImage.uWidth[0], stImage.uHeight[0], stImage.eDeviceType);
        return RENDER_ERR_INVALID_IMAGE;
    }
    if (!pGPURes)
    {
        RenderLogError("pGPURes is nullptr!\n");
        return RENDER_ERR_NULL;
    }
    return LOG_IF_ERROR(pGPURes->UpdateGPURes(stImage));
}

// The record only points at the pixels, which must outlive its use. Rows are packed, so the stride
// equals the width.
RenderImage_ MakeGrayImage(uint8_t* pixels, uint32_t width, uint32_t height)
{
    return {.eImageFormat = IMAGE_FORMAT_GRAY8,
            .pData = {pixels},
            .uWidth = {width},
            .uHeight = {height},
            .uWidthStride = {width}};
}

} // namespace render
