#include <gmock/gmock.h>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();

#ifdef _WIN32
    // At an ordinary exit Wine kills the other threads, perhaps inside malloc or the driver, and may then hang or crash
    // in Linux's exit handlers and lose the result. The tests of the DLL at exit have a child process for that.
    _cexit();
    TerminateProcess(GetCurrentProcess(), result);
#endif
    return result;
}
