/*
 * Gives a window its own Direct3D 9 swap chain and runs its frames. CheckWindows() remakes the
 * chain between frames when the size has changed or the chain is missing. Drawing then reaches the
 * back buffer through GetSwapchainBackbufferPtr() or GetHDC(), and Render() takes it back from
 * GDI, presents it and resets m_uDrawCount, which had kept CheckWindows() from acting in
 * mid-frame. Where both locks are needed, m_SwapChainMutex comes before the device mutex; the
 * opposite order could deadlock.
 */
#include "base/renderbase/d3d9renderbase.h"

#include "base/monitormanager.h"

using Microsoft::WRL::ComPtr;

namespace render
{
namespace
{

// Finds the adapter by comparing monitor handles. No match is not an error: the default adapter is
// used, with a notice in the log.
uint32_t FindAdapter(IDirect3D9Ex* direct3D, HWND window)
{
    const HMONITOR monitor = NearestMonitor(window);
    for (uint32_t adapter = 0; adapter < direct3D->GetAdapterCount(); ++adapter)
    {
        if (direct3D->GetAdapterMonitor(adapter) == monitor)
            return adapter;
    }
    RenderLogNotice("cannot find Monitor! Use the D3DADAPTER_DEFAULT!\n");
    return D3DADAPTER_DEFAULT;
}

// Empty on failure.
ComPtr<IDirect3DSurface9> BackBufferOf(IDirect3DSwapChain9* swapChain)
{
    ComPtr<IDirect3DSurface9> backBuffer;
    // The result can be ignored, because a failed call leaves the pointer null, and that is what
    // callers test.
    if (swapChain)
        swapChain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    return backBuffer;
}

// Clears the whole surface: setting a render target also resets the viewport to its full size, and
// Clear() without rectangles fills the viewport. D3DCOLOR_XRGB makes the colour opaque, so 255,
// 128, 0 becomes 0xFFFF8000.
bool ClearSurface(IDirect3DDevice9* device, IDirect3DSurface9* surface, const RenderColor_& color)
{
    const CBoundTarget target(device, surface);
    return target &&
           SUCCEEDED(device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(color.r, color.g, color.b), 1.0f, 0));
}

// Wine's device remembers the swap chain that it last drew into, and reads it once more after its release. Clearing
// no pixels of the resting target turns it to its own.
void TurnAwayFromSwapChains(IDirect3DDevice9* device)
{
    const std::lock_guard lock(CD3DObjSingleton::GetInstance().m_DeviceMutex);
    const D3DRECT nothing{};
    device->Clear(1, &nothing, D3DCLEAR_TARGET, 0, 1.0f, 0);
}

} // namespace

CD3D9RenderBase::CD3D9RenderBase(const D3D9RenderEnv* pHWRenderEnv, HWND hWnd) : IRenderBase(hWnd)
{
    // This comes first, since InitSwapchain() needs the device and the display format that it
    // finds.
    if (InitEnv(pHWRenderEnv) != RENDER_OK)
        throw "Create CD3D9RenderBase Failed,InitEnv error!";

    // A window without size gets its swap chain from CheckWindows().
    if (m_nWindowWidth > 0 && m_nWindowHeight > 0 && InitSwapchain() != RENDER_OK)
        throw "Create CD3D9RenderBase Failed, InitSwapchain error!";
    // The hook keeps a bare this pointer, so it must not be called after this object is gone.
    m_SnapshotByGPUHook = [this](const RenderImage_& image) { return DrawImageSnapshotByGPU(image); };
}

CD3D9RenderBase::~CD3D9RenderBase()
{
    // Destroying the members would also release the chain, but without first turning the device
    // away from it.
    ReleaseSwapchain();
}

// In the middle of a frame it returns at once and leaves bWinChanged as the caller set it.
// Otherwise it also makes a chain that is missing, be it because the window had no size before or
// because an earlier attempt failed.
uint32_t CD3D9RenderBase::CheckWindows(bool& bWinChanged)
{
    if (m_uDrawCount != 0)
        return RENDER_OK;

    bWinChanged = IsWindowSizeChanged();
    const bool isMissing = !m_pSwapChain && m_nWindowWidth > 0 && m_nWindowHeight > 0;
    if ((bWinChanged || isMissing) && InitSwapchain() != RENDER_OK)
    {
        RenderLogError("Init Failed in IsWindowSizeChanged!\n");
        return RENDER_ERR_ENV;
    }
    return RENDER_OK;
}

