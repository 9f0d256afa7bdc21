#include "render/support/testhandle.h"

#include "base/renderbase/d3d11renderenv.h"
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

    // Wine prepares a window for Direct3D at its first present. It finishes that, and wipes the window, when the
    // window's thread next handles its messages.
    if (type == RENDER_TYPE_D3D11)
    {
        const RenderColor_ black{};
        RENDER_ClearScreen(*this, &black);
        Capture();
    }
}

render::IDrawer& CTestHandle::FrameDrawer() const
{
    return Factory().m_pBasicImageDrawer->GetDrawer();
}

CPicture CTestHandle::Capture() const
{
    // The first draw with a shader compiles it, which can take longer than a picture has to stand still.
    if (RENDER_GetRenderType(*this) == RENDER_TYPE_D3D11)
    {
        const auto& env = *static_cast<render::D3D11RenderEnv*>(Base().GetRenderEnv());
        const D3D11_QUERY_DESC event{D3D11_QUERY_EVENT, 0};
        render::ComPtr<ID3D11Query> done;
        if (FAILED(env.pD3d11Device->CreateQuery(&event, &done)))
            throw std::runtime_error("no event query");

        const std::lock_guard lock(*env.pContextMutex);
        env.pD3d11Context->End(done.Get());
        EXPECT_TRUE(WaitUntil([&] { return env.pD3d11Context->GetData(done.Get(), nullptr, 0, 0) == S_OK; }));
    }
    return m_Window.Capture();
}

CPicture CTestHandle::Show()
{
    EXPECT_EQ(RENDER_Present(*this), RENDER_OK);
    return Capture();
}

CPicture CTestHandle::ShowFrame(const render::RenderImage_& image)
{
    return ShowFrame(image, FrameDrawer());
}

CPicture CTestHandle::ShowFrame(const render::RenderImage_& image, render::IDrawer& drawer)
{
    DrawFrame(image, drawer);
    return Capture();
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
