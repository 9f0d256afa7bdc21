// Corvane, the diagnostics library of the Quillon SDK: named loggers, and for each player port a diagnosis that
// explains skipped frames and unsmooth playback in an overlay and a report.
//
// Every function may be called from any thread and returns a DIAG_RESULT. Close every port before unloading the
// library: it stays loaded for as long as a diagnosis is open. Do not call the functions that take a port from DllMain
// or from a DLL's static objects: opening and closing need the loader lock, and the others wait for them.
#pragma once

#include <windows.h>

#include <stdarg.h>
#include <stdint.h>

#ifdef CORVANE_BUILDING_DLL
#define CORVANE_API
#else
#define CORVANE_API __declspec(dllimport)
#endif

// Ports run from 0 to CORVANE_PORT_COUNT - 1.
#define CORVANE_PORT_COUNT 1024

typedef enum DIAG_RESULT
{
    DIAG_OK = 0,
    DIAG_ERR_NULL = 1,      // a required pointer is NULL, or a statistics message found no diagnosis
    DIAG_ERR_PARAM = 2,     // the port or another argument is out of range
    DIAG_ERR_NO_LOGGER = 4, // there was no memory for the logger
    DIAG_ERR_FAILED = -2    // the operation failed, for lack of memory or as its function says
} DIAG_RESULT;

// A logger drops the lines whose level is above its own.
typedef enum LOG_LEVEL
{
    LOG_LEVEL_OFF = 0, // the level of a new logger
    LOG_LEVEL_FATAL = 1,
    LOG_LEVEL_ERROR = 2,
    LOG_LEVEL_WARN = 3,
    LOG_LEVEL_INFO = 4,
    LOG_LEVEL_TRACE = 5,
    LOG_LEVEL_DEBUG = 6
} LOG_LEVEL;

typedef struct PrintOptions_
{
    const char* pLogPath;    // ANSI path of the log file without ".log"; NULL keeps the path and the limit
    uint32_t uMaxFileSizeKB; // a larger file is rolled over; 0 keeps the limit, which starts at 20
    uint32_t uReserved;      // not read
} PrintOptions_;

// What the values a and b of CORVANE_SendStatisticMessage mean.
typedef enum STATISTIC_TYPE
{
    // Samples: a is a duration in microseconds, b the frame number.
    STATISTIC_TYPE_FLOW_SENT_INTERVAL = 2, // between two deliveries of data
    STATISTIC_TYPE_RENDER_INTERVAL = 5,    // between two rendered frames; these are the samples that are judged
    STATISTIC_TYPE_RENDER_TIME = 6,        // spent rendering; the n-th belongs to the n-th rendering interval
    STATISTIC_TYPE_FRAME_TIME = 1007,      // spent on the frame

    // Events: b is the frame number.
    STATISTIC_TYPE_DECODE_ERROR = 1000,
    STATISTIC_TYPE_FRAME_ERROR = 1001, // a is the error's code, 0 to 14
    STATISTIC_TYPE_RENDER_ERROR = 1002,

    // Settings: a is the value.
    STATISTIC_TYPE_DECODE_CAPABILITY = 7, // frames a second that the decoder can reach
    STATISTIC_TYPE_PLAY_MODE = 1004,      // a PLAY_MODE
    STATISTIC_TYPE_FRAME_INTERVAL = 1005, // the stream's, 1000 to 1000000 microseconds; 40000 until it is sent
    STATISTIC_TYPE_FRAME_RATE = 1006      // frames a second
} STATISTIC_TYPE;

typedef enum PLAY_MODE
{
    PLAY_MODE_REALTIME = 0,
    PLAY_MODE_PLAYBACK = 1 // as is any other value
} PLAY_MODE;

// The samples that an overlay draws.
typedef enum CURVE_TYPE
{
    CURVE_TYPE_FRAME_TIME = 0, // the curve of a new diagnosis
    CURVE_TYPE_RENDER_INTERVAL = 1,
    CURVE_TYPE_FLOW_SENT_INTERVAL = 2,
    CURVE_TYPE_RENDER_TIME = 3
} CURVE_TYPE;

typedef enum DIAG_PARAM_TYPE
{
    DIAG_PARAM_EVENT_TIME_SUFFIX = 144, // shown after every error's time, in the overlay and the report
    DIAG_PARAM_START_TIME_SUFFIX = 145  // shown after the start time in the overlay
} DIAG_PARAM_TYPE;

