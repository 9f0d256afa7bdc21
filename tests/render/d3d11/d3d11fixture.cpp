/*
 * Builds what the Direct3D 11 tests draw with: drawers, pipelines with fixed vertices, and frames
 * in system or video memory. A decoded frame starts as a SemiPlanarFrame whose two planes MakeView
 * copies into textures. A view that cannot be made throws, whereas a pipeline or shader that fails
 * to set up is reported as a test failure and returned all the same.
 */
#include "render/d3d11/d3d11fixture.h"

#include "shaders/d3d11/d3d11elementshader.h"

using namespace render;

namespace test
{
namespace
{

ComPtr<ID3D11ShaderResourceView> MakeView(ID3D11Device* device, uint32_t side, DXGI_FORMAT format,
                                          const D3D11_SUBRESOURCE_DATA& samples)
{
    // One mip level and no array. The samples are copied while the texture is created, so they may
    // go away afterwards. The view keeps its texture alive once the local pointer is gone.
    const CD3D11_TEXTURE2D_DESC desc(format, side, side, 1, 1);
    ComPtr<ID3D11Texture2D> texture;
    ComPtr<ID3D11ShaderResourceView> view;
    if (FAILED(device->CreateTexture2D(&desc, &samples, &texture)) ||
        FAILED(device->CreateShaderResourceView(texture.Get(), nullptr, &view)))
        throw std::runtime_error("no view of format " + std::to_string(format));
    return view;
}

} // namespace

CBasicImageDrawer CD3D11Window::DrawerFor(const RenderImage_& image) const
{
    // The record lives for this call only, which suffices for a drawer that reads it during
    // construction. It is attached to a copy, so the caller's image never points to it.
    const RenderHDRExtraInfo_ extraInfo{};
    RenderImage_ described = image;
    described.pHDRExtraInfo = &extraInfo;
    return {described, WeakBase(), Factory().m_Configuration};
}

std::unique_ptr<CRenderPipelineDrawer> CD3D11Window::Triangle(const std::array<float, 9>& corners,
                                                              const Rgb& color) const
{
    const std::vector colors(3, Opaque(color));
    auto pipeline = std::make_unique<CRenderPipelineDrawer>(WeakBase(), RENDER_TYPE_D3D11);
    EXPECT_EQ(pipeline->SetPipeline({.eShaderName = SHADER_NAME::Geometry, .eDrawerGeometryType = GEOMETRY_TRIANGLES}),
              RENDER_OK);
    EXPECT_EQ(pipeline->SetVerAndTexCoords(SHADER_NAME::Geometry, {3, corners.data(), nullptr, colors.data()}),
              RENDER_OK);
    return pipeline;
}

std::shared_ptr<CD3D11Drawer> CD3D11Window::GeometryDrawer(std::span<const float> corners, const Rgb& color) const
{
    // Three floats make a vertex, so the nine of UPPER_LEFT give a count of 3. Each vertex needs a
    // colour of its own, even though they are the same.
    const auto count = static_cast<uint32_t>(corners.size() / 3);
    const std::vector colors(count, Opaque(color));
    const auto drawer = std::make_shared<CD3D11Drawer>(WeakBase());
    const auto shader = std::make_shared<CD3D11ElementShader>(WeakBase());
    EXPECT_EQ(shader->Bind(drawer, SHADER_NAME::Geometry), RENDER_OK);
    EXPECT_EQ(shader->UploadVerAndTexCoords({count, corners.data(), nullptr, colors.data()}), RENDER_OK);
    return drawer;
}

uint32_t CD3D11Window::CheckWindows() const
{
    bool changed = false;
    return Base().CheckWindows(changed);
}

// The image carries the address of the views member in place of pixels. That address is taken
// before the views are filled and would be wrong in a copy, so the object has to stay where it is.
CDecodedFrame::CDecodedFrame(ID3D11Device* device, uint32_t side, const Quadrants& quadrants, BIT_DEPTH depth)
    : image{.eDeviceType = DEVICE_TYPE_GPU,
            .eImageFormat = IMAGE_FORMAT_NV12,
            .BitDepth = depth,
            .pData = {reinterpret_cast<uint8_t*>(&views)},
            .uWidth = {side},
            .uHeight = {side},
            .uWidthStride = {side},
            .uHeightStride = {side}}
{
    const CTestFrame frame = SemiPlanarFrame(side, side, quadrants, depth);
    const bool isWide = depth == BIT_DEPTH_10;
    luma = MakeView(device, side, isWide ? DXGI_FORMAT_R16_UNORM : DXGI_FORMAT_R8_UNORM,
                    {frame.image.pData[0], frame.image.uWidthStride[0], 0});
    // Chroma has half the side and two channels per texel, so an even side is needed for both
    // planes to match.
    chroma = MakeView(device, side / 2, isWide ? DXGI_FORMAT_R16G16_UNORM : DXGI_FORMAT_R8G8_UNORM,
                      {frame.image.pData[1], frame.image.uWidthStride[1], 0});
    // These are bare pointers; the luma and chroma members hold the references that keep them
    // valid.
    views = {nullptr, luma.Get(), chroma.Get()};
}

CTestFrame SemiPlanarFrame(uint32_t width, uint32_t height, Quadrants quadrants, BIT_DEPTH depth)
{
    // Ten-bit codes go to the top of a 16-bit word: 940 becomes 60160, which a 16-bit UNORM
    // texture reads as 60160 / 65535 = 0.918, close to 940 / 1023.
    const int shift = depth == BIT_DEPTH_10 ? 6 : 0;
    for (Yuv& sample : quadrants)
        sample = {sample.y << shift, sample.u << shift, sample.v << shift};
    return {width, height, quadrants, {.format = IMAGE_FORMAT_NV12, .depth = depth}};
}

} // namespace test
