/*
 * Draws a red square, or halves of it, and reads back pixels to see which vertices, indices and
 * line width the drawer used. The first two tests go through a whole pipeline; the last joins a
 * drawer and a shader by hand to reach each error code. Order matters throughout, because each
 * step checks what the uploads, widths or failures before it have left behind.
 */
#include "base/drawer/opengldrawer.h"

#include "render/opengl/openglfixture.h"
#include "shaders/opengl/openglshader.h"

using namespace render;
using namespace test;
using testing::HasSubstr;

namespace
{

// Round a square in the middle of the window, from its top left corner and through the centres of pixels.
constexpr float NEAR_EDGE = 16.5f * 2 / SIDE - 1;
constexpr float FAR_EDGE = 48.5f * 2 / SIDE - 1;
// Clockwise from the top left. OpenGL's y points up, so the top edge is -NEAR_EDGE = 0.484, which
// is 16.5 pixels below the window's top.
constexpr float CORNERS[] = {NEAR_EDGE, -NEAR_EDGE, 0, FAR_EDGE,  -NEAR_EDGE, 0,
                             FAR_EDGE,  -FAR_EDGE,  0, NEAR_EDGE, -FAR_EDGE,  0};
constexpr RenderColor_ COLORS[] = {Opaque(RED), Opaque(RED), Opaque(RED), Opaque(RED)};
constexpr VerAndTexCoords SQUARE{4, CORNERS, nullptr, COLORS};

// Both triangles share the diagonal from corner 0 to corner 2, so each index list fills one half
// of the square.
constexpr uint32_t UPPER_RIGHT[] = {0, 1, 2};
constexpr uint32_t LOWER_LEFT[] = {0, 2, 3};

VerAndTexCoords Indexed(const uint32_t (&indices)[3])
{
    return {4, CORNERS, nullptr, COLORS, 3, indices};
}

using OpenGLDrawer = COpenGLFixture;

} // namespace

TEST_F(OpenGLDrawer, DrawsLinesOfTheWidthAskedForAndClosesAStrip)
{
    // A strip one pixel wide that crosses the square's top edge; the red pixels in it give the
    // thickness of that line. The other strip does the same for the left edge.
    const RECT acrossTop{32, 0, 33, 32};
    const RECT acrossLeft{0, 32, 32, 33};
    const auto draw = [&](DRAWER_GEOMETRY_TYPE geometry, uint32_t width) {
        EXPECT_EQ(Pipeline(SHADER_NAME::Geometry, SQUARE, geometry)->DrawGeometry(width), RENDER_OK);
        return m_Handle.Show();
    };

    // Separate lines join corners 0-1 and 2-3, the top and bottom edges, so the left edge stays
    // empty until a closed strip draws it.
    const CPicture lines = draw(GEOMETRY_LINES, 3);
    EXPECT_EQ(lines.Count(acrossTop, RED), 3);
    EXPECT_EQ(lines.Count(acrossLeft, RED), 0);
    // Four red pixels in the whole window mean one for each corner, although a width of 5 was
    // passed.
    EXPECT_EQ(draw(static_cast<DRAWER_GEOMETRY_TYPE>(7), 5).Count(lines.All(), RED), 4);

    // Neither the points' width nor a width of 0 has replaced the last one.
    EXPECT_EQ(draw(GEOMETRY_LINE_STRIP, 0).Count(acrossLeft, RED), 3);
}

