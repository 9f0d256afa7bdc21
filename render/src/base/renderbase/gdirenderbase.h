#pragma once

#include "base/gdihandles.h"
#include "base/renderbase/renderbase.h"

namespace render
{

// The GDI back-end's render base. Drawing goes straight to the window, through a device context that is held from a
// frame's first draw to its present. That context has no lock: those who draw on one handle take turns.
class CGDIRenderBase : public IRenderBase
{
public:
    using IRenderBase::IRenderBase;

    uint32_t SetRenderTarget(const std::shared_ptr<IGPURes>& pTarget) override;
    uint32_t Render() override;
    HDC GetHDC() override;

private:
    WindowDC m_HDC;
};

} // namespace render
