#include "backends.h"

#include "base/drawer/renderpipelinedrawer.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace render
{

std::shared_ptr<IRenderBase> MakeRenderBase(RENDER_TYPE type, HWND window)
{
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
    return nullptr;
}

std::shared_ptr<IGPURes> MakeGPURes(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase)
{
    return nullptr;
}

std::shared_ptr<IShader> MakeShader(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase, SHADER_NAME name,
                                    const RenderColorFormat_* colorInfo, const RenderHDRExtraInfo_* hdrExtraInfo)
{
    return nullptr;
}

} // namespace render
