/*
 * Uses CRenderPipelineDrawer directly, in the order it expects: SetPipeline, then vertices, then a
 * draw of geometry, an image or a resource. One test breaks that order and compares the error
 * codes; the others turn on anti-aliasing, under which a frame goes through a texture before it
 * reaches the window.
 */
#include "render/d3d11/d3d11fixture.h"

using namespace render;
using namespace test;

TEST(RenderPipelineDrawer, RefusesCallsOutOfOrderAndShadersItCannotMake)
{
    const CD3D11Window window;
    EXPECT_THROW(CRenderPipelineDrawer(window.WeakBase(), RENDER_TYPE_D3D9), const char*);

    CRenderPipelineDrawer pipeline(window.WeakBase(), RENDER_TYPE_D3D11);
    const CTestFrame frame(16, 16);
    // Layer 1 is asked for while there is no layer 0 yet.
    EXPECT_EQ(pipeline.SetPipeline({.uLayerIndex = 1, .eShaderName = SHADER_NAME::I420}), RENDER_ERR_INVALID_PARAM);
    EXPECT_EQ(pipeline.SetPipeline({.eShaderName = SHADER_NAME::P010}, &frame.image.colorFormat), RENDER_ERR_NULL);
    // Both attempts above failed and must leave no half-made pipeline behind, so the draws find
    // none.
    EXPECT_EQ(pipeline.DrawGeometry(), RENDER_ERR_PIPELINE_MISMATCH);
    EXPECT_EQ(pipeline.DrawImage(frame.image), RENDER_ERR_PIPELINE_MISMATCH);

    // This shader is accepted here, and the error comes only with the vertices and the draw.
    ASSERT_EQ(pipeline.SetPipeline({.eShaderName = SHADER_NAME::Point3D}), RENDER_OK);
    EXPECT_EQ(pipeline.SetVerAndTexCoords(SHADER_NAME::Point3D, FULL_QUAD), RENDER_ERR_SHADER);
    EXPECT_EQ(pipeline.DrawGeometry(), RENDER_ERR_SHADER);

    // A texture to draw into is made only by anti-aliasing.
    ASSERT_EQ(pipeline.SetPipeline({.bOutputToTexture = LAYER_OUTPUT_TEXTURE, .eShaderName = SHADER_NAME::I420}),
              RENDER_OK);
    EXPECT_EQ(pipeline.DrawImage(frame.image), RENDER_ERR_NULL);

    // Without an input resource of its own the pipeline has nowhere to put an image. The resource
    // made three lines on is refused too, because it was never filled.
    ASSERT_EQ(pipeline.SetPipeline({.bCreateInputRes = false, .eShaderName = SHADER_NAME::I420}), RENDER_OK);
    EXPECT_EQ(pipeline.SetVerAndTexCoords(SHADER_NAME::RGB, FULL_QUAD), RENDER_ERR_SHADER);
    EXPECT_EQ(pipeline.DrawImage(frame.image), RENDER_ERR_NULL);
    EXPECT_EQ(pipeline.DrawImage(pipeline.CreateGPURes()), RENDER_ERR_NULL);
    // After all those refusals no frame may have been started.
    EXPECT_EQ(RENDER_Present(window), RENDER_ERR_NOTHING_DRAWN);
}

TEST(RenderPipelineDrawer, KeepsATenBitFrameInTheAntiAliasedPicture)
{
    CD3D11Window window;
    const CTestFrame planar(16, 16, ToTenBits(QUADRANTS), {.depth = BIT_DEPTH_10});
    const CDecodedFrame decoded(window.Device(), 32, ToTenBits(QUADRANTS), BIT_DEPTH_10);
    ASSERT_EQ(window.Base().SetAntiling(true), RENDER_OK);
    // The same samples come once from main memory and once from a decoder's texture, so both paths
    // have to give the same colour.
    for (const RenderImage_& image : {planar.image, decoded.image})
    {
        const CBasicImageDrawer drawer = window.DrawerFor(image);
        ASSERT_EQ(drawer.GetDrawer().DrawImage(image), RENDER_OK);
        // Drawn after the image in the same frame: both must end up in one target, or one of them
        // would be missing from the picture.
        ASSERT_EQ(window.Triangle(LOWER_RIGHT, GREEN)->DrawGeometry(), RENDER_OK);
        const CPicture picture = window.Show();
        EXPECT_THAT(AtQuadrant(picture, 0), IsNear(ToRgb(QUADRANTS[0]), 2)) << "device " << image.eDeviceType;
        EXPECT_EQ(AtQuadrant(picture, 3), GREEN);
    }
}

TEST(RenderPipelineDrawer, DrawsNoResourceOfItsCallerWhileAnAntiAliasedGPUFrameTakesTwoLayers)
{
    CD3D11Window window;
    const CDecodedFrame frame(window.Device(), 32);
    CRenderPipelineDrawer pipeline(window.WeakBase(), RENDER_TYPE_D3D11);
    ASSERT_EQ(pipeline.SetPipeline({.eShaderName = SHADER_NAME::NV12}), RENDER_OK);
    ASSERT_EQ(pipeline.SetVerAndTexCoords(SHADER_NAME::NV12, FULL_QUAD), RENDER_OK);
    // Made and filled while anti-aliasing is off, so the refusals further down are due to the
    // switch and not to the resource.
    const std::shared_ptr<IGPURes> resource = pipeline.CreateGPURes();
    ASSERT_EQ(resource->UpdateGPURes(frame.image), RENDER_OK);

    ASSERT_EQ(window.Base().SetAntiling(true), RENDER_OK);
    EXPECT_EQ(pipeline.DrawImage(frame.image), RENDER_OK);
    // The image itself was just accepted, but the caller's own resource cannot be taken through
    // the two layers.
    EXPECT_EQ(pipeline.DrawImage(resource), RENDER_ERR_UNSUPPORTED);

    // The first layer's record as anti-aliasing left it changes nothing, so the second layer stays.
    EXPECT_EQ(pipeline.SetPipeline({.bOutputToTexture = LAYER_OUTPUT_TEXTURE, .eShaderName = SHADER_NAME::NV12}),
              RENDER_OK);
    EXPECT_EQ(pipeline.DrawImage(resource), RENDER_ERR_UNSUPPORTED);

    ASSERT_EQ(window.Base().SetAntiling(false), RENDER_OK);
    // Turning anti-aliasing off is enough to make the resource usable again, with no new
    // SetPipeline.
    EXPECT_EQ(pipeline.DrawImage(resource), RENDER_OK);
    EXPECT_EQ(RENDER_Present(window), RENDER_OK);
}
