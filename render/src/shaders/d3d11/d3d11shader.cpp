/*
 * Builds, fills and binds the Direct3D 11 programs that draw video frames. Bind selects a program
 * by name, building it on first use, and the other methods act on that selection through Bound(),
 * so Bind comes first. Uploads fill the selected program's own vertex and index buffers, while the
 * constant buffers of SetConstData are shared by all YCbCr programs of the object.
 * BindVertexBuffers and UseShader then put everything on the device context. A build joins vertex
 * and pixel shader text, asks the shared cache, and compiles only on a miss.
 */
#include "shaders/d3d11/d3d11shader.h"

#include "base/creation.h"
#include "base/drawer/regulardrawer.h"
#include "base/renderbase/d3d11renderbase.h"
#include "shaders/d3d11/d3d11compiler.h"
#include "shaders/d3d11/d3d11hdrshadertext.h"

#include <algorithm>
#include <cstring>

namespace render
{
namespace
{

// The order must match POS_TEX_LAYOUT, because the vertices are packed by these fields and read by
// that layout: four floats and then two, 24 bytes a vertex.
constexpr VERTEX_FIELD POS_TEX_FIELDS[] = {VERTEX_FIELD::PositionW, VERTEX_FIELD::TexCoord};
constexpr D3D11_INPUT_ELEMENT_DESC POS_TEX_LAYOUT[] = {InputElement("POSITION", DXGI_FORMAT_R32G32B32A32_FLOAT),
                                                       InputElement("TEXCOORD", DXGI_FORMAT_R32G32_FLOAT)};
// The input semantics must be those of POS_TEX_LAYOUT, or CreateInputLayout fails. Pixel shader
// text is appended to this text and relies on its VS_OUTPUT.
constexpr char POS_TEX_VERTEX_SHADER[] = R"(
struct VS_OUTPUT
{
    float4 Pos : SV_POSITION;
    float2 Tex : TEXCOORD0;
};

VS_OUTPUT VS(float4 Pos : POSITION, float2 Tex : TEXCOORD0)
{
    VS_OUTPUT output;
    output.Pos = Pos;
    output.Tex = Tex;
    return output;
}
)";

// The texture's own alpha is ignored, so the picture is drawn opaque.
constexpr char RGB_PIXEL_SHADER[] = R"(
Texture2D Texture : register(t0);
SamplerState Sampler : register(s0);

float4 PS(VS_OUTPUT input) : SV_TARGET
{
    return float4(Texture.Sample(Sampler, input.Tex).rgb, 1.0);
}
)";

// The buffer is born with its contents, so the first upload needs no mapping. Dynamic usage with
// CPU write access is what lets FillBuffer map it later.
HRESULT CreateDynamicBuffer(ID3D11Device* device, D3D11_BIND_FLAG use, const void* data, size_t bytes,
                            ComPtr<ID3D11Buffer>& buffer)
{
    // ByteWidth has 32 bits, so without this test the cast would turn 4294967320 bytes into 24.
    if (bytes > UINT_MAX)
        return E_OUTOFMEMORY;

    const D3D11_BUFFER_DESC desc{.ByteWidth = static_cast<UINT>(bytes),
                                 .Usage = D3D11_USAGE_DYNAMIC,
                                 .BindFlags = use,
                                 .CPUAccessFlags = D3D11_CPU_ACCESS_WRITE,
                                 .MiscFlags = 0,
                                 .StructureByteStride = 0};
    const D3D11_SUBRESOURCE_DATA initial{data, 0, 0};
    return device->CreateBuffer(&desc, &initial, &buffer);
}

} // namespace

// Initialised at compile time, so it is ready before any dynamic initialisation in other source
// files.
constinit const D3D11VertexType D3D11ShaderVerticeTypeNormal{POS_TEX_FIELDS, POS_TEX_LAYOUT, POS_TEX_VERTEX_SHADER};

