// A pretend player: it opens a window, logs, and feeds Corvane some seconds of playback in which the network stalls,
// one frame is slow to render and one fails to decode. Then it prints the report.
//
// Usage: player FOLDER [WIDTH HEIGHT]
#include "corvane.h"

#include <objbase.h>

#include <gdiplus.h>
#include <stdio.h>
#include <stdlib.h>

// main sets the log options and level under this name and Log writes under it, so both sides must
// use the same string.
#define LOGGER "QUILLON"
// Pastes the level onto a function name: LOG(Warn, ...) passes CORVANE_LogWarn to Log. It has to
// be a macro so that __LINE__ is the line of the message and not one inside Log.
#define LOG(level, ...) Log(CORVANE_Log##level, __LINE__, __VA_ARGS__)

// Times are in milliseconds, the others are frame numbers or counts. The three events must lie
// below FRAMES and apart from each other, because Play handles at most one per pass.
enum
{
    PORT = 0,
    FRAME_MS = 40,
    FRAMES = 200,
    STALLED_FRAME = 50,
    SLOW_FRAME = 110,
    BROKEN_FRAME = 160,
    FRAMES_LOST = 4
};

// The write functions take a va_list, so the variable arguments are gathered here once for each
// level.
static void Log(int (*write)(const char*, const char*, int, const char*, va_list), int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write(LOGGER, __FILE__, line, format, args);
    va_end(args);
}

// Samples go out in microseconds: a stall of 420 ms is sent as 420000. The LL makes the product 64
// bits wide.
static void SendSample(STATISTIC_TYPE type, int milliseconds, int frame)
{
    CORVANE_SendStatisticMessage(PORT, type, milliseconds * 1000LL, frame, NULL);
}

// Empties the message queue before sleeping, since this thread owns the window and nobody else
// dispatches for it. Messages that arrive during the sleep wait for the next call.
static void Wait(int milliseconds)
{
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    Sleep(milliseconds);
}

static void Play(void)
{
    CORVANE_SendStatisticMessage(PORT, STATISTIC_TYPE_FRAME_INTERVAL, FRAME_MS * 1000LL, 0, NULL);
    // The bound includes the lost frames because the broken one skips that many numbers: 0 to 159,
    // then 164, then 165 to 203 make 200 passes.
    for (int frame = 0; frame < FRAMES + FRAMES_LOST; ++frame)
    {
        // Gives 34 to 46 ms around the nominal 40. Without a call to srand, rand repeats the same
        // sequence in each run.
        int interval = FRAME_MS - 6 + rand() % 13;
        int renderTime = 4 + rand() % 3;
        if (frame == STALLED_FRAME)
        {
            interval = 420;
            LOG(Warn, "port:%d no data for %d ms\n", PORT, interval);
        }
        else if (frame == SLOW_FRAME)
        {
            renderTime = 210;
            // The slow rendering comes on top of the usual interval, which makes 244 to 256 ms.
            interval += renderTime;
            LOG(Warn, "port:%d frame %d took %d ms to render\n", PORT, frame, renderTime);
        }
        else if (frame == BROKEN_FRAME)
        {
            LOG(Error, "port:%d frame %d could not be decoded\n", PORT, frame);
            CORVANE_SendStatisticMessage(PORT, STATISTIC_TYPE_DECODE_ERROR, 0, frame, NULL);
            // Moves from 160 to 164, so the samples below carry the number of the first frame
            // after the gap, and the added 160 ms cover the time of the lost ones.
            frame += FRAMES_LOST;
            interval += FRAMES_LOST * FRAME_MS;
        }

        // The interval comes last: it is what gets judged, in the light of what was sent before it.
        Wait(interval);
        SendSample(STATISTIC_TYPE_RENDER_TIME, renderTime, frame);
        SendSample(STATISTIC_TYPE_RENDER_INTERVAL, interval, frame);
    }
    Wait(5 * FRAME_MS);
}

