/*
 * Loads the Direct3D 9 runtime at run time, creates the Direct3D object once, and makes the shared
 * device on demand. When the constructor fails, m_pD3D9Ex stays null and GetDevice() gives null
 * without trying. GetDevice() holds m_Mutex from the test to the creation, so two windows asking
 * at once get the same device.
 */
#include "base/renderbase/d3d9objsingleton.h"

#include "base/renderlog.h"
#include "base/systemlibrary.h"

namespace render
{

CD3DObjSingleton::CD3DObjSingleton()
{
    const HMODULE runtime = LoadLibraryExA("d3d9.dll", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    m_pfnDirect3DCreate9Ex = FindFunction<decltype(&Direct3DCreate9Ex)>(runtime, "Direct3DCreate9Ex");
    if (!m_pfnDirect3DCreate9Ex)
    {
        RenderLogError("load d3d library failed.\n");
        return;
    }
    m_pfnDirect3DCreate9Ex(D3D_SDK_VERSION, &m_pD3D9Ex);
    if (!m_pD3D9Ex)
        RenderLogError("Direct3DCreate9 Failed.\n");
}

IDirect3DDevice9Ex* CD3DObjSingleton::GetDevice(HWND hWnd, const std::shared_ptr<D3D9WindInfo>& pD3D9WindInfo)
{
    const std::lock_guard lock(m_Mutex);
    // Once the device exists, the arguments no longer matter and may even be null.
    if (m_pD3DDevice || !m_pD3D9Ex)
        return m_pD3DDevice.Get();
    if (!hWnd || !pD3D9WindInfo)
    {
        RenderLogError("hWnd %p or pD3D9WindInfo:p% is nullptr,Create D3DD need HWnd and pD3D9WindInfo!\n", hWnd,
                       pD3D9WindInfo.get());
        return nullptr;
    }

    // The device's own swap chain is never presented.
    D3DPRESENT_PARAMETERS parameters{};
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.Windowed = IsWindow(hWnd);
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    // Without D3DCREATE_FPU_PRESERVE the device may lower the calling thread's floating-point
    // precision.
    const DWORD flags = pD3D9WindInfo->BehaviorFlags | D3DCREATE_FPU_PRESERVE | D3DCREATE_MULTITHREADED;
    // A failure leaves m_pD3DDevice empty, so the next call tries again.
    const HRESULT result = m_pD3D9Ex->CreateDeviceEx(pD3D9WindInfo->Adapter, pD3D9WindInfo->DeviceType, hWnd, flags,
                                                     &parameters, nullptr, &m_pD3DDevice);
    if (FAILED(result))
        RenderLogError("CD3DRender::Create D3D CreateDevice Failed, ErorCode[0x%x]\n", result);
    return m_pD3DDevice.Get();
}

} // namespace render
