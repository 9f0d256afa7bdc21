/*
 * Uploads small images as OpenGL textures and checks them through the window, through a texture
 * read-back or through the numbers of the texture units they hold. Units come from a pool kept by
 * the render base, lowest free number first, so the next number handed out tells which resources
 * still hold theirs. Several tests repeat a failing call, since a resource must neither remember a
 * refused image nor lose units over it.
 */
#include "base/drawer/openglgpures.h"

#include "render/opengl/openglfixture.h"

#include <deque>

using namespace render;
using namespace test;
using testing::ElementsAre;

namespace
{

constexpr int TOLERANCE = 3;

class OpenGLGPURes : public COpenGLFixture
{
protected:
    // Texture names can only be looked up while the context is current.
    bool IsTexture(uint32_t name)
    {
        const CGLBracket bracket(WinSys());
        return glIsTexture(name);
    }

    // Nothing gives these units back, so they stay taken for the rest of the test.
    std::vector<uint32_t> TakeUnits(int32_t count)
    {
        const CGLBracket bracket(WinSys());
        std::vector<uint32_t> units(count);
        EXPECT_TRUE(Base().AllocTextureUnits(count, units.data()));
        return units;
    }

    // Destroyed before the handle in the base class, while the context that owns its textures
    // still exists.
    COpenGLGPURes m_Resource{WeakBase()};
};

} // namespace

TEST_F(OpenGLGPURes, ShowsI420AndNV12FramesOfAnyStride)
{
    const auto nv12 = Pipeline(SHADER_NAME::NV12);
    ASSERT_EQ(nv12->SetConstData(SHADER_NAME::NV12, Blocks(&IDENTITY_MAT4, 1)), RENDER_OK);

    Quadrants colors = QUADRANTS;
    // A width of 42 is no multiple of 4, the row alignment OpenGL assumes by default, and a
    // padding of 3 makes the stride odd.
    for (const auto& [width, padding] : {std::pair{64U, 0U}, {64, 32}, {42, 0}, {42, 3}})
    {
        SCOPED_TRACE(testing::Message() << width << " + " << padding);
        // The colours move on by one place here and by two below, so each frame differs from the
        // one before and a picture left over from it would be noticed.
        std::ranges::rotate(colors, colors.begin() + 1);
        ExpectQuadrants(m_Handle.ShowFrame(CTestFrame(width, 36, colors, {.padding = padding}).image), colors,
                        TOLERANCE);

        std::ranges::rotate(colors, colors.begin() + 2);
        const CTestFrame frame(width, 36, colors, {.format = IMAGE_FORMAT_NV12, .padding = padding});
        ExpectQuadrants(m_Handle.ShowFrame(frame.image, *nv12), colors, TOLERANCE);
    }
}

TEST_F(OpenGLGPURes, FramesFollowTheWindowsSizeAndRatioAndServeScreenShots)
{
    const CTestFrame frame(32, 32);
    // The screen shot has the frame's 32 x 32 pixels, not the window's 64 x 64.
    ExpectScreenShot(m_Handle.ScreenShotOf(frame.image), 32, 32, QUADRANTS);

    m_Handle.Window().Resize(200, 100);
    ExpectQuadrants(m_Handle.ShowFrame(frame.image), QUADRANTS, TOLERANCE);

    // A ratio of 1:1 in a window of 200 x 100 leaves a square of 100, centred with (200 - 100) / 2
    // = 50 black pixels on either side. Until now the frame filled the window.
    Base().SetDisplayRatio(1, 1);
    const CPicture picture = m_Handle.ShowFrame(frame.image);
    const RECT ink = picture.InkBounds(picture.All(), BLACK);
    EXPECT_THAT((std::array{ink.left, ink.top, ink.right, ink.bottom}), ElementsAre(50, 0, 150, 100));
}

TEST_F(OpenGLGPURes, KeepsBothBytesOfTenBitSamples)
{
    const CTestFrame frame(4, 4, ToTenBits(QUADRANTS), {.depth = BIT_DEPTH_10, .padding = 1});
    ASSERT_EQ(m_Resource.UpdateGPURes(frame.image), RENDER_OK);

    const CGLBracket bracket(WinSys());
    std::array<uint16_t, 4> samples{};
    // The third plane of a 4 x 4 frame has 2 x 2 samples.
    glBindTexture(GL_TEXTURE_2D, m_Resource.GetResourceID()[2]);
    // Luminance and alpha return the two bytes of a sample side by side. The first is 800 = 3 *
    // 256 + 32, so without its high byte it would read 32.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, samples.data());
    EXPECT_THAT(samples, ElementsAre(800, 280, 460, 560));
}

