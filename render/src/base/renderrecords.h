// The records and numberings through which back-ends, drawers, resources and shaders meet. None owns what it
// points at.
#pragma once

#include "tessaly.h"

#include <array>
#include <vector>

namespace render
{

// Render types that the drawers know but for which the factory builds no back-end.
constexpr auto RENDER_TYPE_OPENGL_8 = static_cast<RENDER_TYPE>(8);
constexpr auto RENDER_TYPE_GPU_9 = static_cast<RENDER_TYPE>(9);
constexpr auto RENDER_TYPE_OPENGL_10 = static_cast<RENDER_TYPE>(10);

// The back-ends whose frames pass through the CPU and whose elements and text are drawn with GDI.
constexpr bool IsGDIFamily(RENDER_TYPE type)
{
    return type == RENDER_TYPE_GDI || type == RENDER_TYPE_DDRAW || type == RENDER_TYPE_D3D9;
}

constexpr bool IsOpenGLFamily(RENDER_TYPE type)
{
    return type == RENDER_TYPE_OPENGL || type == RENDER_TYPE_OPENGL_8 || type == RENDER_TYPE_OPENGL_10;
}

constexpr bool IsGPUFamily(RENDER_TYPE type)
{
    return type == RENDER_TYPE_D3D11 || type == RENDER_TYPE_GPU_9 || IsOpenGLFamily(type);
}

constexpr uint32_t MAX_COLOR_COMPONENT = 255;

constexpr bool IsColorValid(const RenderColor_& color)
{
    return (color.r | color.g | color.b | color.a) <= MAX_COLOR_COMPONENT;
}

// r, g, b and a from 0 to 1, as the GPU takes them.
constexpr std::array<float, 4> ToUnitColor(const RenderColor_& color)
{
    const auto unit = [](uint32_t component) { return static_cast<float>(component) / MAX_COLOR_COMPONENT; };
    return {unit(color.r), unit(color.g), unit(color.b), unit(color.a)};
}

enum IMAGE_FORMAT : uint32_t
{
    IMAGE_FORMAT_I420 = 0,
    IMAGE_FORMAT_NV12 = 2,
    IMAGE_FORMAT_RGBA = 4,
    IMAGE_FORMAT_BGRA = 5,
    IMAGE_FORMAT_GRAY8 = 6,
    IMAGE_FORMAT_I444 = 9,
};

enum BIT_DEPTH : uint32_t
{
    BIT_DEPTH_8 = 0,
    BIT_DEPTH_10 = 1, // in 16-bit words
};

enum class SHADER_NAME : int32_t
{
    None = -1,
    I420 = 0,
    I420_10Bit = 1,
    NV12 = 2,
    RGB = 3,
    P010 = 4,
    Soft = 5, // has no program on any back-end
    ColorAdjust = 6,
    Cube = 7,
    Fisheye = 8,
    FisheyeStereographic = 9,
    CubeVec3 = 10,
    Geometry = 11,
    Text = 12,
    Bitmap_BGRA8 = 13,
    Point3D = 14,
    Mask = 15,
};

enum DRAWER_GEOMETRY_TYPE : uint32_t
{
    GEOMETRY_LINES = 1,
    GEOMETRY_LINE_STRIP = 2, // OpenGL closes the loop
    GEOMETRY_TRIANGLE_STRIP = 3,
    GEOMETRY_TRIANGLES = 4,
    GEOMETRY_POINTS = 5, // OpenGL only
};

enum RENDER_COLOR_PRIMARIES : uint8_t
{
    COLOR_PRIMARIES_NONE = 0,
    COLOR_PRIMARIES_BT601_525 = 1,
    COLOR_PRIMARIES_BT601_625 = 2,
    COLOR_PRIMARIES_BT709 = 3,
    COLOR_PRIMARIES_BT2020 = 4,
    COLOR_PRIMARIES_DCI_P3 = 5,
    COLOR_PRIMARIES_BT470_M = 6,
};

constexpr bool ArePrimariesKnown(uint32_t primaries)
{
    return primaries >= COLOR_PRIMARIES_BT601_525 && primaries <= COLOR_PRIMARIES_BT470_M;
}

enum RENDER_TRANSFER : uint8_t
{
    TRANSFER_NONE = 0,
    TRANSFER_LINEAR = 1,
    TRANSFER_SRGB = 2,     // power 2.2
    TRANSFER_BT470_BG = 3, // power 2.8
    TRANSFER_BT470_M = 4,  // power 2.2
    TRANSFER_BT709 = 5,    // power 1 / 0.45
    TRANSFER_ST2084 = 6,
    TRANSFER_HLG = 8,
};

enum RENDER_COLOR_MATRIX : uint8_t
{
    COLOR_MATRIX_NONE = 0, // treated as BT.601
    COLOR_MATRIX_BT601 = 1,
    COLOR_MATRIX_BT709 = 2,
    COLOR_MATRIX_BT2020 = 3,
};

struct RenderColorFormat_
{
    RENDER_COLOR_PRIMARIES primaries = COLOR_PRIMARIES_NONE;
    RENDER_TRANSFER transfer = TRANSFER_NONE;
    RENDER_COLOR_MATRIX matrix = COLOR_MATRIX_NONE;
    uint8_t reserved = 0;
};

// HDR10 mastering metadata, in the units of DXGI.
struct RenderHDRMetadata_
{
    struct Chromaticity
    {
        uint16_t x;
        uint16_t y;
    };

