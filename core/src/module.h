// Keeping our threads and the module's unloading apart. DllMain runs under the loader lock, and a thread needs that
// lock to start, to exit and to load a library. So DllMain can wait for none of these.
#pragma once

#include "sfevent.h"

#include <memory>
#include <type_traits>

namespace Corvane
{

// The exit code of a thread that the unload ends.
constexpr DWORD ENDED_BY_UNLOAD = static_cast<DWORD>(-1);

// Stored when the module is attached.
extern HMODULE g_hDllModule;

struct ModuleFreer
{
    void operator()(HMODULE module) const { FreeLibrary(module); }
};

// Keeps the module loaded. Only a thread that is sure of another reference may let this owner give it back.
using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFreer>;

// For a thread that knows the module to be staying. It may wait for the loader lock.
UniqueModule ReferenceModule();

// Keeps the module loaded, for a thread that DllMain may be waiting for: it never waits for the loader lock.
class CModuleGuard
{
public:
    // Gives up when the event is set.
    explicit CModuleGuard(const CSFEvent& unloading);
    ~CModuleGuard();

    explicit operator bool() const { return m_hModule != nullptr; }

private:
    UniqueModule m_hModule;
};

// Sets the event and ends the calling thread, which runs none of the module's code once the event is set.
[[noreturn]] void SignalAndExitThread(const CSFEvent& left);

// Ends a thread that is still waiting for the loader lock, before it reaches its procedure.
void CancelThreadStart(HANDLE thread);

} // namespace Corvane
