#pragma once

#include "uniquehandle.h"

namespace Corvane
{

// An event that stays set. Any thread may set it or wait for it.
class CSFEvent
{
public:
    bool IsCreated() const { return m_hEvent != nullptr; }
    HANDLE Handle() const { return m_hEvent.get(); }

    void Set() { SetEvent(Handle()); }

    // False when the time ran out first.
    bool Wait(DWORD milliseconds) const { return WaitForSingleObject(Handle(), milliseconds) == WAIT_OBJECT_0; }

private:
    const UniqueHandle m_hEvent{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

} // namespace Corvane
