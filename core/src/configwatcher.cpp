#include "configwatcher.h"

#include "diagtable.h"
#include "filepath.h"
#include "loggerregistry.h"
#include "module.h"

#include <cstdlib>

namespace Corvane
{
namespace
{

constexpr DWORD PASS_INTERVAL_MS = 5000;
constexpr DWORD STOP_LIMIT_MS = 10'000;
constexpr LONG MIN_WINDOW_SIDE = 450;

bool ConfigFileExists(const char* path)
{
    return std::unique_ptr<FILE, decltype(&std::fclose)>(std::fopen(path, "r"), std::fclose) != nullptr;
}

// Nothing when the key is missing or empty.
std::optional<int> ReadSetting(const char* path, const char* key)
{
    char value[64];
    if (GetPrivateProfileStringA("DEBUG", key, "", value, sizeof value, path) == 0)
        return std::nullopt;
    return std::atoi(value);
}

// The lowest port among equals.
std::optional<int> PortOfLargestWindow(const CDiagTable& table)
{
    std::optional<int> bestPort;
    int64_t bestArea = 0;
    for (int port = 0; port < CORVANE_PORT_COUNT; ++port)
    {
        RECT client{};
        if (const HWND window = table.Window(port); !window || !GetClientRect(window, &client))
            continue;

        const int64_t width = client.right - client.left;
        const int64_t height = client.bottom - client.top;
        if (width >= MIN_WINDOW_SIDE && height >= MIN_WINDOW_SIDE && width * height > bestArea)
        {
            bestArea = width * height;
            bestPort = port;
        }
    }
    return bestPort;
}

} // namespace

void CConfigWatcher::Start()
{
    // Asked for here, because the module's name may be guarded by the loader lock.
    char module[1024] = "";
    GetModuleFileNameA(g_hDllModule, module, sizeof module - 1);
    m_path = ConfigPath(*module ? DirectoryOf(module) : "./").Append("QuillonConfig.ini");

    if (m_stopEvent.IsCreated() && m_leftEvent.IsCreated())
        m_thread.Start(WatchThread, this);
}

void CConfigWatcher::OnThreadAttach()
{
    if (GetCurrentThreadId() == m_thread.Id())
        m_bThreadAttached = true;
}

void CConfigWatcher::Stop()
{
    if (!m_thread.Handle())
        return;
    if (!m_bThreadAttached)
        return CancelThreadStart(m_thread.Handle());

    // Only reading the file can take this long, as on a share that has gone away, and none of our locks is held for
    // that. Left alone, the thread would come back to unmapped code.
    m_stopEvent.Set();
    if (!m_leftEvent.Wait(STOP_LIMIT_MS))
        TerminateThread(m_thread.Handle(), ENDED_BY_UNLOAD);
}

DWORD WINAPI CConfigWatcher::WatchThread(void* self)
{
    CConfigWatcher& watcher = *static_cast<CConfigWatcher*>(self);
    watcher.Watch();
    SignalAndExitThread(watcher.m_leftEvent);
}

void CConfigWatcher::Watch()
{
    for (DWORD pause = 0; !m_stopEvent.Wait(pause); pause = PASS_INTERVAL_MS)
    {
        if (ConfigFileExists(m_path.Text()))
            ApplyConfig(m_path.Text());
    }
}

void CConfigWatcher::ApplyConfig(const char* path)
{
    if (const std::optional<int> level = ReadSetting(path, "loglevel"))
        GetLoggerRegistry().SetLevelAll(*level);
    if (const std::optional<int> port = ReadSetting(path, "printlogport"))
        GetLoggerRegistry().SetPrintPortAll(*port);

    CDiagTable* const table = ReadSetting(path, "enablegraphicsanalyze") == 1 ? GetDiagTable() : nullptr;
    if (!table)
        return;
    AutoOpenLargestWindow(*table);

    const std::optional<int> curveType = ReadSetting(path, "graphicscurvetype");
    if (m_autoPort && curveType >= CURVE_TYPE_RENDER_INTERVAL && curveType <= CURVE_TYPE_RENDER_TIME)
        table->OverlayCurve(*m_autoPort, *curveType);
}

void CConfigWatcher::AutoOpenLargestWindow(CDiagTable& table)
{
    // Opening and closing load libraries and wait for a thread to exit.
    const std::optional<int> port = PortOfLargestWindow(table);
    if (port && !table.IsOpen(*port))
    {
        if (const CModuleGuard guard(m_stopEvent); guard)
            table.OpenDiag(*port);
    }
    else if (!port && m_autoPort && table.IsOpen(*m_autoPort))
    {
        if (const CModuleGuard guard(m_stopEvent); guard)
            table.CloseDiag(*m_autoPort);
    }
    m_autoPort = port;
}

} // namespace Corvane
