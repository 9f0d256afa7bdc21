#pragma once

#include "base/matrix.h"
#include "shaders/opengl/openglshadersources.h"
#include "shaders/shader.h"

#include <unordered_map>

namespace render
{

class IRenderBase;

// The one constant block of the two fisheye programs and of CubeVec3.
struct FisheyeConstData
{
    int32_t videoWidth;
    int32_t videoHeight;
    float videoAngle; // the lens's field of view, in radians
    int32_t videoU0;  // the centre and radius of the picture's circle, in pixels
    int32_t videoV0;
    int32_t videoR;
    Mat4 model;
    Mat4 view;
    Mat4 projection;
};

// One built program with its buffers. It deletes its objects, so destroy it inside a bracket or abandon it first.
struct OpenGLShaderData
{
    OpenGLShaderData() = default;
    ~OpenGLShaderData();
    OpenGLShaderData(const OpenGLShaderData&) = delete;
    OpenGLShaderData& operator=(const OpenGLShaderData&) = delete;

    // Leaves the objects to go with their context.
    void Abandon() { uVertexShader = uFragmentShader = uProgram = uVertexBuffer = uIndexBuffer = 0; }

    uint32_t uVertexShader = 0;
    uint32_t uFragmentShader = 0;
    uint32_t uProgram = 0;
    OpenGLVertexLayout layout{};
    std::span<const TextureDesc> pTextureDesc;
    uint32_t uVertexBuffer = 0;
    uint32_t uVertexCount = 0;
    uint32_t uIndexBuffer = 0;
    uint32_t uIndexCount = 0; // 0 when the last upload had no indices
};

// The GLSL programs of one pipeline. SetConstData takes, by program:
//   I420, NV12, RGB       1 block, the matrix
//   ColorAdjust           the same, or 4 floats: brightness, contrast, saturation and hue
//   Cube, Point3D         3 pointers to matrices: model, view and projection
//   fisheyes, CubeVec3    1 FisheyeConstData
class COpenGLShader : public IShader, public std::enable_shared_from_this<COpenGLShader>
{
public:
    explicit COpenGLShader(const std::weak_ptr<IRenderBase>& renderBase);
    ~COpenGLShader() override;

    uint32_t GetVerticesSize() override;
    uint32_t GetVerticesIndexSize() override;
    uint32_t UploadVerAndTexCoords(const VerAndTexCoords& stVerAndTexCoords) override;
    uint32_t SetConstData(const ShaderConstDataSet& stShaderConstDataSet) override;
    bool BindVertexBuffers() override;
    uint32_t UseShader() override;
    uint32_t Bind(const std::weak_ptr<IRegularDrawer>& pDrawer, SHADER_NAME eShaderName) override;

    // These three run inside the caller's bracket. UnbindProgram also disables the program's vertex attributes.
    uint32_t BindTextures2Program(const uint32_t* TextureIds, const uint32_t* TextureUnit, uint32_t TextureNums);
    uint32_t UnbindProgram();
    static uint32_t BuildProgram(const GLSLSource& vertex, const GLSLSource& fragment, OpenGLShaderData& data);

private:
    // An empty entry before the first Bind.
    OpenGLShaderData& Bound() { return m_mapOpenGLShaderData[m_eBindedShaderName]; }

    uint32_t AddProgram(const OpenGLProgramDesc& program);
    bool ResetVerAndTexCoordsBuffer(const VerAndTexCoords& stVerAndTexCoords);
    bool CreateVerticesBuffer();

    std::unordered_map<SHADER_NAME, OpenGLShaderData> m_mapOpenGLShaderData;
    std::vector<float> m_Interleaved;
    const std::weak_ptr<IRenderBase> m_wpRenderBase;
};

} // namespace render
