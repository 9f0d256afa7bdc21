/*
 * Makes and sizes a renderbuffer-backed framebuffer as a drawing target. The constructor only
 * makes the two names; ResetRes checks a requested description and, when it differs from the
 * current one, has AllocateStorage give the renderbuffer its size and attach it. UpdateGPURes is a
 * way into ResetRes with the description of an image.
 */
#include "base/drawer/opengloffscreenres.h"

#include "base/renderbase/openglcalls.h"

namespace render
{

COpenGLOffScreenRes::COpenGLOffScreenRes(CGLWinSys* pGLWinSys) : m_pGLWinSys(pGLWinSys)
{
    if (!m_pGLWinSys)
        LogAndThrow("The pGLWinSys is invalid!");

    const CGLBracket bracket(*m_pGLWinSys);
    if (!bracket)
        LogAndThrow("MakeCurrentContext Failed!");
    glGenRenderbuffers(1, &m_uRenderBuffer);
    glGenFramebuffers(1, &m_uFrameBuffer);
}

COpenGLOffScreenRes::~COpenGLOffScreenRes()
{
    WithGLContext(*m_pGLWinSys, "MakeCurrentContext Failed!\n", [this] {
        glDeleteFramebuffers(1, &m_uFrameBuffer);
        glDeleteRenderbuffers(1, &m_uRenderBuffer);
        return RENDER_OK;
    });
}

uint32_t COpenGLOffScreenRes::ResetRes(const ImageCommonInfo& stImageInfo)
{
    if (stImageInfo == m_stImageCommonInfo)
        return RENDER_OK;

    // A structured binding goes by the order of declaration, so the fields of ImageCommonInfo
    // cannot be reordered without changing this line.
    const auto [width, height, depth, device, format] = stImageInfo;
    // A target has one permitted form, so the request is compared with a freshly made
    // render-target description of its own size.
    if (width == 0 || height == 0 || stImageInfo != ImageCommonInfo::RenderTarget(width, height))
    {
        RenderLogError("the stImageInfo {width:%d,height:%d, BitDepth:%d,imageFormat:%d,DeviceType:%d}is invalid!\n",
                       width, height, depth, format, device);
        return RENDER_ERR_INVALID_PARAM;
    }
    return WithGLContext(*m_pGLWinSys, NOT_CURRENT, [&] { return AllocateStorage(stImageInfo); });
}

uint32_t COpenGLOffScreenRes::UpdateGPURes(const RenderImage_& stImage)
{
    return ResetRes(ImageCommonInfo::Of(stImage));
}

uint32_t COpenGLOffScreenRes::AllocateStorage(const ImageCommonInfo& stImageInfo)
{
    const auto width = static_cast<GLsizei>(stImageInfo.m_uWidth);
    const auto height = static_cast<GLsizei>(stImageInfo.m_uHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, m_uRenderBuffer);

    // A refused size leaves the old storage, with which the framebuffer would still be complete.
    RETURN_IF_GL_ERROR(glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA, width, height), RENDER_ERR_GL);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_uFrameBuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_uRenderBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    if (const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE)
    {
        RenderLogWarn("glCheckFramebufferStatus failed. status:0x%x\n", status);
        return RENDER_ERR_GL;
    }
    // Recorded last, so that a size that failed above is tried again the next time it is asked
    // for.
    m_stImageCommonInfo = stImageInfo;
    return RENDER_OK;
}

} // namespace render