// The colour infos are copied, so the caller's pointers need not outlive the call, and a null
// pointer gives a value-initialised struct.
CD3D11Shader::CD3D11Shader(const std::weak_ptr<IRenderBase>& pRenderBase, const RenderColorFormat_* pColorInfo,
                           const RenderHDRExtraInfo_* pHDRExtraInfo)
    : m_pD3D11RenderEnv(GetD3D11RenderEnv(pRenderBase)),
      m_HDRExtraInfo(pHDRExtraInfo ? *pHDRExtraInfo : RenderHDRExtraInfo_{}),
      m_ColorInfo(pColorInfo ? *pColorInfo : RenderColorFormat_{})
{
    // If the render base is gone or of another type, the colour space stays NULL. RGB can still be
    // built then, but BuildUpHDRShader refuses the YCbCr programs.
    if (const auto renderBase = std::dynamic_pointer_cast<CD3D11RenderBase>(pRenderBase.lock()))
        m_pDxgiColorspace = renderBase->m_dxgiColorspace;
}

uint32_t CD3D11Shader::UploadVerAndTexCoords(const VerAndTexCoords& stVerAndTexCoords)
{
    if (!HasVertexFields(stVerAndTexCoords, POS_TEX_FIELDS))
    {
        RenderLogError("Invalid pVertices:%p or pTexCoords:%p,uVerNum:%d\n", stVerAndTexCoords.pVertices,
                       stVerAndTexCoords.pTexCoords, stVerAndTexCoords.uVerNum);
        return RENDER_ERR_NULL;
    }
    const uint32_t result = UploadVertices(
        stVerAndTexCoords, D3D11ShaderVerticeTypeNormal,
        "ResetVerAndTexCoordsBuffer(m_mapShaderReses[m_eBindedShaderName].VertexBuffer, pShaderVertices.get(), "
        "stVerAndTexCoords.uVerNum * sizeof(D3D11ShaderVerticeTypeNormal))");
    // Indices come second because UploadVertices sets the index count to 0.
    return result != RENDER_OK ? result : UploadIndices(stVerAndTexCoords);
}

uint32_t CD3D11Shader::SetConstData(const ShaderConstDataSet& stShaderConstDataSet)
{
    const auto& [data, sizes, count] = stShaderConstDataSet;
    if (!CheckConstData(stShaderConstDataSet, count == CONSTANT_BUFFERS))
        return RENDER_ERR_NULL;

    // Filled aside and moved in at the end, so a failure halfway leaves the earlier pair of
    // constants in use.
    decltype(m_ConstantBuffers) buffers;
    // The blocks lie back to back. With sizes of 192 and 16 bytes, those of the two HLSL cbuffers,
    // the second block is read from byte 192.
    const auto* block = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < CONSTANT_BUFFERS; ++i)
    {
        if (FAILED(CreateDynamicBuffer(m_pD3D11RenderEnv->pD3d11Device, D3D11_BIND_CONSTANT_BUFFER, block, sizes[i],
                                       buffers[i])))
        {
            RenderLogWarn("Create PixelShaderConstants failed\n");
            return RENDER_ERR_DRAW;
        }
        block += sizes[i];
    }
    m_ConstantBuffers = std::move(buffers);
    return RENDER_OK;
}

// The result tells the caller whether to draw with indices. It goes by the count and not by the
// buffer, since an index buffer from an earlier upload may still exist.
bool CD3D11Shader::BindVertexBuffers()
{
    const D3D11ShaderData& program = Bound();
    ID3D11DeviceContext* context = m_pD3D11RenderEnv->pD3d11Context;
    const UINT offset = 0;
    context->IASetVertexBuffers(0, 1, program.VertexBuffer.pBuffer.GetAddressOf(), &program.uVertexStride, &offset);
    if (program.uIndexNum == 0)
        return false;

    context->IASetIndexBuffer(program.VertexIndexBuffer.pBuffer.Get(), DXGI_FORMAT_R32_UINT, 0);
    return true;
}

