#pragma once

#include <windows.h>

#include <functional>

namespace test
{

// A report holds what the worker had analysed by the close, and nothing tells when it has. So the attempt, which opens
// a diagnosis, feeds it, sleeps for playMs and closes it, is repeated with ever more time until it likes the report.
inline bool EventuallyReports(const std::function<bool(DWORD playMs)>& attempt)
{
    for (DWORD playMs = 100; playMs < 20'000; playMs *= 2)
    {
        if (attempt(playMs))
            return true;
    }
    return false;
}

} // namespace test
