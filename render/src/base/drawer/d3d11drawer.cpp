/*
 * Issues the Direct3D 11 draw calls, plain geometry through DrawGeometry and textured output
 * through Draw. Both lock the render base, take the context mutex, set the target, bind vertices,
 * shader and topology, and then draw. Draw also binds the textures of a resource and holds a blend
 * mode for its duration. Both need m_pShader to be set beforehand, since it supplies the vertices
 * and their count.
 */
#include "base/drawer/d3d11drawer.h"

#include "base/drawer/d3d11gpures.h"
#include "base/renderbase/d3d11renderbase.h"
#include "shaders/shader.h"

namespace render
{
namespace
{

constexpr D3D11_PRIMITIVE_TOPOLOGY mapD3D11GeometryType(DRAWER_GEOMETRY_TYPE type)
{
    switch (type)
    {
    case GEOMETRY_LINES:
        return D3D11_PRIMITIVE_TOPOLOGY_LINELIST;
    case GEOMETRY_LINE_STRIP:
        return D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP;
    case GEOMETRY_TRIANGLE_STRIP:
        return D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP;
    case GEOMETRY_TRIANGLES:
        return D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST;
    default:
        return D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
    }
}

// Applies the blend mode that a render base asks for, for one draw.
class CScopedBlendMode
{
public:
    // The pointer stays NULL when there is no Direct3D 11 base or alpha blending is already asked
    // for; constructor and destructor then do nothing.
    explicit CScopedBlendMode(CD3D11RenderBase* renderBase)
        : m_pRenderBase(renderBase && renderBase->m_uBlendMode != BLEND_MODE_ALPHA ? renderBase : nullptr)
    {
        // The exchange takes the request and puts alpha back in its place, so a request counts for
        // one draw, even one that fails later.
        if (m_pRenderBase)
            m_pRenderBase->SetBlendMode(m_pRenderBase->m_uBlendMode.exchange(BLEND_MODE_ALPHA));
    }
    ~CScopedBlendMode()
    {
        // Runs on the early returns of Draw as well, so no other draw inherits the mode.
        if (m_pRenderBase)
            m_pRenderBase->SetBlendMode(BLEND_MODE_ALPHA);
    }
    CScopedBlendMode(const CScopedBlendMode&) = delete;
    CScopedBlendMode& operator=(const CScopedBlendMode&) = delete;

private:
    CD3D11RenderBase* const m_pRenderBase;
};

} // namespace

// Neither raw pointer keeps the render base alive, so each draw must hold the result of
// LockRenderBase while it uses them.
CD3D11Drawer::CD3D11Drawer(const std::weak_ptr<IRenderBase>& renderBase)
    : IRegularDrawer(renderBase), m_pD3D11RenderEnv(GetD3D11RenderEnv(renderBase)),
      m_pD3D11RenderBase(dynamic_cast<CD3D11RenderBase*>(renderBase.lock().get()))
{
}

uint32_t CD3D11Drawer::DrawGeometry(const std::shared_ptr<IGPURes>& pTarget, DRAWER_GEOMETRY_TYPE eDrawerGeometryType,
                                    uint32_t /*width*/)
{
    const auto renderBase = LockRenderBase();
    if (!renderBase)
        return RENDER_ERR_NULL;

    // Declared after renderBase and so released before it: if that reference turns out to be the
    // last, the destructor can still take the mutex.
    const std::lock_guard lock(*m_pD3D11RenderEnv->pContextMutex);
    if (const uint32_t result = renderBase->SetRenderTarget(pTarget))
        return result;
    if (UseGeometry(eDrawerGeometryType))
        m_pD3D11RenderEnv->pD3d11Context->DrawIndexed(m_pShader->GetVerticesIndexSize(), 0, 0);
    else
        m_pD3D11RenderEnv->pD3d11Context->Draw(m_pShader->GetVerticesSize(), 0);
    return RENDER_OK;
}

uint32_t CD3D11Drawer::Draw(const std::shared_ptr<IGPURes>& pTarget, DRAWER_GEOMETRY_TYPE eDrawerGeometryType,
                            const std::shared_ptr<IGPURes>& pGPUData)
{
    RenderLogInfo("Enter D3D11 Drawer.\n");
    const auto* resource = dynamic_cast<const CD3D11GPURes*>(pGPUData.get());

    // Without textures of its own the draw would show those bound last, perhaps another window's.
    if (!resource || resource->GetResourceViews().empty())
    {
        RenderLogError("pGPUData Invalid!\n");
        return RENDER_ERR_NULL;
    }
    const auto renderBase = LockRenderBase();
    if (!renderBase)
        return RENDER_ERR_NULL;

    const std::lock_guard lock(*m_pD3D11RenderEnv->pContextMutex);
    // Comes after the lock so that it is destroyed first and restores alpha blending while the
    // mutex is still held.
    const CScopedBlendMode blendMode(m_pD3D11RenderBase);
    if (const uint32_t result = renderBase->SetRenderTarget(pTarget))
        return result;
    UseGeometry(eDrawerGeometryType);
    UseTextures(*resource);
    m_pD3D11RenderEnv->pD3d11Context->Draw(m_pShader->GetVerticesSize(), 0);
    return RENDER_OK;
}

// Before the context mutex: the environment lies in the render base, whose destructor takes that mutex too.
std::shared_ptr<IRenderBase> CD3D11Drawer::LockRenderBase() const
{
    auto renderBase = m_wpRenderBase.lock();
    if (!renderBase)
        RenderLogError("Invalid weak Ptr!\n");
    return renderBase;
}

bool CD3D11Drawer::UseGeometry(DRAWER_GEOMETRY_TYPE eDrawerGeometryType)
{
    const bool hasIndex = m_pShader->BindVertexBuffers();
    m_pShader->UseShader();
    m_pD3D11RenderEnv->pD3d11Context->IASetPrimitiveTopology(mapD3D11GeometryType(eDrawerGeometryType));
    return hasIndex;
}

void CD3D11Drawer::UseTextures(const CD3D11GPURes& resource)
{
    const auto views = resource.GetResourceViews();
    // An upload fills only the largest level, so the smaller ones are rebuilt before sampling. The
    // applied mode counts, not the requested one, because it is the one the textures were made
    // with.
    if (resource.m_eAppliedResMode == RES_MODE_MIPMAPPED)
    {
        for (ID3D11ShaderResourceView* view : views)
            m_pD3D11RenderEnv->pD3d11Context->GenerateMips(view);
    }
    // Views take the slots from 0 in list order, which the shader's registers must follow. Slots
    // beyond the last view keep their old binding.
    m_pD3D11RenderEnv->pD3d11Context->PSSetShaderResources(0, static_cast<UINT>(views.size()), views.data());
}

} // namespace render
