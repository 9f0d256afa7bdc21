#pragma once

#include "base/renderrecords.h"

#include <memory>

namespace render
{

class IGPURes;
class IRenderBase;
class IShader;

// Issues the draw calls of one GPU pipeline, which owns it and calls it under the pipeline's mutex. An empty target
// is the window.
class IRegularDrawer
{
public:
    explicit IRegularDrawer(std::weak_ptr<IRenderBase> renderBase) : m_wpRenderBase(std::move(renderBase)) {}
    virtual ~IRegularDrawer() = default;

    // Draws the bound shader's vertices. A line width of 0 means none.
    virtual uint32_t DrawGeometry(const std::shared_ptr<IGPURes>& pTarget, DRAWER_GEOMETRY_TYPE eDrawerGeometryType,
                                  uint32_t width) = 0;

    // The same, sampling the textures of pGPUData.
    virtual uint32_t Draw(const std::shared_ptr<IGPURes>& pTarget, DRAWER_GEOMETRY_TYPE eDrawerGeometryType,
                          const std::shared_ptr<IGPURes>& pGPUData) = 0;

    // Set by IShader::Bind, which must have succeeded before a draw.
    std::shared_ptr<IShader> m_pShader;

protected:
    const std::weak_ptr<IRenderBase> m_wpRenderBase;
};

} // namespace render
