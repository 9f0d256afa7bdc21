#include "base/monitormanager.h"

#include "base/creation.h"

#include <ddraw.h>

#include <algorithm>
#include <utility>

namespace render
{

CMonitorManager::CMonitorManager()
{
    Refresh();
}

void CMonitorManager::Refresh()
{
    m_vecMonitors.clear();
    DirectDrawEnumerateExA(EnumCallback, this, DDENUM_ATTACHEDSECONDARYDEVICES);
}

bool CMonitorManager::GetMonitorOrigin(HWND window, int32_t* left, int32_t* top)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(NearestMonitor(window), &info))
        return false;
    *left = info.rcMonitor.left;
    *top = info.rcMonitor.top;
    return true;
}

bool CMonitorManager::GetDeviceGUID(HWND window, GUID* out) const
{
    const auto entry = std::ranges::find(m_vecMonitors, NearestMonitor(window), &MonitorEntry::hMonitor);
    const bool found = entry != m_vecMonitors.end();
    *out = found ? entry->guid : GUID{};
    return found;
}

void CMonitorManager::ClientRectToScreen(HWND window, RECT* out)
{
    *out = {};
    POINT origin{};
    GetClientRect(window, out);
    ClientToScreen(window, &origin);
    OffsetRect(out, origin.x, origin.y);
}

bool CMonitorManager::IsMonitorChanged(HWND window)
{
    const HMONITOR previous = std::exchange(m_hLastMonitor, NearestMonitor(window));
    return previous && previous != m_hLastMonitor;
}

BOOL WINAPI CMonitorManager::EnumCallback(GUID* lpGUID, char* /*description*/, char* /*driverName*/, void* context,
                                          HMONITOR hm)
{
    if (lpGUID)
        static_cast<CMonitorManager*>(context)->AddMonitor(*lpGUID, hm);
    return TRUE;
}

void CMonitorManager::AddMonitor(const GUID& guid, HMONITOR monitor)
{
    if (TryResize(m_vecMonitors, m_vecMonitors.size() + 1))
        m_vecMonitors.back() = {guid, monitor};
    else
        RenderLogError("not enough memory\n");
}

} // namespace render
