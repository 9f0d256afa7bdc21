// What the Direct3D 11 tests share.
#pragma once

#include "base/drawer/d3d11drawer.h"
#include "base/drawer/d3d11gpures.h"
#include "base/renderbase/d3d11renderbase.h"
#include "basicimagedrawer.h"
#include "render/support/logcapture.h"
#include "render/support/methodpatches.h"
#include "render/support/testframe.h"
#include "render/support/testhandle.h"

namespace test
{

using render::ComPtr;

constexpr int SIDE = 64;

// The upper left half of the target, in device coordinates.
constexpr std::array<float, 9> UPPER_LEFT{-1, 1, 0, 1, 1, 0, -1, -1, 0};
constexpr std::array<float, 9> LOWER_RIGHT{1, -1, 0, -1, -1, 0, 1, 1, 0};

// For CMethodPatches.
constexpr auto OUT_OF_MEMORY = [](auto...) { return E_OUTOFMEMORY; };

// A window with a Direct3D 11 handle, and ways into its back-end.
class CD3D11Window : public CTestHandle
{
public:
    explicit CD3D11Window(int x = 0) : CTestHandle(RENDER_TYPE_D3D11, SIDE, SIDE, x) {}

    std::weak_ptr<render::IRenderBase> WeakBase() const { return Factory().m_pRenderBase; }
    const render::D3D11RenderEnv& Env() const { return *render::GetD3D11RenderEnv(WeakBase()); }
    ID3D11Device* Device() const { return Env().pD3d11Device; }
    ID3D11DeviceContext* Context() const { return Env().pD3d11Context; }

    // The handle's own drawer is made for frames without a colour description.
    render::CBasicImageDrawer DrawerFor(const render::RenderImage_& image) const;

    // A pipeline that holds one triangle.
    std::unique_ptr<render::CRenderPipelineDrawer> Triangle(const std::array<float, 9>& corners,
                                                            const Rgb& color) const;

    // A bare drawer of the back-end, whose shader holds these vertices in one colour.
    std::shared_ptr<render::CD3D11Drawer> GeometryDrawer(std::span<const float> corners, const Rgb& color) const;

    uint32_t CheckWindows() const;

    // Without a drawer named, the frame gets one that is made for it.
    using CTestHandle::ShowFrame;
    CPicture ShowFrame(const render::RenderImage_& image) { return ShowFrame(image, DrawerFor(image).GetDrawer()); }
};

// A GPU frame with a luma and a chroma view, as a decoder would hand it over. The samples are of the given depth.
class CDecodedFrame
{
public:
    CDecodedFrame(ID3D11Device* device, uint32_t side, const Quadrants& quadrants = QUADRANTS,
                  render::BIT_DEPTH depth = render::BIT_DEPTH_8);
    CDecodedFrame(const CDecodedFrame&) = delete;
    CDecodedFrame& operator=(const CDecodedFrame&) = delete;

    ComPtr<ID3D11ShaderResourceView> luma;
    ComPtr<ID3D11ShaderResourceView> chroma;
    render::D3D11DecoderViews views{};
    render::RenderImage_ image;
};

// NV12, or P010 with its ten bits at the top of each word.
CTestFrame SemiPlanarFrame(uint32_t width, uint32_t height, Quadrants quadrants, render::BIT_DEPTH depth);

} // namespace test
