#pragma once

#include "tessaly.h"

namespace render
{

// The platform's half of a CGLWinSys, which owns it: one OpenGL context on one window.
class IGLWinSysImpInterface
{
public:
    // Both act on the calling thread.
    virtual bool MakeCurrent() = 0;
    virtual bool ReleaseCurrent() = 0;

    virtual BOOL SwapBuffers() = 0;
    virtual HDC GetHDC() = 0;
    virtual void Reserved4() {}

    virtual ~IGLWinSysImpInterface() = default;
};

} // namespace render
