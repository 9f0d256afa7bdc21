#include <gmock/gmock.h>

#ifdef _WIN32
#include "support/threadcount.h"

#include <process.h>

// Wine does not always survive killing a thread that is at work, as the driver's is just after its device is released,
// and then loses the result. The tests of the DLL at exit have a child process for that.
static void EndProcess(int result)
{
#ifndef KEEP_STATIC_OBJECTS
    _cexit();
#endif
    constexpr ULONGLONG PATIENCE_MS = 1000; // the thread of a device that is kept only goes to sleep
    for (const ULONGLONG start = GetTickCount64(); test::ThreadCount() > 1 && GetTickCount64() - start < PATIENCE_MS;)
        Sleep(10);
    TerminateProcess(GetCurrentProcess(), result);
}
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
#ifdef _WIN32
    EndProcess(result);
#endif
    return result;
}
