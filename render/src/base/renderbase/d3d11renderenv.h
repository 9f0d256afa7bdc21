// What every Direct3D 11 object of the library works through.
#pragma once

#include "base/renderrecords.h"

#include <d3d11.h>
#include <wrl/client.h>

#include <memory>
#include <mutex>

namespace render
{

using Microsoft::WRL::ComPtr;

class IRenderBase;

// Owns nothing. Calls on the device need no lock.
struct D3D11RenderEnv
{
    uint8_t eRenderType = RENDER_TYPE_D3D11;
    ID3D11Device* pD3d11Device = nullptr;
    ID3D11DeviceContext* pD3d11Context = nullptr;
    std::mutex* pContextMutex = nullptr; // guards every call on the context; nothing is locked inside it
};

// For constructors: the environment of the render base, or a text thrown.
D3D11RenderEnv* GetD3D11RenderEnv(const std::weak_ptr<IRenderBase>& renderBase);

// Keeps a resource mapped for a scope, which must lie inside that of the context lock.
class CD3D11Mapping
{
public:
    CD3D11Mapping(ID3D11DeviceContext* context, ID3D11Resource* resource, D3D11_MAP type);
    ~CD3D11Mapping();
    CD3D11Mapping(const CD3D11Mapping&) = delete;
    CD3D11Mapping& operator=(const CD3D11Mapping&) = delete;

    HRESULT Result() const { return m_hResult; }
    uint8_t* Bits() const { return static_cast<uint8_t*>(m_stMapped.pData); }
    size_t Pitch() const { return m_stMapped.RowPitch; }

private:
    ID3D11DeviceContext* const m_pContext;
    ID3D11Resource* const m_pResource;
    D3D11_MAPPED_SUBRESOURCE m_stMapped{};
    const HRESULT m_hResult;
};

} // namespace render
