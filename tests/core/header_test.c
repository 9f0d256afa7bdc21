// Compiled as C and linked through the import library.
#include <corvane.h>
#include <windows.h>

int main(void)
{
    const PrintOptions_ options = {NULL, 0, 0};
    const int works = CORVANE_SetPrintOptions("C", &options) == DIAG_OK && CORVANE_OpenDiag(0) == DIAG_ERR_FAILED;

    // For the reason given in tests/main.cpp: the watcher is only just starting.
    TerminateProcess(GetCurrentProcess(), works ? 0 : 1);
    return 1;
}
