/*
 * Follows a frame from clearing to presenting, into the window and into the off-screen target, and
 * tests the services of the render base: version check, user callback and texture units. Most
 * tests fill one half of a target with a colour, present, and count pixels in both halves. The
 * half left alone tells whether a clear took place and which surface was shown.
 */
#include "render/opengl/openglfixture.h"

#include "base/drawer/opengldrawer.h"
#include "shaders/opengl/openglshader.h"

using namespace render;
using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace
{

constexpr Rgb BACKGROUND{18, 21, 26};
constexpr RECT LEFT_HALF{0, 0, SIDE / 2, SIDE};
constexpr RECT RIGHT_HALF{SIDE / 2, 0, SIDE, SIDE};
constexpr int HALF_AREA = SIDE * SIDE / 2;

class OpenGLRenderBase : public COpenGLFixture
{
protected:
    // The colour given here stays in use: later frames are cleared to it without another call.
    void SetUp() override
    {
        const RenderColor_ color = Opaque(BACKGROUND);
        ASSERT_EQ(RENDER_ClearScreen(m_Handle, &color), RENDER_OK);
    }

    // Fills the half of the target that starts at that x, in device coordinates.
    uint32_t FillHalf(float left, const Rgb& color, const std::shared_ptr<IGPURes>& target = nullptr)
    {
        // A strip from top left to bottom right. A left edge of -1 covers x from -1 to 0, and 0
        // covers 0 to 1.
        const float positions[] = {left, 1, 0, left, -1, 0, left + 1, 1, 0, left + 1, -1, 0};
        const std::vector colors(4, Opaque(color));
        const auto drawer = std::make_shared<COpenGLDrawer>(WeakBase());
        const auto shader = std::make_shared<COpenGLShader>(WeakBase());
        EXPECT_EQ(shader->Bind(drawer, SHADER_NAME::Geometry), RENDER_OK);
        EXPECT_EQ(shader->UploadVerAndTexCoords({4, positions, nullptr, colors.data()}), RENDER_OK);
        // A null target is the window. Earlier steps are checked here, so the result is that of
        // the draw alone.
        return drawer->DrawGeometry(target, GEOMETRY_TRIANGLE_STRIP, 0);
    }

    void ExpectHalves(const Rgb& left, const Rgb& right)
    {
        const CPicture picture = m_Handle.Show();
        // All 64 * 32 = 2048 pixels of a half must match, so even a blurred edge would fail.
        EXPECT_EQ(picture.Count(LEFT_HALF, left), HALF_AREA) << left;
        EXPECT_EQ(picture.Count(RIGHT_HALF, right), HALF_AREA) << right;
    }
};

} // namespace

TEST(OpenGLVersion, MustReachTwoPointZeroAsAText)
{
    EXPECT_TRUE(IsOpenGLVersionSupported("4.6.0 Build 31", "4.60"));
    EXPECT_TRUE(IsOpenGLVersionSupported("2.0.0", "1.10"));
    // The versions are compared as texts, where a shorter text sorts before a longer one that
    // begins with it: "2.0" falls below "2.0.0" and is refused.
    for (const char* version : {"1.4.0", "2.0", ""})
        EXPECT_FALSE(IsOpenGLVersionSupported(version, "4.60")) << version;
    // In the same way "1.051" sorts before "1.10" at its third character, and "1.1" because it is
    // shorter.
    for (const char* language : {"1.051", "1.1", ""})
        EXPECT_FALSE(IsOpenGLVersionSupported("4.6.0", language)) << language;
}

TEST_F(OpenGLRenderBase, ClearsOnceAFrameAndPresentsOnlyWhatWasDrawn)
{
    EXPECT_EQ(RENDER_Present(m_Handle), RENDER_ERR_NOTHING_DRAWN);
    EXPECT_EQ(m_Handle.Window().Capture().At(1, 1), BACKGROUND);

    EXPECT_EQ(FillHalf(-1, RED), RENDER_OK);
    // The second draw keeps the red half, so only the first draw of a frame clears.
    EXPECT_EQ(FillHalf(0, GREEN), RENDER_OK);
    ExpectHalves(RED, GREEN);
    EXPECT_EQ(RENDER_Present(m_Handle), RENDER_ERR_NOTHING_DRAWN);

    // Presenting has ended the frame: this draw clears again, and the left half loses its red.
    EXPECT_EQ(FillHalf(0, BLUE), RENDER_OK);
    ExpectHalves(BACKGROUND, BLUE);
}

