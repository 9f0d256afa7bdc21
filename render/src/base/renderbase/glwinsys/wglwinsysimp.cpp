/*
 * Creates a WGL context for a window and makes it current or releases it on the calling thread.
 * The constructor goes from device context to pixel format to OpenGL context, each step needing
 * the one before, and throws at the first failure.
 */
#include "base/renderbase/glwinsys/wglwinsysimp.h"

#include "base/renderlog.h"

namespace render
{
namespace
{

PIXELFORMATDESCRIPTOR WantedPixelFormat()
{
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    format.cDepthBits = 24;
    format.cStencilBits = 8;
    format.iLayerType = PFD_MAIN_PLANE;
    return format;
}

} // namespace

CWGLWinSysImp::CWGLWinSysImp(HWND window) : m_hDC(GetWindowClientDC(window))
{
    if (!m_hDC)
        throw "Get DC failed.";

    const PIXELFORMATDESCRIPTOR format = WantedPixelFormat();
    if (!SetPixelFormat(m_hDC.get(), ChoosePixelFormat(m_hDC.get(), &format), &format))
        throw "SetPixelFormat failed.";

    m_hRC.reset(wglCreateContext(m_hDC.get()));
    if (!m_hRC)
        throw "wglCreateContext failed.";
}

bool CWGLWinSysImp::MakeCurrent()
{
    if (wglMakeCurrent(m_hDC.get(), m_hRC.get()))
        return true;
    RenderLogError("wglMakeCurrent failed! iRet:0x%x\n", GetLastError());
    return false;
}

bool CWGLWinSysImp::ReleaseCurrent()
{
    // A context can be current on one thread at a time, so another thread needs this before it can
    // take over.
    return wglMakeCurrent(nullptr, nullptr);
}

BOOL CWGLWinSysImp::SwapBuffers()
{
    // The leading colons select the Windows function over this method.
    return ::SwapBuffers(m_hDC.get());
}

HDC CWGLWinSysImp::GetHDC()
{
    return m_hDC.get();
}

} // namespace render
