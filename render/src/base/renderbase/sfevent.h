#pragma once

#include <windows.h>

#include <cstdint>

namespace render
{

// Owns a Windows event. Until it is created, every operation fails quietly.
class CSFEvent
{
public:
    CSFEvent() = default;
    CSFEvent(const CSFEvent&) = delete;
    CSFEvent& operator=(const CSFEvent&) = delete;
    virtual ~CSFEvent();

    bool Create(bool initialState, bool manualReset);
    bool Set();
    bool Reset();

    // The result of WaitForSingleObject.
    uint32_t Wait(uint32_t milliseconds);

    bool Close();

private:
    HANDLE m_hEvent = nullptr;
};

} // namespace render
