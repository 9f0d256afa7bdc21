// A module of the host. Loaded before Corvane.dll, it is told of the process's exit after it.
#include <windows.h>

static void (*g_pAct)(void);

__declspec(dllexport) void SetLastAct(void (*act)(void))
{
    g_pAct = act;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved)
{
    (void)module;
    if (reason == DLL_PROCESS_DETACH && reserved && g_pAct)
        g_pAct();
    return TRUE;
}
