#include "base/renderbase/renderbase.h"

#include "base/drawer/gpures.h"
#include "render/support/testframe.h"
#include "render/support/testhandle.h"

#include <future>

using namespace render;
using namespace test;

namespace
{

RenderViewPort_ ViewPortOf(const IRenderBase& base)
{
    RenderViewPort_ area{};
    base.GetViewPort(area);
    return area;
}

} // namespace

TEST(RenderBase, FitsAndCentresTheDisplayRatio)
{
    const CTestHandle handle(RENDER_TYPE_GDI, 1920, 1080);
    const struct
    {
        int32_t width;
        int32_t height;
        RenderViewPort_ area;
    } cases[] = {{4, 3, {240, 0, 1440, 1080}},
                 {21, 9, {0, 129, 1920, 822}},
                 {0, 9, {0, 0, 1920, 1080}},
                 {16, -9, {0, 0, 1920, 1080}},
                 {INT32_MAX, INT32_MAX, {420, 0, 1080, 1080}}};
    for (const auto& ratio : cases)
    {
        handle.Base().SetDisplayRatio(ratio.width, ratio.height);
        EXPECT_EQ(ViewPortOf(handle.Base()), ratio.area) << ratio.width << ':' << ratio.height;
    }
}

TEST(RenderBase, RefusesAViewportThatLeavesTheWindow)
{
    const CTestHandle handle(RENDER_TYPE_GDI, 400, 300);
    EXPECT_EQ(handle.Base().SetViewPort({100, 50, 300, 250}), RENDER_OK);
    EXPECT_EQ(handle.Base().SetViewPort({100, 50, 301, 250}), RENDER_ERR_INVALID_PARAM);
    EXPECT_EQ(handle.Base().SetViewPort({100, 50, 300, INT32_MAX}), RENDER_ERR_INVALID_PARAM);
    EXPECT_EQ(ViewPortOf(handle.Base()), (RenderViewPort_{100, 50, 300, 250}));
}

TEST(RenderBase, ReportsANewSizeOnceAndIgnoresTheWindowWhileTheSizeIsFixed)
{
    CTestHandle handle(RENDER_TYPE_GDI, 400, 300);
    IRenderBase& base = handle.Base();
    EXPECT_FALSE(base.IsWindowSizeChanged());
    handle.Window().Resize(200, 100);
    EXPECT_TRUE(base.IsWindowSizeChanged());
    EXPECT_FALSE(base.IsWindowSizeChanged());

    base.SetFixedWindowSize(1000, 500);
    EXPECT_TRUE(base.IsWindowSizeChanged());
    handle.Window().Resize(300, 300);
    EXPECT_FALSE(base.IsWindowSizeChanged());

    const auto levels = [&](uint32_t width, uint32_t height) {
        return GetTextureLevel(handle.Factory().m_pRenderBase, true, BIT_DEPTH_8, width, height);
    };
    EXPECT_EQ(levels(3840, 2160), 2U);
    EXPECT_EQ(levels(1000, 9000), 1U);
    EXPECT_EQ(levels(1 << 20, 1 << 20), 5U);
}

TEST(RenderBase, AScreenshotIsPackedEightBitsAndSaysSo)
{
    const CTestHandle handle(RENDER_TYPE_GDI, 100, 100);
    const auto shoot = [&base = handle.Base()](const RenderImage_& image) {
        auto shot = std::async(std::launch::async, [&] { return base.ScreenShot(); });

        // The request comes between a frame's picture and its present, so that frame must not answer it.
        while (shot.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        {
            base.ServeScreenShot(image);
            WaitUntil([&] { return base.m_bScreenShot.load(); }, std::chrono::milliseconds(100));
            base.Render();
        }
        return shot.get();
    };

    EXPECT_EQ(shoot(CTestFrame(64, 32, QUADRANTS, {.format = IMAGE_FORMAT_NV12}).image), nullptr);
    ExpectScreenShot(shoot(CTestFrame(64, 32, QUADRANTS, {.padding = 16}).image), 64, 32, QUADRANTS);
    ExpectScreenShot(shoot(CTestFrame(75, 33, ToTenBits(QUADRANTS), {.depth = BIT_DEPTH_10, .padding = 5}).image), 75,
                     33, QUADRANTS);

    // Chroma rounded up makes the planes larger than one and a half times the luma.
    CTestFrame roundedUp(66, 34);
    roundedUp.image.uWidth[0] = 65;
    roundedUp.image.uHeight[0] = 33;
    const RenderImage_* shot = shoot(roundedUp.image);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->pData[2] - shot->pData[0], 65 * 33 + 33 * 17);
    EXPECT_EQ(shot->pData[2][33 * 17 - 1], QUADRANTS[3].v);
}
