#pragma once

#include "base/singleton.h"

#include <ddraw.h>
#include <wrl/client.h>

#include <array>
#include <cstdint>
#include <mutex>

namespace render
{

// The process's DirectDraw objects, each for one monitor and lent to one drawer at a time. The pool lets go of them
// when the module is unloaded; a drawer holds a reference of its own to the one it has borrowed.
class CDDrawObjSingleton : public Singleton<CDDrawObjSingleton>
{
public:
    // A free object of that monitor, now in use; NULL when there is none.
    IDirectDraw7* Take(HMONITOR monitor);

    // Pools a new object, in use. When the pool is full, the object stays the caller's alone.
    void Add(Microsoft::WRL::ComPtr<IDirectDraw7> lpDD, HMONITOR monitor);

    void Return(IDirectDraw7* lpDD);

private:
    static constexpr size_t MAX_OBJECTS = 2048;

    struct Entry
    {
        Microsoft::WRL::ComPtr<IDirectDraw7> lpDD;
        HMONITOR hMonitor;
        bool bInUse;
    };

    std::mutex m_Mutex; // guards the two below; DirectDraw is never called under it
    std::array<Entry, MAX_OBJECTS> m_Entries{};
    uint32_t m_uCount = 0;
};

} // namespace render
