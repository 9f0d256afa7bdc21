#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace render
{

// Something that draws what it has collected when the frame is presented.
class IPresentNotifyInterfae
{
public:
    virtual ~IPresentNotifyInterfae() = default;

    virtual uint32_t Notify() = 0;
};

// The present listeners of a handle, kept alive and notified in the order of their registration. Shared by the
// factory and the element imp.
class CPresentNotify
{
public:
    uint32_t Register(std::shared_ptr<IPresentNotifyInterfae> listener);

    // The listeners' results are not looked at.
    uint32_t NotifyAll();

private:
    std::mutex m_Mutex; // a present does not hold the element mutex, under which listeners are registered
    std::vector<std::shared_ptr<IPresentNotifyInterfae>> m_vecListeners;
};

} // namespace render
