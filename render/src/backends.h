// The one place that knows the back-ends' classes. Each function makes the object of a render type, gives an empty
// pointer when that type has none, and lets a constructor's thrown text through.
#pragma once

#include "base/renderrecords.h"

#include <memory>

namespace render
{

class IDrawer;
class IGPURes;
class IRegularDrawer;
class IRenderBase;
class IShader;

std::shared_ptr<IRenderBase> MakeRenderBase(RENDER_TYPE type, HWND window);
std::shared_ptr<IDrawer> MakeFrameDrawer(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase);
std::shared_ptr<IRegularDrawer> MakeRegularDrawer(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase);
std::shared_ptr<IGPURes> MakeGPURes(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase);
std::shared_ptr<IShader> MakeShader(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase, SHADER_NAME name,
                                    const RenderColorFormat_* colorInfo, const RenderHDRExtraInfo_* hdrExtraInfo);

} // namespace render
