#include "core/diagnosis.h"
#include "core/hiddenwindow.h"
#include "core/loaderlock.h"
#include "diagtable.h"
#include "localclock.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <thread>

using namespace Corvane;
using namespace test;
using namespace testing;

// The C runtime's conversion to local time, which MinGW's library calls through this pointer.
using Conversion = errno_t(__cdecl*)(std::tm*, const __time64_t*);
extern "C" Conversion __imp__localtime64_s; // NOLINT(readability-identifier-naming): the library's own name

namespace
{

using Event = std::unique_ptr<void, decltype(&CloseHandle)>;

// Stands in for the conversion, counts it, and can hold one back: a slow conversion cannot be caused at will.
class CConversionDouble
{
public:
    CConversionDouble()
    {
        // The first conversion finds the runtime's function, which this one then passes calls on to.
        std::tm local{};
        const __time64_t now = _time64(nullptr);
        _localtime64_s(&local, &now);
        s_original = __imp__localtime64_s;
        __imp__localtime64_s = Convert;
    }
    ~CConversionDouble() { __imp__localtime64_s = s_original; }
    CConversionDouble(const CConversionDouble&) = delete;
    CConversionDouble& operator=(const CConversionDouble&) = delete;

    int Count() const { return s_count; }

    // The C runtime's own answer, which is not counted.
    SYSTEMTIME LocalTime(std::time_t second) const
    {
        std::tm local{};
        const __time64_t time = second;
        EXPECT_EQ(s_original(&local, &time), 0);
        return {static_cast<WORD>(local.tm_year + 1900),
                static_cast<WORD>(local.tm_mon + 1),
                0,
                static_cast<WORD>(local.tm_mday),
                static_cast<WORD>(local.tm_hour),
                static_cast<WORD>(local.tm_min),
                static_cast<WORD>(local.tm_sec),
                0};
    }

    // The next conversion waits until Release, or for some seconds at most.
    void HoldNext() const { s_holding = true; }
    bool WaitUntilHeld() const { return WaitForSingleObject(s_held.get(), 5000) == WAIT_OBJECT_0; }
    bool IsHolding() const { return s_inside; }
    void Release() const { SetEvent(s_release.get()); }

private:
    static errno_t __cdecl Convert(std::tm* local, const __time64_t* time)
    {
        ++s_count;
        if (s_holding.exchange(false))
        {
            s_inside = true;
            SetEvent(s_held.get());
            WaitForSingleObject(s_release.get(), 5000);
            s_inside = false;
        }
        return s_original(local, time);
    }

    static inline Conversion s_original;
    static inline std::atomic<int> s_count;
    static inline std::atomic<bool> s_holding;
    static inline std::atomic<bool> s_inside;
    static inline Event s_held{CreateEventA(nullptr, FALSE, FALSE, nullptr), CloseHandle};
    static inline Event s_release{CreateEventA(nullptr, FALSE, FALSE, nullptr), CloseHandle};
};

// The whole seconds since 1970 of the system clock, which the local time is read from.
std::time_t SystemSecond()
{
    constexpr ULONGLONG TICKS_PER_SECOND = 10'000'000;
    constexpr ULONGLONG SECONDS_FROM_1601_TO_1970 = 11'644'473'600;
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const ULARGE_INTEGER ticks{{now.dwLowDateTime, now.dwHighDateTime}};
    return static_cast<std::time_t>(ticks.QuadPart / TICKS_PER_SECOND - SECONDS_FROM_1601_TO_1970);
}

bool operator==(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(LocalClock, ConvertsOnceASecondAndGivesTheSecondOfTheCall)
{
    const CConversionDouble conversions;
    const int before = conversions.Count();
    const std::time_t first = SystemSecond();
    int wrong = 0;
    // Across two turns of the second at least after the first call, whose second may have been converted at load.
    for (std::time_t start = first; start < first + 3; start = SystemSecond())
    {
        const SYSTEMTIME now = LocalTimeNow();
        const std::time_t end = SystemSecond();
        // A call that two seconds shared could have seen either; no other second is right.
        bool right = false;
        for (std::time_t second = start; second <= end; ++second)
            right = right || now == conversions.LocalTime(second);
        wrong += right ? 0 : 1;
    }
    const std::time_t last = SystemSecond();
    EXPECT_EQ(wrong, 0);
    // Each turn needs one.
    EXPECT_THAT(conversions.Count() - before, AllOf(Ge(2), Le(last - first + 1)));
}

TEST(LocalClock, WaitsForNoDllMainOnItsFirstCall)
{
    // Another thread holds the loader lock, as a host's DllMain does, until the clock has answered or for some seconds.
    const Event held{CreateEventA(nullptr, FALSE, FALSE, nullptr), CloseHandle};
    const Event answered{CreateEventA(nullptr, FALSE, FALSE, nullptr), CloseHandle};
    std::atomic<bool> released = false;
    std::thread host([&] {
        const CLoaderLock lock;
        SetEvent(held.get());
        WaitForSingleObject(answered.get(), 3000);
        released = true;
    });
    ASSERT_EQ(WaitForSingleObject(held.get(), 5000), WAIT_OBJECT_0);

    const SYSTEMTIME now = LocalTimeNow();
    EXPECT_FALSE(released);
    SetEvent(answered.get());
    host.join();
    EXPECT_GE(now.wYear, 2024);
}

TEST(StatisticsMessage, LetsOtherPortsThroughWhileItsTimeIsConverted)
{
    const CHiddenWindow window;
    CDiagTable& table = *GetDiagTable();
    for (const int port : {1, 2})
    {
        ASSERT_EQ(table.SetDiagHwnd(port, window.Handle()), TABLE_OK);
        ASSERT_EQ(table.OpenDiag(port), TABLE_OK);
    }

    const CConversionDouble conversions;
    conversions.HoldNext();
    // The clock is converted only when its second has turned.
    std::atomic<bool> done = false;
    std::thread untimed([&] {
        for (int frame = 0; !done; ++frame)
            table.SendStatisticMessage(1, STATISTIC_TYPE_RENDER_INTERVAL, 40'000, frame, nullptr);
    });
    EXPECT_TRUE(conversions.WaitUntilHeld());

    EXPECT_EQ(table.SendStatisticMessage(2, STATISTIC_TYPE_RENDER_INTERVAL, 40'000, 1, &DiagnosisTest::TIME), TABLE_OK);
    EXPECT_TRUE(conversions.IsHolding());
    conversions.Release();
    done = true;
    untimed.join();

    for (const int port : {1, 2})
        table.CloseDiag(port);
}

} // namespace
