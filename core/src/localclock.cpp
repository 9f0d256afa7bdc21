#include "localclock.h"

#include "criticalsection.h"

#include <ctime>
#include <optional>

namespace Corvane
{
namespace
{

struct ConvertedSecond
{
    std::time_t second;
    SYSTEMTIME local;
};

// Guards the last conversion.
CCriticalSection g_ConversionMutex;
std::optional<ConvertedSecond> g_lastConversion;

SYSTEMTIME ToLocalTime(std::time_t second)
{
    std::tm local{};
    SYSTEMTIME time{};
    if (localtime_s(&local, &second) != 0)
        return time;

    time.wYear = static_cast<WORD>(local.tm_year + 1900);
    time.wMonth = static_cast<WORD>(local.tm_mon + 1);
    time.wDay = static_cast<WORD>(local.tm_mday);
    time.wHour = static_cast<WORD>(local.tm_hour);
    time.wMinute = static_cast<WORD>(local.tm_min);
    time.wSecond = static_cast<WORD>(local.tm_sec);
    return time;
}

} // namespace

SYSTEMTIME LocalTimeNow()
{
    // Keyed by the whole second of the clock, so the result is never that of the second before.
    const std::time_t now = std::time(nullptr);
    const std::lock_guard lock(g_ConversionMutex);
    if (!g_lastConversion || g_lastConversion->second != now)
        g_lastConversion = ConvertedSecond{now, ToLocalTime(now)};
    return g_lastConversion->local;
}

} // namespace Corvane
