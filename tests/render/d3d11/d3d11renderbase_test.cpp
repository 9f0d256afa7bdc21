#include "render/d3d11/d3d11fixture.h"

#include "base/drawer/d3d11drawer.h"
#include "shaders/d3d11/d3d11elementshader.h"

using namespace render;
using namespace test;

namespace
{

// While anybody holds it, the swap chain cannot be resized.
ComPtr<ID3D11Resource> BackBufferOf(CD3D11Window& window)
{
    ComPtr<ID3D11RenderTargetView> view;
    ComPtr<ID3D11Resource> buffer;
    window.Context()->OMGetRenderTargets(1, &view, nullptr);
    view->GetResource(&buffer);
    return buffer;
}

} // namespace

TEST(D3D11RenderBase, FailsItsDrawsAfterAFailedResizeAndTriesAgainAtTheNextFrame)
{
    CD3D11Window window;
    const auto triangle = window.Triangle(LOWER_RIGHT, RED);
    ASSERT_EQ(triangle->DrawGeometry(), RENDER_OK);
    ComPtr<ID3D11Resource> held = BackBufferOf(window);
    window.Show();

    const RenderColor_ black = Opaque(BLACK);
    window.Window().Resize(3 * SIDE, 2 * SIDE);
    for (int frame = 0; frame < 2; ++frame)
    {
        EXPECT_EQ(window.CheckWindows(), RENDER_ERR_NO_SWAPCHAIN);
        EXPECT_EQ(triangle->DrawGeometry(), RENDER_ERR_NO_SWAPCHAIN);
        EXPECT_EQ(window.FrameDrawer().DrawImage(CTestFrame(16, 16).image), RENDER_ERR_NO_SWAPCHAIN);
        EXPECT_EQ(RENDER_ClearScreen(window, &black), RENDER_ERR_NO_SWAPCHAIN);
        EXPECT_EQ(RENDER_Present(window), RENDER_ERR_NOTHING_DRAWN);
    }

    held.Reset();
    ExpectQuadrants(window.ShowFrame(CTestFrame(16, 16).image), QUADRANTS, 2);
}

TEST(D3D11RenderBase, CarriesNoGeometryOverFromAFailedPresent)
{
    CD3D11Window window;
    const auto drawLine = [&](int32_t y) {
        const RenderPoint2D_ ends[] = {{0, y}, {SIDE, y}};
        EXPECT_EQ(RENDER_DrawLines(window, ends, 2), RENDER_OK);
    };
    drawLine(10);
    {
        CMethodPatches patches;
        patches.Replace(window.Device(), &ID3D11Device::CreateBuffer, OUT_OF_MEMORY);
        EXPECT_NE(RENDER_Present(window), RENDER_OK);
    }

    drawLine(40);
    const CPicture picture = window.Show();
    EXPECT_NEAR(picture.InkBounds(picture.All(), BLACK).top, 40, 2);
}

TEST(D3D11RenderBase, RefusesAnEnvironmentWithoutDeviceOrOfAnotherBackEndAndAMissingWindow)
{
    const CTestWindow window(SIDE, SIDE, 2 * SIDE);
    const D3D11RenderEnv real = CD3D11Window().Env();
    D3D11RenderEnv noDevice = real;
    noDevice.pD3d11Device = nullptr;
    D3D11RenderEnv foreign = real;
    foreign.eRenderType = RENDER_TYPE_D3D9;

    EXPECT_THROW(CD3D11RenderBase(&noDevice, nullptr, window.Handle()), const char*);
    EXPECT_THROW(CD3D11RenderBase(&foreign, nullptr, window.Handle()), const char*);
    EXPECT_THROW(CD3D11RenderBase(&real, nullptr, nullptr), const char*);
    EXPECT_NO_THROW(CD3D11RenderBase(&real, nullptr, window.Handle()));
}

TEST(D3D11RenderBase, RefusesATargetItCannotDrawIntoAndLeavesTheLastWindowAlone)
{
    CD3D11Window window;
    CD3D11Window last(2 * SIDE);
    const auto drawer = std::make_shared<CD3D11Drawer>(window.WeakBase());
    const auto shader = std::make_shared<CD3D11ElementShader>(window.WeakBase());
    const std::vector colors(4, Opaque(RED));
    ASSERT_EQ(shader->Bind(drawer, SHADER_NAME::Geometry), RENDER_OK);
    ASSERT_EQ(shader->UploadVerAndTexCoords({4, FULL_QUAD_POSITIONS, nullptr, colors.data()}), RENDER_OK);

    const auto empty = std::make_shared<CD3D11GPURes>(window.WeakBase());
    const auto planar = std::make_shared<CD3D11GPURes>(window.WeakBase());
    ASSERT_EQ(planar->UpdateGPURes(CTestFrame(16, 16).image), RENDER_OK);

    ASSERT_EQ(last.Triangle(UPPER_LEFT, GREEN)->DrawGeometry(), RENDER_OK);
    for (const auto& target : {empty, planar})
    {
        EXPECT_EQ(drawer->DrawGeometry(target, GEOMETRY_TRIANGLE_STRIP, 0), RENDER_ERR_NULL);
        EXPECT_EQ(drawer->Draw(target, GEOMETRY_TRIANGLE_STRIP, planar), RENDER_ERR_NULL);
    }
    EXPECT_EQ(RENDER_Present(window), RENDER_ERR_NOTHING_DRAWN);
    const CPicture picture = last.Show();
    EXPECT_EQ(AtQuadrant(picture, 0), GREEN);
    EXPECT_EQ(picture.Count(picture.All(), RED), 0);
}

TEST(D3D11RenderBase, LetsTheUserCallbackPaintOverTheFrame)
{
    CD3D11Window window;
    RECT corner{0, 0, SIDE / 2, SIDE / 2};
    window.Base().m_pUserData1 = &corner;
    window.Base().m_pUserDrawCallback = [](HWND, HDC context, void* rect, void*) {
        FillRect(context, static_cast<RECT*>(rect), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    };
    for (const Rgb& color : {RED, BLUE})
    {
        ASSERT_EQ(window.Triangle(LOWER_RIGHT, color)->DrawGeometry(), RENDER_OK);
        const CPicture picture = window.Show();
        EXPECT_EQ(AtQuadrant(picture, 0), WHITE);
        EXPECT_EQ(AtQuadrant(picture, 3), color);
    }
}

TEST(D3D11RenderBase, LeavesNothingOnTheDeviceWhenItsHandleIsDestroyed)
{
    ID3D11Device* const device = CD3D11Window().Device();
    const auto referencesWithAWindow = [&] {
        CD3D11Window window;
        EXPECT_EQ(window.Base().SetAntiling(true), RENDER_OK);
        window.ShowFrame(CTestFrame(16, 16).image, window.FrameDrawer());
        window.ShowFrame(CDecodedFrame(device, 16).image);
        return References(device);
    };

    // The first window's programs stay, for all later ones.
    referencesWithAWindow();
    const ULONG before = References(device);
    EXPECT_GT(referencesWithAWindow(), before);
    EXPECT_EQ(References(device), before);

    // What is still bound stays alive without showing in that count.
    ComPtr<ID3D11DeviceContext> context;
    ComPtr<ID3D11RenderTargetView> target;
    ComPtr<ID3D11ShaderResourceView> texture;
    device->GetImmediateContext(&context);
    context->OMGetRenderTargets(1, &target, nullptr);
    context->PSGetShaderResources(0, 1, &texture);
    EXPECT_EQ(target.Get(), nullptr);
    EXPECT_EQ(texture.Get(), nullptr);
}