uint32_t CD3D9RenderBase::SetRenderTarget(const std::shared_ptr<IGPURes>& /*pTarget*/)
{
    // The target is ignored; the count alone matters, as it keeps CheckWindows() from replacing
    // the back buffer under a started frame.
    ++m_uDrawCount;
    return RENDER_OK;
}

uint32_t CD3D9RenderBase::Render()
{
    // Reset before anything can fail, so that CheckWindows() can act again even after a failed
    // present.
    m_uDrawCount = 0;
    ReleaseHDC();
    // The back buffer is fetched by the frame's first draw that asks for it, so null here means
    // that nothing was drawn and there is nothing to present.
    if (!m_pSwapChainBackBuffer)
    {
        RenderLogError("both of the m_HDC and m_pSwapChainBackBuffer is nullptr\n");
        return RENDER_ERR_PRESENT;
    }
    m_pSwapChainBackBuffer.Reset();

    RenderViewPort_ view{};
    GetViewPort(view);
    // RECT wants edges, not sizes: LeftX 10 with Width 100 gives a right edge of 110.
    const RECT rectWindow{view.LeftX, view.LeftY, view.LeftX + view.Width, view.LeftY + view.Height};
    // The null source means the whole back buffer, which is stretched if the rectangle differs in
    // size. On failure the macro returns here, and no screenshot is signalled.
    RETURN_IF_HR_FAILED(m_pSwapChain->Present(NULL, &rectWindow, (HWND)m_pHWND, NULL, 0), RENDER_ERR_PRESENT);
    SignalScreenShot();
    return RENDER_OK;
}

uint32_t CD3D9RenderBase::CleanScreen(const RenderColor_* pColor)
{
    const std::lock_guard lock(m_SwapChainMutex);
    if (m_HDC)
    {
        // The device must leave a surface alone while GDI has it.
        FillWithColor(m_HDC.get(), {0, 0, m_nWindowWidth, m_nWindowHeight}, *pColor);
        return RENDER_OK;
    }

    // Takes a reference of its own and leaves m_pSwapChainBackBuffer alone, because that member
    // changes without this lock and this call may come from another thread.
    const auto backBuffer = BackBufferOf(m_pSwapChain.Get());
    if (!backBuffer || !ClearSurface(m_D3D9RenderEnv.pD3DD, backBuffer.Get(), *pColor))
    {
        RenderLogError("CD3DRender::CleanScreen Failed, ErorCode\n");
        return RENDER_ERR_CLEAR;
    }
    return RENDER_OK;
}

uint32_t CD3D9RenderBase::SetVerticalSync(bool bEnable)
{
    if (bEnable == m_bVerticalSync)
        return RENDER_OK;

    m_bVerticalSync = bEnable;
    // The presentation interval is fixed when a chain is made, so changing it takes a new chain.
    const uint32_t result = InitSwapchain();
    if (result != RENDER_OK)
        m_bVerticalSync = !bEnable; // so that asking again tries again
    return result;
}

uint32_t CD3D9RenderBase::SetAntiling(bool bEnable)
{
    D3DADAPTER_IDENTIFIER9 identifier{};
    m_D3D9RenderEnv.pd3d9->GetAdapterIdentifier(m_pD3D9WindInfo->Adapter, 0, &identifier);
    // Switching off always succeeds. Switching on for an excluded adapter or too large a picture
    // leaves it off and returns RENDER_ERR_UNSUPPORTED.
    const bool isOn = bEnable && !IsNvidiaGtxOrRtx(identifier.Description) && !IsTooLargeForAntiAlias();
    m_bEnableAntiAlias = isOn;
    return isOn == bEnable ? RENDER_OK : RENDER_ERR_UNSUPPORTED;
}

HDC CD3D9RenderBase::GetHDC()
{
    if (!m_HDC)
    {
        IDirect3DSurface9* const backBuffer = GetSwapchainBackbufferPtr();
        if (!backBuffer)
            return nullptr;
        // Locked only to set m_HDC, which CleanScreen() reads from other threads to choose between
        // GDI and the device.
        const std::lock_guard lock(m_SwapChainMutex);
        m_HDC = GetSurfaceDC(backBuffer);
    }
    CountGDIDraw(m_HDC.get());
    return m_HDC.get();
}

