#pragma once

#include "base/drawer/renderpipelinedrawer.h"

namespace render
{

// Gives a window a shape: multiplies the finished frame by a mask that is stretched over it, so that 255 keeps the
// frame and 0 leaves black. Direct3D 11 only. The factory owns it and guards it with its mask mutex.
class CProfiledWindowDrawer
{
public:
    // The mask is width x height bytes, from the top row down.
    CProfiledWindowDrawer(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type, std::vector<uint8_t> mask,
                          uint32_t width, uint32_t height);

    uint32_t Draw();

private:
    // Empty on failure.
    std::shared_ptr<IGPURes> CreateProfiledWindowGPURes() const;

    std::vector<uint8_t> m_Mask;
    const uint32_t m_uWidth;
    const uint32_t m_uHeight;
    const std::weak_ptr<IRenderBase> m_wpRenderBase;
    const std::shared_ptr<CRenderPipelineDrawer> m_pDrawer;
    const RENDER_TYPE m_eRenderType;
    std::shared_ptr<IGPURes> pGPURes;
};

} // namespace render
