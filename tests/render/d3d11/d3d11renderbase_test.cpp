/*
 * Runs whole frames through the D3D11 render base on a test window and judges them by return
 * codes, pixels and reference counts. A test takes a drawer from the window, draws, and ends the
 * frame with Show, which also gives the picture, or with RENDER_Present where the code matters.
 * Clear colour, anti-aliasing and size belong to the base and last from frame to frame, so the
 * order of calls within a test is part of what it checks. The two helpers look past Show at the
 * resources behind a target view.
 */
#include "render/d3d11/d3d11fixture.h"

using namespace render;
using namespace test;

namespace
{

// While anybody holds it, the swap chain cannot be resized.
ComPtr<ID3D11Resource> BackBufferOf(CD3D11Window& window)
{
    // Call this after a draw, while the back buffer is the bound target; with nothing bound the
    // view comes back null. Both getters add a reference: the view's is dropped on return, the
    // buffer's passes to the caller.
    ComPtr<ID3D11RenderTargetView> view;
    ComPtr<ID3D11Resource> buffer;
    window.Context()->OMGetRenderTargets(1, &view, nullptr);
    view->GetResource(&buffer);
    return buffer;
}

// The colour of one pixel of a B8G8R8A8 texture.
Rgb PixelOf(const CD3D11Window& window, ID3D11RenderTargetView* view, UINT x, UINT y)
{
    ComPtr<ID3D11Resource> texture;
    view->GetResource(&texture);
    // The CPU can read only a staging copy, and a 1 x 1 one is enough. The format has to fit the
    // source, because the copy does not convert.
    const CD3D11_TEXTURE2D_DESC desc(DXGI_FORMAT_B8G8R8A8_UNORM, 1, 1, 1, 1, 0, D3D11_USAGE_STAGING,
                                     D3D11_CPU_ACCESS_READ);
    ComPtr<ID3D11Texture2D> staging;
    EXPECT_HRESULT_SUCCEEDED(window.Device()->CreateTexture2D(&desc, nullptr, &staging));
    // Right, bottom and back are exclusive, so for (2, 2) the box is {2, 2, 0, 3, 3, 1}, which is
    // one texel.
    const D3D11_BOX pixel{x, y, 0, x + 1, y + 1, 1};
    window.Context()->CopySubresourceRegion(staging.Get(), 0, 0, 0, 0, texture.Get(), 0, &pixel);
    const CD3D11Mapping mapping(window.Context(), staging.Get(), D3D11_MAP_READ);
    EXPECT_HRESULT_SUCCEEDED(mapping.Result());
    const uint8_t* bgra = mapping.Bits();
    // The bytes lie in memory as B, G, R, A, so red is at index 2.
    return {bgra[2], bgra[1], bgra[0]};
}

} // namespace

TEST(D3D11RenderBase, StartsEachFrameFromTheLastClearColourWhereverItsFirstDrawGoes)
{
    // Neither black nor the colour of the triangle, so a frame that began from anything else would
    // show.
    constexpr Rgb SLATE{18, 21, 26};
    CD3D11Window window;
    const RenderColor_ background = Opaque(SLATE);
    ASSERT_EQ(RENDER_ClearScreen(window, &background), RENDER_OK);

    const auto texture = std::make_shared<CD3D11GPURes>(window.WeakBase());
    ASSERT_EQ(texture->ResetRes(ImageCommonInfo::RenderTarget(SIDE, SIDE)), RENDER_OK);
    // This is the frame's first draw and goes to the texture, not the window. The texture was
    // never cleared by the test itself, and the triangle misses (2, 2), so that pixel shows what
    // the frame started from.
    ASSERT_EQ(window.GeometryDrawer(LOWER_RIGHT, RED)->DrawGeometry(texture, GEOMETRY_TRIANGLES, 0), RENDER_OK);
    EXPECT_EQ(PixelOf(window, texture->GetTargetView(), 2, 2), SLATE);
    EXPECT_EQ(PixelOf(window, texture->GetTargetView(), SIDE - 2, SIDE - 2), RED);
    ASSERT_EQ(window.Triangle(LOWER_RIGHT, RED)->DrawGeometry(), RENDER_OK);
    window.Show();

    // The anti-alias target replaces the whole back buffer, so its clear is all that the corner can show.
    ASSERT_EQ(window.Base().SetAntiling(true), RENDER_OK);
    ASSERT_EQ(window.Triangle(LOWER_RIGHT, RED)->DrawGeometry(), RENDER_OK);
    const CPicture picture = window.Show();
    // Quadrants count row by row: 0 is upper left, 3 is lower right, so the triangle leaves 0 to
    // the clear colour.
    EXPECT_EQ(AtQuadrant(picture, 0), SLATE);
    EXPECT_EQ(AtQuadrant(picture, 3), RED);
}