// A screen too small for the size asked for gets half of it.
static HWND OpenVideoWindow(int width, int height)
{
    const WNDCLASSA windowClass = {.lpfnWndProc = DefWindowProcA, .lpszClassName = "Player"};
    // The comparison is strict: 1920 x 1080 on a screen of just that size becomes 960 x 540.
    const int divisor = width < GetSystemMetrics(SM_CXSCREEN) && height < GetSystemMetrics(SM_CYSCREEN) ? 1 : 2;
    RECT rect = {0, 0, width / divisor, height / divisor};
    RegisterClassA(&windowClass);
    // Grows the client rectangle by borders and title bar, which makes left and top negative. The
    // outer size is therefore taken from differences.
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    // Topmost, because SaveScreenshot copies whatever the screen shows at this place.
    return CreateWindowExA(WS_EX_TOPMOST, windowClass.lpszClassName, "Corvane demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           0, 0, rect.right - rect.left, rect.bottom - rect.top, NULL, NULL, NULL, NULL);
}

// From the screen, because a window's own device context does not show what Direct3D presented.
static BOOL SaveScreenshot(HWND window, const wchar_t* path)
{
    static const CLSID PNG_ENCODER = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    RECT client = {0};
    POINT origin = {0};
    GetClientRect(window, &client);
    ClientToScreen(window, &origin);

    HDC screen = GetDC(NULL);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
    // GDI+ must not be given a bitmap that is still selected into a device context.
    SelectObject(memory, previous);

    const GdiplusStartupInput startup = {.GdiplusVersion = 1};
    ULONG_PTR gdiplus = 0;
    GpBitmap* image = NULL;
    const BOOL saved = GdiplusStartup(&gdiplus, &startup, NULL) == Ok &&
                       GdipCreateBitmapFromHBITMAP(bitmap, NULL, &image) == Ok &&
                       GdipSaveImageToFile(image, path, &PNG_ENCODER, NULL) == Ok;
    // Images have to be gone before GDI+ shuts down.
    GdipDisposeImage(image);
    GdiplusShutdown(gdiplus);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    return saved;
}

static BOOL PrintFile(const char* path)
{
    FILE* file = fopen(path, "r");
    if (!file)
        return FALSE;
    // An int, so that EOF stays distinct from a byte of 255.
    for (int character = fgetc(file); character != EOF; character = fgetc(file))
        putchar(character);
    fclose(file);
    return TRUE;
}

static int Fail(const char* what)
{
    fprintf(stderr, "%s\n", what);
    return EXIT_FAILURE;
}

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4)
        return Fail("usage: player FOLDER [WIDTH HEIGHT]");
    const char* folder = argv[1];
    // The result is not looked at because an existing folder fails here too; entering it is the
    // real test.
    CreateDirectoryA(folder, NULL);
    if (!SetCurrentDirectoryA(folder))
        return Fail("The folder cannot be made.");

    const PrintOptions_ options = {.pLogPath = "player"};
    CORVANE_SetPrintOptions(LOGGER, &options);
    CORVANE_SetLogLevel(LOGGER, LOG_LEVEL_INFO);

    // The report's path must be a full one. Its name gives the channel and the device.
    char report[MAX_PATH];
    GetFullPathNameA("1001_CAM07_report.txt", sizeof report, report, NULL);
    CORVANE_SetFileNameEncodeType(FILE_NAME_ENCODE_ANSI);

    HWND window = argc == 4 ? OpenVideoWindow(atoi(argv[2]), atoi(argv[3])) : OpenVideoWindow(1920, 1080);
    if (CORVANE_SetDiagHwnd(PORT, window) != DIAG_OK || CORVANE_OpenDiag(PORT) != DIAG_OK)
        return Fail("The diagnosis cannot be opened.");
    CORVANE_OverlayCurve(PORT, CURVE_TYPE_RENDER_INTERVAL);
    CORVANE_ExportReport(PORT, report);

    LOG(Info, "port:%d playback starts\n", PORT);
    Play();
    LOG(Info, "port:%d playback ends\n", PORT);
    // Must come before the diagnosis and the window are closed, while the overlay is still on the
    // screen.
    const BOOL hasScreenshot = SaveScreenshot(window, L"overlay.png");
    CORVANE_CloseDiag(PORT);
    DestroyWindow(window);

    if (!PrintFile(report))
        return Fail("There is no report.");
    printf("\nLog:        %s/player.log\n", folder);
    if (!hasScreenshot)
        return Fail("The screenshot cannot be saved.");
    printf("Screenshot: %s/overlay.png\n", folder);
    return EXIT_SUCCESS;
}
