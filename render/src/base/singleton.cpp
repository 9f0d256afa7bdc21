/*
 * Looks up, in ntdll at run time, whether the process is shutting down; if the function is not
 * found, the answer is no.
 */
#include "base/singleton.h"

#include "base/systemlibrary.h"

namespace render
{

bool IsProcessExiting()
{
    const auto inProgress = FindFunction<BOOLEAN(NTAPI*)()>(GetModuleHandleW(L"ntdll.dll"), "RtlDllShutdownInProgress");
    return inProgress && inProgress();
}

} // namespace render
