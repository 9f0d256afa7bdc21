#pragma once

#include "base/drawer/gpures.h"

namespace render
{

class CGLWinSys;

// The off-screen target of an OpenGL render base: a framebuffer with one RGBA renderbuffer, which has no storage
// until it is first sized. It opens its own brackets.
class COpenGLOffScreenRes : public IGPURes
{
public:
    explicit COpenGLOffScreenRes(CGLWinSys* pGLWinSys);
    ~COpenGLOffScreenRes() override;
    COpenGLOffScreenRes(const COpenGLOffScreenRes&) = delete;
    COpenGLOffScreenRes& operator=(const COpenGLOffScreenRes&) = delete;

    uint32_t* GetResourceUnit() override { return &m_uTextureUnit; }
    uint32_t* GetResourceID() override { return &m_uRenderBuffer; }
    uint32_t GetResourceNum() override { return 1; }
    uint32_t ResetRes(const ImageCommonInfo& stImageInfo) override;

    // Only sizes the target; no pixels are uploaded.
    uint32_t UpdateGPURes(const RenderImage_& stImage) override;

    uint32_t GetFrameBuffer() const { return m_uFrameBuffer; }

private:
    uint32_t AllocateStorage(const ImageCommonInfo& stImageInfo);

    uint32_t m_uFrameBuffer = 0;
    uint32_t m_uRenderBuffer = 0;
    uint32_t m_uTextureUnit = 0;
    CGLWinSys* const m_pGLWinSys;
};

} // namespace render
