// Tessaly, the render library: draws lines, shapes and text into a window through one of five back-ends.
//
// Call RENDER_Create once for a window, then any number of frames (setters and draws, ended by RENDER_Present),
// then RENDER_Destroy. Every function may be called from any thread, and none throws.
#pragma once

#include <windows.h>

#include <cstdint>

// Every function that can fail returns one of these as a uint32_t.
constexpr uint32_t RENDER_OK = 0;
constexpr uint32_t RENDER_ERR_UNSUPPORTED = 0xFFFFFFFE;
constexpr uint32_t RENDER_ERR_FT_INIT = 1;            // FreeType could not be started
constexpr uint32_t RENDER_ERR_INIT = 2;               // no font face, or no scale handle
constexpr uint32_t RENDER_ERR_NO_MEMORY = 3;          // an allocation failed
constexpr uint32_t RENDER_ERR_NO_COMPILER = 4;        // the HLSL compiler could not be loaded
constexpr uint32_t RENDER_ERR_SHADER = 5;             // no such program, or it did not compile
constexpr uint32_t RENDER_ERR_NULL = 6;               // a missing argument or object
constexpr uint32_t RENDER_ERR_TEXTURE_LAYOUT = 7;     // a program's samplers do not match the resource
constexpr uint32_t RENDER_ERR_DRAW = 8;               // a buffer, surface, device context or glyph is missing
constexpr uint32_t RENDER_ERR_NO_SWAPCHAIN = 9;       // no swap chain, or it could not be resized
constexpr uint32_t RENDER_ERR_PRESENT = 10;           // presenting failed
constexpr uint32_t RENDER_ERR_TEXTURE = 11;           // a texture or view could not be created
constexpr uint32_t RENDER_ERR_INVALID_IMAGE = 12;     // an image record lacks its data
constexpr uint32_t RENDER_ERR_INVALID_HANDLE = 13;    // the handle is not registered
constexpr uint32_t RENDER_ERR_INVALID_PARAM = 14;     // a value is out of range
constexpr uint32_t RENDER_ERR_INPUT_LAYOUT = 18;      // an input layout could not be created
constexpr uint32_t RENDER_ERR_COLOR_SPACE = 19;       // the swap chain refused the colour space
constexpr uint32_t RENDER_ERR_CLEAR = 21;             // clearing the Direct3D 9 target failed
constexpr uint32_t RENDER_ERR_CROP = 26;              // cropping a frame failed
constexpr uint32_t RENDER_ERR_ENV = 32;               // the back-end's device or swap chain could not be set up
constexpr uint32_t RENDER_ERR_CAPS = 33;              // the Direct3D 9 capabilities could not be read
constexpr uint32_t RENDER_ERR_DISPLAY_MODE = 34;      // the Direct3D 9 display mode could not be read
constexpr uint32_t RENDER_ERR_SURFACE_COPY = 35;      // a Direct3D 9 surface copy failed
constexpr uint32_t RENDER_ERR_SET_TARGET = 36;        // Direct3D 9 refused the back buffer as its target
constexpr uint32_t RENDER_ERR_NO_IMP = 37;            // no imp or window, or a CPU frame path failed
constexpr uint32_t RENDER_ERR_EXCEPTION = 38;         // an object could not be created
constexpr uint32_t RENDER_ERR_SURFACE_FILL = 40;      // a frame could not be copied into its surface
constexpr uint32_t RENDER_ERR_LINK = 41;              // a GLSL program did not link
constexpr uint32_t RENDER_ERR_NOTHING_DRAWN = 42;     // nothing was drawn, so nothing is presented
constexpr uint32_t RENDER_ERR_MAKE_CURRENT = 43;      // the OpenGL context could not be made current
constexpr uint32_t RENDER_ERR_GL = 44;                // OpenGL reported an error
constexpr uint32_t RENDER_ERR_NOTHING_COLLECTED = 46; // there are no vertices to draw
constexpr uint32_t RENDER_ERR_PIPELINE_MISMATCH = 47; // the pipeline has not been set up
constexpr uint32_t RENDER_ERR_EMPTY_SHAPE = 48;       // a filled ellipse in a window without size

// A back-end that cannot be built gives way to the next of Direct3D 11, Direct3D 9, DirectDraw, GDI and OpenGL.
enum RENDER_TYPE : uint32_t
{
    RENDER_TYPE_AUTO = 0, // starts at Direct3D 9, as does any value not named here
    RENDER_TYPE_GDI = 1,
    RENDER_TYPE_DDRAW = 2,
    RENDER_TYPE_D3D9 = 3,
    RENDER_TYPE_D3D11 = 4,
    RENDER_TYPE_OPENGL = 7,
};

// Where the video frames of a handle live. Windows has a macro of this name for its device drivers.
#undef DEVICE_TYPE
enum DEVICE_TYPE : uint32_t
{
    DEVICE_TYPE_CPU = 0,
    DEVICE_TYPE_GPU = 1,
};

enum LINE_TYPE : uint32_t
{
    LINE_TYPE_SOLID = 0,
    LINE_TYPE_DOTTED = 1,
    LINE_TYPE_HALF_DOTTED = 2, // refused as unsupported
};

enum ARROW_TYPE : int32_t
{
    ARROW_TYPE_SINGLE = 0, // an open head at the last point
    ARROW_TYPE_DOUBLE = 1, // open heads at both ends
    ARROW_TYPE_FILLED = 2, // a filled head at the last point
};