TEST(D3D11RenderBase, NoticesAResizeOnlyBetweenFrames)
{
    CD3D11Window window;
    IRenderBase& base = window.Base();
    const auto triangle = window.Triangle(LOWER_RIGHT, RED);
    ASSERT_EQ(triangle->DrawGeometry(), RENDER_OK);
    // The frame is open here, as the triangle is drawn but not presented. Until the present the
    // base has to go on reporting the old width, or the rest of the frame would be laid out for
    // another size than its beginning.
    window.Window().Resize(2 * SIDE, SIDE);

    bool changed = false;
    EXPECT_EQ(base.CheckWindows(changed), RENDER_OK);
    EXPECT_FALSE(changed);
    // The 1U factor only makes the expected value unsigned.
    EXPECT_EQ(base.GetWindowWidth(), 1U * SIDE);
    ASSERT_EQ(RENDER_Present(window), RENDER_OK);

    // The same call as before, but now the present has closed the frame, so the new width of 2 *
    // SIDE is taken over.
    EXPECT_EQ(base.CheckWindows(changed), RENDER_OK);
    EXPECT_TRUE(changed);
    EXPECT_EQ(base.GetWindowWidth(), 2U * SIDE);
    ASSERT_EQ(triangle->DrawGeometry(), RENDER_OK);
    EXPECT_EQ(RENDER_Present(window), RENDER_OK);
}

TEST(D3D11Drawer, DrawsNothingForAGeometryTypeThatItHasNoTopologyFor)
{
    CD3D11Window window;
    const auto drawer = window.GeometryDrawer(FULL_QUAD_POSITIONS, RED);
    for (const DRAWER_GEOMETRY_TYPE type : {GEOMETRY_POINTS, GEOMETRY_TRIANGLE_STRIP})
    {
        EXPECT_EQ(drawer->DrawGeometry(nullptr, type, 0), RENDER_OK);
        const CPicture picture = window.Show();
        // The four corners cover the window as a strip, SIDE * SIDE pixels. As points they leave
        // no pixel at all, although the call still returns RENDER_OK.
        EXPECT_EQ(picture.Count(picture.All(), RED), type == GEOMETRY_POINTS ? 0 : SIDE * SIDE) << type;
    }
}

TEST(D3D11RenderBase, FailsItsDrawsAfterAFailedResizeAndTriesAgainAtTheNextFrame)
{
    CD3D11Window window;
    const auto triangle = window.Triangle(LOWER_RIGHT, RED);
    ASSERT_EQ(triangle->DrawGeometry(), RENDER_OK);
    // Taken between the draw and Show, because BackBufferOf reads the target that is bound at that
    // moment.
    ComPtr<ID3D11Resource> held = BackBufferOf(window);
    window.Show();

    // White differs from the black that the last check expects, so a colour kept in spite of the
    // error would be seen there.
    const RenderColor_ refused = Opaque(WHITE);
    window.Window().Resize(3 * SIDE, 2 * SIDE);
    // The second round shows that the failure lasts as long as the buffer is held, and does not
    // turn into a success on the old buffers.
    for (int frame = 0; frame < 2; ++frame)
    {
        EXPECT_EQ(window.CheckWindows(), RENDER_ERR_NO_SWAPCHAIN);
        EXPECT_EQ(triangle->DrawGeometry(), RENDER_ERR_NO_SWAPCHAIN);
        EXPECT_EQ(window.FrameDrawer().DrawImage(CTestFrame(16, 16).image), RENDER_ERR_NO_SWAPCHAIN);
        EXPECT_EQ(RENDER_ClearScreen(window, &refused), RENDER_ERR_NO_SWAPCHAIN);
        // With each draw refused the frame never began, so there is nothing to present.
        EXPECT_EQ(RENDER_Present(window), RENDER_ERR_NOTHING_DRAWN);
    }

    // This was the reference that blocked the resize. The next frame has to recover without any
    // further call from the user.
    held.Reset();
    ExpectQuadrants(window.ShowFrame(CTestFrame(16, 16).image), QUADRANTS, 2);
    ASSERT_EQ(triangle->DrawGeometry(), RENDER_OK);
    EXPECT_EQ(AtQuadrant(window.Show(), 0), BLACK) << "a refused clear colour is not kept";
}

TEST(D3D11RenderBase, CarriesNoGeometryOverFromAFailedPresent)
{
    CD3D11Window window;
    // Draws a horizontal line over the full width at height y, so the top of the ink tells which
    // line is in the picture.
    const auto drawLine = [&](int32_t y) {
        const RenderPoint2D_ ends[] = {{0, y}, {SIDE, y}};
        EXPECT_EQ(RENDER_DrawLines(window, ends, 2), RENDER_OK);
    };
    drawLine(10);
    {
        // The patch ends with this block, so only the first present fails.
        CMethodPatches patches;
        patches.Replace(window.Device(), &ID3D11Device::CreateBuffer, OUT_OF_MEMORY);
        EXPECT_NE(RENDER_Present(window), RENDER_OK);
    }

    drawLine(40);
    const CPicture picture = window.Show();
    // If the line at 10 had survived, the ink would begin near 10 and not near 40. The tolerance
    // of 2 leaves room for the line's thickness.
    EXPECT_NEAR(picture.InkBounds(picture.All(), BLACK).top, 40, 2);
}

