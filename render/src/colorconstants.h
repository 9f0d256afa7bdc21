// The constants with which the Direct3D 11 video shader turns YCbCr samples into the display's RGB.
#pragma once

#include "base/matrix.h"
#include "base/renderrecords.h"

namespace render
{

// Row k of each matrix gives component k of its result.
struct PS_COLOR_TRANSFORM
{
    Mat4 WhitePoint; // takes away the black level and the chroma centre
    Mat4 Colorspace; // limited-range YCbCr to RGB
    Mat4 Primaries;  // linear source RGB to linear display RGB
};

struct PS_CONSTANT_BUFFER
{
    float LuminanceScale;
    float Opacity = 1;
    float BoundaryX = 1;
    float BoundaryY = 1;
};

// The shader's two constant buffers, back to back.
struct ColorConstants
{
    PS_COLOR_TRANSFORM transform;
    PS_CONSTANT_BUFFER scalars;
};

ColorConstants MakeColorConstants(const RenderColorFormat_& source, uint32_t displayPrimaries, uint32_t displayPeakNits,
                                  uint32_t sampleBits);

// The identity unless both are known RENDER_COLOR_PRIMARIES.
void GetPrimariesTransform(Mat4& out, uint32_t sourcePrimaries, uint32_t displayPrimaries);

} // namespace render
