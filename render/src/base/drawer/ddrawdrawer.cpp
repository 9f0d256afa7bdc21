#include "base/drawer/ddrawdrawer.h"

#include "base/creation.h"
#include "base/gdihandles.h"
#include "base/renderbase/ddrawobjsingleton.h"
#include "base/renderbase/renderbase.h"

#include <utility>

using Microsoft::WRL::ComPtr;

namespace render
{
namespace
{

struct OffScreenFormat
{
    DWORD fourCC;
    SurfaceFill fill;
};

// In the order in which they are tried.
constexpr OffScreenFormat OFF_SCREEN_FORMATS[] = {
    {FOURCC_YV12, CopyToYV12}, {FOURCC_UYVY, PackToUYVY}, {FOURCC_YUY2, PackToYUY2}};

constexpr DWORD REQUIRED_CAPS = DDCAPS_BLT | DDCAPS_BLTFOURCC;
constexpr DWORD REQUIRED_FX_CAPS =
    DDFXCAPS_BLTSHRINKX | DDFXCAPS_BLTSHRINKY | DDFXCAPS_BLTSTRETCHX | DDFXCAPS_BLTSTRETCHY;

constexpr const char* CREATION_FAILED = "CDDrawRender::DXCreateOffScreenSurface CreateSurface Failed, ErorCode[%ld]\n";

// Logs the text, and gives false.
template <class... Args>
bool Fail(LogText text, Args... args)
{
    RenderLogError(text, args...);
    return false;
}

// DirectDraw wants each of its records zeroed but for its own size.
template <class Record>
Record Sized()
{
    Record record{};
    record.dwSize = sizeof record;
    return record;
}

DDSURFACEDESC2 DescribeOffScreen(uint32_t width, uint32_t height, const DDPIXELFORMAT& format)
{
    auto description = Sized<DDSURFACEDESC2>();
    description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY;
    description.dwWidth = width;
    description.dwHeight = height;
    description.ddpfPixelFormat = format;
    return description;
}

DDPIXELFORMAT FourCCFormat(DWORD fourCC)
{
    auto format = Sized<DDPIXELFORMAT>();
    format.dwFlags = DDPF_FOURCC;
    format.dwFourCC = fourCC;
    return format;
}

DDPIXELFORMAT RGB32Format()
{
    auto format = Sized<DDPIXELFORMAT>();
    format.dwFlags = DDPF_RGB;
    format.dwRGBBitCount = 32;
    format.dwRBitMask = 0xFF0000;
    format.dwGBitMask = 0xFF00;
    format.dwBBitMask = 0xFF;
    return format;
}

std::pair<LONG, LONG> SizeOf(const RECT& rect)
{
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// The lock of a whole surface, given up at the end of the scope at the latest.
class CSurfaceLock
{
public:
    CSurfaceLock() = default;
    ~CSurfaceLock() { Unlock(); }
    CSurfaceLock(const CSurfaceLock&) = delete;
    CSurfaceLock& operator=(const CSurfaceLock&) = delete;

    HRESULT Lock(IDirectDrawSurface7* surface)
    {
        const HRESULT result = surface->Lock(nullptr, &m_stDescription, DDLOCK_WAIT, nullptr);
        m_pLocked = SUCCEEDED(result) ? surface : nullptr;
        return result;
    }

    HRESULT Unlock() { return m_pLocked ? std::exchange(m_pLocked, nullptr)->Unlock(nullptr) : DD_OK; }

    uint8_t* Bits() const { return static_cast<uint8_t*>(m_stDescription.lpSurface); }
    size_t Pitch() const { return m_stDescription.lPitch; }

private:
    IDirectDrawSurface7* m_pLocked = nullptr;
    DDSURFACEDESC2 m_stDescription = Sized<DDSURFACEDESC2>();
};

} // namespace

CDDrawer::CDDrawer(std::weak_ptr<IRenderBase> renderBase)
    : IDrawer(std::move(renderBase)), m_hWnd(LockOrThrow(m_wpRenderBase, "the RenderBase is invalid")->m_pHWND)
{
    if (!ResetPlayWindow())
        throw "SetPlayWindow failed in DDRaw!";
}

CDDrawer::~CDDrawer()
{
    DXRelease();
}

uint32_t CDDrawer::SetVerticalSync(bool bEnable)
{
    m_bVerticalSync = bEnable;
    return RENDER_OK;
}

uint32_t CDDrawer::SetSrcDstRect(const RenderRect_* pSrcRect, const RenderRect_* pDstRect)
{
    m_pSrcRect = pSrcRect;
    m_pDstRect = pDstRect;
    return RENDER_OK;
}

uint32_t CDDrawer::DrawImage(const RenderImage_& stImage)
{
    RenderLogInfo("Enter DDrawer.\n");
    if (!CheckPlanar420Format(stImage.eImageFormat, "DDrawer is unsupport %d\n"))
        return RENDER_ERR_UNSUPPORTED;
    if ((!m_lpDDOffScreen || m_MonitorManager.IsMonitorChanged(m_hWnd)) && !ResetPlayWindow())
        return RENDER_ERR_NO_IMP;

    const RenderImage_ frame = WithEvenSize(stImage);
    if (frame.uWidth[0] != m_uSrcWidth || frame.uHeight[0] != m_uSrcHeight)
    {
        DXReleaseCallbackSurface();
        if (!DXCreateOffScreenSurface(frame.uWidth[0], frame.uHeight[0]))
            return RENDER_ERR_NO_IMP;
    }
    if (!UpdateDestRect())
        return RENDER_OK;
    if ((m_pUserDrawCallback && !DXCreateCallbackSurface()) || !DXRender(frame, m_pSrcRect, m_pDstRect))
        return RENDER_ERR_NO_IMP;

    if (const auto renderBase = m_wpRenderBase.lock())
        renderBase->ServeScreenShot(stImage);
    return RENDER_OK;
}

bool CDDrawer::ResetPlayWindow()
{
    DXRelease();
    if (SetPlayWindow(m_hWnd))
        return true;
    DXRelease();
    return false;
}

bool CDDrawer::SetPlayWindow(HWND hWnd)
{
    RenderLogInfo("Enter CDDrawRender SetPlayWindow, hWnd:%p\n", hWnd);
    CDDrawObjSingleton& pool = CDDrawObjSingleton::GetInstance();
    const HMONITOR monitor = NearestMonitor(hWnd);
    m_lpDD = pool.Take(monitor);
    const bool isPooled = m_lpDD;

    if (!DXInit(hWnd))
        return Fail("CDDrawRender DXInit Failed.\n");
    if (!DXCreatePrimarySurface())
        return Fail("CDDrawRender DXCreatePrimarySurface Failed.\n");
    if (!DXAddClipper(hWnd))
        return Fail("CDDrawRender DXAddClipper Failed.\n");
    if (!DXCreateOffScreenSurface(m_uSrcWidth, m_uSrcHeight))
        return Fail("CDDrawRender DXCreateOffScreenSurface Failed. width:%d, height:%d\n", m_uSrcWidth, m_uSrcHeight);
    if (!DXCheckCaps())
        return false;

    // The pool keeps its objects until the unload, so it gets only those that can draw.
    if (!isPooled)
        pool.Add(m_lpDD, monitor);
    return true;
}

bool CDDrawer::DXInit(HWND hWnd)
{
    // Asking now makes the manager remember this monitor, so that a move before the next frame is noticed.
    m_MonitorManager.IsMonitorChanged(hWnd);
    m_MonitorManager.GetMonitorOrigin(hWnd, &m_nMonitorLeft, &m_nMonitorTop);
    if (!m_lpDD && !DXCreateDevice(hWnd))
        return false;

    const HRESULT result = m_lpDD->SetCooperativeLevel(hWnd, DDSCL_NORMAL | DDSCL_MULTITHREADED);
    if (FAILED(result))
        RenderLogInfo(CREATION_FAILED, result);
    return SUCCEEDED(result);
}

bool CDDrawer::DXCreateDevice(HWND hWnd)
{
    GUID guid;
    bool isFound = m_MonitorManager.GetDeviceGUID(hWnd, &guid);
    if (!isFound && hWnd)
    {
        // The monitor may have been attached since the devices were listed.
        RenderLogInfo("CDDrawRender::DXInit get monitor guid failed, hwnd is %d\n", HandleToLong(hWnd));
        m_MonitorManager.Refresh();
        Sleep(1);
        isFound = m_MonitorManager.GetDeviceGUID(hWnd, &guid);
        if (!isFound)
            return false;
    }

    const HRESULT result = DirectDrawCreateEx(
        isFound ? &guid : nullptr, reinterpret_cast<void**>(m_lpDD.GetAddressOf()), IID_IDirectDraw7, nullptr);
    if (FAILED(result))
        RenderLogInfo(CREATION_FAILED, result);
    return SUCCEEDED(result);
}

bool CDDrawer::DXCreatePrimarySurface()
{
    auto description = Sized<DDSURFACEDESC2>();
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    const HRESULT result = m_lpDD->CreateSurface(&description, &m_lpDDPrimary, nullptr);
    return SUCCEEDED(result) ||
           Fail("CDDrawRender::DXCreatePrimarySurface CreateSurface Failed, ErorCode[%ld]\n", result);
}

bool CDDrawer::DXAddClipper(HWND hWnd)
{
    ComPtr<IDirectDrawClipper> clipper;
    return SUCCEEDED(m_lpDD->CreateClipper(0, &clipper, nullptr)) && SUCCEEDED(clipper->SetHWnd(0, hWnd)) &&
           SUCCEEDED(m_lpDDPrimary->SetClipper(clipper.Get()));
}

// A failure leaves no surface, and the last size that worked for the next set-up.
bool CDDrawer::DXCreateOffScreenSurface(uint32_t width, uint32_t height)
{
    m_lpDDOffScreen.Reset();
    for (uint32_t index = 0; index < std::size(OFF_SCREEN_FORMATS); ++index)
    {
        const auto [fourCC, fill] = OFF_SCREEN_FORMATS[index];
        DDSURFACEDESC2 description = DescribeOffScreen(width, height, FourCCFormat(fourCC));
        if (const HRESULT result = m_lpDD->CreateSurface(&description, &m_lpDDOffScreen, nullptr); FAILED(result))
        {
            RenderLogError(CREATION_FAILED, result);
            continue;
        }

        RenderLogInfo("ddpfPixelFormats[nIndex]= %d\n", index);
        m_colorConvert = fill;
        m_uSrcWidth = width;
        m_uSrcHeight = height;
        return true;
    }
    return Fail("CDDrawRender.nIndex >= 3\n");
}

// Makes the surface unless it exists: at the client size, or at the frame's when the window has no width.
bool CDDrawer::DXCreateCallbackSurface()
{
    const std::lock_guard lock(m_SurfaceMutex);
    if (m_lpDDCallbackSurface)
        return true;

    const auto [width, height] = SizeOf(m_rcDest);
    DDSURFACEDESC2 description = width != 0 ? DescribeOffScreen(width, height, RGB32Format())
                                            : DescribeOffScreen(m_uSrcWidth, m_uSrcHeight, RGB32Format());
    return SUCCEEDED(m_lpDD->CreateSurface(&description, &m_lpDDCallbackSurface, nullptr));
}

bool CDDrawer::DXCheckCaps()
{
    auto caps = Sized<DDCAPS>();
    if (FAILED(m_lpDD->GetCaps(&caps, nullptr)))
        return Fail("CDDrawRender GetCaps Failed.\n");
    if ((caps.dwCaps & REQUIRED_CAPS) != REQUIRED_CAPS || (caps.dwFXCaps & REQUIRED_FX_CAPS) != REQUIRED_FX_CAPS)
        return Fail("CDDrawRender Check Caps Failed.\n");
    return true;
}

void CDDrawer::DXReleaseCallbackSurface()
{
    const std::lock_guard lock(m_SurfaceMutex);
    m_lpDDCallbackSurface.Reset();
}

void CDDrawer::DXRelease()
{
    DXReleaseCallbackSurface();
    m_lpDDOffScreen.Reset();
    m_lpDDPrimary.Reset();
    if (m_lpDD)
        CDDrawObjSingleton::GetInstance().Return(m_lpDD.Get());
    m_lpDD.Reset();
}

void CDDrawer::DXRestore()
{
    m_lpDDPrimary->Restore();
    m_lpDDOffScreen->Restore();
    const std::lock_guard lock(m_SurfaceMutex);
    if (m_lpDDCallbackSurface)
        m_lpDDCallbackSurface->Restore();
}

// False for a window wholly above and left of its monitor, which is where minimised ones are kept.
bool CDDrawer::UpdateDestRect()
{
    RECT client;
    m_MonitorManager.ClientRectToScreen(m_hWnd, &client);
    OffsetRect(&client, -m_nMonitorLeft, -m_nMonitorTop);
    if (client.right < 0 && client.bottom < 0)
        return false;

    if (SizeOf(client) != SizeOf(m_rcDest))
        DXReleaseCallbackSurface();
    m_rcDest = client;
    return true;
}

// Odd coordinates are raised to even ones, but lowered at an odd frame's edge, which the surface does not have.
// NULL stands for the whole surface.
RECT* CDDrawer::CalcSrcRect(const RenderRect_* src, RECT* out) const
{
    if (!src || src->right == 0 || src->bottom == 0)
        return nullptr;

    const auto even = [](int32_t value, int64_t edge) {
        return value % 2 == 0 ? value : value < edge ? value + 1 : value - 1;
    };
    *out = {even(src->left, m_uSrcWidth), even(src->top, m_uSrcHeight), even(src->right, m_uSrcWidth),
            even(src->bottom, m_uSrcHeight)};
    return out;
}

RECT CDDrawer::CalcDstRect(const RenderRect_* dst) const
{
    if (!dst)
        return m_rcDest;

    RECT rect{dst->left, dst->top, dst->right, dst->bottom};
    OffsetRect(&rect, m_rcDest.left, m_rcDest.top);
    return rect;
}

// The image has the size of the off-screen surface.
bool CDDrawer::DXRender(const RenderImage_& image, const RenderRect_* src, const RenderRect_* dst)
{
    if (!m_lpDDOffScreen)
        return Fail("nullptr == m_lpDDOffScreen\n");
    if (!CheckPlanar420(image, BIT_DEPTH_8, "m_colorConvert exception\n"))
        return false;

    CSurfaceLock lock;
    HRESULT result = lock.Lock(m_lpDDOffScreen.Get());
    if (result == DDERR_SURFACELOST)
    {
        DXRestore();
        result = lock.Lock(m_lpDDOffScreen.Get());
    }
    if (FAILED(result))
        return DXRecoverFromLock(result);
    if (!lock.Bits())
        return Fail("m_lpDDOffScreen->Unlock(nullptr);\n");

    m_colorConvert(image, lock.Bits(), lock.Pitch());
    if (FAILED(lock.Unlock()))
        return Fail("hr = m_lpDDOffScreen->Unlock(nullptr) failed\n");
    return DXShow(src, dst);
}

// Surfaces that stay lost are made anew, and the frame is only skipped.
bool CDDrawer::DXRecoverFromLock(HRESULT result)
{
    if (result == DDERR_SURFACELOST)
        return ResetPlayWindow() || Fail("SetPlayWindow(m_hWnd) Failed!\n");

    if (m_pUserDrawCallback)
        m_pUserDrawCallback(m_hWnd, nullptr, m_pUserData1, m_pUserData2);
    return Fail("CDDrawRender::DXRender--FAILED(hr)\n");
}

bool CDDrawer::DXShow(const RenderRect_* src, const RenderRect_* dst)
{
    RECT cropped;
    RECT* const source = CalcSrcRect(src, &cropped);
    RECT destination = CalcDstRect(dst);
    const HRESULT result = m_pUserDrawCallback ? DXBltWithCallback(source, &destination)
                                               : DXBltToScreen(m_lpDDOffScreen, source, &destination);
    if (result == DDERR_SURFACELOST)
        DXRestore();
    return SUCCEEDED(result) || Fail("CDDrawRender::DXRender FAILED failed! hr is %d.\n", result);
}

HRESULT CDDrawer::DXBltWithCallback(RECT* source, RECT* destination)
{
    const std::lock_guard lock(m_SurfaceMutex);
    if (!m_lpDDCallbackSurface)
        return DDERR_INVALIDOBJECT;
    if (const HRESULT result = m_lpDDCallbackSurface->Blt(nullptr, m_lpDDOffScreen.Get(), source, 0, nullptr);
        FAILED(result))
        return result;

    if (const auto context = GetSurfaceDC(m_lpDDCallbackSurface.Get()))
        m_pUserDrawCallback(m_hWnd, context.get(), m_pUserData1, m_pUserData2);
    return DXBltToScreen(m_lpDDCallbackSurface, nullptr, destination);
}

HRESULT CDDrawer::DXBltToScreen(const Surface& surface, RECT* source, RECT* destination)
{
    if (m_bVerticalSync)
        m_lpDD->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
    return m_lpDDPrimary->Blt(destination, surface.Get(), source, DDBLT_ASYNC, nullptr);
}

} // namespace render
