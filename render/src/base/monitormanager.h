#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace render
{

// The DirectDraw display devices and the monitors they drive. A window's monitor is the one nearest to it.
// Each belongs to one drawer and has no lock.
class CMonitorManager
{
public:
    CMonitorManager();

    // Lists the devices anew.
    void Refresh();

    // In virtual-screen coordinates. A failure leaves left and top as they were.
    static bool GetMonitorOrigin(HWND window, int32_t* left, int32_t* top);

    // False, with the GUID zeroed, when no listed device drives the window's monitor.
    bool GetDeviceGUID(HWND window, GUID* out) const;

    // Empty for a window that is gone.
    static void ClientRectToScreen(HWND window, RECT* out);

    // Whether the window is on another monitor than at the last call; false at the first.
    bool IsMonitorChanged(HWND window);

private:
    struct MonitorEntry
    {
        GUID guid;
        HMONITOR hMonitor;
    };

    static BOOL WINAPI EnumCallback(GUID* lpGUID, char* description, char* driverName, void* context, HMONITOR hm);
    void AddMonitor(const GUID& guid, HMONITOR monitor);

    std::vector<MonitorEntry> m_vecMonitors;
    HMONITOR m_hLastMonitor = nullptr;
};

inline HMONITOR NearestMonitor(HWND window)
{
    return MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
}

} // namespace render
