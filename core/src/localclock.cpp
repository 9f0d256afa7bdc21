#include "localclock.h"

#include "criticalsection.h"

#include <cstdint>
#include <ctime>

namespace Corvane
{
namespace
{

struct ConvertedSecond
{
    std::time_t second;
    SYSTEMTIME local;
};

using ReadClock = void(WINAPI*)(FILETIME*);

// The same clock, read more cheaply on some systems, from Windows 8 on; looked up so that the module still loads on
// older ones.
ReadClock FindClock()
{
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    const FARPROC precise = kernel ? GetProcAddress(kernel, "GetSystemTimePreciseAsFileTime") : nullptr;
    return precise ? reinterpret_cast<ReadClock>(reinterpret_cast<void*>(precise)) : GetSystemTimeAsFileTime;
}

// Found at load, because finding it takes the loader lock.
const ReadClock g_readClock = FindClock();

// The seconds since 1970 of the system clock, which the C runtime's time() reads, but some systems make time() dear by
// looking up the time zone on every call. -1, as from time(), for a clock before then.
std::time_t ClockSecond()
{
    constexpr uint64_t TICKS_PER_SECOND = 10'000'000;
    constexpr uint64_t TICKS_BEFORE_1970 = 11'644'473'600 * TICKS_PER_SECOND;
    FILETIME now{};
    g_readClock(&now);
    const uint64_t ticks = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return ticks < TICKS_BEFORE_1970 ? -1 : static_cast<std::time_t>((ticks - TICKS_BEFORE_1970) / TICKS_PER_SECOND);
}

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

ConvertedSecond ConvertNow()
{
    const std::time_t now = ClockSecond();
    return {now, ToLocalTime(now)};
}

// Guards the last conversion. The first is made at load, because the C runtime's conversion finds itself on its first
// call, which takes the loader lock.
CCriticalSection g_ConversionMutex;
ConvertedSecond g_lastConversion = ConvertNow();

} // namespace

SYSTEMTIME LocalTimeNow()
{
    // Keyed by the whole second of the clock, so the result is never that of the second before.
    const std::time_t now = ClockSecond();
    const std::lock_guard lock(g_ConversionMutex);
    if (g_lastConversion.second != now)
        g_lastConversion = {now, ToLocalTime(now)};
    return g_lastConversion.local;
}

} // namespace Corvane
