/*
 * Brings a frame to the screen in a state that can be captured and compared. ShowFrame checks the
 * window, draws and passes on to Show, which presents, lets Settle wait for the device and then
 * captures. IsShowing and ExpectShowing compare the capture with the colours that the driver makes
 * of the samples.
 */
#include "render/d3d9/d3d9support.h"

#include "base/yuvplanes.h"

using namespace render;

namespace test
{
namespace
{

// The driver's conversion, which takes the samples for full range, is exact to within a level.
constexpr int SHOWING_TOLERANCE = 1;

} // namespace

CTestSurface::CTestSurface(const CTestHandle& handle, uint32_t width, uint32_t height, const Quadrants& quadrants)
{
    constexpr auto NV12 = static_cast<D3DFORMAT>(MAKEFOURCC('N', 'V', '1', '2'));
    // Eight spare rows part the luma from the chroma: at a height of 60 the chroma starts at row
    // 68, which uHeightStride tells the reader.
    const uint32_t rows = height + 8;
    if (FAILED(EnvOf(handle).pD3DD->CreateOffscreenPlainSurface(width, rows, NV12, D3DPOOL_DEFAULT, &surface, nullptr)))
        throw std::runtime_error("no NV12 surface");

    const CTestFrame frame(width, height, quadrants, {.format = IMAGE_FORMAT_NV12});
    const CLockedSurface locked(surface.Get(), 0);
    auto* const bits = static_cast<uint8_t*>(locked.Rect().pBits);
    const size_t pitch = locked.Rect().Pitch;
    CopyPlane(bits, pitch, frame.image.pData[0], width, width, height);
    CopyPlane(bits + rows * pitch, pitch, frame.image.pData[1], width, width, height / 2);

    // The first plane pointer is the surface itself, not its pixels, and holds no reference, so
    // the image must not be used after this object is gone.
    image = {.eDeviceType = DEVICE_TYPE_GPU,
             .eImageFormat = IMAGE_FORMAT_NV12,
             .pData = {reinterpret_cast<uint8_t*>(surface.Get())},
             .uWidth = {width},
             .uHeight = {height},
             .uHeightStride = {rows}};
}

void Settle(IRenderBase& base)
{
    Microsoft::WRL::ComPtr<IDirect3DQuery9> done;
    ASSERT_EQ(static_cast<D3D9RenderEnv*>(base.GetRenderEnv())->pD3DD->CreateQuery(D3DQUERYTYPE_EVENT, &done), D3D_OK);
    const auto finish = [&done] {
        // The query is done once the device has worked through everything issued before it. The
        // flush sends off commands that are still buffered, which the wait would otherwise miss.
        done->Issue(D3DISSUE_END);
        EXPECT_TRUE(WaitUntil([&done] { return done->GetData(nullptr, 0, D3DGETDATA_FLUSH) == D3D_OK; }));
    };
    finish();
    static_cast<CD3D9RenderBase&>(base).GetSwapchainBackbufferPtr();
    EXPECT_EQ(base.Render(), RENDER_OK);
    finish();
}

CPicture Show(CTestHandle& handle)
{
    EXPECT_EQ(RENDER_Present(handle), RENDER_OK);
    Settle(handle.Base());
    return handle.Window().Capture();
}

CPicture ShowFrame(CTestHandle& handle, const RenderImage_& image)
{
    bool changed = false;
    // The drawer is called directly, so a new window size has to be picked up first.
    EXPECT_EQ(handle.Base().CheckWindows(changed), RENDER_OK);
    EXPECT_EQ(handle.FrameDrawer().DrawImage(image), RENDER_OK);
    return Show(handle);
}

testing::Matcher<Rgb> IsShowing(const Yuv& sample)
{
    return IsNear(ToFullRangeRgb(sample), SHOWING_TOLERANCE);
}

void ExpectShowing(const CPicture& picture, const Quadrants& quadrants)
{
    ExpectFullRangeQuadrants(picture, quadrants, SHOWING_TOLERANCE);
}

const D3D9RenderEnv& EnvOf(const CTestHandle& handle)
{
    return *static_cast<D3D9RenderEnv*>(handle.Base().GetRenderEnv());
}

} // namespace test
