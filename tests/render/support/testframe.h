// Video frames of four flat quadrants, and the colours that the standards give them.
#pragma once

#include "base/renderrecords.h"
#include "support/screen.h"

#include <memory>

namespace test
{

// Limited-range sample values at the frame's own bit depth.
struct Yuv
{
    int y;
    int u;
    int v;
};

// Top left, top right, bottom left, bottom right.
using Quadrants = std::array<Yuv, 4>;

// A red, a green, a blue and a yellow, none of them at the edge of the gamut.
constexpr Quadrants QUADRANTS{{{90, 102, 200}, {140, 80, 70}, {70, 200, 115}, {190, 60, 140}}};

constexpr Quadrants ToTenBits(Quadrants quadrants)
{
    for (Yuv& sample : quadrants)
        sample = {sample.y * 4, sample.u * 4, sample.v * 4};
    return quadrants;
}

// R', G' and B' from 0 to 1, not clipped, worked out from the standard's luma weights.
std::array<double, 3> DecodeYuv(const Yuv& sample, render::RENDER_COLOR_MATRIX matrix, int bits = 8);

Rgb ToRgb(const std::array<double, 3>& unit);

// The 8-bit sample on the screen under BT.601.
Rgb ToRgb(const Yuv& sample);

// The 8-bit sample on the screen under BT.601 when a driver takes it for full range, as those of Wine's Direct3D 9
// and DirectDraw do when they convert YUV surfaces.
Rgb ToFullRangeRgb(const Yuv& sample);

// The pixel in the middle of a quadrant of the picture.
Rgb AtQuadrant(const CPicture& picture, size_t quadrant);

// Expects the four quadrants of the picture to show the 8-bit samples under BT.601.
void ExpectQuadrants(const CPicture& picture, const Quadrants& quadrants, int tolerance);

// The same, for a driver that takes the samples for full range.
void ExpectFullRangeQuadrants(const CPicture& picture, const Quadrants& quadrants, int tolerance);

// Expects packed 8-bit I420 of that size which holds the samples.
void ExpectScreenShot(const render::RenderImage_* shot, uint32_t width, uint32_t height, const Quadrants& quadrants);

// Gives the 8-bit planes of the frame samples that differ from each neighbour, in every plane, so that a filter or a
// shift by one sample shows in the picture.
void FillWithDetail(const render::RenderImage_& image);

// An I420, I444 or NV12 frame in system memory; halved planes are rounded down. Each plane ends at an inaccessible
// page, so that reading past it crashes the test.
class CTestFrame
{
public:
    struct Layout
    {
        render::IMAGE_FORMAT format = render::IMAGE_FORMAT_I420;
        render::BIT_DEPTH depth = render::BIT_DEPTH_8;
        uint32_t padding = 0; // samples after each row but the last
    };

    CTestFrame(uint32_t width, uint32_t height, const Quadrants& quadrants = QUADRANTS);
    CTestFrame(uint32_t width, uint32_t height, const Quadrants& quadrants, const Layout& layout);

    render::RenderImage_ image;

private:
    std::vector<std::shared_ptr<void>> m_planes;
};

} // namespace test
