/*
 * Gives the OpenGL tests a square window with a render handle on it, and short ways to the
 * back-end behind that handle. A test usually asks for a pipeline, sets its constants if the
 * program has any, draws, and reads the window back through the handle.
 */
#pragma once

#include "base/drawer/gpures.h"
#include "base/drawer/renderpipelinedrawer.h"
#include "base/renderbase/openglcalls.h"
#include "base/renderbase/openglrenderbase.h"
#include "render/support/logcapture.h"
#include "render/support/testframe.h"
#include "render/support/testhandle.h"

namespace test
{

constexpr int SIDE = 64;

// The OpenGL programs count their constant blocks but do not read the sizes.
inline render::ShaderConstDataSet Blocks(const void* data, uint32_t count)
{
    // Four entries cover the largest count the tests pass; static storage keeps the pointer valid
    // after the return.
    static constexpr uint32_t SIZES[4]{};
    return {data, SIZES, count};
}

// An image over the caller's pixels, in one row.
inline render::RenderImage_ RowImage(render::IMAGE_FORMAT format, uint8_t* pixels, uint32_t width)
{
    // Only the format is replaced, so the width counts pixels and not bytes: one RGBA pixel has
    // width 1.
    render::RenderImage_ image = render::MakeGrayImage(pixels, width, 1);
    image.eImageFormat = format;
    return image;
}

// A square OpenGL window, with ways into its back-end.
class COpenGLFixture : public testing::Test
{
protected:
    // Throws if the handle runs on another back-end, which also guards the unchecked cast in
    // WinSys().
    render::COpenGLRenderBase& Base() { return dynamic_cast<render::COpenGLRenderBase&>(m_Handle.Base()); }
    std::weak_ptr<render::IRenderBase> WeakBase() { return m_Handle.Factory().m_pRenderBase; }
    render::CGLWinSys& WinSys() { return *static_cast<render::CGLWinSys*>(Base().GetRenderEnv()); }

    std::unique_ptr<render::CRenderPipelineDrawer> Pipeline(
        render::SHADER_NAME name, const render::VerAndTexCoords& vertices = render::FULL_QUAD,
        render::DRAWER_GEOMETRY_TYPE geometry = render::GEOMETRY_TRIANGLE_STRIP)
    {
        // The program must be chosen before vertices are uploaded to it. A failed step marks the
        // test as failed but still returns the pipeline.
        auto pipeline = std::make_unique<render::CRenderPipelineDrawer>(WeakBase(), RENDER_TYPE_OPENGL);
        EXPECT_EQ(pipeline->SetPipeline({.eShaderName = name, .eDrawerGeometryType = geometry}), RENDER_OK);
        EXPECT_EQ(pipeline->SetVerAndTexCoords(name, vertices), RENDER_OK) << m_Log.Take();
        return pipeline;
    }

    int32_t QueryInteger(GLenum name)
    {
        // Brackets nest, so this works whether or not the caller already holds one.
        const render::CGLBracket bracket(WinSys());
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    // Declared before the handle, so it captures what creating the handle logs and outlives it.
    CLogCapture m_Log;
    CTestHandle m_Handle{RENDER_TYPE_OPENGL, SIDE, SIDE};
};

} // namespace test