TEST(D3D11RenderBase, RefusesAnEnvironmentWithoutDeviceOrOfAnotherBackEndAndAMissingWindow)
{
    const CTestWindow window(SIDE, SIDE, 2 * SIDE);
    // The window is gone at the end of this line and only the copied environment stays, so the
    // device in it must outlive single windows.
    const D3D11RenderEnv real = CD3D11Window().Env();
    // Each bad environment differs from the real one in one field, so a throw can be put down to
    // that field.
    D3D11RenderEnv noDevice = real;
    noDevice.pD3d11Device = nullptr;
    D3D11RenderEnv foreign = real;
    foreign.eRenderType = RENDER_TYPE_D3D9;

    CLogCapture log;
    EXPECT_THROW(CD3D11RenderBase(&noDevice, nullptr, window.Handle()), const char*);
    EXPECT_THROW(CD3D11RenderBase(&foreign, nullptr, window.Handle()), const char*);
    EXPECT_THROW(CD3D11RenderBase(&real, nullptr, nullptr), const char*);
    EXPECT_THAT(log.Take(), testing::HasSubstr("m_hWnd is NULL in SwapchainInit.\n"));
    // The counterpart to the throws: with the same null second argument, the untouched environment
    // and a real window are accepted.
    EXPECT_NO_THROW(CD3D11RenderBase(&real, nullptr, window.Handle()));
}

TEST(D3D11RenderBase, RefusesATargetItCannotDrawIntoAndLeavesTheLastWindowAlone)
{
    CD3D11Window window;
    // This window draws after the other one was made, so its target is the one left bound. A
    // refused draw that went ahead all the same would paint its red there.
    CD3D11Window last(2 * SIDE);
    const auto drawer = window.GeometryDrawer(FULL_QUAD_POSITIONS, RED);

    // Neither resource has a target to draw into: one was never filled, the other only holds an
    // uploaded picture.
    const auto empty = std::make_shared<CD3D11GPURes>(window.WeakBase());
    const auto planar = std::make_shared<CD3D11GPURes>(window.WeakBase());
    ASSERT_EQ(planar->UpdateGPURes(CTestFrame(16, 16).image), RENDER_OK);

    ASSERT_EQ(last.Triangle(UPPER_LEFT, GREEN)->DrawGeometry(), RENDER_OK);
    for (const auto& target : {empty, planar})
    {
        EXPECT_EQ(drawer->DrawGeometry(target, GEOMETRY_TRIANGLE_STRIP, 0), RENDER_ERR_NULL);
        EXPECT_EQ(drawer->Draw(target, GEOMETRY_TRIANGLE_STRIP, planar), RENDER_ERR_NULL);
    }
    // A refused draw must not count as the start of a frame.
    EXPECT_EQ(RENDER_Present(window), RENDER_ERR_NOTHING_DRAWN);
    const CPicture picture = last.Show();
    EXPECT_EQ(AtQuadrant(picture, 0), GREEN);
    EXPECT_EQ(picture.Count(picture.All(), RED), 0);
}

TEST(D3D11RenderBase, LetsTheUserCallbackPaintOverTheFrame)
{
    CD3D11Window window;
    RECT corner{0, 0, SIDE / 2, SIDE / 2};
    // The base hands this pointer back as the callback's third argument, so the rectangle has to
    // live until the last Show.
    window.Base().m_pUserData1 = &corner;
    window.Base().m_pUserDrawCallback = [](HWND, HDC context, void* rect, void*) {
        FillRect(context, static_cast<RECT*>(rect), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    };
    // Two frames with different colours show that the callback runs for each frame, on top of that
    // frame's own drawing.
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
    // Uses anti-aliasing, an uploaded frame and a decoder's frame, so that many kinds of resource
    // get made. The count is taken before the window is destroyed, as the return value is worked
    // out first.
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
    // Proves that a living window does raise the count; without this the equality below could hold
    // for no reason.
    EXPECT_GT(referencesWithAWindow(), before);
    EXPECT_EQ(References(device), before);

    // What is still bound stays alive without showing in that count.
    ComPtr<ID3D11DeviceContext> context;
    ComPtr<ID3D11RenderTargetView> target;
    ComPtr<ID3D11ShaderResourceView> texture;
    device->GetImmediateContext(&context);
    // Both getters hand out null for an empty slot, and a reference that the ComPtr gives back for
    // a used one.
    context->OMGetRenderTargets(1, &target, nullptr);
    context->PSGetShaderResources(0, 1, &texture);
    EXPECT_EQ(target.Get(), nullptr);
    EXPECT_EQ(texture.Get(), nullptr);
}
