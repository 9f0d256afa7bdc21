// Making OpenGL calls: inside a bracket, and with their errors logged.
#pragma once

#include "base/renderbase/glwinsys/glwinsys.h"
#include "base/renderbase/renderbase.h"

#include <GL/glew.h>

namespace render
{

constexpr const char* NOT_CURRENT = "Make CurrentContext Failed!\n";

// Logs OpenGL's pending error, which the format takes after the leading arguments; true when there was one.
template <class... Args>
bool LogPendingError(LogText text, Args... leading)
{
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        RenderLogError(text, leading..., error);
    return error != GL_NO_ERROR;
}

// The same with the text of the call that was just made.
inline bool LogGLError(LogText call)
{
    return LogPendingError({"%s error, OpenGL Errcode:0x%x\n", call.file, call.line}, call.format);
}

// The result of work(), run inside a bracket; or RENDER_ERR_MAKE_CURRENT, with the text logged.
template <class Work>
uint32_t WithGLContext(CGLWinSys& winSys, LogText notCurrent, Work work)
{
    const CGLBracket bracket(winSys);
    if (bracket)
        return work();
    RenderLogError(notCurrent);
    return RENDER_ERR_MAKE_CURRENT;
}

// The same for work(IRenderBase&), with the render base kept alive; RENDER_ERR_NULL when it is gone.
template <class Work>
uint32_t WithGLContext(const std::weak_ptr<IRenderBase>& renderBase, LogText notCurrent, Work work)
{
    const auto locked = renderBase.lock();
    if (!locked)
    {
        RenderLogError("Invalid weak Ptr!\n");
        return RENDER_ERR_NULL;
    }
    return WithGLContext(*static_cast<CGLWinSys*>(locked->GetRenderEnv()), notCurrent, [&] { return work(*locked); });
}

// For constructors that cannot proceed.
[[noreturn]] inline void LogAndThrow(LogText text)
{
    RenderLogError({"%s\n", text.file, text.line}, text.format);
    throw text.format;
}

} // namespace render

#define RETURN_IF_GL_ERROR(call, result)                                                                               \
    do                                                                                                                 \
    {                                                                                                                  \
        call;                                                                                                          \
        if (::render::LogGLError(#call))                                                                               \
            return result;                                                                                             \
    } while (false)
