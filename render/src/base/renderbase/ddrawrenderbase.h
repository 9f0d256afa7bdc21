#pragma once

#include "base/renderbase/renderbase.h"

namespace render
{

// The DirectDraw back-end's render base. It presents nothing, since the drawer puts each frame on the screen itself,
// and it has no device context, so this back-end draws neither elements nor text.
class CDDrawRenderBase : public IRenderBase
{
public:
    using IRenderBase::IRenderBase;

    uint32_t CheckWindows(bool& bWinChanged) override;
    uint32_t SetRenderTarget(const std::shared_ptr<IGPURes>& pTarget) override;
    uint32_t Render() override;
    uint32_t CleanScreen(const RenderColor_* pColor) override;
    uint32_t SetVerticalSync(bool bEnable) override;
    HDC GetHDC() override;
    void* GetRenderEnv() override;
};

} // namespace render
