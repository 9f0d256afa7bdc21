#include "module.h"

#include "sfthread.h"

namespace Corvane
{
namespace
{

constexpr DWORD LOADER_LOCK_RETRY_MS = 5;

// The detour through void (*)() tells the compiler that the change of type is meant.
template <typename To, typename From>
To FunctionCast(From function)
{
    return reinterpret_cast<To>(reinterpret_cast<void (*)()>(function));
}

template <typename Function>
Function FindInNtdll(const char* name)
{
    return FunctionCast<Function>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name));
}

// Found at load, because finding them takes the loader lock.
const auto LdrLockLoaderLock = FindInNtdll<LONG(NTAPI*)(ULONG, ULONG*, ULONG_PTR*)>("LdrLockLoaderLock");
const auto LdrUnlockLoaderLock = FindInNtdll<LONG(NTAPI*)(ULONG, ULONG_PTR)>("LdrUnlockLoaderLock");

// Holds the loader lock if that was free.
class CLoaderTryLock
{
public:
    CLoaderTryLock() { LdrLockLoaderLock(TRY_ONLY, &m_uOutcome, &m_uCookie); }
    ~CLoaderTryLock()
    {
        if (*this)
            LdrUnlockLoaderLock(0, m_uCookie);
    }
    CLoaderTryLock(const CLoaderTryLock&) = delete;
    CLoaderTryLock& operator=(const CLoaderTryLock&) = delete;

    explicit operator bool() const { return m_uOutcome == ACQUIRED; }

private:
    static constexpr ULONG TRY_ONLY = 2;
    static constexpr ULONG ACQUIRED = 1;

    ULONG m_uOutcome = 0;
    ULONG_PTR m_uCookie = 0;
};

// The thread ends inside the system's own code when it starts or next waits alertably.
void QueueExit(HANDLE thread)
{
    QueueUserAPC(FunctionCast<PAPCFUNC>(ExitThread), thread, ENDED_BY_UNLOAD);
}

} // namespace

HMODULE g_hDllModule;

UniqueModule ReferenceModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&g_hDllModule), &module);
    return UniqueModule(module);
}

CModuleGuard::CModuleGuard(const CSFEvent& unloading)
{
    do
    {
        if (const CLoaderTryLock lock; lock)
        {
            m_hModule = ReferenceModule();
            return;
        }
    } while (!unloading.Wait(LOADER_LOCK_RETRY_MS));
}

CModuleGuard::~CModuleGuard()
{
    // The reference may be the last, so it is given back by a thread that runs none of our code. Should that thread
    // not start, the module stays loaded.
    if (m_hModule)
        CSFThread().Start(FunctionCast<LPTHREAD_START_ROUTINE>(FreeLibrary), m_hModule.release());
}

void SignalAndExitThread(const CSFEvent& left)
{
    QueueExit(GetCurrentThread());
    for (;;)
        SignalObjectAndWait(left.Handle(), GetCurrentProcess(), INFINITE, TRUE);
}

void CancelThreadStart(HANDLE thread)
{
    QueueExit(thread);
}

} // namespace Corvane
