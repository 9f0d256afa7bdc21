/*
 * Refuses render targets; a present only signals the screenshot and reports success.
 */
#include "base/renderbase/ddrawrenderbase.h"

namespace render
{

uint32_t CDDrawRenderBase::SetRenderTarget(const std::shared_ptr<IGPURes>& /*pTarget*/)
{
    return RENDER_ERR_UNSUPPORTED;
}

uint32_t CDDrawRenderBase::Render()
{
    SignalScreenShot();
    return RENDER_OK;
}

} // namespace render
