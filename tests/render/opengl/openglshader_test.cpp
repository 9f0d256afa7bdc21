/*
 * Runs the shader programs on tiny images whose results can be worked out by hand, and compares
 * single pixels of the window with them. Each test builds a pipeline for one program, sets that
 * program's constants and draws; a program's constants and vertices stay with it between draws.
 * The last two tests use the shader class directly, for the calls it refuses and for sources that
 * do not build.
 */
#include "shaders/opengl/openglshader.h"

#include "base/drawer/opengldrawer.h"
#include "render/opengl/openglfixture.h"

#include <numbers>

using namespace render;
using namespace test;
using testing::ContainsRegex;

namespace
{

constexpr int TOLERANCE = 3;
constexpr float PI = std::numbers::pi_v<float>;

constexpr Mat4 Transform(float scaleX, float scaleY, float moveX)
{
    // The shift stands in the last row, where OpenGL's column order expects it, so x becomes x *
    // scaleX + moveX.
    return {{{scaleX, 0, 0, 0}, {0, scaleY, 0, 0}, {0, 0, 1, 0}, {moveX, 0, 0, 1}}};
}

class OpenGLShader : public COpenGLFixture
{
protected:
    CPicture ShowWith(SHADER_NAME name, const ShaderConstDataSet& constants, const RenderImage_& image)
    {
        const auto pipeline = Pipeline(name);
        EXPECT_EQ(pipeline->SetConstData(name, constants), RENDER_OK);
        return m_Handle.ShowFrame(image, *pipeline);
    }
};

} // namespace

TEST_F(OpenGLShader, RgbAndBitmapDifferInChannelOrderAndBothBlend)
{
    // An alpha of 128 over black halves the colour: 200 * 128 / 255 is about 100. The same bytes
    // are read once as RGBA and once as BGRA, which swaps red and blue in the result.
    uint8_t pixel[] = {200, 100, 40, 128};
    const CPicture rgb = ShowWith(SHADER_NAME::RGB, Blocks(&IDENTITY_MAT4, 1), RowImage(IMAGE_FORMAT_RGBA, pixel, 1));
    EXPECT_THAT(rgb.At(1, 1), IsNear(Rgb{100, 50, 20}, 1));

    const CPicture bitmap =
        m_Handle.ShowFrame(RowImage(IMAGE_FORMAT_BGRA, pixel, 1), *Pipeline(SHADER_NAME::Bitmap_BGRA8));
    EXPECT_THAT(bitmap.At(1, 1), IsNear(Rgb{20, 50, 100}, 1));
}

TEST_F(OpenGLShader, TextTakesItsColourFromTheVerticesAndItsAlphaFromTheGlyph)
{
    const std::vector colors(4, Opaque({200, 100, 40}));
    // The glyph's value acts as alpha: 200 * 64 / 255 is about 50.
    uint8_t coverage = 64;
    const auto pipeline = Pipeline(SHADER_NAME::Text, {4, FULL_QUAD_POSITIONS, FULL_QUAD_TEX_COORDS, colors.data()});
    EXPECT_THAT(m_Handle.ShowFrame(MakeGrayImage(&coverage, 1, 1), *pipeline).At(1, 1), IsNear(Rgb{50, 25, 10}, 1));
}

