// Functions of system libraries that are looked up at run time.
#pragma once

#include <windows.h>

#include <memory>

namespace render
{

struct LibraryDeleter
{
    void operator()(HMODULE module) const { FreeLibrary(module); }
};

using Library = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryDeleter>;

// NULL without the module or the function.
template <class Function>
Function FindFunction(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

} // namespace render
