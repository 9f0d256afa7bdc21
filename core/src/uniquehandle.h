#pragma once

#include <windows.h>

#include <memory>

namespace Corvane
{

template <auto Close>
struct HandleCloser
{
    void operator()(HANDLE handle) const { Close(handle); }
};

// Owns a kernel handle; empty when there is none.
using UniqueHandle = std::unique_ptr<void, HandleCloser<CloseHandle>>;

// For the file functions, which fail with INVALID_HANDLE_VALUE.
inline HANDLE NullIfInvalid(HANDLE handle)
{
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

} // namespace Corvane