TEST_F(OpenGLShader, AdjustsBrightnessContrastSaturationAndHue)
{
    // The program reads the picture as BGR, so a positive hue turns red towards blue.
    const std::pair<std::array<float, 4>, Rgb> cases[] = {
        {{0, 1, 0, 0}, {200, 0, 0}},         {{-0.5f, 1, 0, 0}, {100, 0, 0}},    {{0, 0.5f, 0, 0}, {164, 64, 64}},
        {{0, 1, -0.5f, 0}, {200, 100, 100}}, {{0, 1, 0, 2 / 3.0f}, {0, 200, 0}}, {{0, 1, 0, -5 / 6.0f}, {200, 0, 200}},
    };
    // Read as BGR this is pure blue, hue 2/3. Adding 2/3 wraps round to 1/3, green; subtracting
    // 5/6 wraps to 5/6, magenta. Contrast works around 128: 128 + (200 - 128) / 2 = 164, and 0
    // becomes 64. The alpha of 10 leaves no trace in the results.
    uint8_t red[] = {200, 0, 0, 10};
    const auto pipeline = Pipeline(SHADER_NAME::ColorAdjust);
    // The number of blocks selects what is set: one is the matrix, four are the adjustment values.
    // The matrix set here lasts through the loop.
    ASSERT_EQ(pipeline->SetConstData(SHADER_NAME::ColorAdjust, Blocks(&IDENTITY_MAT4, 1)), RENDER_OK);
    for (const auto& [values, expected] : cases)
    {
        EXPECT_EQ(pipeline->SetConstData(SHADER_NAME::ColorAdjust, Blocks(&values, 4)), RENDER_OK);
        EXPECT_THAT(m_Handle.ShowFrame(RowImage(IMAGE_FORMAT_RGBA, red, 1), *pipeline).At(1, 1), IsNear(expected, 1));
    }
}

TEST_F(OpenGLShader, CubesMirrorThePictureAndThenApplyModelViewAndProjection)
{
    // In this order, and in no other, the quad ends up between x = 0 and x = 0.5.
    const FisheyeConstData camera{
        16, 16, PI, 8, 8, 8, Transform(0.5f, 1, 0), Transform(1, 1, 0.5f), Transform(0.5f, 1, 0)};
    // Cube takes three pointers to matrices, while CubeVec3 takes the whole structure as one
    // block.
    const Mat4* matrices[] = {&camera.model, &camera.view, &camera.projection};
    const CTestFrame frame(32, 32);

    for (const CPicture& picture : {ShowWith(SHADER_NAME::Cube, Blocks(matrices, 3), frame.image),
                                    ShowWith(SHADER_NAME::CubeVec3, Blocks(&camera, 1), frame.image)})
    {
        const RECT ink = picture.InkBounds(picture.All(), BLACK);
        EXPECT_EQ(ink.left, 32);
        EXPECT_EQ(ink.right, 48);
        // The first quadrant shows up on the right, which proves the mirroring.
        EXPECT_THAT(picture.At(44, 16), IsNear(ToRgb(QUADRANTS[0]), TOLERANCE));
        EXPECT_THAT(picture.At(36, 48), IsNear(ToRgb(QUADRANTS[3]), TOLERANCE));
    }
}

