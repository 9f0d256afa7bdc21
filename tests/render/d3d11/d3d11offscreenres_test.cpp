// Anti-aliasing: the multisampled target, and the pipelines' way into it and back.
#include "render/d3d11/d3d11fixture.h"

#include "base/drawer/d3d11offscreenres.h"

using namespace render;
using namespace test;

namespace
{

// Pixels that are neither the ink nor the background.
int Shades(const CPicture& picture)
{
    // A hard-edged picture gives zero, while blended edge pixels are neither colour and remain in
    // the count.
    return picture.Width() * picture.Height() - picture.Count(picture.All(), WHITE) -
           picture.Count(picture.All(), BLACK);
}

// One frame with a white line from corner to corner, drawn as the overlay draws.
CPicture ShowDiagonal(CD3D11Window& window, int32_t width, int32_t height)
{
    const RenderElementInfo_ pen{3, Opaque(WHITE), LINE_TYPE_SOLID, nullptr, nullptr};
    const RenderPoint2D_ ends[] = {{0, 0}, {width, height}};
    // The pen belongs to the handle and applies to the lines drawn after it, so it is set before
    // them.
    EXPECT_EQ(RENDER_SetElementInfo(window, &pen), RENDER_OK);
    EXPECT_EQ(RENDER_DrawLines(window, ends, 2), RENDER_OK);
    return window.Show();
}

// One white column in four.
std::vector<uint8_t> ThinStripes(uint32_t side)
{
    // 16 is black and 235 white in eight-bit video range. The loop runs over the rows as one
    // buffer, so the side has to be a multiple of four for the white samples to line up as
    // columns.
    std::vector<uint8_t> luma(side * side, 16);
    for (size_t i = 0; i < luma.size(); i += 4)
        luma[i] = 235;
    return luma;
}

} // namespace

TEST(D3D11AntiAlias, ShadesADiagonalEdgeOnlyWhileItIsOn)
{
    CD3D11Window window;
    // The sequence switches on and off more than once and also sets the same state twice in a row.
    for (const bool on : {false, true, true, false, true})
    {
        ASSERT_EQ(window.Base().SetAntiling(on), RENDER_OK);
        const CPicture picture = ShowDiagonal(window, SIDE, SIDE / 2);
        EXPECT_EQ(picture.At(SIDE / 2, SIDE / 4), WHITE);
        // The two matchers have different types, so one is wrapped to give the conditional a
        // common type. The line is 64 wide and 32 high, and at least 32 of its edge pixels must be
        // blended.
        EXPECT_THAT(Shades(picture), on ? testing::Matcher<int>(testing::Ge(SIDE / 2)) : testing::Eq(0));
    }

    // Off and on between two draws: the pipeline never saw it off, but its target has been replaced.
    window.Base().SetAntiling(false);
    // Nothing is drawn between the two calls, so the state looks unchanged to a pipeline that
    // compares it only when it draws.
    window.Base().SetAntiling(true);
    const CPicture picture = ShowDiagonal(window, SIDE / 2, SIDE);
    EXPECT_EQ(picture.At(SIDE / 4, SIDE / 2), WHITE);
    // The earlier line ran through this pixel. Black here means that nothing of the old picture
    // has come along.
    EXPECT_EQ(picture.At(SIDE / 2, SIDE / 4), BLACK);
}

TEST(D3D11AntiAlias, FollowsTheWindowThroughAResizeAndHavingNoSize)
{
    CD3D11Window window;
    ASSERT_EQ(window.Base().SetAntiling(true), RENDER_OK);
    // Draws once at the first size, so that a target and a pipeline bound to it exist before the
    // window changes.
    ShowDiagonal(window, SIDE, SIDE);
    for (const auto& [width, height] : {std::pair(200, 100), {120, 180}})
    {
        window.Window().Resize(width, height);
        const CPicture picture = ShowDiagonal(window, width, height);
        // At 200 by 100 this is the pixel at 180, 90, well outside the first 64 by 64, so a target
        // that kept its old size would miss it.
        EXPECT_EQ(picture.At(width * 9 / 10, height * 9 / 10), WHITE);
        EXPECT_GE(Shades(picture), width / 2);

        window.Window().Resize(0, 0);
        // The base learns of the empty window here. Drawing has to fail then, and the next size in
        // the loop shows that it recovers.
        window.CheckWindows();
        EXPECT_NE(window.Triangle(UPPER_LEFT, RED)->DrawGeometry(), RENDER_OK);
    }
}

