#pragma once

#include "base/drawer/drawer.h"
#include "base/monitormanager.h"
#include "base/yuvplanes.h"

#include <ddraw.h>
#include <wrl/client.h>

#include <mutex>

namespace render
{

// Draws 4:2:0 frames with DirectDraw: writes each into a YUV surface and blits that to the window's place on its
// monitor, by way of an RGB surface when the user draws on top. The constructor throws when the driver cannot do that.
// The basic image drawer owns it, and one thread draws with it at a time.
class CDDrawer : public IDrawer
{
public:
    explicit CDDrawer(std::weak_ptr<IRenderBase> renderBase);
    ~CDDrawer() override;

    uint32_t SetVerticalSync(bool bEnable) override;
    uint32_t SetSrcDstRect(const RenderRect_* pSrcRect, const RenderRect_* pDstRect) override;

    // The frame is on the screen without a present. An odd last column or row is left out.
    uint32_t DrawImage(const RenderImage_& stImage) override;

private:
    using Surface = Microsoft::WRL::ComPtr<IDirectDrawSurface7>;

    // Releases everything and sets it up anew. A failure leaves nothing.
    bool ResetPlayWindow();

    bool SetPlayWindow(HWND hWnd);
    bool DXInit(HWND hWnd);
    bool DXCreateDevice(HWND hWnd);
    bool DXCreatePrimarySurface();
    bool DXAddClipper(HWND hWnd);
    bool DXCreateOffScreenSurface(uint32_t width, uint32_t height);
    bool DXCreateCallbackSurface();
    bool DXCheckCaps();
    void DXReleaseCallbackSurface();
    void DXRelease();
    void DXRestore();

    bool UpdateDestRect();
    RECT* CalcSrcRect(const RenderRect_* src, RECT* out) const;
    RECT CalcDstRect(const RenderRect_* dst) const;
    bool DXRender(const RenderImage_& image, const RenderRect_* src, const RenderRect_* dst);
    bool DXRecoverFromLock(HRESULT result);
    bool DXShow(const RenderRect_* src, const RenderRect_* dst);
    HRESULT DXBltWithCallback(RECT* source, RECT* destination);
    HRESULT DXBltToScreen(const Surface& surface, RECT* source, RECT* destination);

    const HWND m_hWnd;
    CMonitorManager m_MonitorManager;
    int32_t m_nMonitorLeft = 0;
    int32_t m_nMonitorTop = 0;
    RECT m_rcDest{}; // the client area, counted from the monitor's origin

    Microsoft::WRL::ComPtr<IDirectDraw7> m_lpDD; // on loan from the pool
    Surface m_lpDDPrimary;
    Surface m_lpDDOffScreen;
    uint32_t m_uSrcWidth = 720; // the off-screen surface's size, always even
    uint32_t m_uSrcHeight = 576;
    SurfaceFill m_colorConvert = nullptr; // suits its format

    std::mutex m_SurfaceMutex; // guards the surface below, and is held while the user's callback draws on it
    Surface m_lpDDCallbackSurface;

    bool m_bVerticalSync = false;
    const RenderRect_* m_pSrcRect = nullptr;
    const RenderRect_* m_pDstRect = nullptr;
};

} // namespace render
