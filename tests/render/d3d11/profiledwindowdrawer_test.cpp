/*
 * Puts a mask drawer into a window's factory and checks how the mask changes the frame on its way
 * to the screen. The mask takes effect when the frame is shown or presented, so that is also where
 * a bad one is reported.
 */
#include "profiledwindowdrawer/profiledwindowdrawer.h"

#include "render/d3d11/d3d11fixture.h"

using namespace render;
using namespace test;

namespace
{

// Replaces the factory's drawer, so a test can change masks between frames.
void SetMask(CD3D11Window& window, std::vector<uint8_t> mask, uint32_t side)
{
    window.Factory().m_pProfiledWindowDrawer =
        std::make_shared<CProfiledWindowDrawer>(window.WeakBase(), RENDER_TYPE_D3D11, std::move(mask), side, side);
}

} // namespace

TEST(ProfiledWindowDrawer, MultipliesItsOwnFrameByTheMaskAndNothingAfterIt)
{
    constexpr uint8_t LEVELS[] = {255, 128, 64, 0};
    std::vector<uint8_t> mask;
    // Gives each quadrant of the 8 x 8 mask one level. For i = 37 the row half is 37 / 32 = 1 and
    // the column half 5 / 4 = 1, so the index is 3 and the level 0.
    for (size_t i = 0; i < 8 * 8; ++i)
        mask.push_back(LEVELS[i / 32 * 2 + i % 8 / 4]);

    CD3D11Window window;
    CD3D11Window other(2 * SIDE);
    const CTestFrame frame(16, 16);
    SetMask(window, mask, 8);
    for (const bool antiAlias : {false, true})
    {
        ASSERT_EQ(window.Base().SetAntiling(antiAlias), RENDER_OK);
        const CPicture picture = window.ShowFrame(frame.image, window.FrameDrawer());
        for (size_t i = 0; i < QUADRANTS.size(); ++i)
        {
            const auto [r, g, b] = DecodeYuv(QUADRANTS[i], COLOR_MATRIX_BT601);
            // A level of 128 leaves 128 / 255, about half of each channel.
            const double share = LEVELS[i] / 255.0;
            EXPECT_THAT(AtQuadrant(picture, i), IsNear(ToRgb(std::array{r * share, g * share, b * share}), 2)) << i;
        }
        // Shown right after the masked frame, so a blend state or mask left bound would darken it.
        ExpectQuadrants(other.ShowFrame(frame.image, other.FrameDrawer()), QUADRANTS, 2);
    }
}

TEST(ProfiledWindowDrawer, DropsTheFrameWhenItsMaskIsShort)
{
    CD3D11Window window;
    // One byte short of 8 * 8 = 64.
    SetMask(window, std::vector<uint8_t>(63, 255), 8);
    ASSERT_EQ(window.Triangle(UPPER_LEFT, RED)->DrawGeometry(), RENDER_OK);
    EXPECT_EQ(RENDER_Present(window), RENDER_ERR_INVALID_IMAGE);

    SetMask(window, {255}, 1);
    ASSERT_EQ(window.Triangle(LOWER_RIGHT, GREEN)->DrawGeometry(), RENDER_OK);
    const CPicture picture = window.Show();
    // Black here means that the red triangle went away with its failed frame.
    EXPECT_EQ(AtQuadrant(picture, 0), BLACK);
    EXPECT_EQ(AtQuadrant(picture, 3), GREEN);
}
