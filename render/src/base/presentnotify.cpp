#include "base/presentnotify.h"

#include "tessaly.h"

namespace render
{

uint32_t CPresentNotify::Register(std::shared_ptr<IPresentNotifyInterfae> listener)
{
    const std::lock_guard lock(m_Mutex);
    m_vecListeners.push_back(std::move(listener));
    return RENDER_OK;
}

uint32_t CPresentNotify::NotifyAll()
{
    const std::lock_guard lock(m_Mutex);
    for (const auto& listener : m_vecListeners)
        listener->Notify();
    return RENDER_OK;
}

} // namespace render
