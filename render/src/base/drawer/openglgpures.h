#pragma once

#include "base/drawer/gpures.h"

namespace render
{

class CGLWinSys;

// One to three textures, each with a texture unit. The textures of a GPU image stay its producer's. The units come
// from the render base's pool, but for grey images: there is one of those for every glyph, far more than there are
// units, so they share one. All members are guarded by the window system's brackets.
class COpenGLGPURes : public IGPURes
{
public:
    explicit COpenGLGPURes(const std::weak_ptr<IRenderBase>& renderBase);
    ~COpenGLGPURes() override;
    COpenGLGPURes(const COpenGLGPURes&) = delete;
    COpenGLGPURes& operator=(const COpenGLGPURes&) = delete;

    uint32_t* GetResourceUnit() override { return m_uTexturesUnit.data(); }
    uint32_t* GetResourceID() override { return m_uTextures.data(); }
    uint32_t GetResourceNum() override { return m_uTextureNum; }

    // Inside the caller's bracket.
    uint32_t ResetRes(const ImageCommonInfo& stImageInfo) override;

    // The texture of an RGBA or grey image is as wide as its stride; that of a BGRA image has no padding.
    uint32_t UpdateGPURes(const RenderImage_& stImage) override;

private:
    void ReleaseRes();
    uint32_t CreateTextures(uint32_t count, IMAGE_FORMAT format);
    uint32_t CreateTextureSlots(uint32_t count);
    uint32_t TakeUnits();

    uint32_t UpdateTexturesByCPUDatas(const RenderImage_& stImage);
    uint32_t UpdateTexturesI420CPUData(const RenderImage_& stImage);
    uint32_t UpdateTexturesNV12CPUData(const RenderImage_& stImage);
    uint32_t UpdateTexturesRGBACPUData(const RenderImage_& stImage);
    uint32_t UpdateTexturesByGPUDatas(const RenderImage_& stImage);
    uint32_t CheckPlanes(const RenderImage_& stImage, uint32_t count, const char* invalid) const;
    void SelectTexture(size_t plane) const;

    std::array<uint32_t, MAX_PLANES> m_uTextures{};
    std::array<uint32_t, MAX_PLANES> m_uTexturesUnit{};
    uint32_t m_uTextureNum = 0;
    int32_t m_nPooledUnits = 0; // how many of the units must go back to the pool
    bool m_bOwnsTextures = false;
    const std::weak_ptr<IRenderBase> m_wpRenderBase;
    CGLWinSys* m_pGLWinSys = nullptr;
};

} // namespace render
