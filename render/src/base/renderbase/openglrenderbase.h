#pragma once

#include "base/renderbase/renderbase.h"

#include <string_view>

namespace render
{

class COpenGLOffScreenRes;

// At least OpenGL "2.0.0" with shading language "1.10", compared as texts.
bool IsOpenGLVersionSupported(std::string_view version, std::string_view shadingLanguage);

// The OpenGL context of one window, with an off-screen target and the pool of its texture units. Its own members
// are guarded by the window system's brackets.
class COpenGLRenderBase : public IRenderBase
{
public:
    explicit COpenGLRenderBase(HWND window);

    uint32_t SetRenderTarget(const std::shared_ptr<IGPURes>& pTarget) override;
    uint32_t Render() override;
    uint32_t CleanScreen(const RenderColor_* pColor) override;

    // Inside the caller's bracket.
    uint32_t CommitDataToRenderTarget() override;

    // The CGLWinSys.
    void* GetRenderEnv() override;

    // Empty when the driver has no framebuffer objects.
    std::shared_ptr<IGPURes> GetOffScreenRes() override;

    // Both inside the caller's bracket. The lowest free units are handed out; when they run out, those already
    // written stay taken.
    bool AllocTextureUnits(int32_t n, uint32_t* uTexturesUnit);
    void FreeTextureUnits(int32_t n, const uint32_t* uTexturesUnit);

private:
    void BindWindow();
    uint32_t TargetWindow();
    uint32_t TargetOffScreen(const IGPURes& target, bool isFirstDraw);
    uint32_t Present();
    void RunUserDrawCallback();

    std::shared_ptr<COpenGLOffScreenRes> m_pOffScreenRes;
    RenderColor_ m_ClearColor{0, 0, 0, MAX_COLOR_COMPONENT};
    std::vector<bool> m_TextureUnitPool; // true where the unit is taken
};

} // namespace render
