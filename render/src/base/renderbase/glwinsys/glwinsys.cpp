/*
 * Opens and closes brackets around OpenGL work, passing the platform's part to CWGLWinSysImp. The
 * mutex stays locked between the two calls, so both must come from the same thread.
 */
#include "base/renderbase/glwinsys/glwinsys.h"

#include "base/creation.h"
#include "base/renderbase/glwinsys/wglwinsysimp.h"

#include <mutex>

namespace render
{
namespace
{

std::recursive_mutex g_GLContextMutex;

} // namespace

CGLWinSys::CGLWinSys(HWND window)
{
    if (!InitImp(window))
        throw "InitImp Failed!";
}

bool CGLWinSys::MakeCurrentContext()
{
    g_GLContextMutex.lock();
    // Only the outermost bracket switches contexts; a nested one raises the count to 2 and returns
    // true.
    return ++m_nCurrentCount > 1 || m_pWinSysImp->MakeCurrent();
}

bool CGLWinSys::ReleaseCurrentContext()
{
    // Adopts the lock left by MakeCurrentContext() and frees it after the context is released.
    const std::lock_guard lock(g_GLContextMutex, std::adopt_lock);
    return --m_nCurrentCount > 0 || m_pWinSysImp->ReleaseCurrent();
}

HDC CGLWinSys::GetHDC()
{
    return m_pWinSysImp->GetHDC();
}

BOOL CGLWinSys::SwapBuffers()
{
    return m_pWinSysImp->SwapBuffers();
}

bool CGLWinSys::InitImp(HWND window)
{
    return TryCreate("Create Init WinSysImp Failed,Msg:%s\n", "Create Init WinSysImp Failed!\n",
                     [&] { m_pWinSysImp = std::make_shared<CWGLWinSysImp>(window); }) == RENDER_OK;
}

} // namespace render
