#include "backends.h"

#include "base/drawer/d3d11drawer.h"
#include "base/drawer/d3d11gpures.h"
#include "base/drawer/renderpipelinedrawer.h"
#include "base/renderbase/d3d11renderbase.h"
#include "shaders/d3d11/d3d11elementshader.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace render
{

std::shared_ptr<IRenderBase> MakeRenderBase(RENDER_TYPE type, HWND window)
{
    if (type == RENDER_TYPE_D3D11)
        return std::make_shared<CD3D11RenderBase>(nullptr, nullptr, window);
    return nullptr;
}

std::shared_ptr<IDrawer> MakeFrameDrawer(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase)
{
    if (type == RENDER_TYPE_D3D11 || IsOpenGLFamily(type))
        return std::make_shared<CRenderPipelineDrawer>(renderBase, type);
    return nullptr;
}

std::shared_ptr<IRegularDrawer> MakeRegularDrawer(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase)
{
    if (type == RENDER_TYPE_D3D11)
        return std::make_shared<CD3D11Drawer>(renderBase);
    return nullptr;
}

std::shared_ptr<IGPURes> MakeGPURes(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase)
{
    if (type == RENDER_TYPE_D3D11)
        return std::make_shared<CD3D11GPURes>(renderBase);
    return nullptr;
}

std::shared_ptr<IShader> MakeShader(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase, SHADER_NAME name,
                                    const RenderColorFormat_* colorInfo, const RenderHDRExtraInfo_* hdrExtraInfo)
{
    if (type == RENDER_TYPE_D3D11 && CD3D11ElementShader::HasProgram(name))
        return std::make_shared<CD3D11ElementShader>(renderBase);
    if (type == RENDER_TYPE_D3D11)
        return std::make_shared<CD3D11Shader>(renderBase, colorInfo, hdrExtraInfo);
    return nullptr;
}

} // namespace render