    Chromaticity green;
    Chromaticity blue;
    Chromaticity red;
    Chromaticity white;
    uint32_t MaxMasteringLuminance;
    uint32_t MinMasteringLuminance;
    uint16_t MaxCLL;
    uint16_t MaxFALL;
};

// Travels with HDR frames; the library only copies it along.
struct RenderHDRExtraInfo_
{
    RenderHDRMetadata_ stMetadata;
};

constexpr size_t MAX_PLANES = 3;

// A video frame or a bitmap.
struct RenderImage_
{
    DEVICE_TYPE eDeviceType = DEVICE_TYPE_CPU;
    IMAGE_FORMAT eImageFormat = IMAGE_FORMAT_I420;
    BIT_DEPTH BitDepth = BIT_DEPTH_8;
    std::array<uint32_t, 3> uReserved{};
    std::array<uint8_t*, MAX_PLANES> pData{}; // of a GPU frame, pData[0] is the decoder's surface or record
    std::array<uint32_t, MAX_PLANES> uWidth{};
    std::array<uint32_t, MAX_PLANES> uHeight{};
    std::array<uint32_t, MAX_PLANES> uWidthStride{}; // bytes for the YUV formats, pixels for the others
    std::array<uint32_t, MAX_PLANES> uHeightStride{};
    const RenderHDRExtraInfo_* pHDRExtraInfo = nullptr; // required by the 10-bit shaders
    RenderColorFormat_ colorFormat{};
};

// What a GPU resource is sized for.
struct ImageCommonInfo
{
    uint32_t m_uWidth = 0;
    uint32_t m_uHeight = 0;
    BIT_DEPTH m_eBitDepth = BIT_DEPTH_8;
    DEVICE_TYPE m_eDeviceType = DEVICE_TYPE_CPU;
    IMAGE_FORMAT m_eImageFormat = IMAGE_FORMAT_I420;

    static constexpr ImageCommonInfo Of(const RenderImage_& image)
    {
        return {image.uWidth[0], image.uHeight[0], image.BitDepth, image.eDeviceType, image.eImageFormat};
    }

    static constexpr ImageCommonInfo RenderTarget(uint32_t width, uint32_t height)
    {
        return {width, height, BIT_DEPTH_8, DEVICE_TYPE_CPU, IMAGE_FORMAT_RGBA};
    }

    bool operator==(const ImageCommonInfo&) const = default;
};

// Which arrays must be present is up to the shader.
struct VerAndTexCoords
{
    uint32_t uVerNum = 0;
    const float* pVertices = nullptr;  // x, y, z in normalised device coordinates
    const float* pTexCoords = nullptr; // u, v
    const RenderColor_* pVerticesColor = nullptr;
    uint32_t uIndexNum = 0;
    const uint32_t* pIndex = nullptr;
    const float* pVerticesPoint = nullptr; // x, y, z, hue; SHADER_NAME::Point3D only
};

// The whole target as a triangle strip, with the picture upright.
inline constexpr float FULL_QUAD_POSITIONS[] = {1, 1, 0, 1, -1, 0, -1, 1, 0, -1, -1, 0};
inline constexpr float FULL_QUAD_TEX_COORDS[] = {1, 0, 1, 1, 0, 0, 0, 1};
inline constexpr VerAndTexCoords FULL_QUAD{4, FULL_QUAD_POSITIONS, FULL_QUAD_TEX_COORDS};

// A quad as a triangle list: top left, top right, bottom left; bottom right, bottom left, top right.
inline constexpr uint32_t TWO_TRIANGLES_VERTICES = 6;
inline constexpr float TWO_TRIANGLES_TEX_COORDS[] = {0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1, 0};

struct ShaderConstDataSet
{
    const void* pConstData = nullptr;     // the blocks, back to back
    const uint32_t* pConstSize = nullptr; // bytes of each block
    uint32_t ConstDataNum = 0;
};

// In window pixels; all zero means the whole window.
struct RenderViewPort_
{
    int32_t LeftX;
    int32_t LeftY;
    int32_t Width;
    int32_t Height;

    bool operator==(const RenderViewPort_&) const = default;
};

// The measure of one line of text.
struct CharactersOccupancy
{
    RenderRect_ stRect{};
    std::vector<int32_t> vecAdvances; // pixels, one for each character
};

// Lets the owner of the window draw on top of a frame. It must not call back into the library.
using UserDrawCallback = void (*)(HWND window, HDC deviceContext, void* userData1, void* userData2);

} // namespace render