uint32_t CD3D11Shader::UseShader()
{
    const D3D11ShaderData& program = Bound();
    ID3D11DeviceContext* context = m_pD3D11RenderEnv->pD3d11Context;
    context->VSSetShader(program.pVertexShader.Get(), nullptr, 0);
    context->PSSetShader(program.pPixelShader.Get(), nullptr, 0);
    context->IASetInputLayout(program.pVertexLayout.Get());

    // At every draw, because the context may hold another window's.
    if (IsHDRShader(m_eBindedShaderName))
    {
        // The array positions are the HLSL registers b0 and b1. Before the first successful
        // SetConstData both pointers are null, which leaves the slots empty.
        ID3D11Buffer* const buffers[CONSTANT_BUFFERS] = {m_ConstantBuffers[0].Get(), m_ConstantBuffers[1].Get()};
        context->PSSetConstantBuffers(0, CONSTANT_BUFFERS, buffers);
    }
    return RENDER_OK;
}

uint32_t CD3D11Shader::Bind(const std::weak_ptr<IRegularDrawer>& pDrawer, SHADER_NAME eShaderName)
{
    const auto drawer = LockDrawer(pDrawer);
    if (!drawer)
        return RENDER_ERR_NULL;

    const auto known = m_mapShaderReses.find(eShaderName);
    // The input layout is the last object that a build creates, so its presence marks a complete
    // program. An entry alone proves nothing, because Bound() adds an empty one for a name that
    // has none.
    if (known == m_mapShaderReses.end() || !known->second.pVertexLayout)
    {
        // Built aside, so a failure changes neither the map nor the current selection.
        D3D11ShaderData program;
        if (const uint32_t result = BuildProgram(eShaderName, program))
            return result;
        m_mapShaderReses[eShaderName] = std::move(program);
    }

    m_eBindedShaderName = eShaderName;
    // The drawer shares ownership of this object, so the object must itself be held by a
    // shared_ptr.
    if (drawer->m_pShader.get() != this)
        drawer->m_pShader = shared_from_this();
    return RENDER_OK;
}

uint32_t CD3D11Shader::BuildProgram(SHADER_NAME eShaderName, D3D11ShaderData& stD3D11ShaderData)
{
    // RGB has a fixed text and needs no colour space, while the YCbCr texts are generated for this
    // object's colours.
    if (eShaderName == SHADER_NAME::RGB)
        return BuildShader(RGB_PIXEL_SHADER, stD3D11ShaderData, D3D11ShaderVerticeTypeNormal);
    if (!IsHDRShader(eShaderName))
        return RefuseShaderName(eShaderName);

    std::string text;
    if (BuildUpHDRShader(text, eShaderName, m_pDxgiColorspace) != RENDER_OK)
    {
        RenderLogError("BuildUpHDRShader Failed!\n");
        return RENDER_ERR_EXCEPTION;
    }
    return BuildShader(text.c_str(), stD3D11ShaderData, D3D11ShaderVerticeTypeNormal);
}

