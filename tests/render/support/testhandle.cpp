#include "render/support/testhandle.h"

#include "basicimagedrawer.h"

#include <future>

namespace test
{

CTestHandle::CTestHandle(RENDER_TYPE type, int width, int height, int x, int y, DEVICE_TYPE device)
    : m_Window(width, height, x, y)
{
    const RenderInitConfig_ config{type, m_Window.Handle(), device};
    m_pHandle.reset(RENDER_Create(&config));
    if (const uint32_t got = RENDER_GetRenderType(*this); got != type)
        throw std::runtime_error("asked for render type " + std::to_string(type) + ", got " + std::to_string(got));
}

render::IDrawer& CTestHandle::FrameDrawer() const
{
    return Factory().m_pBasicImageDrawer->GetDrawer();
}

CPicture CTestHandle::Show()
{
    EXPECT_EQ(RENDER_Present(*this), RENDER_OK);
    return m_Window.Capture();
}

CPicture CTestHandle::ShowFrame(const render::RenderImage_& image)
{
    return ShowFrame(image, FrameDrawer());
}

CPicture CTestHandle::ShowFrame(const render::RenderImage_& image, render::IDrawer& drawer)
{
    DrawFrame(image, drawer);
    return m_Window.Capture();
}

const render::RenderImage_* CTestHandle::ScreenShotOf(const render::RenderImage_& image)
{
    DrawFrame(image, FrameDrawer()); // the first frame may take longer than a screenshot waits
    auto shot = std::async(std::launch::async, [this] { return Base().ScreenShot(); });
    while (shot.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        DrawFrame(image, FrameDrawer());
    return shot.get();
}

void CTestHandle::DrawFrame(const render::RenderImage_& image, render::IDrawer& drawer)
{
    bool changed = false;
    EXPECT_EQ(Base().CheckWindows(changed), RENDER_OK);
    EXPECT_EQ(drawer.DrawImage(image), RENDER_OK);
    EXPECT_EQ(RENDER_Present(*this), RENDER_OK);
}

} // namespace test
