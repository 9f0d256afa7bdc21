// Owners of what Direct3D 9 lends for a while: a surface's memory, and the shared device.
#pragma once

#include "base/renderbase/d3d9objsingleton.h"

namespace render
{

// Keeps a whole surface locked for a scope.
class CLockedSurface
{
public:
    CLockedSurface(IDirect3DSurface9* surface, DWORD flags)
        : m_pSurface(surface), m_hResult(surface->LockRect(&m_stRect, nullptr, flags))
    {
    }
    ~CLockedSurface()
    {
        if (SUCCEEDED(m_hResult))
            m_pSurface->UnlockRect();
    }
    CLockedSurface(const CLockedSurface&) = delete;
    CLockedSurface& operator=(const CLockedSurface&) = delete;

    HRESULT Result() const { return m_hResult; }
    const D3DLOCKED_RECT& Rect() const { return m_stRect; }

private:
    IDirect3DSurface9* m_pSurface;
    D3DLOCKED_RECT m_stRect{};
    HRESULT m_hResult;
};

// Holds the device mutex and keeps a surface as the render target for a scope, so that no other window's drawing
// lands in it. The previous target is put back, or the device would keep a closed window's back buffer alive.
class CBoundTarget
{
public:
    CBoundTarget(IDirect3DDevice9* device, IDirect3DSurface9* target)
        : m_Lock(CD3DObjSingleton::GetInstance().m_DeviceMutex), m_pDevice(device)
    {
        device->GetRenderTarget(0, &m_pPrevious);
        m_bBound = SUCCEEDED(device->SetRenderTarget(0, target));
    }
    ~CBoundTarget()
    {
        if (m_pPrevious)
            m_pDevice->SetRenderTarget(0, m_pPrevious.Get());
    }

    explicit operator bool() const { return m_bBound; }

private:
    const std::lock_guard<std::mutex> m_Lock;
    IDirect3DDevice9* m_pDevice;
    Microsoft::WRL::ComPtr<IDirect3DSurface9> m_pPrevious;
    bool m_bBound = false;
};

} // namespace render
