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

    uint32_t SetRenderTarget(const std::shared_ptr<IGPURes>& pTarget) override;
    uint32_t Render() override;
};

} // namespace render
