/*
 * Holds the Direct3D 11 programs for coloured geometry, text, bitmaps and masks, and feeds them
 * their vertices. Each row of PROGRAMS ties a shader name to a vertex type and a pixel shader.
 * Support checks, building and uploading all look the name up there, so a new program needs a row.
 * An upload serves the shader named by m_eBindedShaderName, so the right one must be bound first.
 */
#include "shaders/d3d11/d3d11elementshader.h"

#include <algorithm>

namespace render
{
namespace
{

// The field list, the input layout and the inputs of VS describe the same vertex and must change
// together, in the same order. Here the layout has two entries of four floats, 32 bytes a vertex.
constexpr VERTEX_FIELD POS_COLOR_FIELDS[] = {VERTEX_FIELD::PositionW, VERTEX_FIELD::Color};
constexpr D3D11_INPUT_ELEMENT_DESC POS_COLOR_LAYOUT[] = {InputElement("POSITION", DXGI_FORMAT_R32G32B32A32_FLOAT),
                                                         InputElement("VERTEXCOLOR", DXGI_FORMAT_R32G32B32A32_FLOAT)};
// The position passes through unchanged, so vertices must arrive already converted to device
// coordinates.
constexpr D3D11VertexType D3D11ShaderVertexPosColor{POS_COLOR_FIELDS, POS_COLOR_LAYOUT, R"(
struct VS_OUTPUT
{
    float4 Pos : sv_Position;
    float4 Color : VERTEXCOLOR;
};

VS_OUTPUT VS(float4 Pos : POSITION, float4 Color : VERTEXCOLOR)
{
    VS_OUTPUT output;
    output.Pos = Pos;
    output.Color = Color;
    return output;
}
)"};

// The layout takes 16 + 8 + 16 = 40 bytes a vertex. The shader's TEXCOORD0 matches the layout's
// TEXCOORD, because HLSL reads the trailing digit as the semantic index.
constexpr VERTEX_FIELD POS_TEX_COLOR_FIELDS[] = {VERTEX_FIELD::PositionW, VERTEX_FIELD::TexCoord, VERTEX_FIELD::Color};
constexpr D3D11_INPUT_ELEMENT_DESC POS_TEX_COLOR_LAYOUT[] = {InputElement("POSITION", DXGI_FORMAT_R32G32B32A32_FLOAT),
                                                             InputElement("TEXCOORD", DXGI_FORMAT_R32G32_FLOAT),
                                                             InputElement("COLOR", DXGI_FORMAT_R32G32B32A32_FLOAT)};
constexpr D3D11VertexType D3D11ShaderVertexPosTexColor{POS_TEX_COLOR_FIELDS, POS_TEX_COLOR_LAYOUT, R"(
struct VS_OUTPUT
{
    float4 Pos : SV_POSITION;
    float2 Tex : TEXCOORD0;
    float4 Color : COLOR;
};

VS_OUTPUT VS(float4 Pos : POSITION, float2 Tex : TEXCOORD0, float4 Color : COLOR)
{
    VS_OUTPUT output;
    output.Pos = Pos;
    output.Tex = Tex;
    output.Color = Color;
    return output;
}
)"};

// VS_OUTPUT is not declared in the pixel shaders: each compiles only together with the vertex
// source of its row in PROGRAMS, and the members it reads must exist there.
constexpr char GEOMETRY_PIXEL_SHADER[] = R"(
float4 PS(VS_OUTPUT input) : SV_Target
{
    return input.Color;
}
)";

// The texture's red channel serves as coverage: a sample of 0.5 gives the text colour at alpha
// 0.5. The alpha of the vertex colour is not used.
constexpr char TEXT_PIXEL_SHADER[] = R"(
Texture2D TextureBitmap : register(t0);
SamplerState Sampler : register(s0);

float4 PS(VS_OUTPUT input) : SV_TARGET
{
    return float4(input.Color.rgb, TextureBitmap.Sample(Sampler, input.Tex).r);
}
)";

// The vertex colour does not affect the result, but the shared vertex type still lists it, so a
// bitmap upload without colours is refused.
constexpr char BITMAP_PIXEL_SHADER[] = R"(
Texture2D TextureBitmap : register(t0);
SamplerState Sampler : register(s0);

float4 PS(VS_OUTPUT input) : SV_TARGET
{
    return TextureBitmap.Sample(Sampler, input.Tex);
}
)";

// Copies the red channel to all four, so that a blend can scale colour and alpha alike: a sample
// of 0.5 gives 0.5 in each.
constexpr char MASK_PIXEL_SHADER[] = R"(
Texture2D TextureBitmap : register(t0);
SamplerState Sampler : register(s0);

