#pragma once

#include "corvane.h"
#include "criticalsection.h"

#include <array>
#include <bitset>
#include <memory>

namespace Corvane
{

class CQoeProcess;

// Guards the table and its creation. It is held through a whole open or close, so it comes before every lock of a
// diagnosis and of the render library.
extern CCriticalSection g_DiagTableMutex;

enum TABLE_RESULT
{
    TABLE_OK = 0,
    TABLE_ERR_NO_DIAGNOSIS = 1,
    TABLE_ERR_NO_WINDOW = 2,
    TABLE_ERR_REFUSED = -1, // by the diagnosis
};

// Every port's window and diagnosis. Each operation takes g_DiagTableMutex and expects a port that is in range.
class CDiagTable
{
public:
    TABLE_RESULT SetDiagHwnd(int port, HWND window);

    // A port that has a diagnosis keeps it.
    TABLE_RESULT OpenDiag(int port);

    // Always TABLE_OK.
    TABLE_RESULT CloseDiag(int port);

    TABLE_RESULT SendStatisticMessage(int port, int type, int64_t a, int64_t b, const SYSTEMTIME* time);
    TABLE_RESULT OverlayCurve(int port, int32_t curveType);
    TABLE_RESULT ExportReport(int port, const char* path);
    TABLE_RESULT SetParam(int port, int type, const char* value);

    HWND Window(int port) const;
    bool IsOpen(int port) const;

private:
    template <typename Operation>
    TABLE_RESULT WithDiagnosis(int port, Operation operation);

    std::bitset<CORVANE_PORT_COUNT> m_opened;
    std::array<std::shared_ptr<CQoeProcess>, CORVANE_PORT_COUNT> m_diagnoses;
    int m_nLastOpenedPort = -1;
    std::array<HWND, CORVANE_PORT_COUNT> m_windows{};
};

// Made on first use and freed when the module is unloaded; NULL when there is no memory for it.
CDiagTable* GetDiagTable();

} // namespace Corvane
