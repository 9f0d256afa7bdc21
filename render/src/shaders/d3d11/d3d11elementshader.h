#pragma once

#include "shaders/d3d11/d3d11shader.h"

namespace render
{

// The programs for shapes, glyphs, bitmaps and the window mask. None reads constants or converts colours.
class CD3D11ElementShader final : public CD3D11Shader
{
public:
    explicit CD3D11ElementShader(const std::weak_ptr<IRenderBase>& pRenderBase);

    // Only shapes take indices.
    uint32_t UploadVerAndTexCoords(const VerAndTexCoords& stVerAndTexCoords) override;

    static bool HasProgram(SHADER_NAME eShaderName);

private:
    uint32_t BuildProgram(SHADER_NAME eShaderName, D3D11ShaderData& stD3D11ShaderData) override;
};

} // namespace render
