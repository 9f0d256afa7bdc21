/*
 * Assembles the HLSL text of a YCbCr video program from fixed pieces. ChooseHooks compares the
 * frame's colours with the display's and picks the statements of each conversion stage, which
 * MakeHDRShaderText then joins into one pixel shader. The stages share the locals ycbcr and rgb
 * and run in a fixed order: sample, matrix to RGB, decode to linear light, convert primaries,
 * scale or tone map, encode for the display. Equal inputs give equal text, so the text can serve
 * as a cache key.
 */
#include "shaders/d3d11/d3d11hdrshadertext.h"

#include "base/renderlog.h"

namespace render
{
namespace
{

// Not every HLSL compiler has user functions, texture arrays, the conditional operator or exp. So the helpers are
// macros, and each step of the conversion is a block of the pixel shader.
constexpr char PROLOGUE[] = R"(
Texture2D shaderTexture0 : register(t0);
Texture2D shaderTexture1 : register(t1);
Texture2D shaderTexture2 : register(t2);
Texture2D shaderTexture3 : register(t3);
SamplerState Sampler : register(s0);

cbuffer PS_COLOR_TRANSFORM : register(b0)
{
    float4x4 WhitePoint;
    float4x4 Colorspace;
    float4x4 Primaries;
};

cbuffer PS_CONSTANT_BUFFER : register(b1)
{
    float LuminanceScale;
    float Opacity;
    float BoundaryX;
    float BoundaryY;
};

#define HABLE_A 0.15
#define HABLE_B 0.50
#define HABLE_C 0.10
#define HABLE_D 0.20
#define HABLE_E 0.02
#define HABLE_F 0.30
#define hable(x) (((x) * (HABLE_A * (x) + HABLE_C * HABLE_B) + HABLE_D * HABLE_E) / \
                  ((x) * (HABLE_A * (x) + HABLE_B) + HABLE_D * HABLE_F) - HABLE_E / HABLE_F)

#define EULER 2.718281828
#define HLG_A 0.17883277
#define HLG_B 0.28466892
#define HLG_C 0.55991073
#define inverse_HLG(x) lerp((x) * (x) * 4.0, pow(EULER, ((x) - HLG_C) / HLG_A) + HLG_B, (float3)((x) > 0.5))

#define ST2084_M1 (2610.0 / (4096.0 * 4.0))
#define ST2084_M2 (2523.0 / 4096.0 * 128.0)
#define ST2084_C1 (3424.0 / 4096.0)
#define ST2084_C2 (2413.0 / 4096.0 * 32.0)
#define ST2084_C3 (2392.0 / 4096.0 * 32.0)

float4 PS(VS_OUTPUT input) : SV_TARGET
{
    float2 coords = input.Tex;
    float3 ycbcr;
)";

// The 1.0 lets the fourth row of each matrix add an offset. Negative results are cut off here
// because the pow of a later stage has no value for them.
constexpr char TO_RGB[] = R"(
    float4 rgba = max(mul(mul(float4(ycbcr, 1.0), WhitePoint), Colorspace), 0.0);
    float3 rgb = rgba.rgb;
)";

// Alpha comes from the matrix product and is clamped to 0..1, while rgb leaves unclamped.
constexpr char EPILOGUE[] = R"(
    return float4(rgb, saturate(rgba.a));
}
)";

// Texture coordinates are relative to each texture's size, so chroma planes smaller than the luma
// plane need no coordinates of their own.
constexpr char SAMPLE_PLANAR[] = R"(
    ycbcr.x = shaderTexture0.Sample(Sampler, coords).x;
    ycbcr.y = shaderTexture1.Sample(Sampler, coords).x;
    ycbcr.z = shaderTexture2.Sample(Sampler, coords).x;
)";

// The colour constants are those of 8-bit samples, whose 255 is 1020 in ten bits, while a texture gives word / 65535.
// The factors must be exact: the PQ curve turns a fraction of a percent into a green tint.
constexpr char SCALE_LOW_TEN_BITS[] = "ycbcr = ycbcr * (65535.0 / 1020.0);";
// Here the ten bits sit at the top of the word, hence the 64: sample 1020 is stored as 65280,
// reads as 65280 / 65535 and scales to 1.0.
constexpr char SCALE_HIGH_TEN_BITS[] = "ycbcr = ycbcr * (65535.0 / (1020.0 * 64.0));";

// The second texture holds both chroma values of a pixel, in x and y.
constexpr char SAMPLE_SEMI_PLANAR[] = R"(
    ycbcr.x = shaderTexture0.Sample(Sampler, coords).x;
    ycbcr.yz = shaderTexture1.Sample(Sampler, coords).xy;
)";

// Gives absolute luminance: an input of 1.0 becomes 0.1640625 / 0.1640625 = 1 and so 10000.
constexpr char DECODE_ST2084[] = R"(
    rgb = pow(max(rgb, 0.0), 1.0 / ST2084_M2);
    rgb = max(rgb - ST2084_C1, 0.0) / (ST2084_C2 - ST2084_C3 * rgb);
    rgb = pow(rgb, 1.0 / ST2084_M1) * 10000.0;
)";

// The lerp computes both branches of the curve and its 0 or 1 weight picks one: 0.5 gives 1.0, and
// 1.0 gives about 12. All three channels are then multiplied by the same power of the luminance,
// which keeps their ratios.
constexpr char DECODE_HLG[] = R"(
    const float gain = 2000.0; // depends on the display output
    rgb = inverse_HLG(rgb);
    float ys = gain * dot(float3(0.2627, 0.6780, 0.0593), rgb);
    rgb = rgb * pow(ys, 0.200);
)";

