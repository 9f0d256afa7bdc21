#pragma once

#include "base/drawer/regulardrawer.h"

namespace render
{

// Draws the vertices of a COpenGLShader. Each draw opens a bracket, and leaves no program in use and no vertex
// attribute enabled.
class COpenGLDrawer : public IRegularDrawer
{
public:
    explicit COpenGLDrawer(const std::weak_ptr<IRenderBase>& renderBase);
    ~COpenGLDrawer() override;

    uint32_t DrawGeometry(const std::shared_ptr<IGPURes>& pTarget, DRAWER_GEOMETRY_TYPE eDrawerGeometryType,
                          uint32_t width) override;
    uint32_t Draw(const std::shared_ptr<IGPURes>& pTarget, DRAWER_GEOMETRY_TYPE eDrawerGeometryType,
                  const std::shared_ptr<IGPURes>& pGPUData) override;

private:
    // pGPUData is NULL for plain geometry.
    uint32_t DrawWithProgram(IRenderBase* pRenderBase, const std::shared_ptr<IGPURes>& pTarget,
                             DRAWER_GEOMETRY_TYPE eDrawerGeometryType, IGPURes* pGPUData);
    uint32_t DrawVertices(DRAWER_GEOMETRY_TYPE eDrawerGeometryType);
};

} // namespace render
