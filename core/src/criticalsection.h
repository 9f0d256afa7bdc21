#pragma once

#include <windows.h>

#include <mutex>

namespace Corvane
{

// The core's recursive mutex, for std::lock_guard. It is a critical section because a host may still call us while
// its process exits, when a thread may have been killed holding the lock: the system never lets that wait hang.
class CCriticalSection
{
public:
    CCriticalSection() { InitializeCriticalSection(&m_section); }
    ~CCriticalSection() { DeleteCriticalSection(&m_section); }
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void lock() { EnterCriticalSection(&m_section); }
    void unlock() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

} // namespace Corvane
