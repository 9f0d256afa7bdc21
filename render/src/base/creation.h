// Making objects and buffers without letting an exception out. A constructor that cannot proceed throws a text.
#pragma once

#include "base/renderlog.h"

#include <exception>
#include <memory>

namespace render
{

// Runs create(). A thrown text is logged with withText, anything else with withoutText; both formats take the
// leading arguments first. RENDER_OK or RENDER_ERR_EXCEPTION.
template <class Create, class... Args>
uint32_t TryCreate(LogText withText, LogText withoutText, Create create, Args... leading)
{
    try
    {
        create();
        return RENDER_OK;
    }
    catch (const char* text)
    {
        RenderLogError(withText, leading..., text);
    }
    catch (...)
    {
        RenderLogError(withoutText, leading...);
    }
    return RENDER_ERR_EXCEPTION;
}

// The same for a make() that gives an empty pointer where a render type has no such object, which is
// RENDER_ERR_UNSUPPORTED. Only success changes the target.
template <class T, class Make>
uint32_t TryReplace(std::shared_ptr<T>& target, LogText withText, LogText withoutText, Make make)
{
    std::shared_ptr<T> made;
    if (const uint32_t result = TryCreate(withText, withoutText, [&] { made = make(); }))
        return result;
    if (!made)
        return RENDER_ERR_UNSUPPORTED;
    target = std::move(made);
    return RENDER_OK;
}

// False, with the container unchanged, when there is no memory for that size.
template <class Container>
bool TryResize(Container& container, size_t size)
{
    try
    {
        container.resize(size);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// For constructors: the object behind the weak pointer, or the text thrown.
template <class T>
std::shared_ptr<T> LockOrThrow(const std::weak_ptr<T>& weak, const char* text)
{
    std::shared_ptr<T> locked = weak.lock();
    if (!locked)
        throw text;
    return locked;
}

} // namespace render