float4 PS(VS_OUTPUT input) : SV_TARGET
{
    return TextureBitmap.Sample(Sampler, input.Tex).rrrr;
}
)";

struct ElementProgram
{
    SHADER_NAME name;
    // A reference, so that rows can share one vertex type; what it refers to must live as long as
    // the table.
    const D3D11VertexType& vertexType;
    const char* pixelShader;
};

constexpr ElementProgram PROGRAMS[] = {
    {SHADER_NAME::Geometry, D3D11ShaderVertexPosColor, GEOMETRY_PIXEL_SHADER},
    {SHADER_NAME::Text, D3D11ShaderVertexPosTexColor, TEXT_PIXEL_SHADER},
    {SHADER_NAME::Bitmap_BGRA8, D3D11ShaderVertexPosTexColor, BITMAP_PIXEL_SHADER},
    {SHADER_NAME::Mask, D3D11ShaderVerticeTypeNormal, MASK_PIXEL_SHADER},
};

// Returns a pointer into the constant table, which stays valid for the whole run, or null for a
// name without a row.
const ElementProgram* FindProgram(SHADER_NAME name)
{
    const auto* found = std::ranges::find(PROGRAMS, name, &ElementProgram::name);
    return found != std::end(PROGRAMS) ? found : nullptr;
}

// Prints just the pointers that matter to the program, so the null one can be seen in the log:
// geometry has no texture coordinates and the mask no colours.
void LogMissingFields(SHADER_NAME name, const VerAndTexCoords& vertices)
{
    if (name == SHADER_NAME::Geometry)
    {
        RenderLogError("Invalid pVertices:%p or pVerticesColor:%p,uVerNum:%d\n", vertices.pVertices,
                       vertices.pVerticesColor, vertices.uVerNum);
    }
    else if (name == SHADER_NAME::Mask)
    {
        RenderLogError("Invalid pVertices:%p or pTexCoords %p,uVerNum:%d\n", vertices.pVertices, vertices.pTexCoords,
                       vertices.uVerNum);
    }
    else
    {
        RenderLogError("Invalid pVertices:%p or pTexCoords %p or pVerticesColor:%p,uVerNum:%d\n", vertices.pVertices,
                       vertices.pTexCoords, vertices.pVerticesColor, vertices.uVerNum);
    }
}

} // namespace

CD3D11ElementShader::CD3D11ElementShader(const std::weak_ptr<IRenderBase>& pRenderBase)
    : CD3D11Shader(pRenderBase, nullptr, nullptr)
{
}

uint32_t CD3D11ElementShader::UploadVerAndTexCoords(const VerAndTexCoords& stVerAndTexCoords)
{
    const ElementProgram* program = FindProgram(m_eBindedShaderName);
    if (!program)
        return RENDER_ERR_UNSUPPORTED;
    // Checked before the upload, which would otherwise read from an array that the caller left
    // null.
    if (!HasVertexFields(stVerAndTexCoords, program->vertexType.fields))
    {
        LogMissingFields(program->name, stVerAndTexCoords);
        return RENDER_ERR_NULL;
    }
    // Only geometry goes on to an index list, such as the one the filled ellipse sends; the other
    // programs are finished once their vertices are up.
    if (program->name != SHADER_NAME::Geometry)
        return UploadVertices(stVerAndTexCoords, program->vertexType, nullptr);

    const uint32_t result = UploadVertices(
        stVerAndTexCoords, program->vertexType,
        "ResetVerAndTexCoordsBuffer(m_mapShaderReses[m_eBindedShaderName].VertexBuffer, pShaderVertices.get(), "
        "stVerAndTexCoords.uVerNum * sizeof(D3D11ShaderVertexPosColor))");
    // An error from the vertices is returned as it is, and the indices are then left alone.
    return result != RENDER_OK ? result : UploadIndices(stVerAndTexCoords);
}

bool CD3D11ElementShader::HasProgram(SHADER_NAME eShaderName)
{
    return FindProgram(eShaderName) != nullptr;
}

uint32_t CD3D11ElementShader::BuildProgram(SHADER_NAME eShaderName, D3D11ShaderData& stD3D11ShaderData)
{
    // The upload finds its vertex type through the same table, so the data it writes fits the
    // layout that the program is built with here.
    const ElementProgram* program = FindProgram(eShaderName);
    if (!program)
        return RefuseShaderName(eShaderName);
    return BuildShader(program->pixelShader, stD3D11ShaderData, program->vertexType);
}

} // namespace render