uint32_t CD3D11Shader::BuildShader(const char* pPixelShader, D3D11ShaderData& stD3D11ShaderData,
                                   const D3D11VertexType& type)
{
    const D3D11_INPUT_ELEMENT_DESC* pLayout = type.layout.data();
    const auto uLayoutElementsNum = static_cast<UINT>(type.layout.size());
    if (!pPixelShader || uLayoutElementsNum == 0)
    {
        RenderLogError("pLayout:%p or uLayoutElementsNum:%d\n", pLayout, uLayoutElementsNum);
        return RENDER_ERR_NULL;
    }

    // The joined text is both what gets compiled and the key in the cache, so any difference in
    // colour handling gives a separate program.
    std::string source;
    if (TryCreate("No Enough memory\n", "No Enough memory\n",
                  [&] { source.append(type.vertexShader).append(pPixelShader); }) != RENDER_OK)
        return RENDER_ERR_NO_MEMORY;

    // Find and Add take the D3D11Program base, so only the two shaders and the layout are
    // exchanged with the cache. The buffers remain this object's own.
    stD3D11ShaderData = {};
    CD3D11ProgramCache& cache = CD3D11ProgramCache::GetInstance();
    if (cache.Find(m_pD3D11RenderEnv->pD3d11Device, source, stD3D11ShaderData))
        return RENDER_OK;

    ComPtr<ID3DBlob> pVSBlob;
    ComPtr<ID3DBlob> pPSBlob;
    if (const uint32_t result = CompileHLSL(source, pVSBlob, pPSBlob))
        return result;

    RETURN_IF_HR_FAILED(m_pD3D11RenderEnv->pD3d11Device->CreateVertexShader(pVSBlob->GetBufferPointer(), pVSBlob->GetBufferSize(), nullptr, stD3D11ShaderData.pVertexShader.GetAddressOf()), RENDER_ERR_SHADER);
    RETURN_IF_HR_FAILED(m_pD3D11RenderEnv->pD3d11Device->CreatePixelShader(pPSBlob->GetBufferPointer(), pPSBlob->GetBufferSize(), nullptr, stD3D11ShaderData.pPixelShader.GetAddressOf()), RENDER_ERR_SHADER);
    // Direct3D checks the layout against the input signature in the vertex shader's bytecode,
    // hence that blob.
    RETURN_IF_HR_FAILED(m_pD3D11RenderEnv->pD3d11Device->CreateInputLayout( pLayout, uLayoutElementsNum, pVSBlob->GetBufferPointer(), pVSBlob->GetBufferSize(), stD3D11ShaderData.pVertexLayout.GetAddressOf()), RENDER_ERR_INPUT_LAYOUT);
    // Added only when all three objects exist, so the cache never hands out a partial program.
    cache.Add(m_pD3D11RenderEnv->pD3d11Device, source, stD3D11ShaderData);
    return RENDER_OK;
}

uint32_t CD3D11Shader::UploadVertices(const VerAndTexCoords& stVerAndTexCoords, const D3D11VertexType& type,
                                      LogText call)
{
    if (!InterleaveVertices(m_ShaderVertices, stVerAndTexCoords, type.fields))
    {
        RenderLogError("new pShaderVertices failed!\n");
        return RENDER_ERR_EXCEPTION;
    }

    D3D11ShaderData& program = Bound();
    if (const uint32_t result = ResetVerAndTexCoordsBuffer(program.VertexBuffer, m_ShaderVertices.data(),
                                                           m_ShaderVertices.size() * sizeof(float)))
        return call.format ? LogResult(result, call) : result;

    // Stride and counts change only after the buffer was filled, so a failed upload leaves the
    // previous one drawable. Six floats per vertex give a stride of 24.
    program.uVertexStride = static_cast<uint32_t>(FloatsPerVertex(type.fields) * sizeof(float));
    program.uVertexNum = stVerAndTexCoords.uVerNum;
    // The old indices may point past the new vertices, so they stay out of use until UploadIndices
    // sets the count again.
    program.uIndexNum = 0;
    return RENDER_OK;
}

uint32_t CD3D11Shader::UploadIndices(const VerAndTexCoords& stVerAndTexCoords)
{
    if (!stVerAndTexCoords.pIndex || stVerAndTexCoords.uIndexNum == 0)
        return RENDER_OK;

    // All ellipses have the same indices, and mapping an index buffer can wait for every draw before it.
    D3D11ShaderData& program = Bound();
    const std::span indices(stVerAndTexCoords.pIndex, stVerAndTexCoords.uIndexNum);
    if (!std::ranges::equal(indices, program.vecIndices))
    {
        // Copied before the buffer is touched: if this allocation throws, vecIndices still
        // describes what the buffer holds. The move afterwards cannot fail.
        std::vector<uint32_t> copy(indices.begin(), indices.end());
        RETURN_IF_ERROR(ResetVerIndexBuffer(m_mapShaderReses[m_eBindedShaderName].VertexIndexBuffer, stVerAndTexCoords.pIndex, stVerAndTexCoords.uIndexNum * sizeof(unsigned int)));
        program.vecIndices = std::move(copy);
    }
    // Needed even when the buffer was left alone, because UploadVertices has just zeroed the
    // count.
    program.uIndexNum = stVerAndTexCoords.uIndexNum;
    return RENDER_OK;
}

