#pragma once

#include "uniquehandle.h"

namespace Corvane
{

// Holds one thread, for one owner. Destruction lets go of the thread without waiting for it.
class CSFThread
{
public:
    // True when a thread is held afterwards, be it one that was held already.
    bool Start(LPTHREAD_START_ROUTINE procedure, void* argument);

    // Waits for the thread, which its owner has told to end, and lets go of it. False when it is still running.
    bool Stop(DWORD milliseconds);

    // NULL and 0 when no thread is held.
    HANDLE Handle() const { return m_hThread.get(); }
    DWORD Id() const { return m_hThread ? m_dwId : 0; }

private:
    UniqueHandle m_hThread;
    DWORD m_dwId = 0;
};

} // namespace Corvane
