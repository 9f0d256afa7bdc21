#pragma once

#include "base/drawer/drawer.h"
#include "base/renderbase/renderbase.h"
#include "renderfactory.h"
#include "support/testwindow.h"

namespace test
{

constexpr RenderColor_ Opaque(const Rgb& color)
{
    return {static_cast<uint32_t>(color.r), static_cast<uint32_t>(color.g), static_cast<uint32_t>(color.b), 255};
}

// A window with a render handle on it. The constructor throws, which fails the test, unless the handle really got
// the back-end asked for. It converts to the handle, for the RENDER_ functions.
class CTestHandle
{
public:
    CTestHandle(RENDER_TYPE type, int width, int height, int x = 0, int y = 0, DEVICE_TYPE device = DEVICE_TYPE_CPU);

    operator void*() const { return m_pHandle.get(); }

    CTestWindow& Window() { return m_Window; }
    render::CRenderFactory& Factory() const { return *static_cast<render::CRenderFactory*>(m_pHandle.get()); }
    render::IRenderBase& Base() const { return *Factory().m_pRenderBase; }
    render::IDrawer& FrameDrawer() const;

    // What the window shows once the device has done all that it was given.
    CPicture Capture() const;

    // Presents, and gives what the window then shows.
    CPicture Show();

    // One whole frame, as a player would draw it: the window check, the image, the present.
    CPicture ShowFrame(const render::RenderImage_& image);
    CPicture ShowFrame(const render::RenderImage_& image, render::IDrawer& drawer);

    // Takes a screenshot from a second thread while this one draws the image again and again.
    const render::RenderImage_* ScreenShotOf(const render::RenderImage_& image);

private:
    void DrawFrame(const render::RenderImage_& image, render::IDrawer& drawer);

    CTestWindow m_Window;
    std::unique_ptr<void, decltype(&RENDER_Destroy)> m_pHandle{nullptr, RENDER_Destroy};
};

} // namespace test
