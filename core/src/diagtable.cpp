#include "diagtable.h"

#include "qoeprocess.h"

namespace Corvane
{
namespace
{

std::unique_ptr<CDiagTable> g_pDiagTableOwner;
std::atomic<CDiagTable*> g_pDiagTable; // the same table, for reading without the mutex

} // namespace

CCriticalSection g_DiagTableMutex;

CDiagTable* GetDiagTable()
{
    if (CDiagTable* const table = g_pDiagTable)
        return table;

    const std::lock_guard lock(g_DiagTableMutex);
    if (!g_pDiagTableOwner)
        g_pDiagTableOwner.reset(new (std::nothrow) CDiagTable);
    return g_pDiagTable = g_pDiagTableOwner.get();
}

TABLE_RESULT CDiagTable::SetDiagHwnd(int port, HWND window)
{
    if (!window || !IsWindow(window))
        return TABLE_ERR_NO_WINDOW;

    const std::lock_guard lock(g_DiagTableMutex);
    m_windows[port] = window;
    return TABLE_OK;
}

TABLE_RESULT CDiagTable::OpenDiag(int port)
{
    const std::lock_guard lock(g_DiagTableMutex);
    if (!m_windows[port])
        return TABLE_ERR_NO_WINDOW;

    if (!m_diagnoses[port])
    {
        try
        {
            m_diagnoses[port] = std::make_shared<CQoeProcess>(m_windows[port]);
        }
        catch (const std::bad_alloc&)
        {
            return TABLE_ERR_NO_DIAGNOSIS;
        }
        m_diagnoses[port]->Start();
    }
    m_opened[port] = true;
    m_nLastOpenedPort = port;
    return TABLE_OK;
}

TABLE_RESULT CDiagTable::CloseDiag(int port)
{
    const std::lock_guard lock(g_DiagTableMutex);
    if (const std::shared_ptr<CQoeProcess> diagnosis = std::move(m_diagnoses[port]))
        diagnosis->Stop();
    m_opened[port] = false;
    return TABLE_OK;
}

template <typename Operation>
TABLE_RESULT CDiagTable::WithDiagnosis(int port, Operation operation)
{
    const std::lock_guard lock(g_DiagTableMutex);
    if (!m_diagnoses[port])
        return TABLE_ERR_NO_DIAGNOSIS;
    return operation(*m_diagnoses[port]) ? TABLE_OK : TABLE_ERR_REFUSED;
}

TABLE_RESULT CDiagTable::SendStatisticMessage(int port, int type, int64_t a, int64_t b, const SYSTEMTIME* time)
{
    const SYSTEMTIME stamp = CQoeProcess::MessageTime(type, time);
    return WithDiagnosis(port, [&](CQoeProcess& diagnosis) {
        diagnosis.OnStatisticMessage(type, a, b, stamp);
        return true;
    });
}

TABLE_RESULT CDiagTable::OverlayCurve(int port, int32_t curveType)
{
    return WithDiagnosis(port, [&](CQoeProcess& diagnosis) {
        diagnosis.SetCurveType(curveType);
        return true;
    });
}

TABLE_RESULT CDiagTable::ExportReport(int port, const char* path)
{
    return WithDiagnosis(port, [&](CQoeProcess& diagnosis) { return diagnosis.ExportReport(path); });
}

TABLE_RESULT CDiagTable::SetParam(int port, int type, const char* value)
{
    return WithDiagnosis(port, [&](CQoeProcess& diagnosis) { return diagnosis.SetParam(type, value); });
}

HWND CDiagTable::Window(int port) const
{
    const std::lock_guard lock(g_DiagTableMutex);
    return m_windows[port];
}

bool CDiagTable::IsOpen(int port) const
{
    const std::lock_guard lock(g_DiagTableMutex);
    return m_opened[port];
}

} // namespace Corvane
