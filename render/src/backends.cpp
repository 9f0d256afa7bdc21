/*
 * Turns a render type into concrete objects, with one chain of comparisons for each kind of
 * object. A render base has to exist first: the other makers take a weak pointer to it and pass it
 * to the constructor, so what they build does not own it through that pointer. Direct3D 11 and
 * OpenGL get a pipeline drawer for frames plus a regular drawer, resources and shaders, while the
 * other three types have just a frame drawer.
 */
#include "backends.h"

#include "base/drawer/d3d11drawer.h"
#include "base/drawer/d3d11gpures.h"
#include "base/drawer/d3d9drawer.h"
#include "base/drawer/ddrawdrawer.h"
#include "base/drawer/gdidrawer.h"
#include "base/drawer/opengldrawer.h"
#include "base/drawer/openglgpures.h"
#include "base/drawer/renderpipelinedrawer.h"
#include "base/renderbase/d3d11renderbase.h"
#include "base/renderbase/d3d9renderbase.h"
#include "base/renderbase/ddrawrenderbase.h"
#include "base/renderbase/gdirenderbase.h"
#include "base/renderbase/openglrenderbase.h"
#include "shaders/d3d11/d3d11elementshader.h"
#include "shaders/opengl/openglshader.h"

namespace render
{

// RENDER_TYPE_AUTO matches nothing here, so the caller must have settled on a back-end before.
std::shared_ptr<IRenderBase> MakeRenderBase(RENDER_TYPE type, HWND window)
{
    if (type == RENDER_TYPE_D3D11)
        return std::make_shared<CD3D11RenderBase>(nullptr, nullptr, window);
    if (type == RENDER_TYPE_OPENGL)
        return std::make_shared<COpenGLRenderBase>(window);
    if (type == RENDER_TYPE_D3D9)
        return std::make_shared<CD3D9RenderBase>(nullptr, window);
    if (type == RENDER_TYPE_DDRAW)
        return std::make_shared<CDDrawRenderBase>(window);
    if (type == RENDER_TYPE_GDI)
        return std::make_shared<CGDIRenderBase>(window);
    return nullptr;
}

std::shared_ptr<IDrawer> MakeFrameDrawer(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase)
{
    // One class serves both kinds of back-end, which is why it alone is also told the type.
    if (type == RENDER_TYPE_D3D11 || IsOpenGLFamily(type))
        return std::make_shared<CRenderPipelineDrawer>(renderBase, type);
    if (type == RENDER_TYPE_D3D9)
        return std::make_shared<CD3D9Drawer>(renderBase);
    if (type == RENDER_TYPE_DDRAW)
        return std::make_shared<CDDrawer>(renderBase);
    if (type == RENDER_TYPE_GDI)
        return std::make_shared<CGDIDrawer>(renderBase);
    return nullptr;
}

std::shared_ptr<IRegularDrawer> MakeRegularDrawer(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase)
{
    if (type == RENDER_TYPE_D3D11)
        return std::make_shared<CD3D11Drawer>(renderBase);
    if (IsOpenGLFamily(type))
        return std::make_shared<COpenGLDrawer>(renderBase);
    return nullptr;
}

std::shared_ptr<IGPURes> MakeGPURes(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase)
{
    if (type == RENDER_TYPE_D3D11)
        return std::make_shared<CD3D11GPURes>(renderBase);
    // Compares with RENDER_TYPE_OPENGL itself, as MakeRenderBase does; the other makers ask
    // IsOpenGLFamily.
    if (type == RENDER_TYPE_OPENGL)
        return std::make_shared<COpenGLGPURes>(renderBase);
    return nullptr;
}

std::shared_ptr<IShader> MakeShader(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase, SHADER_NAME name,
                                    const RenderColorFormat_* colorInfo, const RenderHDRExtraInfo_* hdrExtraInfo)
{
    // This test must stay ahead of the next one, which takes every remaining Direct3D 11 name.
    // Colour and HDR records reach CD3D11Shader alone.
    if (type == RENDER_TYPE_D3D11 && CD3D11ElementShader::HasProgram(name))
        return std::make_shared<CD3D11ElementShader>(renderBase);
    if (type == RENDER_TYPE_D3D11)
        return std::make_shared<CD3D11Shader>(renderBase, colorInfo, hdrExtraInfo);
    if (IsOpenGLFamily(type))
        return std::make_shared<COpenGLShader>(renderBase);
    return nullptr;
}

} // namespace render