TEST(D3D11AntiAlias, KeepsTheFrameTheTextAndTheShapesInOnePicture)
{
    CD3D11Window window;
    const CDecodedFrame frame(window.Device(), 32);
    const CBasicImageDrawer drawer = window.DrawerFor(frame.image);
    const RenderColor_ filling = Opaque(BLUE);
    const RenderElementInfo_ pen{1, filling, LINE_TYPE_SOLID, nullptr, &filling};
    const RenderFontInfo_ font{0, 24, Opaque(WHITE), 0, 24, 0};
    // The ellipse fills the lower right quarter and the letter starts in the upper left one, so
    // the other two quadrants still show the frame.
    const RenderRect_ circle{SIDE / 2, SIDE / 2, SIDE, SIDE};
    const RenderPoint2D_ origin{0, 0};
    ASSERT_EQ(RENDER_SetElementInfo(window, &pen), RENDER_OK);
    ASSERT_EQ(RENDER_SetFontInfo(window, &font), RENDER_OK);

    // On twice, so that a second picture goes through a target already in use, and then off with
    // the same drawer.
    for (const bool on : {true, true, false})
    {
        ASSERT_EQ(window.Base().SetAntiling(on), RENDER_OK);
        // The frame covers the target, so it is drawn first and the shapes and the text land on
        // top of it.
        EXPECT_EQ(drawer.GetDrawer().DrawImage(frame.image), RENDER_OK);
        EXPECT_EQ(RENDER_DrawEllipse(window, &circle), RENDER_OK);
        EXPECT_EQ(RENDER_DrawCharacters(window, "H", &origin, 0), RENDER_OK);
        const CPicture picture = window.Show();
        // Text edges are soft, so near-white pixels count too, and only a minimum is asked for.
        EXPECT_GT(picture.Count({0, 0, SIDE / 2, SIDE / 2}, WHITE, 30), 20);
        EXPECT_THAT(AtQuadrant(picture, 1), IsNear(ToRgb(QUADRANTS[1]), 2));
        EXPECT_THAT(AtQuadrant(picture, 2), IsNear(ToRgb(QUADRANTS[2]), 2));
        EXPECT_EQ(AtQuadrant(picture, 3), BLUE);
    }
}

TEST(D3D11AntiAlias, AveragesTheDetailOfALargeFrameWhichForAGPUFrameTakesTwoLayers)
{
    // The frame is shrunk eight times. Averaged over its columns, one white in four gives 255 / 4
    // = 63. Without averaging, the centre of output pixel 0 falls at column position 4, on the
    // border between the black column 3 and the white column 4, and linear filtering gives 255 / 2
    // = 127. The same holds for the pixels after it, as eight is a multiple of the stripes'
    // period.
    constexpr uint32_t LARGE = 8 * SIDE;
    constexpr Yuv NEUTRAL{16, 128, 128};
    constexpr Quadrants BLANK{NEUTRAL, NEUTRAL, NEUTRAL, NEUTRAL};
    CD3D11Window window;
    std::vector<uint8_t> stripes = ThinStripes(LARGE);

    CTestFrame planar(LARGE, LARGE, BLANK);
    // The image merely borrows the stripes, so the vector has to live until the last frame is
    // shown.
    planar.image.pData[0] = stripes.data();
    const CDecodedFrame decoded(window.Device(), LARGE, BLANK);
    ComPtr<ID3D11Resource> luma;
    // The view leads back to its texture, whose luma is then overwritten as a whole. It has one
    // byte per sample, so a row is LARGE bytes long.
    decoded.luma->GetResource(&luma);
    window.Context()->UpdateSubresource(luma.Get(), 0, nullptr, stripes.data(), LARGE, 0);

    for (const RenderImage_& image : {planar.image, decoded.image})
    {
        // Made once for both settings, so the switch has to take effect in a drawer that already
        // exists.
        const CBasicImageDrawer drawer = window.DrawerFor(image);
        for (const bool on : {true, false})
        {
            ASSERT_EQ(window.Base().SetAntiling(on), RENDER_OK);
            const CPicture picture = window.ShowFrame(image, drawer.GetDrawer());

            // Without mip levels each pixel lies between a white column and a black one.
            const int grey = on ? 255 / 4 : 255 / 2;
            EXPECT_EQ(picture.Count(picture.All(), {grey, grey, grey}, 2), SIDE * SIDE)
                << "device " << image.eDeviceType << ", on " << on << ": " << picture.At(9, 9);
        }
    }
}

