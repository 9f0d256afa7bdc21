#pragma once

#include "base/drawer/regulardrawer.h"
#include "base/renderbase/d3d11renderenv.h"

namespace render
{

class CD3D11GPURes;
class CD3D11RenderBase;

// Holds the context mutex for the whole of a draw, and binds all that the draw needs: another window may have used
// the context since the last one.
class CD3D11Drawer final : public IRegularDrawer
{
public:
    explicit CD3D11Drawer(const std::weak_ptr<IRenderBase>& renderBase);

    // Lines are one pixel wide, whatever the width.
    uint32_t DrawGeometry(const std::shared_ptr<IGPURes>& pTarget, DRAWER_GEOMETRY_TYPE eDrawerGeometryType,
                          uint32_t width) override;

    // Never uses indices.
    uint32_t Draw(const std::shared_ptr<IGPURes>& pTarget, DRAWER_GEOMETRY_TYPE eDrawerGeometryType,
                  const std::shared_ptr<IGPURes>& pGPUData) override;

private:
    std::shared_ptr<IRenderBase> LockRenderBase() const;

    // True when the vertices have indices.
    bool UseGeometry(DRAWER_GEOMETRY_TYPE eDrawerGeometryType);
    void UseTextures(const CD3D11GPURes& resource);

    const D3D11RenderEnv* const m_pD3D11RenderEnv;
    CD3D11RenderBase* const m_pD3D11RenderBase; // valid while the weak pointer is locked; NULL for another kind
};

} // namespace render
