#pragma once

#include "base/gdihandles.h"
#include "base/renderbase/d3d9scopes.h"
#include "base/renderbase/renderbase.h"

#include <string_view>

namespace render
{

// What GetRenderEnv() points at. It owns nothing.
struct D3D9RenderEnv
{
    uint8_t uRenderType = RENDER_TYPE_D3D9;
    IDirect3D9Ex* pd3d9 = nullptr;
    IDirect3DDevice9Ex* pD3DD = nullptr;
};

// Presents into a window through a swap chain of its own on the shared device. Its callers run one at a time, except
// that CleanScreen() may come from any thread.
class CD3D9RenderBase : public IRenderBase
{
public:
    // With an environment, that device is used in place of the shared one, and must outlive this object.
    CD3D9RenderBase(const D3D9RenderEnv* pHWRenderEnv, HWND hWnd);
    ~CD3D9RenderBase() override;

    uint32_t CheckWindows(bool& bWinChanged) override;
    uint32_t SetRenderTarget(const std::shared_ptr<IGPURes>& pTarget) override;
    uint32_t Render() override;
    uint32_t CleanScreen(const RenderColor_* pColor) override;
    uint32_t SetVerticalSync(bool bEnable) override;
    uint32_t SetAntiling(bool bEnable) override;
    HDC GetHDC() override;
    void* GetRenderEnv() override;

    // The back buffer, which is held from now until Render(); NULL on failure.
    IDirect3DSurface9* GetSwapchainBackbufferPtr();

    // Takes the back buffer back from GDI: until then the device must leave it alone.
    void ReleaseHDC();

    // Adapters of these descriptions get no anti-aliasing.
    static bool IsNvidiaGtxOrRtx(std::string_view description);

    std::shared_ptr<D3D9WindInfo> m_pD3D9WindInfo;
    int32_t m_nSwapchainFrames = 0; // video frames since the swap chain was made; the drawer stops counting at 1

private:
    uint32_t InitEnv(const D3D9RenderEnv* pHWRenderEnv);
    uint32_t InitWindInfo();
    uint32_t InitSwapchain();
    void ReleaseSwapchain();
    bool DrawImageSnapshotByGPU(const RenderImage_& stImage);

    D3D9RenderEnv m_D3D9RenderEnv;
    bool m_bVerticalSync = false;

    // Held to change m_pSwapChain or m_HDC, and by CleanScreen() to use them. Taken before the device mutex.
    std::mutex m_SwapChainMutex;

    // Each is taken from the one before it, and so released first.
    Microsoft::WRL::ComPtr<IDirect3DSwapChain9> m_pSwapChain;
    Microsoft::WRL::ComPtr<IDirect3DSurface9> m_pSwapChainBackBuffer;
    SurfaceDC<IDirect3DSurface9> m_HDC;
};

// For constructors: the Direct3D 9 render base behind the weak pointer, or a text thrown.
std::shared_ptr<CD3D9RenderBase> LockD3D9RenderBaseOrThrow(const std::weak_ptr<IRenderBase>& renderBase);

} // namespace render