TEST_F(OpenGLShader, FisheyesShowTheSampleThatLiesInAPointsDirection)
{
    // A grey picture of 16 x 12 samples, each of its own level.
    const auto luma = [](int x, int y) { return 30 + 16 * y + x; };
    // Chroma of 128 is neutral, so only the luma written below decides the colour.
    CTestFrame frame(16, 12, {{{0, 128, 128}, {0, 128, 128}, {0, 128, 128}, {0, 128, 128}}});
    for (int i = 0; i < 16 * 12; ++i)
        frame.image.pData[0][i] = static_cast<uint8_t>(luma(i % 16, i / 16));

    // Under this lens a direction 45 degrees off the y axis is 5 pixels from (8, 6). A whole coordinate lies between
    // two samples, so the level there is 8.5 less than that of the sample after it.
    struct Case
    {
        SHADER_NAME name;
        Vec3 point;
        Mat4 model;
        POINT pixel;
        // The sample just after the place looked up, or empty where the lens sees nothing and the
        // point must be black.
        std::optional<POINT> sample;
    };
    // Negates x and y and leaves z alone.
    const Mat4 halfTurn = Transform(-1, -1, 0);
    // For (0.3, 0.5, 0.4) the part across the y axis is 0.5 long, equal to y, hence 45 degrees.
    // Five pixels along (0.6, 0.8) from (8, 6) lead to (11, 2). Fisheye takes the direction before
    // the model matrix, so the half turn moves only the pixel. FisheyeStereographic takes it
    // afterwards: (0.2, -0.25, -0.15) becomes (-0.2, 0.25, -0.15), which leads to (4, 9).
    const Case cases[] = {
        {SHADER_NAME::Fisheye, {0, 0.5f, 0}, IDENTITY_MAT4, {32, 16}, POINT{8, 6}},
        {SHADER_NAME::Fisheye, {0.3f, 0.5f, 0.4f}, IDENTITY_MAT4, {41, 16}, POINT{11, 2}},
        {SHADER_NAME::Fisheye, {0.3f, 0.5f, 0.4f}, halfTurn, {22, 48}, POINT{11, 2}},
        {SHADER_NAME::Fisheye, {0.3f, -0.5f, 0.4f}, IDENTITY_MAT4, {41, 48}, {}},
        {SHADER_NAME::FisheyeStereographic, {0.2f, -0.25f, -0.15f}, halfTurn, {43, 45}, POINT{4, 9}},
        {SHADER_NAME::FisheyeStereographic, {0.2f, 0.25f, -0.15f}, halfTurn, {43, 18}, {}},
    };

    // On blue, a black result proves that the point was drawn and not just missed.
    const RenderColor_ background = Opaque(BLUE);
    ASSERT_EQ(RENDER_ClearScreen(m_Handle, &background), RENDER_OK);
    {
        const CGLBracket bracket(WinSys());
        // The size stays set in the context after the bracket closes. Four pixels make sure that
        // the point covers the one that is read.
        glPointSize(4);
    }
    for (const Case& one : cases)
    {
        // The stereographic plane lies at z = 1, on the very edge of what is drawn.
        Mat4 projection = IDENTITY_MAT4;
        projection[2][2] = 0.5f;
        const FisheyeConstData lens{16, 12, PI, 8, 6, 10, one.model, IDENTITY_MAT4, projection};
        const auto pipeline = Pipeline(one.name, {1, AsFloats({&one.point, 1})}, GEOMETRY_POINTS);
        EXPECT_EQ(pipeline->SetConstData(one.name, Blocks(&lens, 1)), RENDER_OK);

        // At (11, 2) the sample is 30 + 32 + 11 = 73, so about 65 is expected; the tolerance takes
        // in the remaining half.
        const Rgb expected = one.sample ? ToRgb(Yuv{luma(one.sample->x, one.sample->y) - 8, 128, 128}) : BLACK;
        EXPECT_THAT(m_Handle.ShowFrame(frame.image, *pipeline).At(one.pixel.x, one.pixel.y), IsNear(expected, 2))
            << &one - cases;
    }
}

TEST_F(OpenGLShader, ColoursPointsByTheHuePalette)
{
    // Worked out by hand from the HSV values; the steps between two pure colours are paler and darker.
    constexpr Rgb PALETTE[] = {BLUE,           {25, 174, 227}, {44, 198, 158}, GREEN,         {72, 241, 13},
                               {174, 227, 25}, {255, 255, 0},  {241, 182, 13}, {227, 77, 25}, RED};
    std::vector<float> points;
    for (int hue = 0; hue < 10; ++hue)
        points.insert(points.end(),
                      {1 - (static_cast<float>(hue) * 6 + 2.5f) * 2 / SIDE, 1.0f / SIDE, 0, static_cast<float>(hue)});

    const auto pipeline =
        Pipeline(SHADER_NAME::Point3D, {.uVerNum = 10, .pVerticesPoint = points.data()}, GEOMETRY_POINTS);
    const Mat4* matrices[] = {&IDENTITY_MAT4, &IDENTITY_MAT4, &IDENTITY_MAT4};
    EXPECT_EQ(pipeline->SetConstData(SHADER_NAME::Point3D, Blocks(matrices, 3)), RENDER_OK);
    EXPECT_EQ(pipeline->DrawGeometry(), RENDER_OK);

    const CPicture picture = m_Handle.Show();
    for (int hue = 0; hue < 10; ++hue)
        EXPECT_THAT(picture.At(hue * 6 + 2, SIDE / 2 - 1), IsNear(PALETTE[hue], 2)) << hue;
}