TEST_F(OpenGLDrawer, DrawsWhatTheProgramsOwnLastUploadHolds)
{
    const auto pipeline = Pipeline(SHADER_NAME::Geometry, Indexed(LOWER_LEFT), GEOMETRY_TRIANGLES);
    // The second pipeline uploads after the first and is never drawn. If the two shared their
    // buffers, the first would now show the upper right half.
    const auto other = Pipeline(SHADER_NAME::Geometry, Indexed(UPPER_RIGHT), GEOMETRY_TRIANGLES);
    const auto expectHalves = [&](const Rgb& lowerLeft, const Rgb& upperRight) {
        EXPECT_EQ(pipeline->DrawGeometry(), RENDER_OK);
        const CPicture picture = m_Handle.Show();
        // (20, 44) lies below the diagonal and (44, 20) above it, so each point belongs to one
        // triangle only.
        EXPECT_EQ(picture.At(20, 44), lowerLeft);
        EXPECT_EQ(picture.At(44, 20), upperRight);
    };
    expectHalves(RED, BLACK);

    // An upload without positions is refused before it changes anything, so the old half is still
    // drawn.
    EXPECT_EQ(pipeline->SetVerAndTexCoords(SHADER_NAME::Geometry, {}), RENDER_ERR_NULL);
    expectHalves(RED, BLACK);

    // Without indices, triangles take the vertices in order: 0, 1 and 2 make the upper right half,
    // and the fourth is left over. Indices kept from the earlier upload would give the lower left.
    EXPECT_EQ(pipeline->SetVerAndTexCoords(SHADER_NAME::Geometry, SQUARE), RENDER_OK);
    expectHalves(BLACK, RED);

    EXPECT_EQ(pipeline->SetVerAndTexCoords(SHADER_NAME::Geometry, Indexed(LOWER_LEFT)), RENDER_OK);
    // Here the positions are present but the colours this program needs are not. Unlike the empty
    // upload, this one discards the old vertices, and the next draw succeeds without drawing
    // anything.
    EXPECT_EQ(pipeline->SetVerAndTexCoords(SHADER_NAME::Geometry, {4, CORNERS}), RENDER_ERR_DRAW);
    expectHalves(BLACK, BLACK);
}

TEST_F(OpenGLDrawer, ReturnsTheCodeOfTheStepThatFailedAndLeavesNothingBound)
{
    const auto drawer = std::make_shared<COpenGLDrawer>(WeakBase());
    const auto shader = std::make_shared<COpenGLShader>(WeakBase());
    ASSERT_EQ(shader->Bind(drawer, SHADER_NAME::I420), RENDER_OK);
    ASSERT_EQ(shader->UploadVerAndTexCoords(FULL_QUAD), RENDER_OK);
    const auto frame = Pipeline(SHADER_NAME::I420)->CreateGPURes();
    const auto draw = [&](const std::shared_ptr<IGPURes>& target) {
        return drawer->Draw(target, GEOMETRY_TRIANGLE_STRIP, frame);
    };

    // A null target means the window, so the error comes from the frame, which has no image yet.
    EXPECT_EQ(draw(nullptr), RENDER_ERR_NULL);
    // NV12 has two planes where the I420 program reads three.
    ASSERT_EQ(frame->UpdateGPURes(CTestFrame(16, 16, QUADRANTS, {.format = IMAGE_FORMAT_NV12}).image), RENDER_OK);
    EXPECT_EQ(draw(nullptr), RENDER_ERR_TEXTURE_LAYOUT);
    EXPECT_EQ(QueryInteger(GL_CURRENT_PROGRAM), 0);

    ASSERT_EQ(frame->UpdateGPURes(CTestFrame(16, 16).image), RENDER_OK);
    // An ordinary frame cannot serve as a render target.
    EXPECT_EQ(draw(frame), RENDER_ERR_NULL);
    EXPECT_EQ(drawer->DrawGeometry(frame, GEOMETRY_TRIANGLE_STRIP, 0), RENDER_ERR_NULL);

    // Until it is sized, the off-screen target cannot be drawn into.
    EXPECT_EQ(draw(Base().GetOffScreenRes()), RENDER_ERR_GL);
    EXPECT_EQ(drawer->DrawGeometry(Base().GetOffScreenRes(), GEOMETRY_TRIANGLE_STRIP, 0), RENDER_ERR_GL);
    // 0x506 is GL_INVALID_FRAMEBUFFER_OPERATION, raised because the target has no complete
    // framebuffer yet.
    EXPECT_THAT(m_Log.Take(), HasSubstr("glDrawArrays(mapOpenGLGeometryType[eDrawerGeometryType], 0, "
                                        "m_pShader->GetVerticesSize()) error, OpenGL Errcode:0x506\n"));

    // After all these failures the same shader and frame still draw, and neither program nor
    // vertex attributes stay enabled.
    EXPECT_EQ(draw(nullptr), RENDER_OK);
    EXPECT_EQ(QueryInteger(GL_CURRENT_PROGRAM), 0);
    const CGLBracket bracket(WinSys());
    for (GLint location = 0; location < QueryInteger(GL_MAX_VERTEX_ATTRIBS); ++location)
    {
        GLint isEnabled = GL_TRUE;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &isEnabled);
        EXPECT_FALSE(isEnabled) << location;
    }
}
