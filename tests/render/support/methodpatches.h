// Stand-ins for single methods of COM objects, for what Wine lacks and for failures that cannot be caused.
#pragma once

#include "render/support/slotpatch.h"

#include <unknwn.h>

#include <cstring>
#include <list>
#include <optional>

namespace test
{

// Every resource of a device holds a reference to it, so the device's count tells how many are alive.
inline ULONG References(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

// Replaces entries of method tables while it exists. All objects of a class share one table.
class CMethodPatches
{
public:
    // The lambda takes the method's arguments, without the object. It serves one method at a time.
    template <class Interface, class Result, class... Args, class Lambda>
    void Replace(std::type_identity_t<Interface>* object, Result (Interface::*method)(Args...), Lambda lambda)
    {
        static std::optional<Lambda> replacement;
        replacement.emplace(std::move(lambda));
        const auto call = [](Interface*, Args... args) -> Result { return (*replacement)(args...); };
        m_patches.emplace_back(SlotOf(object, method), +call);
    }

    // The method as it is now, for a replacement to pass calls on to.
    template <class Interface, class Result, class... Args>
    static auto Current(std::type_identity_t<Interface>* object, Result (Interface::*method)(Args...))
    {
        const auto function = SlotOf(object, method);
        return [object, function](Args... args) { return function(object, args...); };
    }

private:
    // GCC's pointer to a virtual method starts with the method's byte offset in the table, plus one.
    template <class Interface, class Result, class... Args>
    static auto& SlotOf(void* object, Result (Interface::*method)(Args...))
    {
        size_t offset;
        std::memcpy(&offset, &method, sizeof offset);
        using Function = Result (*)(Interface*, Args...);
        return (*static_cast<Function**>(object))[(offset - 1) / sizeof(Function)];
    }

    std::list<CSlotPatch> m_patches;
};

// An object that only counts its references. Calling any other method crashes the test, unless it was replaced.
template <class Interface>
class CComDouble
{
public:
    CComDouble()
    {
        m_object.table[1] = +[](Object* self) { return ++self->references; };
        m_object.table[2] = +[](Object* self) { return --self->references; };
    }

    Interface* Get() { return reinterpret_cast<Interface*>(&m_object); }

    template <class Method, class Lambda>
    void On(Method method, Lambda lambda)
    {
        m_Patches.Replace(Get(), method, std::move(lambda));
    }

private:
    struct Object
    {
        void* methods = table;
        ULONG references = 1;
        ULONG (*table[64])(Object*){};
    } m_object;
    CMethodPatches m_Patches;
};

} // namespace test
