/*
 * Asks Windows for two memory figures and throws when a call fails, so that no caller reckons with
 * a zeroed structure.
 */
#include "memoryuse.h"

#include "require.h"

#include <windows.h>

#include <psapi.h>

namespace bench
{
namespace
{

constexpr double BYTES_PER_MB = 1024 * 1024;

} // namespace

double ProcessMemory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    REQUIRE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters));
    // Committed memory, which does not shrink when pages are swapped out.
    return static_cast<double>(counters.PagefileUsage) / BYTES_PER_MB;
}

double FreeMachineMemory()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    REQUIRE(GlobalMemoryStatusEx(&status));
    return static_cast<double>(status.ullAvailPhys) / BYTES_PER_MB;
}

} // namespace bench
