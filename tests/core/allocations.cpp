/*
 * Replaces the global operator new and delete so that Watch, between storing and clearing the
 * calling thread's id, can count that thread's allocations or make a chosen one throw.
 */
#include "core/allocations.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

constexpr int NEVER = -1;

std::atomic<DWORD> g_watchedThread;
int g_count;
int g_failing;

int Watch(int failing, const std::function<void()>& action)
{
    g_count = 0;
    g_failing = failing;
    g_watchedThread = GetCurrentThreadId();
    action();
    g_watchedThread = 0;
    return g_count;
}

} // namespace

void* operator new(size_t size)
{
    // Comparing the thread first keeps other threads from touching the count. It starts at 0, so a
    // g_failing of 2 fails the third allocation, and NEVER matches none.
    const bool fails = g_watchedThread == GetCurrentThreadId() && g_count++ == g_failing;
    void* const memory = fails ? nullptr : std::malloc(size);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}

namespace test
{

int CountAllocations(const std::function<void()>& action)
{
    return Watch(NEVER, action);
}

void FailAllocation(int after, const std::function<void()>& action)
{
    Watch(after, action);
}

} // namespace test
