/*
 * Wraps one Windows event handle from creation to closing.
 */
#include "base/renderbase/sfevent.h"

#include <utility>

namespace render
{

CSFEvent::~CSFEvent()
{
    Close();
}

bool CSFEvent::Create(bool initialState, bool manualReset)
{
    // A repeated Create closes the old handle first.
    Close();
    m_hEvent = CreateEventA(nullptr, manualReset, initialState, nullptr);
    return m_hEvent != nullptr;
}

bool CSFEvent::Set()
{
    return m_hEvent && SetEvent(m_hEvent);
}

bool CSFEvent::Reset()
{
    return m_hEvent && ResetEvent(m_hEvent);
}

uint32_t CSFEvent::Wait(uint32_t milliseconds)
{
    return m_hEvent ? WaitForSingleObject(m_hEvent, milliseconds) : WAIT_FAILED;
}

bool CSFEvent::Close()
{
    // Emptied before the handle is closed, so a second Close, such as the destructor's, does
    // nothing.
    if (m_hEvent)
        CloseHandle(std::exchange(m_hEvent, nullptr));
    return true;
}

} // namespace render
