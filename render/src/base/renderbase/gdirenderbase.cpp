#include "base/renderbase/gdirenderbase.h"

namespace render
{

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

HDC CGDIRenderBase::GetHDC()
{
    if (!m_HDC)
        m_HDC = GetWindowClientDC(m_pHWND);
    if (!m_HDC)
        RenderLogError("GDI Render Failed, hDC is NULL.\n");
    CountGDIDraw(m_HDC.get());
    return m_HDC.get();
}

} // namespace render
