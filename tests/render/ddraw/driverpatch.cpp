// The C view of the interfaces names the slots of their method tables.
#define CINTERFACE
#include "render/ddraw/driverpatch.h"

#include <algorithm>
#include <stdexcept>

// The import table's slot for the function. Calls that go through it can be redirected by writing
// another address here.
extern "C" decltype(&MonitorFromWindow) __imp_MonitorFromWindow;

namespace test
{
namespace
{

// The replacements are plain functions without a this pointer, so they reach the current patch
// through this. A second patch would take it over.
CDriverPatch* g_pPatch;
// Copies of the tables, not pointers to them, so they keep the real methods while the shared
// tables hold the replacements.
IDirectDraw7Vtbl g_RealDevice;
IDirectDrawSurface7Vtbl g_RealSurface;
decltype(&MonitorFromWindow) g_pfnRealMonitorFromWindow;

// The list must not be empty; callers check that first. Failures come out in the order in which a
// test listed them.
HRESULT TakeFirst(std::vector<HRESULT>& failures)
{
    const HRESULT first = failures.front();
    failures.erase(failures.begin());
    return first;
}

HRESULT WINAPI GetCaps(IDirectDraw7* device, DDCAPS* driver, DDCAPS* emulation)
{
    // Recorded before the real call, so a set-up counts even if GetCaps fails. The driver caps are
    // written without a check and so must not be null.
    g_pPatch->setUps.push_back(device);
    const HRESULT result = g_RealDevice.GetCaps(device, driver, emulation);
    driver->dwCaps |= DDCAPS_BLTFOURCC;
    return result;
}

HRESULT WINAPI CreateSurface(IDirectDraw7* device, DDSURFACEDESC2* description, IDirectDrawSurface7** surface,
                             IUnknown* outer)
{
    const DWORD fourCC = description->ddpfPixelFormat.dwFourCC;
    // Without DDSD_PIXELFORMAT the code means nothing, so a primary surface passes even when 0 is
    // on the list.
    if ((description->dwFlags & DDSD_PIXELFORMAT) && std::ranges::count(g_pPatch->refusedFourCCs, fourCC))
        return DDERR_INVALIDPIXELFORMAT;
    // Refused formats have already returned, so this lists the YUV surfaces that reach the real
    // method, including one that then fails there.
    if (fourCC != 0)
        g_pPatch->yuvSurfaces.push_back(*description);
    return g_RealDevice.CreateSurface(device, description, surface, outer);
}

HRESULT WINAPI Lock(IDirectDrawSurface7* surface, RECT* rect, DDSURFACEDESC2* description, DWORD flags, HANDLE event)
{
    // An injected failure replaces the real call: the surface stays unlocked and the description
    // is left as it was.
    return g_pPatch->lockFailures.empty() ? g_RealSurface.Lock(surface, rect, description, flags, event)
                                          : TakeFirst(g_pPatch->lockFailures);
}

HRESULT WINAPI Blt(IDirectDrawSurface7* target, RECT* to, IDirectDrawSurface7* source, RECT* from, DWORD flags,
                   DDBLTFX* effects)
{
    if (!g_pPatch->bltFailures.empty())
        return TakeFirst(g_pPatch->bltFailures);
    const HRESULT result = g_RealSurface.Blt(target, to, source, from, flags, effects);

    // A blit is only queued, and so is its way to the screen. Both are over when a second blit lets go of the source.
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    // These calls go through the saved table. Through the patched one, the lock would use up an
    // entry of lockFailures meant for the code under test. The caller still gets the result of the
    // first blit.
    if (SUCCEEDED(g_RealSurface.Blt(target, to, source, from, flags, effects)) &&
        SUCCEEDED(g_RealSurface.Lock(source, nullptr, &description, DDLOCK_WAIT, nullptr)))
        g_RealSurface.Unlock(source, nullptr);
    return result;
}

HRESULT WINAPI Restore(IDirectDrawSurface7* surface)
{
    ++g_pPatch->restores;
    return g_RealSurface.Restore(surface);
}

HMONITOR WINAPI WindowMonitor(HWND window, DWORD flags)
{
    // With a monitor set, the window and the flags are ignored; null restores the real lookup.
    return g_pPatch->windowMonitor ? g_pPatch->windowMonitor : g_pfnRealMonitorFromWindow(window, flags);
}

// All objects of an interface share one table, which outlives them.
std::pair<IDirectDraw7Vtbl*, IDirectDrawSurface7Vtbl*> FindMethodTables()
{
    // The surface exists just to reach its method table. A primary surface needs no size or pixel
    // format, and DDSCL_NORMAL accepts a null window, so no window has to be made.
    IDirectDraw7* device = nullptr;
    IDirectDrawSurface7* surface = nullptr;
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&device), IID_IDirectDraw7, nullptr)) ||
        FAILED(device->lpVtbl->SetCooperativeLevel(device, nullptr, DDSCL_NORMAL)) ||
        FAILED(device->lpVtbl->CreateSurface(device, &description, &surface, nullptr)))
        throw std::runtime_error("DirectDraw does not start");

    const std::pair tables(const_cast<IDirectDraw7Vtbl*>(device->lpVtbl),
                           const_cast<IDirectDrawSurface7Vtbl*>(surface->lpVtbl));
    surface->lpVtbl->Release(surface);
    device->lpVtbl->Release(device);
    return tables;
}

} // namespace

CDriverPatch::CDriverPatch()
{
    const auto [device, surface] = FindMethodTables();
    g_pPatch = this;
    // The copies must be taken before the first slot is patched. Taken later, they would hold the
    // replacements, and GetCaps, for one, would call itself without end. The pointer to this
    // object is set first too, since a replacement reads it as soon as it is called.
    g_RealDevice = *device;
    g_RealSurface = *surface;
    g_pfnRealMonitorFromWindow = __imp_MonitorFromWindow;

    m_patches.emplace_back(device->GetCaps, GetCaps);
    m_patches.emplace_back(device->CreateSurface, CreateSurface);
    m_patches.emplace_back(surface->Lock, Lock);
    m_patches.emplace_back(surface->Blt, Blt);
    m_patches.emplace_back(surface->Restore, Restore);
    m_patches.emplace_back(__imp_MonitorFromWindow, WindowMonitor);
}

} // namespace test
