/*
 * Lends DirectDraw objects by monitor. A drawer tries Take(), passes an object of its own to Add()
 * if that gives null, and ends with Return(). Entries are never removed, so the first m_uCount
 * slots are the filled ones.
 */
#include "base/renderbase/ddrawobjsingleton.h"

#include "base/renderlog.h"

#include <span>
#include <utility>

namespace render
{

IDirectDraw7* CDDrawObjSingleton::Take(HMONITOR monitor)
{
    const std::lock_guard lock(m_Mutex);
    for (Entry& entry : std::span(m_Entries).first(m_uCount))
    {
        if (!entry.bInUse && entry.hMonitor == monitor)
        {
            entry.bInUse = true;
            return entry.lpDD.Get();
        }
    }
    return nullptr;
}

void CDDrawObjSingleton::Add(Microsoft::WRL::ComPtr<IDirectDraw7> lpDD, HMONITOR monitor)
{
    const std::lock_guard lock(m_Mutex);
    if (m_uCount < MAX_OBJECTS)
        m_Entries[m_uCount++] = {std::move(lpDD), monitor, true};
    else
        RenderLogError("ddraw obj num %d is too large.\n", m_uCount);
}

void CDDrawObjSingleton::Return(IDirectDraw7* lpDD)
{
    const std::lock_guard lock(m_Mutex);
    for (Entry& entry : std::span(m_Entries).first(m_uCount))
    {
        // An object that the full pool turned away matches nothing here.
        if (entry.lpDD.Get() == lpDD)
            entry.bInUse = false;
    }
}

} // namespace render
