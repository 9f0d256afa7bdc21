#pragma once

#include "base/renderbase/d3d11colorspace.h"
#include "base/renderbase/d3d11renderenv.h"
#include "base/renderlog.h"
#include "shaders/d3d11/d3d11programcache.h"
#include "shaders/shader.h"
#include "shaders/vertexfields.h"

#include <string>
#include <unordered_map>

namespace render
{

// A dynamic buffer that is rewritten while the data fits, and never shrinks.
struct D3D11BufferData
{
    ComPtr<ID3D11Buffer> pBuffer;
    size_t uCapacity = 0; // bytes
};

// One compiled program with what was last uploaded for it.
struct D3D11ShaderData : D3D11Program
{
    D3D11BufferData VertexBuffer;
    uint32_t uVertexStride = 0;
    uint32_t uVertexNum = 0;
    D3D11BufferData VertexIndexBuffer;
    std::vector<uint32_t> vecIndices; // what that buffer holds
    uint32_t uIndexNum = 0;           // 0 when the last upload had none
};

// A kind of vertex: its fields, the input layout that describes them, and the HLSL text of VS_OUTPUT and of a vertex
// shader that passes them on.
struct D3D11VertexType
{
    VertexFields fields;
    std::span<const D3D11_INPUT_ELEMENT_DESC> layout;
    const char* vertexShader;
};

// A position and a texture coordinate.
extern const D3D11VertexType D3D11ShaderVerticeTypeNormal;

// An input element that follows the previous one.
constexpr D3D11_INPUT_ELEMENT_DESC InputElement(const char* semantic, DXGI_FORMAT format)
{
    return {semantic, 0, format, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0};
}

// The programs for video frames, made for the colours that the frame and the display had at construction.
class CD3D11Shader : public IShader, public std::enable_shared_from_this<CD3D11Shader>
{
public:
    CD3D11Shader(const std::weak_ptr<IRenderBase>& pRenderBase, const RenderColorFormat_* pColorInfo,
                 const RenderHDRExtraInfo_* pHDRExtraInfo);

    uint32_t GetVerticesSize() override { return Bound().uVertexNum; }
    uint32_t GetVerticesIndexSize() override { return Bound().uIndexNum; }
    uint32_t UploadVerAndTexCoords(const VerAndTexCoords& stVerAndTexCoords) override;

    // Takes the two blocks of ColorConstants.
    uint32_t SetConstData(const ShaderConstDataSet& stShaderConstDataSet) override;

    bool BindVertexBuffers() override;
    uint32_t UseShader() override;
    uint32_t Bind(const std::weak_ptr<IRegularDrawer>& pDrawer, SHADER_NAME eShaderName) override;

protected:
    // Builds the named program of this class's catalogue, or refuses the name through RefuseShaderName.
    virtual uint32_t BuildProgram(SHADER_NAME eShaderName, D3D11ShaderData& stD3D11ShaderData);

    uint32_t BuildShader(const char* pPixelShader, D3D11ShaderData& stD3D11ShaderData, const D3D11VertexType& type);

    // For vertices that have the type's fields. A failure of the buffer is logged with the call, when that has a text.
    uint32_t UploadVertices(const VerAndTexCoords& stVerAndTexCoords, const D3D11VertexType& type, LogText call);
    uint32_t UploadIndices(const VerAndTexCoords& stVerAndTexCoords);

private:
    static constexpr uint32_t CONSTANT_BUFFERS = 2;

    D3D11ShaderData& Bound() { return m_mapShaderReses[m_eBindedShaderName]; }
    uint32_t BuildUpHDRShader(std::string& pAfterShader, SHADER_NAME eShaderName,
                              const DXGIColorSpaceEntry* pDxgiColorspace) const;
    uint32_t ResetVerAndTexCoordsBuffer(D3D11BufferData& ShaderData, const void* pData, size_t uDataByteWidth);
    uint32_t ResetVerIndexBuffer(D3D11BufferData& ShaderData, const uint32_t* pIndex, size_t uDataByteWidth);
    uint32_t FillBuffer(D3D11BufferData& buffer, D3D11_BIND_FLAG use, const void* data, size_t bytes, LogText creation);

    std::unordered_map<SHADER_NAME, D3D11ShaderData> m_mapShaderReses;
    const D3D11RenderEnv* const m_pD3D11RenderEnv;
    const RenderHDRExtraInfo_ m_HDRExtraInfo;
    const DXGIColorSpaceEntry* m_pDxgiColorspace = nullptr;
    const RenderColorFormat_ m_ColorInfo;
    std::array<ComPtr<ID3D11Buffer>, CONSTANT_BUFFERS> m_ConstantBuffers;
    std::vector<float> m_ShaderVertices; // kept, so that an upload allocates nothing
};

} // namespace render
