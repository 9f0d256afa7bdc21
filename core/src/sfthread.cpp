/*
 * Starts a thread and waits for its end, keeping one handle.
 */
#include "sfthread.h"

namespace Corvane
{

bool CSFThread::Start(LPTHREAD_START_ROUTINE procedure, void* argument)
{
    if (!m_hThread)
        m_hThread.reset(CreateThread(nullptr, 0, procedure, argument, 0, &m_dwId));
    return m_hThread != nullptr;
}

bool CSFThread::Stop(DWORD milliseconds)
{
    // Moved out first, so the handle is closed even if the wait times out.
    const UniqueHandle thread = std::move(m_hThread);
    return !thread || WaitForSingleObject(thread.get(), milliseconds) == WAIT_OBJECT_0;
}

} // namespace Corvane
