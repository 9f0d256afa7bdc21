#include "base/renderbase/gdirenderbase.h"

namespace render
{

uint32_t CGDIRenderBase::CheckWindows(bool& bWinChanged)
{
    bWinChanged = IsWindowSizeChanged();
    return RENDER_OK;
}

// Counting the draw keeps GetHDC() from painting the window black under a video frame.
uint32_t CGDIRenderBase::SetRenderTarget(const std::shared_ptr<IGPURes>& /*pTarget*/)
{
    ++m_uDrawCount;
    return RENDER_OK;
}

uint32_t CGDIRenderBase::Render()
{
    m_HDC.reset();
    m_uDrawCount = 0;
    SignalScreenShot();
    return RENDER_OK;
}

uint32_t CGDIRenderBase::CleanScreen(const RenderColor_* /*pColor*/)
{
    return RENDER_ERR_UNSUPPORTED;
}

uint32_t CGDIRenderBase::SetVerticalSync(bool /*bEnable*/)
{
    return RENDER_ERR_UNSUPPORTED;
}

HDC CGDIRenderBase::GetHDC()
{
    if (!m_HDC)
        m_HDC = GetWindowClientDC(m_pHWND);
    if (!m_HDC)
        RenderLogError("GDI Render Failed, hDC is NULL.\n");
    CountGDIDraw(m_HDC.get());
    return m_HDC.get();
}

void* CGDIRenderBase::GetRenderEnv()
{
    return nullptr;
}

} // namespace render