void* CD3D9RenderBase::GetRenderEnv()
{
    return &m_D3D9RenderEnv;
}

IDirect3DSurface9* CD3D9RenderBase::GetSwapchainBackbufferPtr()
{
    if (!m_pSwapChain)
    {
        RenderLogError("The Swapchain is nullptr, GetSwapchainBackbufferPtr Failed. m_pHWND:%p\n", m_pHWND);
        return nullptr;
    }
    if (!m_pSwapChainBackBuffer)
        m_pSwapChainBackBuffer = BackBufferOf(m_pSwapChain.Get());
    if (!m_pSwapChainBackBuffer)
        RenderLogError("Get Swapchain Backbuffer failed!\n");
    return m_pSwapChainBackBuffer.Get();
}

void CD3D9RenderBase::ReleaseHDC()
{
    const std::lock_guard lock(m_SwapChainMutex);
    m_HDC.reset();
}

// The search respects case and needs both parts: "NVIDIA" with "GTX" matches, while "NVIDIA" alone
// or "GTX" alone does not.
bool CD3D9RenderBase::IsNvidiaGtxOrRtx(std::string_view description)
{
    const auto has = [description](std::string_view word) { return description.find(word) != description.npos; };
    return has("NVIDIA") && (has("GTX") || has("RTX"));
}

// Works in a fixed order: the Direct3D object, then the adapter's data read through it, then the
// device, whose making needs that data. A null environment selects the shared objects.
uint32_t CD3D9RenderBase::InitEnv(const D3D9RenderEnv* pHWRenderEnv)
{
    if (pHWRenderEnv && pHWRenderEnv->uRenderType != RENDER_TYPE_D3D9)
    {
        RenderLogError("the HW RenderEnv is not D3D9 Data!\n");
        return RENDER_ERR_NULL;
    }
    m_D3D9RenderEnv.pd3d9 = pHWRenderEnv ? pHWRenderEnv->pd3d9 : CD3DObjSingleton::GetInstance().GetD3D9();
    if (!m_D3D9RenderEnv.pd3d9)
    {
        RenderLogError("Direct3DCreate9 Failed.\n");
        return RENDER_ERR_ENV;
    }
    // Relies on RENDER_OK being zero: any other value ends the set-up.
    if (const uint32_t result = InitWindInfo())
        return result;

    m_D3D9RenderEnv.pD3DD =
        pHWRenderEnv ? pHWRenderEnv->pD3DD : CD3DObjSingleton::GetInstance().GetDevice(m_pHWND, m_pD3D9WindInfo);
    if (!m_D3D9RenderEnv.pD3DD)
    {
        RenderLogError("CD3DRender::GetDevice D3D CreateDevice Failed, ErorCode\n");
        return RENDER_ERR_ENV;
    }
    return RENDER_OK;
}

uint32_t CD3D9RenderBase::InitWindInfo()
{
    IDirect3D9Ex* const direct3D = m_D3D9RenderEnv.pd3d9;
    m_pD3D9WindInfo = std::make_shared<D3D9WindInfo>();
    D3D9WindInfo& info = *m_pD3D9WindInfo;
    info.Adapter = FindAdapter(direct3D, m_pHWND);

    D3DCAPS9 caps{};
    HRESULT result = direct3D->GetDeviceCaps(info.Adapter, D3DDEVTYPE_HAL, &caps);
    if (FAILED(result))
        result = direct3D->GetDeviceCaps(info.Adapter, D3DDEVTYPE_REF, &caps);
    if (FAILED(result))
    {
        RenderLogError("CD3DRender::GetD3DCaps GetDeviceCaps Failed, ErorCode[%ld]\n", result);
        RenderLogError("GetD3DCaps Failed.\n");
        return RENDER_ERR_CAPS;
    }
    // Vertices are processed in hardware only where the adapter can transform and light them;
    // asking for it elsewhere would make device creation fail.
    info.BehaviorFlags = caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                                                       : D3DCREATE_SOFTWARE_VERTEXPROCESSING;

    result = direct3D->GetAdapterDisplayMode(info.Adapter, &info.DisplayMode);
    if (FAILED(result))
    {
        RenderLogError("CD3DRender::GetD3DDisplayMode GetAdapterDisplayMode Failed, ErorCode[%ld]\n", result);
        RenderLogError("GetD3DDisplayMode Failed.\n");
        return RENDER_ERR_DISPLAY_MODE;
    }
    return RENDER_OK;
}