TEST_F(OpenGLGPURes, RefusesAnImageAsOftenAsItIsOffered)
{
    const CTestFrame frame(16, 16);
    const auto changed = [&](auto change) {
        RenderImage_ image = frame.image;
        change(image);
        return image;
    };
    std::vector<uint8_t> row(1 << 20);
    // A row of 1048576 pixels takes little memory but is wider than the textures a driver accepts,
    // so these images pass the parameter checks and fail at creation.
    const auto tooWide = static_cast<uint32_t>(row.size());
    const RenderImage_ tooWideNV12{.eImageFormat = IMAGE_FORMAT_NV12,
                                   .pData = {row.data(), row.data()},
                                   .uWidth = {tooWide, tooWide},
                                   .uHeight = {1, 1},
                                   .uWidthStride = {tooWide, tooWide}};
    // Chroma of a 16 x 16 frame is 8 wide, so a second plane of width 16 does not fit and gets the
    // same code as a missing plane.
    const std::pair<RenderImage_, uint32_t> cases[] = {
        {RenderImage_{}, RENDER_ERR_INVALID_PARAM},
        {changed([](auto& image) { image.eImageFormat = IMAGE_FORMAT_I444; }), RENDER_ERR_UNSUPPORTED},
        {changed([](auto& image) { image.eDeviceType = DEVICE_TYPE_GPU; }), RENDER_ERR_UNSUPPORTED},
        {changed([](auto& image) { image.pData[2] = nullptr; }), RENDER_ERR_NULL},
        {changed([](auto& image) { image.uWidth[1] = 16; }), RENDER_ERR_NULL},
        {RowImage(IMAGE_FORMAT_GRAY8, row.data(), tooWide), RENDER_ERR_GL},
        {tooWideNV12, RENDER_ERR_GL},
    };
    // Each image is offered twice. If a failed attempt had already recorded the new format and
    // size, the second would look unchanged and pass.
    for (const auto& refused : cases)
    {
        EXPECT_EQ(m_Resource.UpdateGPURes(refused.first), refused.second) << &refused - cases;
        EXPECT_EQ(m_Resource.UpdateGPURes(refused.first), refused.second) << &refused - cases;
    }
    EXPECT_EQ(m_Resource.UpdateGPURes(frame.image), RENDER_OK);

    const CGLBracket bracket(WinSys());
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(m_Resource.ResetRes(ImageCommonInfo::Of(cases[1].first)), RENDER_ERR_UNSUPPORTED);
}

TEST_F(OpenGLGPURes, GivesBackTheUnitsOfAFailedCreationAndRecovers)
{
    const int32_t limit = QueryInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    const CTestFrame twoPlanes(16, 16, QUADRANTS, {.format = IMAGE_FORMAT_NV12});
    // Leaves two free units: enough for NV12, one too few for I420.
    TakeUnits(limit - 2);
    ASSERT_EQ(m_Resource.UpdateGPURes(twoPlanes.image), RENDER_OK);

    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(m_Resource.UpdateGPURes(CTestFrame(16, 16).image), RENDER_ERR_GL);
    // The failed I420 creation has also given up the two units held before, so another resource
    // can take them. It is a temporary and returns them at the end of the statement.
    EXPECT_EQ(COpenGLGPURes(WeakBase()).UpdateGPURes(twoPlanes.image), RENDER_OK);
    ASSERT_EQ(m_Resource.UpdateGPURes(twoPlanes.image), RENDER_OK);
    EXPECT_THAT(std::span(m_Resource.GetResourceUnit(), 2), ElementsAre(limit - 2, limit - 1));
}

TEST_F(OpenGLGPURes, GlyphsTakeNoUnitAndLeaveAFrameOnTheirsIntact)
{
    const auto video = Pipeline(SHADER_NAME::I420);
    ASSERT_EQ(video->SetConstData(SHADER_NAME::I420, Blocks(&IDENTITY_MAT4, 1)), RENDER_OK);
    const auto frame = video->CreateGPURes();
    ASSERT_EQ(frame->UpdateGPURes(CTestFrame(16, 16).image), RENDER_OK);

    uint8_t coverage = 255;
    // A deque does not move its elements as it grows, so each glyph keeps its place.
    std::deque<COpenGLGPURes> glyphs;
    // Counting down to 0 makes one glyph more than there are units, which could not succeed if
    // each took one.
    for (int32_t i = QueryInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS); i >= 0; --i)
        ASSERT_EQ(glyphs.emplace_back(WeakBase()).UpdateGPURes(MakeGrayImage(&coverage, 1, 1)), RENDER_OK);
    // Deleting a glyph must not disturb the frame either.
    glyphs.pop_back();
    // The I420 frame holds 0 to 2, so 3 is the next free unit.
    EXPECT_THAT(TakeUnits(1), ElementsAre(3));

    EXPECT_EQ(video->DrawImage(frame), RENDER_OK);
    ExpectQuadrants(m_Handle.Show(), QUADRANTS, TOLERANCE);
}

TEST_F(OpenGLGPURes, DeletesItsOwnTexturesButNotThoseOfAGPUImage)
{
    uint8_t green[] = {0, 255, 0, 255};
    uint32_t name = 0;
    {
        COpenGLGPURes producer(WeakBase());
        ASSERT_EQ(producer.UpdateGPURes(RowImage(IMAGE_FORMAT_RGBA, green, 1)), RENDER_OK);
        name = *producer.GetResourceID();
        // In a GPU image the plane pointer carries the texture's name instead of an address.
        RenderImage_ image = RowImage(IMAGE_FORMAT_RGBA, reinterpret_cast<uint8_t*>(uintptr_t{name}), 1);
        image.eDeviceType = DEVICE_TYPE_GPU;

        auto consumer = Pipeline(SHADER_NAME::RGB);
        ASSERT_EQ(consumer->SetConstData(SHADER_NAME::RGB, Blocks(&IDENTITY_MAT4, 1)), RENDER_OK);
        EXPECT_EQ(m_Handle.ShowFrame(image, *consumer).At(1, 1), GREEN);
        // The consumer goes first: the texture it borrowed must survive it and disappear only with
        // the producer.
        consumer.reset();
        EXPECT_TRUE(IsTexture(name));
    }
    EXPECT_FALSE(IsTexture(name));
    // Getting 0 and 1 shows that producer and consumer have both returned their units.
    EXPECT_THAT(TakeUnits(2), ElementsAre(0, 1));
}
