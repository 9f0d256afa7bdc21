#pragma once

#include "base/singleton.h"

#include <d3d9.h>
#include <wrl/client.h>

#include <cstdint>
#include <memory>
#include <mutex>

namespace render
{

// The adapter that shows a window.
struct D3D9WindInfo
{
    uint32_t Adapter = D3DADAPTER_DEFAULT;
    D3DDEVTYPE DeviceType = D3DDEVTYPE_HAL;
    uint32_t BehaviorFlags = 0;
    D3DDISPLAYMODE DisplayMode{};
};

// The Direct3D object, and the one device that all windows share. Both are released when the module is unloaded;
// the runtime itself stays loaded.
class CD3DObjSingleton : public Singleton<CD3DObjSingleton>
{
public:
    CD3DObjSingleton();

    // NULL when the runtime is missing.
    IDirect3D9Ex* GetD3D9() const { return m_pD3D9Ex.Get(); }

    // The first call makes the device, on that window's adapter. NULL on failure.
    IDirect3DDevice9Ex* GetDevice(HWND hWnd, const std::shared_ptr<D3D9WindInfo>& pD3D9WindInfo);

    // The runtime serialises single calls. This is held through a sequence that relies on what is bound to the device.
    std::mutex m_DeviceMutex;

private:
    std::mutex m_Mutex; // guards the making of the device
    Microsoft::WRL::ComPtr<IDirect3D9Ex> m_pD3D9Ex;
    Microsoft::WRL::ComPtr<IDirect3DDevice9Ex> m_pD3DDevice;
    decltype(&Direct3DCreate9Ex) m_pfnDirect3DCreate9Ex = nullptr;
};

} // namespace render
