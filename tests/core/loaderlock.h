#pragma once

#include <windows.h>

namespace test
{

// Holds the loader lock, as a host does inside a DllMain. No thread can start or exit meanwhile.
class CLoaderLock
{
public:
    CLoaderLock() { Find<LONG NTAPI(ULONG, ULONG*, ULONG_PTR*)>("LdrLockLoaderLock")(0, nullptr, &m_uCookie); }
    ~CLoaderLock() { Find<LONG NTAPI(ULONG, ULONG_PTR)>("LdrUnlockLoaderLock")(0, m_uCookie); }
    CLoaderLock(const CLoaderLock&) = delete;
    CLoaderLock& operator=(const CLoaderLock&) = delete;

private:
    template <typename Function>
    static Function* Find(const char* name)
    {
        return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll"), name)));
    }

    ULONG_PTR m_uCookie = 0;
};

} // namespace test
