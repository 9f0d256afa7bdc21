/*
 * Follows the textures behind a frame: when they are made, when they are replaced and whose
 * references are given back. References to the device serve as a measure of live textures, and a
 * patched CreateTexture2D records what is asked for. Frames of different kinds pass through the
 * same resource one after another, since what one leaves behind can spoil the next. The drawer is
 * tested the same way, with frames it must refuse before those it must show.
 */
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

    // Taken after the decoded frame is made, so that frame's own textures are part of the
    // baseline.
    const ULONG before = References(window.Device());
    // The number is read as three digits in base 3, which yields each sequence of three steps,
    // repeats included. Order 5 is 0, 1, 2: planar, decoded, then the sliver that fails.
    for (size_t order = 0; order < 3 * 3 * 3; ++order)
    {
        SCOPED_TRACE(order);
        {
            CD3D11GPURes resource(window.WeakBase());
            for (const size_t step : {order / 9, order / 3 % 3, order % 3})
            {
                ASSERT_EQ(resource.UpdateGPURes(steps[step].first), steps[step].second);
                // Only the planar step may leave textures of the resource's own. After a decoded
                // frame there are just borrowed views, and after a failure the luma texture that
                // could be made has to be gone again.
                EXPECT_EQ(References(window.Device()) > before, step == 0);
                EXPECT_EQ(resource.GetResourceNum(), (std::array{3U, 2U, 0U}[step]));
            }
        }
        // The resource has been destroyed by now, so whatever it held must be released, while the
        // decoder's views keep exactly the reference of their frame.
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
    // A chroma row of a frame 16 wide has 8 samples, so a stride of 7 is one too short.
    shortRows.image.uWidthStride[2] = 7;
    EXPECT_EQ(drawer.DrawImage(shortRows.image), RENDER_ERR_INVALID_IMAGE);
    EXPECT_EQ(drawer.DrawImage(SemiPlanarFrame(16, 16, QUADRANTS, BIT_DEPTH_8).image), RENDER_ERR_UNSUPPORTED);

    // Without a format the frame is of an unsupported kind. Once it is NV12 the kind is fine, and
    // the missing views make the image itself invalid.
    RenderImage_ decoded{.eDeviceType = DEVICE_TYPE_GPU, .uWidth = {16}, .uHeight = {16}};
    EXPECT_EQ(drawer.DrawImage(decoded), RENDER_ERR_UNSUPPORTED);
    decoded.eImageFormat = IMAGE_FORMAT_NV12;
    EXPECT_EQ(drawer.DrawImage(decoded), RENDER_ERR_INVALID_IMAGE);

    // The second frame has the size of the first, so its textures can stay but the new samples
    // must still be uploaded. The third changes to an odd size.
    constexpr Quadrants REVERSED{QUADRANTS[3], QUADRANTS[2], QUADRANTS[1], QUADRANTS[0]};
    for (const auto& [side, samples] : {std::pair(16, QUADRANTS), {16, REVERSED}, {35, QUADRANTS}})
        ExpectQuadrants(window.ShowFrame(CTestFrame(side, side, samples).image, drawer), samples, 2);
}

TEST(D3D11GPURes, MakesATextureForEachPlaneAndRemakesThemOnlyWhenTheImageChanges)
{
    const CD3D11Window window;
    using Made = std::tuple<UINT, UINT, DXGI_FORMAT>;
    std::vector<Made> made;
    CMethodPatches patches;
    // Fetched before the method is replaced, so that the replacement can pass the call on to the
    // real one and not end up calling itself.
    const auto create = CMethodPatches::Current(window.Device(), &ID3D11Device::CreateTexture2D);
    patches.Replace(window.Device(), &ID3D11Device::CreateTexture2D,
                    [&made, create](const D3D11_TEXTURE2D_DESC* desc, auto data, auto texture) {
                        made.emplace_back(desc->Width, desc->Height, desc->Format);
                        return create(desc, data, texture);
                    });

    constexpr auto R8 = DXGI_FORMAT_R8_UNORM;
    constexpr auto R16 = DXGI_FORMAT_R16_UNORM;
    constexpr auto BGRA = DXGI_FORMAT_B8G8R8A8_UNORM;
    // Consecutive steps mostly differ in one property, which shows that each of them triggers new
    // textures. An empty list means that none may be made: for an unchanged image, and for a GPU
    // frame, which brings its own. Chroma sides are rounded down, so 15 by 9 gives 7 by 4. The
    // last step repeats an earlier one, but the GPU frame in between has dropped that texture.
    const struct
    {
        ImageCommonInfo info;
        uint32_t planes;
        std::vector<Made> textures;
    } steps[] = {
        {{15, 9, BIT_DEPTH_8, DEVICE_TYPE_CPU, IMAGE_FORMAT_I420}, 3, {{15, 9, R8}, {7, 4, R8}, {7, 4, R8}}},
        {{15, 9, BIT_DEPTH_8, DEVICE_TYPE_CPU, IMAGE_FORMAT_I420}, 3, {}},
        {{16, 9, BIT_DEPTH_8, DEVICE_TYPE_CPU, IMAGE_FORMAT_I420}, 3, {{16, 9, R8}, {8, 4, R8}, {8, 4, R8}}},
        {{16, 10, BIT_DEPTH_8, DEVICE_TYPE_CPU, IMAGE_FORMAT_I420}, 3, {{16, 10, R8}, {8, 5, R8}, {8, 5, R8}}},
        {{16, 10, BIT_DEPTH_10, DEVICE_TYPE_CPU, IMAGE_FORMAT_I420}, 3, {{16, 10, R16}, {8, 5, R16}, {8, 5, R16}}},
        {{16, 10, BIT_DEPTH_10, DEVICE_TYPE_CPU, IMAGE_FORMAT_I444}, 3, {{16, 10, R16}, {16, 10, R16}, {16, 10, R16}}},
        {{16, 10, BIT_DEPTH_8, DEVICE_TYPE_CPU, IMAGE_FORMAT_RGBA}, 1, {{16, 10, BGRA}}},
        {{16, 10, BIT_DEPTH_8, DEVICE_TYPE_CPU, IMAGE_FORMAT_BGRA}, 1, {{16, 10, BGRA}}},
        {{16, 10, BIT_DEPTH_8, DEVICE_TYPE_CPU, IMAGE_FORMAT_GRAY8}, 1, {{16, 10, R8}}},
        {{16, 10, BIT_DEPTH_8, DEVICE_TYPE_GPU, IMAGE_FORMAT_NV12}, 2, {}},
        {{16, 10, BIT_DEPTH_8, DEVICE_TYPE_CPU, IMAGE_FORMAT_GRAY8}, 1, {{16, 10, R8}}},
    };
    CD3D11GPURes resource(window.WeakBase());
    for (const auto& step : steps)
    {
        SCOPED_TRACE(&step - steps);
        // Cleared for each step, so the list holds just the textures of this one.
        made.clear();
        EXPECT_EQ(resource.ResetRes(step.info), RENDER_OK);
        EXPECT_EQ(made, step.textures);
        EXPECT_EQ(resource.GetResourceNum(), step.planes);
    }
}
