#pragma once

#include "base/renderbase/d3d11renderenv.h"
#include "base/singleton.h"

#include <dxgi1_2.h>

namespace render
{

// A hardware device, its immediate context and the mutex that guards the context.
class CD3D11Device
{
public:
    // A failure is only logged, and leaves the environment without device and context.
    CD3D11Device();

    D3D11RenderEnv GetRenderEnv();

    // Kept from one swap chain to the next, under the context mutex: making a factory examines every adapter, while
    // all other windows wait.
    ComPtr<IDXGIFactory2> m_pFactory;

private:
    ComPtr<ID3D11Device> m_pD3D11Device;
    ComPtr<ID3D11DeviceContext> m_pD3D11Ctx;
    std::mutex m_ContextMutex;
};

// The one device of the process; creating it is never tried again. Render bases share in it, because a handle that
// is still open at unload is destroyed after this object.
class CD3DX11ObjSingleton : public Singleton<CD3DX11ObjSingleton>
{
public:
    const std::shared_ptr<CD3D11Device> m_pDevice = std::make_shared<CD3D11Device>();
};

} // namespace render
