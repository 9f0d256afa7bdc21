#include "render/opengl/openglfixture.h"

using namespace render;
using namespace test;

class OpenGLPipeline : public COpenGLFixture
{
};

// Only render type 7 has resources of its own; the others of the family draw with a shader but take no frames.
TEST_F(OpenGLPipeline, TakesNoFrameUnderTheRenderTypesThatHaveNoResources)
{
    const CTestFrame frame(16, 16);
    for (const RENDER_TYPE type : {RENDER_TYPE_OPENGL_8, RENDER_TYPE_OPENGL_10})
    {
        CRenderPipelineDrawer pipeline(WeakBase(), type);
        ASSERT_EQ(pipeline.SetPipeline({.eShaderName = SHADER_NAME::I420}), RENDER_OK);
        EXPECT_EQ(pipeline.CreateGPURes(), nullptr);
        EXPECT_EQ(pipeline.SetVerAndTexCoords(SHADER_NAME::I420, FULL_QUAD), RENDER_OK) << +type;
        EXPECT_EQ(pipeline.DrawImage(frame.image), RENDER_ERR_NULL) << +type;
    }
    EXPECT_EQ(Pipeline(SHADER_NAME::I420)->DrawImage(frame.image), RENDER_OK);
}
