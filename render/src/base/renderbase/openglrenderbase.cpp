/*
 * Drives one window's frames through OpenGL. Each SetRenderTarget counts a draw, and the first of
 * a frame also clears; Render then takes that count, copies an off-screen picture to the window if
 * the last draw went there, lets the user callback paint over it and swaps the buffers. The draw
 * count and m_uTargetState carry the frame from one call to the next. GL work runs inside a
 * bracket of m_pGLWinSys, which the public methods open themselves, except for
 * CommitDataToRenderTarget and the texture unit pool, where the caller must hold it.
 */
#include "base/renderbase/openglrenderbase.h"

#include "base/drawer/opengloffscreenres.h"
#include "base/renderbase/openglcalls.h"

#include <string>

namespace render
{
namespace
{

constexpr GLuint WINDOW_FRAMEBUFFER = 0;

std::string DriverText(GLenum name)
{
    // glGetString gives NULL when it fails, and a std::string must not be built from NULL.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// The first call of this and of the next function needs a current context.
bool IsDriverSupported()
{
    // The statics are filled once per process, so every later window is judged by the texts of the
    // first context.
    static const std::string vendor = DriverText(GL_VENDOR);
    static const std::string version = DriverText(GL_VERSION);
    static const std::string shadingLanguage = DriverText(GL_SHADING_LANGUAGE_VERSION);
    RenderLogNotice("OpenGL Vendor:%s,Version:%s,Shader Language Version:%s\n", vendor.c_str(), version.c_str(),
                    shadingLanguage.c_str());
    return IsOpenGLVersionSupported(version, shadingLanguage);
}

uint32_t TexUnitMax()
{
    // Queried once and then kept. A failing query leaves units at 0, and AllocTextureUnits then
    // refuses every request.
    static const uint32_t limit = [] {
        GLint units = 0;
        glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
        return units;
    }();
    return limit;
}

void EnableBlending()
{
    glEnable(GL_BLEND);
    // A source with alpha 0.25 gives a quarter of its own colour plus three quarters of what is
    // already there.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void SetClearColor(const RenderColor_& color)
{
    const auto [r, g, b, a] = ToUnitColor(color);
    glClearColor(r, g, b, a);
}

uint32_t ClearForFrame(const RenderColor_& color)
{
    SetClearColor(color);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return LogPendingError("glClear error, OpenGL Errcode:0x%x\n") ? RENDER_ERR_GL : RENDER_OK;
}

// Plain fixed-function state for a scope, in pixels from the window's bottom left corner.
class CFixedFunctionState
{
public:
    CFixedFunctionState(int32_t width, int32_t height)
    {
        // The attribute stack holds the viewport, the enabled features and the matrix mode, but
        // not the matrices themselves, so those are pushed one by one below.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // One unit is one pixel: with a width of 800, x = 400 lands in the middle of the window.
        // Near 0 and far -1 make z from 0 to 1 visible.
        glOrtho(0, width, 0, height, 0, -1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        EnableBlending();
        for (const GLenum feature : {GL_FOG, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_STENCIL_TEST,
                                     GL_CULL_FACE, GL_LIGHTING, GL_DITHER})
            glDisable(feature);
    }

    ~CFixedFunctionState()
    {
        // Undoes the constructor in reverse. The mode is chosen before each pop because the code
        // in between may have left another one selected, and glPopAttrib comes last to bring back
        // the mode from before the scope. That code must leave all stacks as deep as it found
        // them.
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glPopClientAttrib();
        glPopAttrib();
        glFinish();
        // glGetError is an argument, so it runs and clears an error flag even when no debug hook
        // is set.
        RenderLogDebug("GL errcode:0x%x\n", glGetError());
    }

    CFixedFunctionState(const CFixedFunctionState&) = delete;
    CFixedFunctionState& operator=(const CFixedFunctionState&) = delete;
};

} // namespace

bool IsOpenGLVersionSupported(std::string_view version, std::string_view shadingLanguage)
{
    // The first differing character decides: "1.5.0" fails at its first one, while "4.6.0" passes
    // there whatever text the driver appends.
    return version >= "2.0.0" && shadingLanguage >= "1.10";
}

// Failures are thrown as string literals, so a handler has to catch const char*. The bracket ends
// before the members are released, on a throw as well.
COpenGLRenderBase::COpenGLRenderBase(HWND window) : IRenderBase(window)
{
    m_pGLWinSys.reset(new (std::nothrow) CGLWinSys(window));
    if (!m_pGLWinSys)
        throw "make GLWinSys Failed!";

    // Held to the end of the constructor, since glewInit and all GL calls below need a current
    // context.
    const CGLBracket bracket(*m_pGLWinSys);
    if (!bracket || glewInit() != GLEW_OK)
        throw "glewInit Failed!";
    if (!IsDriverSupported())
        throw "OpenGL is version is too low, unsupport!";
    // The result is dropped; the call only makes the one-time query happen while a context is
    // current.
    TexUnitMax();
    EnableBlending();

    // Framebuffer objects are no part of OpenGL 2, and without them their entry points are NULL.
    if (GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object)
        m_pOffScreenRes = std::make_shared<COpenGLOffScreenRes>(m_pGLWinSys.get());
}

uint32_t COpenGLRenderBase::SetRenderTarget(const std::shared_ptr<IGPURes>& pTarget)
{
    // The window is bound first even for an off-screen target, so that the first draw of a frame
    // clears the window too. TargetOffScreen then clears its own buffer separately.
    return WithGLContext(*m_pGLWinSys, NOT_CURRENT, [&] {
        const bool isFirstDraw = ++m_uDrawCount == 1;
        BindWindow();
        if (const uint32_t result = isFirstDraw ? ClearForFrame(m_ClearColor) : RENDER_OK)
            return result;
        return pTarget ? TargetOffScreen(*pTarget, isFirstDraw) : TargetWindow();
    });
}

uint32_t COpenGLRenderBase::Render()
{
    // Taking the count starts a new frame even if presenting fails, so the next SetRenderTarget
    // clears again.
    if (!TakeDraws())
        return RENDER_ERR_NOTHING_DRAWN;
    if (const uint32_t result = WithGLContext(*m_pGLWinSys, NOT_CURRENT, [this] { return Present(); }))
        return result;
    // Reached only after a successful present, and outside the context bracket.
    SignalScreenShot();
    return RENDER_OK;
}

uint32_t COpenGLRenderBase::CleanScreen(const RenderColor_* pColor)
{
    // pColor must not be NULL. The colour is kept and also clears the frames that follow; the draw
    // count is left alone, since the swap happens right here.
    return WithGLContext(*m_pGLWinSys, "OpenGL MakeCurrentContext Failed!\n", [&] {
        m_ClearColor = *pColor;
        BindWindow();
        SetClearColor(m_ClearColor);
        RETURN_IF_GL_ERROR(glClear(GL_COLOR_BUFFER_BIT), RENDER_ERR_GL);
        m_pGLWinSys->SwapBuffers();
        return RENDER_OK;
    });
}

uint32_t COpenGLRenderBase::CommitDataToRenderTarget()
{
    if (!m_pOffScreenRes)
    {
        RenderLogError("The m_pOffScreenRes is nullptr, could not Commit FBO to RenderTarget!\n");
        return RENDER_ERR_NULL;
    }

    const ImageCommonInfo& source = m_pOffScreenRes->m_stImageCommonInfo;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_pOffScreenRes->GetFrameBuffer());
    BindWindow();
    // The whole off-screen picture is stretched over the whole window, whatever the view port:
    // 1920 x 1080 shrinks to 960 x 540 in a window of that size.
    glBlitFramebuffer(0, 0, static_cast<GLint>(source.m_uWidth), static_cast<GLint>(source.m_uHeight), 0, 0,
                      m_nWindowWidth, m_nWindowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    return LogGLError("glBlitFramebuffer") ? RENDER_ERR_GL : RENDER_OK;
}

void* COpenGLRenderBase::GetRenderEnv()
{
    return m_pGLWinSys.get();
}

std::shared_ptr<IGPURes> COpenGLRenderBase::GetOffScreenRes()
{
    return m_pOffScreenRes;
}

bool COpenGLRenderBase::AllocTextureUnits(int32_t n, uint32_t* uTexturesUnit)
{
    if (n < 1 || !uTexturesUnit)
    {
        RenderLogError("The TextureNum :%d or uTexturesUnit:%p is invalid!\n", n, uTexturesUnit);
        return false;
    }

    for (int32_t i = 0; i < n; ++i)
    {
        // When no unit is free, the search ends at end(), whose index is the next new unit. With
        // units 0 and 2 taken out of three, a request for two yields 1 and then 3, and the pool
        // grows to four.
        const auto firstFree = std::find(m_TextureUnitPool.begin(), m_TextureUnitPool.end(), false);
        const auto unit = static_cast<uint32_t>(firstFree - m_TextureUnitPool.begin());
        if (unit >= TexUnitMax())
        {
            RenderLogError("the uiNewTextureUnit:%d >= TexUnitMax:%d\n", unit, TexUnitMax());
            return false;
        }

        if (firstFree == m_TextureUnitPool.end())
            m_TextureUnitPool.push_back(true);
        else
            *firstFree = true;
        uTexturesUnit[i] = unit;
        RenderLogDebug("uTexturesUnit[%d]:%d\n", i, unit);
    }
    return true;
}

void COpenGLRenderBase::FreeTextureUnits(int32_t n, const uint32_t* uTexturesUnit)
{
    for (int32_t i = 0; i < n; ++i)
    {
        // A unit that was never handed out is logged and skipped, and the rest are still freed.
        // The pool keeps its length, so a freed unit is found again by the next search.
        if (uTexturesUnit[i] < m_TextureUnitPool.size())
            m_TextureUnitPool[uTexturesUnit[i]] = false;
        else
            RenderLogError("Texture unit uTexturesUnit[%d]:%d invalid!\n", i, uTexturesUnit[i]);
    }
}

// Sizing the off-screen target, or drawing into it, leaves it bound.
void COpenGLRenderBase::BindWindow()
{
    // m_pOffScreenRes exists only where framebuffer objects do, so this check also avoids a call
    // through a NULL entry point.
    if (m_pOffScreenRes)
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, WINDOW_FRAMEBUFFER);
}

uint32_t COpenGLRenderBase::TargetWindow()
{
    RenderViewPort_ area{};
    GetViewPort(area);
    RenderLogDebug("viewport:(%d,%d,%d,%d)\n", area.LeftX, area.LeftY, area.Width, area.Height);
    glViewport(area.LeftX, area.LeftY, area.Width, area.Height);
    m_uTargetState = TARGET_STATE_BACK_BUFFER;
    return RENDER_OK;
}

uint32_t COpenGLRenderBase::TargetOffScreen(const IGPURes& target, bool isFirstDraw)
{
    // A resource of another back-end fails the cast and is refused before any binding changes.
    const auto* offScreen = dynamic_cast<const COpenGLOffScreenRes*>(&target);
    if (!offScreen)
    {
        RenderLogError("The OffScreenRes is nullptr!\n");
        return RENDER_ERR_NULL;
    }

    const ImageCommonInfo& size = offScreen->m_stImageCommonInfo;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, offScreen->GetFrameBuffer());
    glViewport(0, 0, static_cast<GLsizei>(size.m_uWidth), static_cast<GLsizei>(size.m_uHeight));
    m_uTargetState = TARGET_STATE_OFF_SCREEN;
    return isFirstDraw ? ClearForFrame(m_ClearColor) : RENDER_OK;
}

uint32_t COpenGLRenderBase::Present()
{
    if (m_uTargetState == TARGET_STATE_OFF_SCREEN)
    {
        // The copy comes before the callback, or it would overwrite what the user has drawn.
        if (const uint32_t result = CommitDataToRenderTarget())
            return result;
        m_uTargetState = TARGET_STATE_BACK_BUFFER;
    }
    if (m_pUserDrawCallback)
        RunUserDrawCallback();
    m_pGLWinSys->SwapBuffers();
    return RENDER_OK;
}

void COpenGLRenderBase::RunUserDrawCallback()
{
    // Lives until the function returns, so the saved state is back before Present swaps the
    // buffers.
    const CFixedFunctionState state(m_nWindowWidth, m_nWindowHeight);
    // Errors from earlier drawing are reported here, so that the check after the callback doesn't
    // blame it for them.
    LogPendingError("Before CallBack, have gl error:0x%x\n");
    const HDC drawable = m_pGLWinSys->GetHDC();
    RenderLogDebug("Enter callback,m_pHWND:%p,drawable:%p,userdata1:%p,userdata2:%p\n", m_pHWND, drawable, m_pUserData1,
                   m_pUserData2);
    m_pUserDrawCallback(m_pHWND, drawable, m_pUserData1, m_pUserData2);
    LogPendingError("In CallBack, have gl error:0x%x\n");
}

} // namespace render
