// What the Direct3D 9 tests share.
#pragma once

#include "base/renderbase/d3d9renderbase.h"
#include "render/support/methodpatches.h"
#include "render/support/testframe.h"
#include "render/support/testhandle.h"

namespace test
{

// An NV12 surface on the handle's device, as a decoder would hand it over. Its last rows are padding.
class CTestSurface
{
public:
    CTestSurface(const CTestHandle& handle, uint32_t width, uint32_t height, const Quadrants& quadrants = QUADRANTS);

    render::RenderImage_ image;
    Microsoft::WRL::ComPtr<IDirect3DSurface9> surface;
};

// Under Wine a present is queued behind the compiling of shaders, and the first one after a resize may be cut to the
// window's old size. So this presents the back buffer a second time and waits for the device.
void Settle(render::IRenderBase& base);

// As those of CTestHandle, but settled.
CPicture Show(CTestHandle& handle);
CPicture ShowFrame(CTestHandle& handle, const render::RenderImage_& image);

// The driver converts YUV for the screen, and Wine's takes the samples as full-range BT.601.
testing::Matcher<Rgb> IsShowing(const Yuv& sample);
void ExpectShowing(const CPicture& picture, const Quadrants& quadrants);

const render::D3D9RenderEnv& EnvOf(const CTestHandle& handle);

} // namespace test