TEST(D3D11AntiAlias, StaysOffWithoutATargetOrInAWindowOfTheWrongSize)
{
    CD3D11Window window;
    {
        // The patch is confined to this block, so the line drawn afterwards can have its textures,
        // and its hard edges show that the failed attempt did not leave anti-aliasing on.
        CMethodPatches patches;
        patches.Replace(window.Device(), &ID3D11Device::CreateTexture2D, OUT_OF_MEMORY);
        EXPECT_EQ(window.Base().SetAntiling(true), RENDER_ERR_TEXTURE);
    }
    EXPECT_EQ(Shades(ShowDiagonal(window, SIDE, SIDE / 2)), 0);

    // The limit is half the screen, and the size is refused only when both sides exceed it: one
    // pixel more in width alone is accepted.
    const int halfWidth = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int halfHeight = GetSystemMetrics(SM_CYSCREEN) / 2;
    for (const auto& [width, height, result] : {std::tuple(0, 0, RENDER_ERR_INVALID_PARAM),
                                                {halfWidth + 1, halfHeight + 1, RENDER_ERR_UNSUPPORTED},
                                                {halfWidth + 1, halfHeight, RENDER_OK}})
    {
        window.Window().Resize(width, height);
        // The base has to notice the new size before anti-aliasing is switched on, since the
        // result depends on that size.
        window.CheckWindows();
        EXPECT_EQ(window.Base().SetAntiling(true), result);
        // The flag follows the latest attempt: a refusal leaves it off, and the accepted size at
        // the end turns it on.
        EXPECT_EQ(window.Base().m_bEnableAntiAlias, result == RENDER_OK);
    }
}

TEST(D3D11AntiAlias, KeepsItsTargetWhileOnAndHoldsNoTextureAtNoSize)
{
    CD3D11Window window;
    ASSERT_EQ(window.Base().SetAntiling(true), RENDER_OK);
    // Held across the second call, so the comparison tells whether the very same object is still
    // in use and not merely an equal one.
    const std::shared_ptr<IGPURes> target = window.Base().GetOffScreenRes();
    EXPECT_EQ(window.Base().SetAntiling(true), RENDER_OK);
    EXPECT_EQ(window.Base().GetOffScreenRes(), target);

    CD3D11OffScreenRes& offScreen = dynamic_cast<CD3D11OffScreenRes&>(*target);
    // The first three each have one wrong property, the device, the depth or the format, and are
    // refused although the size is fine. An empty target is refused with another code, and one of
    // a single row is enough to succeed again.
    const std::pair<ImageCommonInfo, uint32_t> resets[] = {
        {{SIDE, SIDE, BIT_DEPTH_8, DEVICE_TYPE_GPU, IMAGE_FORMAT_RGBA}, RENDER_ERR_INVALID_PARAM},
        {{SIDE, SIDE, BIT_DEPTH_10, DEVICE_TYPE_CPU, IMAGE_FORMAT_RGBA}, RENDER_ERR_INVALID_PARAM},
        {{SIDE, SIDE, BIT_DEPTH_8, DEVICE_TYPE_CPU, IMAGE_FORMAT_BGRA}, RENDER_ERR_INVALID_PARAM},
        {ImageCommonInfo::RenderTarget(0, 0), RENDER_ERR_UNSUPPORTED},
        {ImageCommonInfo::RenderTarget(SIDE, 1), RENDER_OK},
    };
    for (const auto& reset : resets)
    {
        SCOPED_TRACE(&reset - resets);
        EXPECT_EQ(offScreen.ResetRes(reset.first), reset.second);
        // A refusal for a wrong property leaves the previous texture in place, while an empty size
        // gives it up. Checking the height therefore tells the two kinds of failure apart.
        EXPECT_EQ(offScreen.GetTexture() != nullptr, reset.first.m_uHeight != 0);
    }
}
