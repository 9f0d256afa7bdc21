#include "render/d3d11/d3d11fixture.h"

using namespace render;
using namespace test;

TEST(D3D11GPURes, ReleasesItsOwnTexturesAndNeverADecodersViews)
{
    const CD3D11Window window;
    const CDecodedFrame decoded(window.Device(), 16);
    const CTestFrame planar(16, 16);

    // Its luma texture can be made, but chroma textures of no width cannot.
    const CTestFrame sliver(1, 16);
    const std::pair<const RenderImage_&, uint32_t> steps[] = {
        {planar.image, RENDER_OK}, {decoded.image, RENDER_OK}, {sliver.image, RENDER_ERR_TEXTURE}};

    const ULONG before = References(window.Device());
    for (size_t order = 0; order < 3 * 3 * 3; ++order)
    {
        SCOPED_TRACE(order);
        {
            CD3D11GPURes resource(window.WeakBase());
            for (const size_t step : {order / 9, order / 3 % 3, order % 3})
            {
                ASSERT_EQ(resource.UpdateGPURes(steps[step].first), steps[step].second);
                EXPECT_EQ(References(window.Device()) > before, step == 0);
                EXPECT_EQ(resource.GetResourceNum(), (std::array{3U, 2U, 0U}[step]));
            }
        }
        ASSERT_EQ(References(window.Device()), before);
        ASSERT_EQ(References(decoded.luma.Get()), 1U);
        ASSERT_EQ(References(decoded.chroma.Get()), 1U);
    }
}

TEST(D3D11GPURes, RefusesFramesItCannotReadAndThenFollowsTheNextOnes)
{
    CD3D11Window window;
    IDrawer& drawer = window.FrameDrawer();
    CTestFrame shortRows(16, 16);
    shortRows.image.uWidthStride[2] = 7;
    EXPECT_EQ(drawer.DrawImage(shortRows.image), RENDER_ERR_INVALID_IMAGE);
    EXPECT_EQ(drawer.DrawImage(SemiPlanarFrame(16, 16, QUADRANTS, BIT_DEPTH_8).image), RENDER_ERR_UNSUPPORTED);

    RenderImage_ decoded{.eDeviceType = DEVICE_TYPE_GPU, .uWidth = {16}, .uHeight = {16}};
    EXPECT_EQ(drawer.DrawImage(decoded), RENDER_ERR_UNSUPPORTED);
    decoded.eImageFormat = IMAGE_FORMAT_NV12;
    EXPECT_EQ(drawer.DrawImage(decoded), RENDER_ERR_INVALID_IMAGE);

    constexpr Quadrants REVERSED{QUADRANTS[3], QUADRANTS[2], QUADRANTS[1], QUADRANTS[0]};
    for (const auto& [side, samples] : {std::pair(16, QUADRANTS), {16, REVERSED}, {35, QUADRANTS}})
        ExpectQuadrants(window.ShowFrame(CTestFrame(side, side, samples).image, drawer), samples, 2);
}
