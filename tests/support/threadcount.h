#pragma once

#include <windows.h>

#include <tlhelp32.h>

namespace test
{

// Calls visit with the id of each thread of this process.
template <typename Visit>
void ForEachThread(const Visit& visit)
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread))
    {
        if (thread.th32OwnerProcessID == GetCurrentProcessId())
            visit(thread.th32ThreadID);
    }
    CloseHandle(snapshot);
}

// Of this process.
inline int ThreadCount()
{
    int count = 0;
    ForEachThread([&](DWORD) { ++count; });
    return count;
}

} // namespace test
