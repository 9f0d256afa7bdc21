// The HLSL text of the video programs, which depends on the colours of the frame and of the display.
#pragma once

#include "base/renderbase/d3d11colorspace.h"

#include <string>

namespace render
{

// The programs that convert YCbCr, and so read the colour constants.
constexpr bool IsHDRShader(SHADER_NAME name)
{
    return name == SHADER_NAME::I420 || name == SHADER_NAME::I420_10Bit || name == SHADER_NAME::NV12 ||
           name == SHADER_NAME::P010;
}

// The declarations and pixel shader of such a program; the text must follow that of its vertex shader.
std::string MakeHDRShaderText(SHADER_NAME name, const RenderColorFormat_& source, const DXGIColorSpaceEntry& display);

} // namespace render