uint32_t CD3D11Shader::BuildUpHDRShader(std::string& pAfterShader, SHADER_NAME eShaderName,
                                        const DXGIColorSpaceEntry* pDxgiColorspace) const
{
    if (!pDxgiColorspace)
    {
        RenderLogError("the  pAfterShader:%p or pDxgiColorspace is NULL\n", pAfterShader.data());
        return RENDER_ERR_NULL;
    }
    if (!IsHDRShader(eShaderName))
        return RENDER_ERR_UNSUPPORTED;
    return TryCreate("No Enough memory\n", "No Enough memory\n",
                     [&] { pAfterShader = MakeHDRShaderText(eShaderName, m_ColorInfo, *pDxgiColorspace); });
}

uint32_t CD3D11Shader::ResetVerAndTexCoordsBuffer(D3D11BufferData& ShaderData, const void* pData, size_t uDataByteWidth)
{
    // Zero bytes would pass the capacity test of FillBuffer and map a buffer that may not exist
    // yet.
    if (!pData || uDataByteWidth == 0)
    {
        RenderLogError("the pData:%p or uDataByteWidth:%d is invalid!\n", pData, static_cast<int>(uDataByteWidth));
        return RENDER_ERR_NULL;
    }
    return FillBuffer(
        ShaderData, D3D11_BIND_VERTEX_BUFFER, pData, uDataByteWidth,
        "m_pD3D11RenderEnv->pD3d11Device->CreateBuffer(&bd, &InitData, ShaderData.pBuffer.GetAddressOf())");
}

uint32_t CD3D11Shader::ResetVerIndexBuffer(D3D11BufferData& ShaderData, const uint32_t* pIndex, size_t uDataByteWidth)
{
    // Null and empty indices never get here, as UploadIndices returns early for them.
    return FillBuffer(
        ShaderData, D3D11_BIND_INDEX_BUFFER, pIndex, uDataByteWidth,
        "m_pD3D11RenderEnv->pD3d11Device->CreateBuffer(&ibd, &iInitData, ShaderData.pBuffer.GetAddressOf())");
}

// A failure leaves the buffer as it was.
uint32_t CD3D11Shader::FillBuffer(D3D11BufferData& buffer, D3D11_BIND_FLAG use, const void* data, size_t bytes,
                                  LogText creation)
{
    // With a capacity of 96 bytes, an upload of 144 creates a new buffer, and a later one of 96
    // maps it and keeps the capacity at 144.
    if (bytes > buffer.uCapacity)
    {
        ComPtr<ID3D11Buffer> larger;
        if (LogFailedHResult(CreateDynamicBuffer(m_pD3D11RenderEnv->pD3d11Device, use, data, bytes, larger), creation))
            return RENDER_ERR_DRAW;
        buffer = {std::move(larger), bytes};
        return RENDER_OK;
    }

    // The immediate context is not thread-safe, unlike the device, so only this path takes the
    // mutex. The mapping is declared after the lock and is therefore destroyed before the mutex is
    // released.
    const std::lock_guard lock(*m_pD3D11RenderEnv->pContextMutex);
    // Discarding hands out fresh memory, so there is no wait for draws that still read the old
    // contents. Those contents are lost, so the data must be written whole.
    const CD3D11Mapping mapping(m_pD3D11RenderEnv->pD3d11Context, buffer.pBuffer.Get(), D3D11_MAP_WRITE_DISCARD);
    if (LogFailedHResult(mapping.Result(), "m_pD3D11RenderEnv->pD3d11Context->Map(ShaderData.pBuffer.Get())"))
        return RENDER_ERR_DRAW;
    std::memcpy(mapping.Bits(), data, bytes);
    return RENDER_OK;
}

} // namespace render
