#include "d3d11fixture.h"

using namespace render;
using namespace test;

namespace
{

void DrawLine(void* handle, const Rgb& color, RenderPoint2D_ from, RenderPoint2D_ to)
{
    const RenderElementInfo_ info{4, Opaque(color), LINE_TYPE_SOLID, nullptr, nullptr};
    ASSERT_EQ(RENDER_SetElementInfo(handle, &info), RENDER_OK);
    const RenderPoint2D_ points[] = {from, to};
    ASSERT_EQ(RENDER_DrawLines(handle, points, 2), RENDER_OK);
}

} // namespace

// Lines kept from a frame that failed would grow without end while the failure lasts, and turn up in a later frame.
TEST(D3D11LinesDrawer, LinesThatCouldNotBeDrawnAreNotCarriedIntoTheNextFrame)
{
    CD3D11Window window;
    DrawLine(window, RED, {0, 16}, {SIDE, 16});
    {
        CMethodPatches patches;
        patches.Replace(window.Device(), &ID3D11Device::CreateBuffer, OUT_OF_MEMORY);
        patches.Replace(window.Context(), &ID3D11DeviceContext::Map, OUT_OF_MEMORY);
        RENDER_Present(window);
    }

    DrawLine(window, GREEN, {32, 0}, {32, SIDE});
    const CPicture picture = window.Show();
    EXPECT_EQ(picture.At(10, 16), BLACK);
    EXPECT_EQ(picture.At(32, 40), GREEN);
}
