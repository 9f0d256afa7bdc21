#include "configwatcher.h"
#include "module.h"

namespace Corvane
{
namespace
{

CConfigWatcher g_ConfigWatcher;

} // namespace
} // namespace Corvane

// Runs after the static objects are made and before they are destroyed. ModuleEntry keeps the process's exit away
// from it, so a detach is an unload, and no worker is left: each keeps the module loaded.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    using namespace Corvane;

    if (reason == DLL_PROCESS_ATTACH)
    {
        g_hDllModule = module;
        g_ConfigWatcher.Start();
    }
    else if (reason == DLL_THREAD_ATTACH)
        g_ConfigWatcher.OnThreadAttach();
    else if (reason == DLL_PROCESS_DETACH)
        g_ConfigWatcher.Stop();
    return TRUE;
}
