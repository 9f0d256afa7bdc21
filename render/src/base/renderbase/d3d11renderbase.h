#pragma once

#include "base/renderbase/d3d11colorspace.h"
#include "base/renderbase/d3d11renderenv.h"
#include "base/renderbase/renderbase.h"

namespace render
{

class CD3D11Device;
class CD3D11OffScreenRes;

enum BLEND_MODE : uint32_t
{
    BLEND_MODE_ALPHA = 0,
    BLEND_MODE_MASK = 1, // multiplies the target by the drawn alpha
};

// A window's swap chain on the device that all windows share. The context mutex guards the swap chain, its buffer
// and view, the textures of the anti-alias target and the background colour.
class CD3D11RenderBase : public IRenderBase
{
public:
    // Without an environment it uses the device of the process. Throws when there is no swap chain to be had.
    CD3D11RenderBase(const D3D11RenderEnv* pEnv, const RenderColorFormat_* pColorFormat, HWND hWnd);
    ~CD3D11RenderBase() override;

    uint32_t CheckWindows(bool& bWinChanged) override;

    // The caller holds the context mutex. A refused target counts no draw.
    uint32_t SetRenderTarget(const std::shared_ptr<IGPURes>& pTarget) override;

    uint32_t Render() override;
    uint32_t CleanScreen(const RenderColor_* pColor) override;
    uint32_t SetAntiling(bool bEnable) override;

    // The caller holds the context mutex.
    uint32_t CommitDataToRenderTarget() override;

    void* GetRenderEnv() override { return &m_D3D11RenderEnv; }
    std::shared_ptr<IGPURes> GetOffScreenRes() override;
    uint32_t SetColorSpace(const RenderColorFormat_* pColorFormat) override;
    void SetHDRMetadata(const RenderHDRMetadata_* pMetadata) override;
    uint32_t GetColorPrimaries() override;
    uint32_t GetDisplayLuminancePeek() override;

    // The caller holds the context mutex, and returns to alpha blending before it lets go: all windows rely on that.
    void SetBlendMode(BLEND_MODE mode);

    std::atomic<BLEND_MODE> m_uBlendMode = BLEND_MODE_ALPHA; // of the next textured draw only
    std::atomic<const DXGIColorSpaceEntry*> m_dxgiColorspace = nullptr;

protected:
    bool DrawImageSnapshotByGPU(const RenderImage_& stImage);

    // Empty where the system is too old for them.
    ComPtr<IDXGISwapChain3> m_pSwapChain3;
    ComPtr<IDXGISwapChain4> m_pSwapChain4;

private:
    bool SwapchainInit();
    bool CreateSwapchain();
    bool CreateBackBufferView();
    bool CreateRenderStates();
    bool ResizeSwapchain();
    uint32_t CallUserDrawCallback();
    bool ResetDrawImageMapTex(const RenderImage_& stImage);

    const std::shared_ptr<CD3D11Device> m_pDevice; // empty when the environment is the caller's
    D3D11RenderEnv m_D3D11RenderEnv;
    ComPtr<IDXGIFactory2> m_pDXGIFactory; // Wine's swap chain still uses it after giving up its own reference
    ComPtr<IDXGISwapChain1> m_pSwapChain;
    ComPtr<ID3D11Texture2D> m_pBackBuffer;
    ComPtr<ID3D11RenderTargetView> m_pRenderTargetView; // empty after a failed resize
    std::atomic<bool> m_bResizeFailed = false;
    ComPtr<ID3D11SamplerState> m_pSamplerState;
    ComPtr<ID3D11BlendState> m_pBlendStateAlpha;
    ComPtr<ID3D11BlendState> m_pBlendStateMask;
    ComPtr<ID3D11RasterizerState> m_pRasterizerState;
    std::atomic<std::shared_ptr<CD3D11OffScreenRes>> m_pOffScreenRes;
    ComPtr<ID3D11Texture2D> m_pDrawImageMapTex; // the snapshot's staging texture, under the screenshot mutex
    RenderColor_ m_BackgroundColor{0, 0, 0, MAX_COLOR_COMPONENT};
};

} // namespace render
