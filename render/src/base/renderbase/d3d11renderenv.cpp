/*
 * Fetches the Direct3D 11 environment of a render base and keeps a resource mapped for a scope.
 */
#include "base/renderbase/d3d11renderenv.h"

#include "base/creation.h"
#include "base/renderbase/renderbase.h"

namespace render
{

D3D11RenderEnv* GetD3D11RenderEnv(const std::weak_ptr<IRenderBase>& renderBase)
{
    // The environment lies inside the render base, so the pointer is good only while that lives.
    void* env = LockOrThrow(renderBase, "pRenderBase invalid!")->GetRenderEnv();
    if (!env)
        throw "m_pD3D11RenderEnv invalid!";
    return static_cast<D3D11RenderEnv*>(env);
}

CD3D11Mapping::CD3D11Mapping(ID3D11DeviceContext* context, ID3D11Resource* resource, D3D11_MAP type)
    : m_pContext(context), m_pResource(resource), m_hResult(context->Map(resource, 0, type, 0, &m_stMapped))
{
}

CD3D11Mapping::~CD3D11Mapping()
{
    // A failed Map leaves nothing to unmap.
    if (SUCCEEDED(m_hResult))
        m_pContext->Unmap(m_pResource, 0);
}

} // namespace render
