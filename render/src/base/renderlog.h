// The library's log lines, and the macros that log a failing call by its own text.
#pragma once

#include "tessaly.h"

#include <cstdarg>

namespace render
{

using RenderLogHook = void (*)(const char* module, const char* file, uint32_t line, const char* format, va_list args);

enum RENDER_LOG_LEVEL : size_t
{
    RENDER_LOG_DEBUG = 4,
    RENDER_LOG_INFO = 5,
    RENDER_LOG_NOTICE = 6,
    RENDER_LOG_WARN = 7,
    RENDER_LOG_ERROR = 8,
};

// Indexed by RENDER_LOG_LEVEL. Without a hook a line is not even formatted. The table has no lock: fill it before
// the first handle is made.
extern RenderLogHook RenderLogHooks[11];

// A printf format that remembers where it was written.
struct LogText
{
    LogText(const char* text, const char* sourceFile = __builtin_FILE(), uint32_t sourceLine = __builtin_LINE())
        : format(text), file(sourceFile), line(sourceLine)
    {
    }

    const char* format;
    const char* file;
    uint32_t line;
};

void RenderLogDebug(LogText text, ...);
void RenderLogInfo(LogText text, ...);
void RenderLogNotice(LogText text, ...);
void RenderLogWarn(LogText text, ...);
void RenderLogError(LogText text, ...);

// Logs a result code other than RENDER_OK with the text of its call, and passes the code on.
uint32_t LogResult(uint32_t code, LogText call);

// Logs a failed platform result with the text of its call; true when it failed.
bool LogFailedHResult(HRESULT result, LogText call);

} // namespace render

#define LOG_IF_ERROR(call) ::render::LogResult((call), #call)

#define RETURN_IF_ERROR(call)                                                                                          \
    do                                                                                                                 \
    {                                                                                                                  \
        if (const uint32_t failedWith = ::render::LogResult((call), #call))                                            \
            return failedWith;                                                                                         \
    } while (false)

#define RETURN_IF_HR_FAILED(call, result)                                                                              \
    do                                                                                                                 \
    {                                                                                                                  \
        if (::render::LogFailedHResult((call), #call))                                                                 \
            return result;                                                                                             \
    } while (false)