TEST_F(OpenGLRenderBase, ShowsTheOffScreenTargetAndReturnsToTheWindow)
{
    // Only the height is stretched, so the edge between the halves stays sharp.
    const auto target = Base().GetOffScreenRes();
    // The target is 64 x 16 and gets stretched to the window's height of 64.
    ASSERT_EQ(target->ResetRes(ImageCommonInfo::RenderTarget(SIDE, SIDE / 4)), RENDER_OK);
    // Sizing the target does not select it: a draw into the window is still what gets presented.
    EXPECT_EQ(FillHalf(-1, GREEN), RENDER_OK);
    ExpectHalves(GREEN, BACKGROUND);

    // From here the last surface drawn into is the one presented. The target also starts each
    // frame with a clear, which is why its red half is gone after the blue one.
    EXPECT_EQ(FillHalf(-1, RED, target), RENDER_OK);
    ExpectHalves(RED, BACKGROUND);
    EXPECT_EQ(FillHalf(0, BLUE, target), RENDER_OK);
    ExpectHalves(BACKGROUND, BLUE);

    EXPECT_EQ(FillHalf(0, WHITE), RENDER_OK);
    ExpectHalves(BACKGROUND, WHITE);
}

TEST_F(OpenGLRenderBase, KeepsTheOffScreenTargetWhenASizeIsRefused)
{
    const auto target = Base().GetOffScreenRes();
    const auto size = ImageCommonInfo::RenderTarget(SIDE, SIDE);
    ASSERT_EQ(target->ResetRes(size), RENDER_OK);

    EXPECT_EQ(target->UpdateGPURes(RowImage(IMAGE_FORMAT_BGRA, nullptr, 8)), RENDER_ERR_INVALID_PARAM);
    EXPECT_EQ(target->ResetRes(ImageCommonInfo::RenderTarget(8, 0)), RENDER_ERR_INVALID_PARAM);
    // This size passes the parameter check and fails only in the driver, so the old texture must
    // be kept until the new one exists.
    EXPECT_EQ(target->ResetRes(ImageCommonInfo::RenderTarget(1 << 20, 1)), RENDER_ERR_GL);
    EXPECT_EQ(target->m_stImageCommonInfo, size);

    // The recorded size alone would not prove much; drawing shows that the old target still works.
    EXPECT_EQ(FillHalf(-1, RED, target), RENDER_OK);
    ExpectHalves(RED, BACKGROUND);
}

// Sizing the target leaves it bound, and drawing into it too, but a clear is always for the window.
TEST_F(OpenGLRenderBase, ScreenClearsReachTheWindowWhateverWasBoundLast)
{
    const auto target = Base().GetOffScreenRes();
    const RenderColor_ white = Opaque(WHITE);
    ASSERT_EQ(target->ResetRes(ImageCommonInfo::RenderTarget(SIDE, SIDE)), RENDER_OK);
    EXPECT_EQ(RENDER_ClearScreen(m_Handle, &white), RENDER_OK);
    // Nothing is presented in between, so the clear itself must reach the window.
    EXPECT_EQ(m_Handle.Window().Capture().At(1, 1), WHITE);

    const RenderColor_ background = Opaque(BACKGROUND);
    EXPECT_EQ(FillHalf(-1, RED, target), RENDER_OK);
    EXPECT_EQ(RENDER_ClearScreen(m_Handle, &background), RENDER_OK);
    EXPECT_EQ(m_Handle.Window().Capture().At(1, 1), BACKGROUND);
}

