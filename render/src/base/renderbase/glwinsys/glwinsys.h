#pragma once

#include "base/renderbase/glwinsys/glwinsysimp.h"

#include <atomic>
#include <memory>

namespace render
{

// The OpenGL context of one window; its render base owns it.
//
// All OpenGL work happens inside a bracket, which holds one process-wide recursive mutex and has the context current
// on the calling thread. That mutex also guards GLEW's entry points, which every new context rewrites. Brackets of
// one window system may nest, those of two may not, and no other lock is taken inside one.
class CGLWinSys
{
public:
    explicit CGLWinSys(HWND window);

    // Every make needs its release, even a make that failed; CGLBracket sees to that.
    bool MakeCurrentContext();
    bool ReleaseCurrentContext();

    HDC GetHDC();
    BOOL SwapBuffers();

private:
    bool InitImp(HWND window);

    std::shared_ptr<IGLWinSysImpInterface> m_pWinSysImp;
    std::atomic<uint32_t> m_nCurrentCount = 0; // open brackets
};

// Keeps a bracket open for a scope. When it tests false, no OpenGL call may be made.
class CGLBracket
{
public:
    explicit CGLBracket(CGLWinSys& winSys) : m_WinSys(winSys), m_bCurrent(winSys.MakeCurrentContext()) {}
    ~CGLBracket() { m_WinSys.ReleaseCurrentContext(); }
    CGLBracket(const CGLBracket&) = delete;
    CGLBracket& operator=(const CGLBracket&) = delete;

    explicit operator bool() const { return m_bCurrent; }

private:
    CGLWinSys& m_WinSys;
    const bool m_bCurrent;
};

} // namespace render
