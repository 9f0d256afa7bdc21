#pragma once

#include "base/renderrecords.h"

#include <memory>

namespace render
{

class IRenderBase;

// Draws video frames for one render base. What a drawer does not override, it does not support.
class IDrawer
{
public:
    explicit IDrawer(std::weak_ptr<IRenderBase> renderBase) : m_wpRenderBase(std::move(renderBase)) {}
    virtual ~IDrawer() = default;

    virtual uint32_t SetVerticalSync(bool /*bEnable*/) { return RENDER_ERR_UNSUPPORTED; }

    // NULL stands for the whole frame and the whole window. Keep the rectangles alive while the drawer may draw.
    virtual uint32_t SetSrcDstRect(const RenderRect_* /*pSrcRect*/, const RenderRect_* /*pDstRect*/)
    {
        return RENDER_ERR_UNSUPPORTED;
    }

    virtual uint32_t SetVerAndTexCoords(SHADER_NAME, const VerAndTexCoords&) { return RENDER_ERR_UNSUPPORTED; }
    virtual uint32_t SetConstData(SHADER_NAME, const ShaderConstDataSet&) { return RENDER_ERR_UNSUPPORTED; }
    virtual uint32_t DrawImage(const RenderImage_& stImage) = 0;
    virtual void Reserved5() {}

    // The CPU drawers call this after each frame.
    UserDrawCallback m_pUserDrawCallback = nullptr;
    void* m_pUserData1 = nullptr;
    void* m_pUserData2 = nullptr;

protected:
    const std::weak_ptr<IRenderBase> m_wpRenderBase;
};

} // namespace render