TEST_F(OpenGLRenderBase, RunsTheUserCallbackInWindowPixelsAndUndoesItsState)
{
    Base().m_pUserData1 = m_Handle.Window().Handle();
    Base().m_pUserData2 = WinSys().GetHDC();
    // The lambda captures nothing; the values to compare with arrive through the two user
    // pointers.
    Base().m_pUserDrawCallback = [](HWND window, HDC context, void* first, void* second) {
        EXPECT_EQ(window, first);
        EXPECT_EQ(context, second);
        glColor3f(0, 1, 0);
        // The rectangle is given in pixels: x from 32 to 64 is the right half.
        glRecti(SIDE / 2, 0, SIDE, SIDE);
        // A colour mask left like this would block all later drawing, so the second round of the
        // loop fails unless the state is restored.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    };
    for (const Rgb& color : {RED, BLUE})
    {
        EXPECT_EQ(FillHalf(-1, color), RENDER_OK);
        ExpectHalves(color, GREEN);
    }
    EXPECT_THAT(m_Log.Take(), Not(HasSubstr("have gl error")));
}

TEST_F(OpenGLRenderBase, HandsOutTheLowestFreeTextureUnitsUpToTheDriversLimit)
{
    const int32_t limit = QueryInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    const CGLBracket bracket(WinSys());
    std::vector<uint32_t> units(3);
    EXPECT_FALSE(Base().AllocTextureUnits(0, units.data()));
    EXPECT_FALSE(Base().AllocTextureUnits(1, nullptr));
    EXPECT_TRUE(Base().AllocTextureUnits(3, units.data()));
    EXPECT_THAT(units, ElementsAre(0, 1, 2));

    // Unit 1 is in use but 3 was never handed out. The call logs 3 and skips it, and still frees
    // 1.
    const uint32_t returned[] = {1, 3};
    Base().FreeTextureUnits(2, returned);
    EXPECT_THAT(m_Log.Take(), HasSubstr("Texture unit uTexturesUnit[1]:3 invalid!\n"));
    EXPECT_TRUE(Base().AllocTextureUnits(3, units.data()));
    // Units 0 and 2 are still held, so the lowest free ones are 1, 3 and 4.
    EXPECT_THAT(units, ElementsAre(1, 3, 4));

    units.resize(limit);
    // Five units are taken and limit - 5 are free, one fewer than asked for.
    EXPECT_FALSE(Base().AllocTextureUnits(limit - 4, units.data()));
    // The failed request has still filled in what it found: entry i holds unit i + 5, so entry
    // limit - 6 holds the last unit, limit - 1. These stay taken, and even a single unit is
    // refused afterwards.
    EXPECT_EQ(units[limit - 6], limit - 1U);
    EXPECT_FALSE(Base().AllocTextureUnits(1, units.data()));
}

TEST_F(OpenGLRenderBase, ReportsThatItsWindowIsGone)
{
    const CTestFrame frame(16, 16);
    const RenderColor_ color{};
    // With a frame drawn, presenting has something to show, so its error can only come from the
    // lost window.
    ASSERT_EQ(m_Handle.FrameDrawer().DrawImage(frame.image), RENDER_OK);
    m_Handle.Window().Destroy();

    EXPECT_EQ(RENDER_Present(m_Handle), RENDER_ERR_MAKE_CURRENT);
    EXPECT_EQ(RENDER_ClearScreen(m_Handle, &color), RENDER_ERR_MAKE_CURRENT);
    EXPECT_EQ(m_Handle.FrameDrawer().DrawImage(frame.image), RENDER_ERR_MAKE_CURRENT);
}

TEST(OpenGLHandle, CanBeOpenedOnTheSameWindowAgain)
{
    const CTestWindow window(SIDE, SIDE);
    const RenderInitConfig_ config{RENDER_TYPE_OPENGL, window.Handle(), DEVICE_TYPE_CPU};
    // The window keeps its pixel format after the first handle is gone, so the second must accept
    // a format that is already set.
    for (const Rgb& background : {RED, GREEN})
    {
        void* handle = RENDER_Create(&config);
        const RenderColor_ color = Opaque(background);
        EXPECT_EQ(RENDER_ClearScreen(handle, &color), RENDER_OK);
        EXPECT_EQ(window.Capture().At(1, 1), background);
        EXPECT_EQ(RENDER_Destroy(handle), RENDER_OK);
    }
}