typedef enum FILE_NAME_ENCODE_TYPE
{
    FILE_NAME_ENCODE_ANSI = 0, // as is any other value
    FILE_NAME_ENCODE_UTF8 = 1  // the initial setting
} FILE_NAME_ENCODE_TYPE;

#ifdef __cplusplus
extern "C"
{
#endif

    // A logger is made by the first call that names it, and each of these calls gives DIAG_ERR_NO_LOGGER when it
    // cannot be.

    // Gives the logger a file and makes the file's folders. When they cannot be made the call still succeeds, and
    // lines go to the debugger output alone.
    // DIAG_ERR_NULL: name or options is NULL.
    CORVANE_API int CORVANE_SetPrintOptions(const char* name, const PrintOptions_* options);

    // Keeps only the lines whose last "port:" or "Port:" is followed by this port; a negative port keeps all. Only
    // the logger "QUILLON" filters, once CORVANE_SetPrintOptions has named it. A NULL name means every existing logger.
    CORVANE_API int CORVANE_SetPrintPort(const char* name, int port);

    // Sets a LOG_LEVEL. A NULL name means every existing logger.
    CORVANE_API int CORVANE_SetLogLevel(const char* name, int level);

    // Each writes one line of at most 4093 bytes to the debugger output and the logger's file, and adds no line end. A
    // message that is cut to fit keeps the line end that its format closes with. The caller starts and ends args. file
    // may be NULL. A line that is dropped or cannot be written gives DIAG_OK too.
    // format is that of C99's printf, with "%I64d" but without "%ws" and Microsoft's 8-byte long double.
    // DIAG_ERR_NULL: name or format is NULL.
    CORVANE_API int CORVANE_LogDebug(const char* name, const char* file, int line, const char* format, va_list args);
    CORVANE_API int CORVANE_LogTrace(const char* name, const char* file, int line, const char* format, va_list args);
    CORVANE_API int CORVANE_LogInfo(const char* name, const char* file, int line, const char* format, va_list args);
    CORVANE_API int CORVANE_LogWarn(const char* name, const char* file, int line, const char* format, va_list args);
    CORVANE_API int CORVANE_LogError(const char* name, const char* file, int line, const char* format, va_list args);
    CORVANE_API int CORVANE_LogFatal(const char* name, const char* file, int line, const char* format, va_list args);

    // Each call that takes a port gives DIAG_ERR_PARAM when the port is out of range.

    // Records the port's video window. A diagnosis that is open keeps the window it was opened with.
    // DIAG_ERR_FAILED: window is not a window.
    CORVANE_API int CORVANE_SetDiagHwnd(int port, HWND window);

    // Hands a STATISTIC_TYPE message to the port's diagnosis; other types are ignored. time is local time, and NULL
    // or a year of 0 means now.
    // DIAG_ERR_NULL: the port has no diagnosis.
    CORVANE_API int CORVANE_SendStatisticMessage(int port, int type, long long a, long long b, const SYSTEMTIME* time);

    // Starts a diagnosis in the port's window, unless the port has one.
    // DIAG_ERR_FAILED: no window is recorded.
    CORVANE_API int CORVANE_OpenDiag(int port);

    // Ends the port's diagnosis, if it has one, and writes its report.
    CORVANE_API int CORVANE_CloseDiag(int port);

    // Chooses the overlay's CURVE_TYPE. Playback is analysed only while that curve has at least two samples.
    // DIAG_ERR_PARAM: no such curve type. DIAG_ERR_FAILED: the port has no diagnosis.
    CORVANE_API int CORVANE_OverlayCurve(int port, int curveType);

    // Creates the file, and its folders, that the report is written to when the diagnosis closes. The path starts
    // with a drive or two backslashes and has at most 1023 characters. A file name "channel_device_..." gives the
    // report its two ids.
    // DIAG_ERR_FAILED: the port has no diagnosis, the path is refused, or the file cannot be created.
    CORVANE_API int CORVANE_ExportReport(int port, const char* path);

    // Sets a DIAG_PARAM_TYPE text. value ends at its NUL; length only has to differ from 0.
    // DIAG_ERR_PARAM: no such type, value is NULL or length is 0. DIAG_ERR_FAILED: the port has no diagnosis, or that
    // has no overlay.
    CORVANE_API int CORVANE_SetParam(int port, int type, const char* value, int length);

    // Sets the FILE_NAME_ENCODE_TYPE of report paths. Always DIAG_OK.
    CORVANE_API int CORVANE_SetFileNameEncodeType(int type);

#ifdef __cplusplus
}
#endif
