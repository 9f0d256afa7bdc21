// Compiled as C and linked through the import library.
#include <corvane.h>

int main(void)
{
    const PrintOptions_ options = {NULL, 0, 0};
    const int works = CORVANE_SetPrintOptions("C", &options) == DIAG_OK && CORVANE_OpenDiag(0) == DIAG_ERR_FAILED;
    return works ? 0 : 1;
}
