#pragma once

#include "base/gdihandles.h"
#include "base/renderbase/glwinsys/glwinsysimp.h"

namespace render
{

// A WGL context, with the window's device context held for as long. Every object still made in it goes with it.
class CWGLWinSysImp : public IGLWinSysImpInterface
{
public:
    // Sets the window's pixel format, which Windows then keeps for the life of the window.
    explicit CWGLWinSysImp(HWND window);

    bool MakeCurrent() override;
    bool ReleaseCurrent() override;
    BOOL SwapBuffers() override;
    HDC GetHDC() override;

private:
    struct ContextDeleter
    {
        void operator()(HGLRC context) const { wglDeleteContext(context); }
    };

    const WindowDC m_hDC;
    std::unique_ptr<std::remove_pointer_t<HGLRC>, ContextDeleter> m_hRC;
};

} // namespace render