// Replaces the chain under m_SwapChainMutex, so that CleanScreen() never meets a half-changed one.
// Callers must not hold that mutex, which is not recursive.
uint32_t CD3D9RenderBase::InitSwapchain()
{
    RenderLogInfo("Enter CD3D9RenderBase InitSwapchain, hWnd:%p\n", m_pHWND);
    const std::lock_guard lock(m_SwapChainMutex);
    ReleaseSwapchain();

    // Without a size the back buffer takes that of the client area. Only a lockable one has a device context.
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferFormat = m_pD3D9WindInfo->DisplayMode.Format;
    // Only the copy effect lets Present() take a destination rectangle, as Render() does.
    parameters.SwapEffect = D3DSWAPEFFECT_COPY;
    parameters.hDeviceWindow = m_pHWND;
    parameters.Windowed = IsWindow(m_pHWND);
    parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    parameters.PresentationInterval = m_bVerticalSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
    const HRESULT result = m_D3D9RenderEnv.pD3DD->CreateAdditionalSwapChain(&parameters, &m_pSwapChain);
    if (FAILED(result))
    {
        RenderLogError("CD3DRender::Create SwapChain Failed, ErorCode[0x%x],m_uWindowWidth:%d,m_uWindowHeight:%d\n",
                       result, GetWindowWidth(), GetWindowHeight());
        RenderLogError("CD3D9RenderBase Create SwapChain Failed.\n");
        return RENDER_ERR_ENV;
    }
    m_nSwapchainFrames = 0;

    const auto backBuffer = BackBufferOf(m_pSwapChain.Get());
    if (!backBuffer)
    {
        RenderLogError("CD3D9RenderBase GetBackBuffer failed.\n");
        return RENDER_ERR_ENV;
    }
    // A trial binding: the temporary ends with the condition, which puts the previous target back
    // and frees the device mutex.
    if (!CBoundTarget(m_D3D9RenderEnv.pD3DD, backBuffer.Get()))
    {
        RenderLogError("CD3D9RenderBase SetRenderTarget failed.\n");
        return RENDER_ERR_ENV;
    }
    return RENDER_OK;
}

// Takes no lock itself, since InitSwapchain() already holds m_SwapChainMutex.
void CD3D9RenderBase::ReleaseSwapchain()
{
    m_HDC.reset();
    m_pSwapChainBackBuffer.Reset();
    // Must come before the chain's release, while what the device remembers still exists.
    if (m_pSwapChain)
        TurnAwayFromSwapChains(m_D3D9RenderEnv.pD3DD);
    m_pSwapChain.Reset();
}

// Here pData[0] holds a Direct3D surface, not pixels. The surface stays locked until
// StoreNV12Snapshot() has returned, so its bits remain valid for the whole call.
bool CD3D9RenderBase::DrawImageSnapshotByGPU(const RenderImage_& stImage)
{
    if (!stImage.pData[0])
    {
        RenderLogError("the pData is nullptr in DrawImageSnapshotByGPU!\n");
        return false;
    }
    const CLockedSurface locked(reinterpret_cast<IDirect3DSurface9*>(stImage.pData[0]), D3DLOCK_READONLY);
    if (FAILED(locked.Result()))
    {
        RenderLogError("LockRect error,error code:0x%0lx\n", locked.Result());
        return false;
    }
    const auto [pitch, bits] = locked.Rect();
    if (!bits || pitch < 1)
    {
        RenderLogError("param invalid.lockRect.Pitch:%d pLockRectDataTemp:%x\n", pitch, bits);
        return false;
    }
    return StoreNV12Snapshot(stImage, static_cast<const uint8_t*>(bits), pitch);
}

// Throws both when the render base is gone and when it belongs to another back-end, since the cast
// then gives null.
std::shared_ptr<CD3D9RenderBase> LockD3D9RenderBaseOrThrow(const std::weak_ptr<IRenderBase>& renderBase)
{
    auto locked = std::dynamic_pointer_cast<CD3D9RenderBase>(renderBase.lock());
    if (!locked)
        throw "pD3D9RenderBase is nullptr";
    return locked;
}

} // namespace render