struct RenderInitConfig_
{
    RENDER_TYPE eRenderType;
    HWND pHWND;
    DEVICE_TYPE eDeviceType;
};

// Components run from 0 to 255; an alpha of 255 is opaque.
struct RenderColor_
{
    uint32_t r;
    uint32_t g;
    uint32_t b;
    uint32_t a;
};

// Points and rectangles are in pixels from the client area's top left corner.
struct RenderPoint2D_
{
    int32_t x;
    int32_t y;

    bool operator==(const RenderPoint2D_&) const = default;
};

struct RenderRect_
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;

    bool operator==(const RenderRect_&) const = default;
};

struct RenderDottedAttr_
{
    float fSolidDotRate;      // dash length over gap length, between 0 and 2
    uint32_t uSolidDotLength; // pixels of one dash and its gap, at most 10000
};

// The library copies what the pointers point at.
struct RenderElementInfo_
{
    uint32_t uiSize; // line width, 1 to 255
    RenderColor_ stObjColor;
    LINE_TYPE eLineType;
    const RenderDottedAttr_* pDottedAttr; // NULL keeps the previous attribute
    const RenderColor_* pFillingColor;    // NULL: not filled
};

struct RenderFontInfo_
{
    uint32_t FontType; // GDI text: 0 and 2 Tahoma, 1 FixedSys
    uint32_t FontSize; // GPU text: glyph size in pixels, 1 to 255
    RenderColor_ stColor;
    uint32_t FontWidth;   // GDI text
    uint32_t uFontHeight; // line advance in pixels; also the height of GDI text
    uint32_t FontWeight;  // GDI text
};

// Alpha is not compared.
constexpr bool operator!=(const RenderColor_& a, const RenderColor_& b)
{
    return a.r != b.r || a.g != b.g || a.b != b.b;
}

constexpr bool operator!=(const RenderDottedAttr_& a, const RenderDottedAttr_& b)
{
    return a.fSolidDotRate != b.fSolidDotRate || a.uSolidDotLength != b.uSolidDotLength;
}

// NULL counts as the all-zero rectangle.
constexpr bool IsRectChanged(const RenderRect_* pFirst, const RenderRect_* pSecond)
{
    return (pFirst ? *pFirst : RenderRect_{}) != (pSecond ? *pSecond : RenderRect_{});
}

constexpr bool IsRectValid(const RenderRect_& stRect)
{
    return stRect.left < stRect.right && stRect.top < stRect.bottom;
}

// The rectangle may start left of or above the window.
constexpr bool IsRectInWindow(const RenderRect_& stRect, int32_t nWidth, int32_t nHeight)
{
    return IsRectValid(stRect) && stRect.right <= nWidth && stRect.bottom <= nHeight;
}

// The handle, or NULL when the record is invalid or no back-end can be built.
void* RENDER_Create(const RenderInitConfig_* pInitConfig);

// A call in progress on another thread still completes.
uint32_t RENDER_Destroy(void* pHandle);

// The back-end the handle settled on; 0 for an unknown handle.
uint32_t RENDER_GetRenderType(void* pHandle);

// Clears the window at once. On Direct3D 11 and OpenGL later frames start from this colour.
uint32_t RENDER_ClearScreen(void* pHandle, const RenderColor_* pColor);

// Ends the frame. A frame that was begun must be ended: until then its lines and polygons stay collected and a
// change of the window's size goes unnoticed. Direct3D 11 and OpenGL draw lines and polygons here, over the rest.
uint32_t RENDER_Present(void* pHandle);

// Sets the state of later lines and shapes. A refused record changes nothing.
uint32_t RENDER_SetElementInfo(void* pHandle, const RenderElementInfo_* pElementInfo);

// A polyline of at least 2 points.
uint32_t RENDER_DrawLines(void* pHandle, const RenderPoint2D_* pPoints, uint32_t uPointsNum);

// A convex polygon of at least 4 points. Direct3D 11 and OpenGL only.
uint32_t RENDER_DrawPolygon(void* pHandle, const RenderPoint2D_* pPoints, uint32_t uPointsNum);

// A polyline with an ARROW_TYPE head of fRate x 10 pixels; fRate runs from 0.00001 to 10.
uint32_t RENDER_DrawArrow(void* pHandle, int32_t eArrowType, const RenderPoint2D_* pPoints, uint32_t uPointNums,
                          float fRate);

uint32_t RENDER_DrawEllipse(void* pHandle, const RenderRect_* pCircumRect);

// Sets the state of later text. A refused record changes nothing.
uint32_t RENDER_SetFontInfo(void* pHandle, const RenderFontInfo_* pFontInfo);

// Draws UTF-8 text from a point inside the window, turned counter-clockwise by fAngle degrees.
uint32_t RENDER_DrawCharacters(void* pHandle, const char* pText, const RenderPoint2D_* pDrawLocation, float fAngle);

// The same, wrapped to the rectangle's width and cut at its height. pCornerPoints, when given, receives the four
// corners of the drawn block: top left, bottom left, bottom right, top right.
uint32_t RENDER_DrawCharactersByRect(void* pHandle, const char* pText, const RenderRect_* pDrawActionRect, float fAngle,
                                     RenderPoint2D_* pCornerPoints);

// {0, 0, width, height} of the text in the current font. All zero on failure, and on the back-ends with GDI text.
RenderRect_ RENDER_GetCharactersOccupancy(void* pHandle, const char* pText);
