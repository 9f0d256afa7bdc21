// What the system calls, wrapped round the compiler runtime's own entry point. That runtime is linked in statically
// and was made for programs: it takes too much apart when the process exits, and too little when a DLL is unloaded.
#include <windows.h>

extern "C" BOOL WINAPI DllMainCRTStartup(HINSTANCE module, DWORD reason, LPVOID reserved);

namespace __gnu_cxx
{
// Frees the 72 KB that the C++ library sets aside at load for exceptions.
void __freeres();
} // namespace __gnu_cxx

// The linker's --wrap gives us the calls of TlsAlloc, and this name for the real one.
extern "C" decltype(&TlsAlloc) __real___imp_TlsAlloc;

namespace
{

// The threads library takes one index, never frees it, and aborts once the process has none left.
DWORD g_dwRuntimeTlsIndex = TLS_OUT_OF_INDEXES;

DWORD WINAPI AllocateRuntimeTlsIndex()
{
    g_dwRuntimeTlsIndex = __real___imp_TlsAlloc();
    return g_dwRuntimeTlsIndex;
}

void ReleaseRuntime()
{
    __gnu_cxx::__freeres();
    if (g_dwRuntimeTlsIndex != TLS_OUT_OF_INDEXES)
        TlsFree(g_dwRuntimeTlsIndex);
}

} // namespace

extern "C"
{
    decltype(&TlsAlloc) __wrap___imp_TlsAlloc = AllocateRuntimeTlsIndex;
}

extern "C" BOOL WINAPI ModuleEntry(HINSTANCE module, DWORD reason, LPVOID reserved)
{
    // At exit the other threads have been killed wherever they were, and other modules may yet call us. So nothing is
    // stopped and no static object is destroyed.
    if (reason == DLL_PROCESS_DETACH && reserved)
        return TRUE;

    const BOOL result = DllMainCRTStartup(module, reason, reserved);
    if (reason == DLL_PROCESS_DETACH)
        ReleaseRuntime();
    return result;
}
