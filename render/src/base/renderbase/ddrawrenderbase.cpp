#include "base/renderbase/ddrawrenderbase.h"

namespace render
{

uint32_t CDDrawRenderBase::CheckWindows(bool& bWinChanged)
{
    bWinChanged = IsWindowSizeChanged();
    return RENDER_OK;
}

uint32_t CDDrawRenderBase::SetRenderTarget(const std::shared_ptr<IGPURes>& /*pTarget*/)
{
    return RENDER_ERR_UNSUPPORTED;
}

uint32_t CDDrawRenderBase::Render()
{
    SignalScreenShot();
    return RENDER_OK;
}

uint32_t CDDrawRenderBase::CleanScreen(const RenderColor_* /*pColor*/)
{
    return RENDER_ERR_UNSUPPORTED;
}

uint32_t CDDrawRenderBase::SetVerticalSync(bool /*bEnable*/)
{
    return RENDER_ERR_UNSUPPORTED;
}

HDC CDDrawRenderBase::GetHDC()
{
    return nullptr;
}

void* CDDrawRenderBase::GetRenderEnv()
{
    return nullptr;
}

} // namespace render