TEST_F(OpenGLShader, RefusesWhatAProgramDoesNotTakeAndKeepsEachProgramsVertices)
{
    const auto drawer = std::make_shared<COpenGLDrawer>(WeakBase());
    const auto shader = std::make_shared<COpenGLShader>(WeakBase());
    // Vertices belong to a program, so there is nowhere to put them before the first Bind.
    EXPECT_EQ(shader->UploadVerAndTexCoords(FULL_QUAD), RENDER_ERR_DRAW);
    EXPECT_EQ(shader->Bind({}, SHADER_NAME::I420), RENDER_ERR_NULL);
    for (const auto name : {SHADER_NAME::I420_10Bit, SHADER_NAME::P010, SHADER_NAME::Soft, SHADER_NAME::Mask})
        EXPECT_EQ(shader->Bind(drawer, name), RENDER_ERR_SHADER);

    ASSERT_EQ(shader->Bind(drawer, SHADER_NAME::I420), RENDER_OK);
    EXPECT_EQ(shader->UploadVerAndTexCoords(FULL_QUAD), RENDER_OK);
    // The list of sizes must be present even though its values are not read.
    EXPECT_EQ(shader->SetConstData({&IDENTITY_MAT4, nullptr, 1}), RENDER_ERR_NULL);

    // Two blocks suit NV12 alone: ColorAdjust takes one or four, Point3D three and Fisheye one,
    // while Geometry has no constants at all.
    const std::pair<SHADER_NAME, uint32_t> withTwoBlocks[] = {
        {SHADER_NAME::NV12, RENDER_OK},
        {SHADER_NAME::ColorAdjust, RENDER_ERR_INVALID_PARAM},
        {SHADER_NAME::Point3D, RENDER_ERR_INVALID_PARAM},
        {SHADER_NAME::Fisheye, RENDER_ERR_INVALID_PARAM},
        {SHADER_NAME::Geometry, RENDER_ERR_UNSUPPORTED},
    };
    for (const auto& [name, result] : withTwoBlocks)
    {
        ASSERT_EQ(shader->Bind(drawer, name), RENDER_OK);
        EXPECT_EQ(shader->SetConstData(Blocks(&IDENTITY_MAT4, 2)), result);
        EXPECT_EQ(QueryInteger(GL_CURRENT_PROGRAM), 0);
        // Positions are missing, so the upload fails for the program now bound. The I420 vertices
        // uploaded earlier must not suffer from it.
        EXPECT_EQ(shader->UploadVerAndTexCoords({4, nullptr, FULL_QUAD_TEX_COORDS}), RENDER_ERR_DRAW);
    }

    ASSERT_EQ(shader->Bind(drawer, SHADER_NAME::I420), RENDER_OK);
    // Binding I420 again brings back its own four vertices without a new upload.
    EXPECT_EQ(shader->GetVerticesSize(), 4U);
}

TEST_F(OpenGLShader, ReportsABrokenSourceAndDeletesWhatTheBuildMade)
{
    const OpenGLProgramDesc& sound = *FindOpenGLProgram(SHADER_NAME::Geometry);
    const std::tuple<GLSLSource, GLSLSource, const char*> cases[] = {
        {{"broken"}, sound.fragment, "compile vertexShader failed. Err info:.*error"},
        {sound.vertex, {"broken"}, "compile fragmentShader failed, Err info:.*error"},
        {sound.vertex, {"void notMain() {}"}, "link shader failed"},
    };

    // Held for the whole loop, because building, querying and deleting shaders all need the
    // current context.
    const CGLBracket bracket(WinSys());
    for (const auto& [vertex, fragment, message] : cases)
    {
        auto data = std::make_unique<OpenGLShaderData>();
        EXPECT_EQ(COpenGLShader::BuildProgram(vertex, fragment, *data), RENDER_ERR_LINK);
        EXPECT_THAT(m_Log.Take(), ContainsRegex(message));

        // Copied first, since the data is gone after the reset. The name exists even when
        // compilation failed, and the data's destructor has to delete it.
        const GLuint shader = data->uVertexShader;
        EXPECT_TRUE(glIsShader(shader));
        data.reset();
        EXPECT_FALSE(glIsShader(shader));
    }
}