// Rounding can take the curve's black just below zero, where the power that follows has no value.
constexpr char TONE_MAP_HABLE[] = R"(
    static const float HABLE_DIV = hable(11.2);
    rgb = rgb * LuminanceScale;
    rgb = max(hable(rgb) / HABLE_DIV, 0.0);
)";

// The inverse of DECODE_ST2084, so it expects luminance where 10000 becomes 1.0.
constexpr char ENCODE_ST2084[] = R"(
    rgb = pow(rgb / 10000.0, ST2084_M1);
    rgb = (ST2084_C1 + ST2084_C2 * rgb) / (1.0 + ST2084_C3 * rgb);
    rgb = pow(rgb, ST2084_M2);
)";

// Statements that change rgb, in the order in which they run. An empty one leaves it as it is.
struct ColorHooks
{
    const char* sourceToLinear = "";
    const char* transformPrimaries = "";
    const char* toneMapping = "rgb = rgb * LuminanceScale;";
    const char* linearToDisplay = "";
    const char* adjustRange = "";
};

std::string SampleTexture(SHADER_NAME name)
{
    if (name == SHADER_NAME::NV12 || name == SHADER_NAME::P010)
        return std::string(SAMPLE_SEMI_PLANAR) + (name == SHADER_NAME::P010 ? SCALE_HIGH_TEN_BITS : "");
    return std::string(SAMPLE_PLANAR) + (name == SHADER_NAME::I420_10Bit ? SCALE_LOW_TEN_BITS : "");
}

// NULL for a transfer that is not known.
const char* SourceToLinear(RENDER_TRANSFER transfer)
{
    switch (transfer)
    {
    case TRANSFER_LINEAR:
        // An empty text means that no decoding is needed, unlike NULL, which makes the caller
        // warn.
        return "";
    case TRANSFER_SRGB:
    case TRANSFER_BT470_M:
        return "rgb = pow(rgb, 2.2);";
    case TRANSFER_BT470_BG:
        return "rgb = pow(rgb, 2.8);";
    case TRANSFER_BT709:
        return "rgb = pow(rgb, 1.0 / 0.45);";
    case TRANSFER_ST2084:
        return DECODE_ST2084;
    case TRANSFER_HLG:
        return DECODE_HLG;
    default:
        RenderLogDebug("unhandled source transfer %d\n", transfer);
        return nullptr;
    }
}

void ChooseTransferHooks(ColorHooks& hooks, RENDER_TRANSFER source, RENDER_TRANSFER display)
{
    const char* toLinear = SourceToLinear(source);
    if (toLinear)
        hooks.sourceToLinear = toLinear;

    if (display != TRANSFER_SRGB && display != TRANSFER_ST2084)
        RenderLogWarn("don't know how to transfer from %d to %d\n", source, display);
    else if (!toLinear)
    {
        RenderLogWarn(display == TRANSFER_SRGB ? "don't know how to transfer from %d to sRGB\n"
                                               : "don't know how to transfer from %d to SMPTE ST 2084\n",
                      source);
    }
    else if (display == TRANSFER_ST2084)
        hooks.linearToDisplay = ENCODE_ST2084;
    else
    {
        hooks.linearToDisplay = "rgb = pow(rgb, 1.0 / 2.2);";
        // This text replaces the default scaling and so has to apply LuminanceScale itself. Its
        // curve takes a scaled value of 11.2 to 1.0, compressing highlights for an sRGB display.
        if (source == TRANSFER_ST2084 || source == TRANSFER_HLG)
            hooks.toneMapping = TONE_MAP_HABLE;
    }
}

// Equal transfers leave both curve stages empty and equal primaries leave out the matrix, but the
// scaling by LuminanceScale stays, as it is the default.
ColorHooks ChooseHooks(const RenderColorFormat_& source, const DXGIColorSpaceEntry& display)
{
    ColorHooks hooks;
    if (source.transfer != display.eTransfer)
        ChooseTransferHooks(hooks, source.transfer, display.eTransfer);
    if (source.primaries == display.ePrimaries)
        return hooks;

    // The 0.0 keeps the matrix's fourth row out of the result. Colours outside the target gamut
    // come out negative and are cut to 0 before the encoding pow.
    if (ArePrimariesKnown(source.primaries))
        hooks.transformPrimaries = "rgb = max(mul(float4(rgb, 0.0), Primaries).rgb, 0.0);";
    else
        RenderLogWarn("unhandled color primaries %d\n", source.primaries);
    return hooks;
}

// The braces give each stage its own scope, so locals such as gain cannot clash, and an empty
// stage is still valid HLSL.
std::string Block(const std::string& statements)
{
    return "{\n" + statements + "\n}\n";
}

} // namespace

std::string MakeHDRShaderText(SHADER_NAME name, const RenderColorFormat_& source, const DXGIColorSpaceEntry& display)
{
    const ColorHooks hooks = ChooseHooks(source, display);
    // PROLOGUE and TO_RGB stay outside the blocks because later stages use the variables that they
    // declare.
    return PROLOGUE + Block(SampleTexture(name)) + TO_RGB + Block(hooks.sourceToLinear) +
           Block(hooks.transformPrimaries) + Block(hooks.toneMapping) + Block(hooks.linearToDisplay) +
           Block(hooks.adjustRange) + EPILOGUE;
}

} // namespace render
