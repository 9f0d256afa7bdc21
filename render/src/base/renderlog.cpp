/*
 * Sends log lines to the hook installed for their level, and turns failing result codes into such
 * lines. LogResult and LogFailedHResult join their own format with the file and line of the
 * checked call, so the log points at the caller.
 */
#include "base/renderlog.h"

namespace render
{

// Starts with all entries NULL, so nothing is logged until a hook is set.
RenderLogHook RenderLogHooks[]{};

// The arguments are already evaluated when the hook is looked up. The hook may use args only
// during its call.
#define DEFINE_PRINTER(name, level)                                                                                    \
    void name(LogText text, ...)                                                                                       \
    {                                                                                                                  \
        const RenderLogHook hook = RenderLogHooks[level];                                                              \
        if (!hook)                                                                                                     \
            return;                                                                                                    \
        va_list args;                                                                                                  \
        va_start(args, text);                                                                                          \
        hook("TESSALY", text.file, text.line, text.format, args);                                                      \
        va_end(args);                                                                                                  \
    }

DEFINE_PRINTER(RenderLogDebug, RENDER_LOG_DEBUG)
DEFINE_PRINTER(RenderLogInfo, RENDER_LOG_INFO)
DEFINE_PRINTER(RenderLogNotice, RENDER_LOG_NOTICE)
DEFINE_PRINTER(RenderLogWarn, RENDER_LOG_WARN)
DEFINE_PRINTER(RenderLogError, RENDER_LOG_ERROR)

uint32_t LogResult(uint32_t code, LogText call)
{
    // An optional feature that a back-end lacks is only a warning.
    if (code == RENDER_ERR_UNSUPPORTED)
        RenderLogWarn({"fun:%s is unsupport!\n", call.file, call.line}, call.format);
    else if (code != RENDER_OK)
        RenderLogError({"fun:%s failed, Errcode:%d\n", call.file, call.line}, call.format, code);
    return code;
}

bool LogFailedHResult(HRESULT result, LogText call)
{
    // Success codes other than S_OK, such as S_FALSE, don't count as failures.
    if (FAILED(result))
        RenderLogError({"%s error,err code:%lx\n", call.file, call.line}, call.format, result);
    return FAILED(result);
}

} // namespace render
