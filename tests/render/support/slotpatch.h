#pragma once

#include <windows.h>

#include <utility>

namespace test
{

// Replaces a function in a method table or an import table while it exists, to cause what Wine cannot.
class CSlotPatch
{
public:
    template <class Function>
    CSlotPatch(Function* const& slot, Function* replacement)
        : m_pSlot(reinterpret_cast<void**>(const_cast<Function**>(&slot))),
          m_pOriginal(Overwrite(reinterpret_cast<void*>(replacement)))
    {
    }
    ~CSlotPatch() { Overwrite(m_pOriginal); }
    CSlotPatch(const CSlotPatch&) = delete;
    CSlotPatch& operator=(const CSlotPatch&) = delete;

private:
    void* Overwrite(void* value)
    {
        DWORD protection = 0;
        VirtualProtect(m_pSlot, sizeof *m_pSlot, PAGE_EXECUTE_READWRITE, &protection);
        void* const previous = std::exchange(*m_pSlot, value);
        VirtualProtect(m_pSlot, sizeof *m_pSlot, protection, &protection);
        return previous;
    }

    void** const m_pSlot;
    void* const m_pOriginal;
};

} // namespace test
