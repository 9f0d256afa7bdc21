#pragma once

#include "base/renderrecords.h"

#include <memory>

namespace render
{

class IRenderBase;

enum RES_MODE : uint32_t
{
    RES_MODE_PLAIN = 0,
    RES_MODE_MULTISAMPLED = 1,
    RES_MODE_MIPMAPPED = 2,
};

// The textures of one image, or a render target. It must be destroyed before its render base.
class IGPURes
{
public:
    virtual ~IGPURes() = default;

    // The texture units and names, where the back-end has such things.
    virtual uint32_t* GetResourceUnit() { return nullptr; }
    virtual uint32_t* GetResourceID() { return nullptr; }
    virtual uint32_t GetResourceNum() = 0;

    // Makes the textures for the description, unless they already match it.
    virtual uint32_t ResetRes(const ImageCommonInfo& stImageInfo) = 0;

    // Sizes the textures for the image, then uploads its planes or takes over its views.
    virtual uint32_t UpdateGPURes(const RenderImage_& stImage) = 0;

    RES_MODE m_eResMode = RES_MODE_PLAIN; // what the owner asks for

    // What the present textures were made for; only the resource itself writes these.
    RES_MODE m_eAppliedResMode = RES_MODE_PLAIN;
    ImageCommonInfo m_stImageCommonInfo;
};

// The mip levels, 1 to 5, that bring an image down to the size of the window.
uint32_t GetTextureLevel(const std::shared_ptr<IRenderBase>& pRenderBase, bool bMipMap, BIT_DEPTH eBitDepth,
                         uint32_t uWidth, uint32_t uHeight);

// Uploads packed 8-bit coverage, such as a glyph or a mask.
uint32_t UploadGrayImage(const RenderImage_& stImage, const std::shared_ptr<IGPURes>& pGPURes);

RenderImage_ MakeGrayImage(uint8_t* pixels, uint32_t width, uint32_t height);

} // namespace render
