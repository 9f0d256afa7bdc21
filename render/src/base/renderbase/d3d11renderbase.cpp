/*
 * Shows a window's frames through a DXGI swap chain, from its creation through resizing to its
 * release. A frame starts with CheckWindows, which may resize the buffers, goes on with draws that
 * pick their target through SetRenderTarget, and ends in Render, which resolves the anti-alias
 * target if the latest draw went there, lets the user callback paint with GDI and presents. The
 * draw count ties these steps together: a resize happens only while it is 0, and the draw that
 * makes it 1 clears the target. The immediate context is shared with other windows, so its mutex
 * is held around drawing, presenting and resizing.
 */
#include "base/renderbase/d3d11renderbase.h"

#include "base/creation.h"
#include "base/drawer/d3d11gpures.h"
#include "base/drawer/d3d11offscreenres.h"
#include "base/renderbase/d3d11objsingleton.h"

#include <cfloat>

namespace render
{
namespace
{

// Both peaks are in cd/m². They follow from the transfer function of the swap chain and are not
// measured: 10000 is the upper end of the ST 2084 curve.
constexpr uint32_t SDR_PEAK_NITS = 100;
constexpr uint32_t ST2084_PEAK_NITS = 10000;

// A single buffer is allowed only with the older blit effects such as DISCARD; a flip effect would
// need two or more. The GDI flag is what lets CallUserDrawCallback get a device context from the
// buffer, and CommitDataToRenderTarget resolves in this same format.
constexpr DXGI_SWAP_CHAIN_DESC1 SWAP_CHAIN_DESC{.Width = 0, // that of the window
                                                .Height = 0,
                                                .Format = DXGI_FORMAT_B8G8R8A8_UNORM,
                                                .Stereo = FALSE,
                                                .SampleDesc = {1, 0},
                                                .BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT,
                                                .BufferCount = 1,
                                                .Scaling = DXGI_SCALING_STRETCH,
                                                .SwapEffect = DXGI_SWAP_EFFECT_DISCARD,
                                                .AlphaMode = DXGI_ALPHA_MODE_UNSPECIFIED,
                                                .Flags = DXGI_SWAP_CHAIN_FLAG_GDI_COMPATIBLE};

// Clamping keeps linear filtering at the edge of a picture from mixing in texels of the opposite
// edge.
constexpr D3D11_SAMPLER_DESC SAMPLER_DESC{.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR,
                                          .AddressU = D3D11_TEXTURE_ADDRESS_CLAMP,
                                          .AddressV = D3D11_TEXTURE_ADDRESS_CLAMP,
                                          .AddressW = D3D11_TEXTURE_ADDRESS_CLAMP,
                                          .MipLODBias = 0,
                                          .MaxAnisotropy = 1,
                                          .ComparisonFunc = D3D11_COMPARISON_NEVER,
                                          .BorderColor = {},
                                          .MinLOD = -FLT_MAX,
                                          .MaxLOD = FLT_MAX};

// Colour becomes drawn * source + target * destination, while the drawn alpha simply replaces the
// target's. Take a drawn colour of 0.4 with alpha 0.25 over a target of 0.8: SRC_ALPHA and
// INV_SRC_ALPHA give 0.1 + 0.6 = 0.7, whereas ZERO and SRC_ALPHA ignore the drawn colour and give
// 0.8 * 0.25 = 0.2.
D3D11_BLEND_DESC BlendDesc(D3D11_BLEND source, D3D11_BLEND destination)
{
    D3D11_BLEND_DESC desc{};
    desc.RenderTarget[0] = {.BlendEnable = TRUE,
                            .SrcBlend = source,
                            .DestBlend = destination,
                            .BlendOp = D3D11_BLEND_OP_ADD,
                            .SrcBlendAlpha = D3D11_BLEND_ONE,
                            .DestBlendAlpha = D3D11_BLEND_ZERO,
                            .BlendOpAlpha = D3D11_BLEND_OP_ADD,
                            .RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL};
    return desc;
}

// NULL when the resource cannot be drawn into.
ID3D11RenderTargetView* TargetViewOf(IGPURes& target)
{
    // This view is passed on without a test; SetRenderTarget refuses it if it is NULL.
    if (const auto* offScreen = dynamic_cast<CD3D11OffScreenRes*>(&target))
        return offScreen->GetTargetView();

    auto* resource = dynamic_cast<CD3D11GPURes*>(&target);
    if (!resource)
    {
        RenderLogError("Both of the OffScreen and GPU Res RenderTarget is invalid!\n");
        return nullptr;
    }
    const IMAGE_FORMAT format = resource->m_stImageCommonInfo.m_eImageFormat;
    // A picture serves as a target only as one RGBA texture, because a single view cannot reach
    // the planes of a format that is spread over several resources.
    if (resource->GetTargetView() && resource->GetResourceNum() == 1 && format == IMAGE_FORMAT_RGBA)
        return resource->GetTargetView();

    RenderLogError("rendertarget is invalid:TargetView:%p,m_uResourceNum:%d,m_stImageCommonInfo.m_eImageFormat:%d\n",
                   resource->GetTargetView(), resource->GetResourceNum(), format);
    return nullptr;
}

// The context keeps alive whatever is bound to it. Every draw binds these anew, so no other window misses them; the
// sampler, blend and rasterizer states are alike for all windows and have to stay.
void UnbindDrawResources(ID3D11DeviceContext* context)
{
    // Binding NULL to a slot drops the reference that the slot held, so the arrays cover as many
    // slots as are to be emptied.
    ID3D11ShaderResourceView* const noViews[MAX_PLANES]{};
    ID3D11Buffer* const noBuffers[2]{};
    const UINT zero = 0;
    context->OMSetRenderTargets(0, nullptr, nullptr);
    context->PSSetShaderResources(0, std::size(noViews), noViews);
    context->PSSetConstantBuffers(0, std::size(noBuffers), noBuffers);
    context->PSSetShader(nullptr, nullptr, 0);
    context->VSSetShader(nullptr, nullptr, 0);
    context->IASetInputLayout(nullptr);
    context->IASetVertexBuffers(0, 1, noBuffers, &zero, &zero);
    context->IASetIndexBuffer(nullptr, DXGI_FORMAT_R32_UINT, 0);
}

// Wine's device remembers the swap chain that it last drew into, and reads it once more after its release. It turns to
// its own at the first flush after it has lost its target, so it is given one to lose.
void TurnAwayFromSwapChains(const D3D11RenderEnv& env)
{
    const D3D11_TEXTURE2D_DESC desc = MakeTextureDesc(ImageCommonInfo::RenderTarget(1, 1), SWAP_CHAIN_DESC.Format);
    {
        // Both references end with this block, before the flush below; that is how the device
        // comes to lose the target.
        ComPtr<ID3D11Texture2D> texture;
        ComPtr<ID3D11RenderTargetView> view;
        constexpr float BLACK[4]{};
        if (SUCCEEDED(env.pD3d11Device->CreateTexture2D(&desc, nullptr, &texture)) &&
            SUCCEEDED(env.pD3d11Device->CreateRenderTargetView(texture.Get(), nullptr, &view)))
            env.pD3d11Context->ClearRenderTargetView(view.Get(), BLACK);
    }
    env.pD3d11Context->Flush();
}

std::optional<DXGI_COLOR_SPACE_TYPE> DisplayColorSpace(IDXGISwapChain* swapChain)
{
    ComPtr<IDXGIOutput> output;
    ComPtr<IDXGIOutput6> output6;
    DXGI_OUTPUT_DESC1 desc{};
    // Each step can fail, for instance where the system has no IDXGIOutput6. The choice of colour
    // space then goes ahead without the display's own.
    if (FAILED(swapChain->GetContainingOutput(&output)) || FAILED(output.As(&output6)) ||
        FAILED(output6->GetDesc1(&desc)))
        return std::nullopt;
    return desc.ColorSpace;
}

// The GDI device context of a surface, for a scope; NULL when the surface refuses.
class CSurfaceDC
{
public:
    explicit CSurfaceDC(IDXGISurface1* surface) : m_pSurface(surface)
    {
        // FALSE asks for the present contents to be kept, so that GDI paints over the video
        // picture and not over an undefined one.
        if (const HRESULT result = surface->GetDC(FALSE, &m_hDC); FAILED(result))
            RenderLogWarn("GetDC Error.hr:%x\n", result);
    }
    ~CSurfaceDC()
    {
        // Only a context that was obtained may be released. NULL stands for no particular dirty
        // rectangle, which reports the whole surface as changed.
        if (m_hDC)
            m_pSurface->ReleaseDC(nullptr);
    }
    CSurfaceDC(const CSurfaceDC&) = delete;
    CSurfaceDC& operator=(const CSurfaceDC&) = delete;

    HDC Get() const { return m_hDC; }

private:
    // Not owned: the surface has to outlive this object, as pSurfaceForDC does by being declared
    // before it.
    IDXGISurface1* const m_pSurface;
    HDC m_hDC = nullptr;
};

} // namespace

// The initialisers rely on the order of declaration: m_pDevice comes before m_D3D11RenderEnv,
// which reads it when no environment is given. A given environment is copied, but only as
// pointers, so the caller must keep its device, context and mutex alive until the destructor has
// run.
CD3D11RenderBase::CD3D11RenderBase(const D3D11RenderEnv* pEnv, const RenderColorFormat_* pColorFormat, HWND hWnd)
    : IRenderBase(hWnd), m_pDevice(pEnv ? nullptr : CD3DX11ObjSingleton::GetInstance().m_pDevice),
      m_D3D11RenderEnv(pEnv ? *pEnv : m_pDevice->GetRenderEnv())
{
    // The exceptions here are string literals, so a handler has to catch const char*.
    if (m_D3D11RenderEnv.eRenderType != RENDER_TYPE_D3D11)
        throw "the HW RenderEnv is not D3D11 Data!";
    if (!SwapchainInit())
    {
        RenderLogError("SwapchainInit Failed.\n");
        throw "SwapchainInit error!";
    }

    // The results of this call and the next are not looked at: neither a missing state nor a
    // refused colour space keeps the window from being created.
    CreateRenderStates();
    // The qualified name spells out that this class's own version runs; an override in a derived
    // class cannot be reached while the base is still under construction.
    CD3D11RenderBase::SetColorSpace(pColorFormat);
    // The hook captures this and is therefore good only for the lifetime of the object.
    m_SnapshotByGPUHook = [this](const RenderImage_& image) { return DrawImageSnapshotByGPU(image); };
}

CD3D11RenderBase::~CD3D11RenderBase()
{
    RenderLogInfo("~CD3D11RenderBase this:%p\n", this);
    const std::lock_guard lock(*m_D3D11RenderEnv.pContextMutex);
    // The order counts: first the context gives up its references, then the view and the buffer
    // go, and the swap chain's interfaces come last. A swap chain lives on as long as one
    // reference to it or its buffer is left, and the final flush could then not destroy it.
    UnbindDrawResources(m_D3D11RenderEnv.pD3d11Context);
    TurnAwayFromSwapChains(m_D3D11RenderEnv);
    m_pRenderTargetView.Reset();
    m_pBackBuffer.Reset();
    m_pSwapChain.Reset();
    m_pSwapChain3.Reset();
    m_pSwapChain4.Reset();

    // Direct3D destroys released objects at the next flush, and after the last window there would be none.
    m_D3D11RenderEnv.pD3d11Context->Flush();
}

uint32_t CD3D11RenderBase::CheckWindows(bool& bWinChanged)
{
    // Once a frame has draws, a resize would throw away what they have put into the buffer, so it
    // waits for the next frame.
    if (m_uDrawCount != 0)
        return RENDER_OK;

    // A failed resize leaves no view to draw into. It is remembered so that the next frame tries
    // again, even if the window keeps its size from then on.
    bWinChanged = IsWindowSizeChanged() || m_bResizeFailed;
    if (!bWinChanged)
        return RENDER_OK;

    m_bResizeFailed = !ResizeSwapchain();
    return m_bResizeFailed ? RENDER_ERR_NO_SWAPCHAIN : RENDER_OK;
}

uint32_t CD3D11RenderBase::SetRenderTarget(const std::shared_ptr<IGPURes>& pTarget)
{
    // Off-screen draws are refused as well when the window has no view, since Render could not
    // show their result.
    if (!m_pRenderTargetView)
        return RENDER_ERR_NO_SWAPCHAIN;
    ID3D11RenderTargetView* view = pTarget ? TargetViewOf(*pTarget) : m_pRenderTargetView.Get();
    if (!view)
        return RENDER_ERR_NULL;

    // An off-screen picture is drawn over its full size; only the back buffer uses the area that
    // GetViewPort works out for the window.
    RenderViewPort_ area{};
    if (pTarget)
    {
        area.Width = static_cast<int32_t>(pTarget->m_stImageCommonInfo.m_uWidth);
        area.Height = static_cast<int32_t>(pTarget->m_stImageCommonInfo.m_uHeight);
    }
    else
        GetViewPort(area);
    // Holds the destination of the latest draw, and Render resolves the anti-alias target only if
    // that was off screen.
    m_uTargetState = pTarget ? TARGET_STATE_OFF_SCREEN : TARGET_STATE_BACK_BUFFER;

    ID3D11DeviceContext* context = m_D3D11RenderEnv.pD3d11Context;
    // Only the step from 0 to 1 clears. A second or third draw of the same frame, such as an
    // overlay, lands on top of what is already there.
    if (++m_uDrawCount == 1)
        context->ClearRenderTargetView(view, ToUnitColor(m_BackgroundColor).data());

    const D3D11_VIEWPORT viewPort{static_cast<float>(area.LeftX),
                                  static_cast<float>(area.LeftY),
                                  static_cast<float>(area.Width),
                                  static_cast<float>(area.Height),
                                  0,
                                  1};
    context->OMSetRenderTargets(1, &view, nullptr);
    context->RSSetViewports(1, &viewPort);
    return RENDER_OK;
}

uint32_t CD3D11RenderBase::Render()
{
    // With nothing drawn, Render leaves before it has to wait for the mutex that it shares with
    // the other windows.
    if (!TakeDraws())
        return RENDER_ERR_NOTHING_DRAWN;

    const std::lock_guard lock(*m_D3D11RenderEnv.pContextMutex);
    if (!m_pRenderTargetView)
    {
        RenderLogError("m_pSwapChain is NULL in Render!\n");
        return RENDER_ERR_NO_SWAPCHAIN;
    }
    // The resolve overwrites the whole back buffer, so it has to precede the user callback, whose
    // painting would otherwise be lost.
    if (m_uTargetState == TARGET_STATE_OFF_SCREEN)
    {
        if (const uint32_t result = CommitDataToRenderTarget())
            return result;
        m_uTargetState = TARGET_STATE_BACK_BUFFER;
    }
    if (const uint32_t result = CallUserDrawCallback())
        return result;

    // Empty parameters name no dirty or scrolled areas, so the whole picture counts as new.
    const DXGI_PRESENT_PARAMETERS parameters{};
    // An interval of 0 does not wait for the vertical blank, which would hold up every window that
    // needs the mutex. A failed present returns here, before the screenshot is signalled.
    RETURN_IF_HR_FAILED(m_pSwapChain->Present1(0, 0, &parameters), RENDER_ERR_PRESENT);
    SignalScreenShot();
    return RENDER_OK;
}

uint32_t CD3D11RenderBase::CleanScreen(const RenderColor_* pColor)
{
    const std::lock_guard lock(*m_D3D11RenderEnv.pContextMutex);
    if (!m_pRenderTargetView)
    {
        RenderLogError("m_pSwapChain is NULL in ClearnScreen!\n");
        return RENDER_ERR_NO_SWAPCHAIN;
    }

    // Kept for later frames too, whose first draw clears with it in SetRenderTarget. Both sides
    // use it under the context mutex. The caller must pass a colour, as NULL is not handled.
    m_BackgroundColor = *pColor;
    const DXGI_PRESENT_PARAMETERS parameters{};
    m_D3D11RenderEnv.pD3d11Context->ClearRenderTargetView(m_pRenderTargetView.Get(), ToUnitColor(*pColor).data());
    m_pSwapChain->Present1(0, 0, &parameters);
    return RENDER_OK;
}

uint32_t CD3D11RenderBase::SetAntiling(bool bEnable)
{
    if (!bEnable)
    {
        // Only the flag changes. The target stays allocated and still follows the window's size,
        // until a later enabling puts a new one in its place.
        m_bEnableAntiAlias = false;
        return RENDER_OK;
    }

    // Read once, so that the test for zero and the new target work with the same numbers even if
    // the window changes meanwhile.
    const uint32_t width = m_nWindowWidth;
    const uint32_t height = m_nWindowHeight;
    if (width == 0 || height == 0)
    {
        RenderLogError("SetAntiling failed! bEnable:%d, uWindowWidth:%d, uWindowHeight:%d\n", bEnable, width, height);
        return RENDER_ERR_INVALID_PARAM;
    }
    if (m_bEnableAntiAlias)
        return RENDER_OK;
    if (IsTooLargeForAntiAlias())
        return RENDER_ERR_UNSUPPORTED;

    // The target is completed in a local variable before it is published. An error on the way
    // leaves both the earlier target and the flag as they were.
    std::shared_ptr<CD3D11OffScreenRes> target;
    if (const uint32_t result =
            TryCreate("Create CD3D11OffScreenRes Failed,Msg:%s\n", "Create CD3D11OffScreenRes Failed!\n",
                      [&] { target = std::make_shared<CD3D11OffScreenRes>(&m_D3D11RenderEnv); }))
        return result;
    if (const uint32_t result = target->ResetRes(ImageCommonInfo::RenderTarget(width, height)))
        return result;

    // The flag comes last: the thread that draws asks for the target as soon as it sees it.
    m_pOffScreenRes = std::move(target);
    m_bEnableAntiAlias = true;
    return RENDER_OK;
}

uint32_t CD3D11RenderBase::CommitDataToRenderTarget()
{
    // This copy of the pointer keeps the target alive through the resolve, even if SetAntiling
    // replaces the member on another thread.
    const auto offScreen = m_pOffScreenRes.load();
    if (!offScreen || !offScreen->GetTexture())
    {
        RenderLogError("the m_pOffScreenRes is nullptr in CommitDataToRenderTarget!\n");
        return RENDER_ERR_NULL;
    }
    if (!m_pBackBuffer)
        return RENDER_ERR_NO_SWAPCHAIN;

    // Merges the samples of each pixel into the single sample that the back buffer holds.
    m_D3D11RenderEnv.pD3d11Context->ResolveSubresource(m_pBackBuffer.Get(), 0, offScreen->GetTexture(), 0,
                                                       SWAP_CHAIN_DESC.Format);
    return RENDER_OK;
}

std::shared_ptr<IGPURes> CD3D11RenderBase::GetOffScreenRes()
{
    return m_pOffScreenRes.load();
}

uint32_t CD3D11RenderBase::SetColorSpace(const RenderColorFormat_* pColorFormat)
{
    const std::lock_guard lock(*m_D3D11RenderEnv.pContextMutex);
    // Set before anything can fail, so that each way out leaves a valid entry and readers on other
    // threads do not find NULL after the first call.
    m_dxgiColorspace = &DXGI_COLOR_SPACES.front();
    if (!m_pSwapChain3)
    {
        RenderLogError("SetColorSpace swapchain  is NULL,m_pSwapChain:%p,m_pSwapChain3:%p\n", m_pSwapChain.Get(),
                       m_pSwapChain3.Get());
        return RENDER_ERR_NULL;
    }

    const auto canPresent = [this](DXGI_COLOR_SPACE_TYPE colorSpace) {
        UINT support = 0;
        // The query can succeed for a colour space that cannot be presented, so the flag has to be
        // tested along with the result.
        return SUCCEEDED(m_pSwapChain3->CheckColorSpaceSupport(colorSpace, &support)) &&
               (support & DXGI_SWAP_CHAIN_COLOR_SPACE_SUPPORT_FLAG_PRESENT) != 0;
    };
    const auto display = DisplayColorSpace(m_pSwapChain3.Get());
    const DXGIColorSpaceEntry& chosen = ChooseColorSpace(pColorFormat, canPresent, display);
    if (FAILED(m_pSwapChain3->SetColorSpace1(chosen.eColorSpace)))
    {
        RenderLogError("SetColorSpace1 FAILED,%s\n", chosen.pszName);
        return RENDER_ERR_COLOR_SPACE;
    }
    RenderLogDebug("SetColorSpace1 %s\n", chosen.pszName);
    // Recorded only after the swap chain has accepted it. Just the address is kept, so the entry
    // has to outlive this object, and ChooseColorSpace must not return a temporary.
    m_dxgiColorspace = &chosen;
    return RENDER_OK;
}

void CD3D11RenderBase::SetHDRMetadata(const RenderHDRMetadata_* pMetadata)
{
    // A mastering peak of 0 counts as no metadata. The swap chain then keeps whatever it was given
    // last, because nothing is sent to clear it.
    if (!pMetadata || pMetadata->MaxMasteringLuminance == 0 || !m_pSwapChain4)
        return;

    // The values go through unscaled, so they must already be in DXGI's units: chromaticities in
    // steps of 1/50000, where a white point x of 0.3127 is 15635, the highest luminance in whole
    // nits and the lowest in 1/10000 nit.
    DXGI_HDR_METADATA_HDR10 hdr10{.RedPrimary = {pMetadata->red.x, pMetadata->red.y},
                                  .GreenPrimary = {pMetadata->green.x, pMetadata->green.y},
                                  .BluePrimary = {pMetadata->blue.x, pMetadata->blue.y},
                                  .WhitePoint = {pMetadata->white.x, pMetadata->white.y},
                                  .MaxMasteringLuminance = pMetadata->MaxMasteringLuminance,
                                  .MinMasteringLuminance = pMetadata->MinMasteringLuminance,
                                  .MaxContentLightLevel = pMetadata->MaxCLL,
                                  .MaxFrameAverageLightLevel = pMetadata->MaxFALL};
    m_pSwapChain4->SetHDRMetaData(DXGI_HDR_METADATA_TYPE_HDR10, sizeof hdr10, &hdr10);
}

uint32_t CD3D11RenderBase::GetColorPrimaries()
{
    if (const DXGIColorSpaceEntry* applied = m_dxgiColorspace)
        return applied->ePrimaries;
    RenderLogError("GetColorPrimaries Failed,m_dxgiColorspace is nullptr!\n");
    return COLOR_PRIMARIES_NONE;
}

uint32_t CD3D11RenderBase::GetDisplayLuminancePeek()
{
    // One read of the atomic serves the test and both uses, so a change of colour space in between
    // cannot mix two entries.
    const DXGIColorSpaceEntry* applied = m_dxgiColorspace;
    if (!applied)
    {
        RenderLogError("GetDisplayLuminancePeek Failed,m_dxgiColorspace is nullptr!\n");
        return SDR_PEAK_NITS;
    }
    if (applied->eTransfer == TRANSFER_LINEAR || applied->eTransfer == TRANSFER_SRGB)
        return SDR_PEAK_NITS;
    // Any transfer function other than linear, sRGB and ST 2084 yields 0, which is no luminance; a
    // caller must be ready for it, for instance before dividing.
    return applied->eTransfer == TRANSFER_ST2084 ? ST2084_PEAK_NITS : 0;
}

void CD3D11RenderBase::SetBlendMode(BLEND_MODE mode)
{
    // An unknown mode leaves the bound state as it is.
    if (mode != BLEND_MODE_ALPHA && mode != BLEND_MODE_MASK)
        return;

    // Neither state refers to the blend factor, so zeros do; the default sample mask lets all
    // samples of a multisampled target be written.
    constexpr float BLEND_FACTOR[4]{};
    const auto& state = mode == BLEND_MODE_MASK ? m_pBlendStateMask : m_pBlendStateAlpha;
    m_D3D11RenderEnv.pD3d11Context->OMSetBlendState(state.Get(), BLEND_FACTOR, D3D11_DEFAULT_SAMPLE_MASK);
}

bool CD3D11RenderBase::DrawImageSnapshotByGPU(const RenderImage_& stImage)
{
    // For a GPU frame the first plane pointer leads to the decoder's views and not to pixels.
    const auto* views = reinterpret_cast<const D3D11DecoderViews*>(stImage.pData[0]);
    if (!views || !views->pOutputView)
    {
        RenderLogError("the pData is nullptr in DrawImageSnapshotByGPU!\n");
        return false;
    }
    // The visible picture has to lie within the texture: 1920x1080 in a texture of 1920x1088
    // passes, while a height of 1090 would be refused.
    const bool fitsTexture =
        stImage.uWidth[0] <= stImage.uWidthStride[0] && stImage.uHeight[0] <= stImage.uHeightStride[0];
    if (!fitsTexture || !ResetDrawImageMapTex(stImage))
        return false;

    ComPtr<ID3D11Resource> decoded;
    views->pOutputView->GetResource(&decoded);

    const std::lock_guard lock(*m_D3D11RenderEnv.pContextMutex);
    ID3D11DeviceContext* context = m_D3D11RenderEnv.pD3d11Context;
    D3D11_VIDEO_DECODER_OUTPUT_VIEW_DESC viewDesc{};
    views->pOutputView->GetDesc(&viewDesc);
    // A decoder may keep its frames as slices of one texture array. The slice serves directly as
    // the subresource index, which holds for textures with one mip level: slice 3 is subresource
    // 3. Without a box the whole slice is copied, padding included.
    context->CopySubresourceRegion(m_pDrawImageMapTex.Get(), 0, 0, 0, 0, decoded.Get(), viewDesc.Texture2D.ArraySlice,
                                   nullptr);

    // Mapping for reading waits until the GPU has finished the copy. Being declared after the
    // lock, the mapping is undone before the mutex is let go, and only after StoreNV12Snapshot has
    // read the pixels.
    const CD3D11Mapping mapping(context, m_pDrawImageMapTex.Get(), D3D11_MAP_READ);
    if (FAILED(mapping.Result()))
    {
        RenderLogError("LockRect error,error code:0x%0lx\n", mapping.Result());
        return false;
    }
    return StoreNV12Snapshot(stImage, mapping.Bits(), mapping.Pitch());
}

bool CD3D11RenderBase::SwapchainInit()
{
    if (!m_pHWND)
        RenderLogError("m_hWnd is NULL in SwapchainInit.\n");
    RenderLogNotice("Create Swapchain SwapEffect:%d\n", SWAP_CHAIN_DESC.SwapEffect);
    // A device that could not be created shows up here as NULL pointers. The test must come before
    // the lock, which already needs the mutex pointer.
    if (!m_D3D11RenderEnv.pD3d11Device || !m_D3D11RenderEnv.pD3d11Context || !m_D3D11RenderEnv.pContextMutex)
        return false;

    // The flush completes the destruction of any swap chain that the window had before.
    const std::lock_guard lock(*m_D3D11RenderEnv.pContextMutex);
    m_D3D11RenderEnv.pD3d11Context->Flush();
    if (!CreateSwapchain() || !CreateBackBufferView())
    {
        // Released here while the mutex is still held; otherwise the members would let go of them
        // only after the constructor has thrown, outside the lock.
        m_pBackBuffer.Reset();
        m_pSwapChain.Reset();
        return false;
    }

    // A missing IDXGISwapChain4 is accepted silently, as SetHDRMetadata does nothing without it.
    m_pSwapChain.As(&m_pSwapChain4);
    if (FAILED(m_pSwapChain.As(&m_pSwapChain3)))
        RenderLogWarn("could not get a IDXGISwapChain3\n");
    return true;
}

bool CD3D11RenderBase::CreateSwapchain()
{
    // A reference, so that a factory made below is stored in the shared device for the next
    // window. With a caller's environment it is this object's own member.
    ComPtr<IDXGIFactory2>& pDXGIFactory = m_pDevice ? m_pDevice->m_pFactory : m_pDXGIFactory;
    // A factory stops being current when the set of adapters changes, and is then replaced by a
    // new one.
    if (!pDXGIFactory || !pDXGIFactory->IsCurrent())
        RETURN_IF_HR_FAILED(CreateDXGIFactory(__uuidof(IDXGIFactory2), (void**)&pDXGIFactory), false);
    // Takes a share in the device's factory; where the reference already means this member,
    // nothing changes.
    m_pDXGIFactory = pDXGIFactory;

    ID3D11Device* device = m_D3D11RenderEnv.pD3d11Device;
    const HRESULT result =
        pDXGIFactory->CreateSwapChainForHwnd(device, m_pHWND, &SWAP_CHAIN_DESC, nullptr, nullptr, &m_pSwapChain);
    if (FAILED(result))
    {
        if (result == DXGI_ERROR_DEVICE_REMOVED)
            RenderLogError("Device removed reason=0x%lX\n", device->GetDeviceRemovedReason());
        RenderLogError("Could not create the SwapChain.this:%p (hr=0x%lX)\n", this, result);
        return false;
    }

    // The window is the player's: DXGI must not watch its messages and take it to full screen on Alt+Enter. Only
    // the swap chain's own parent can be told so, and that may be the device's factory.
    ComPtr<IDXGIFactory> parent;
    if (SUCCEEDED(m_pSwapChain->GetParent(IID_PPV_ARGS(&parent))))
        parent->MakeWindowAssociation(m_pHWND, DXGI_MWA_NO_WINDOW_CHANGES | DXGI_MWA_NO_ALT_ENTER);
    return true;
}

bool CD3D11RenderBase::CreateBackBufferView()
{
    // GetAddressOf does not release what the pointer holds, so both members must be empty on
    // entry, as ResizeSwapchain sees to. The view is created last, and a view that is set
    // therefore implies a buffer, which lets other methods test the view alone.
    RETURN_IF_HR_FAILED(m_pSwapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), (LPVOID *)m_pBackBuffer.GetAddressOf()), false);
    RETURN_IF_HR_FAILED(m_D3D11RenderEnv.pD3d11Device->CreateRenderTargetView(m_pBackBuffer.Get(), NULL, m_pRenderTargetView.GetAddressOf()), false);
    return true;
}

bool CD3D11RenderBase::CreateRenderStates()
{
    const auto failed = [](HRESULT result, LogText text) {
        if (FAILED(result))
            RenderLogWarn(text);
        return FAILED(result);
    };
    const D3D11_BLEND_DESC alpha = BlendDesc(D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA);
    const D3D11_BLEND_DESC mask = BlendDesc(D3D11_BLEND_ZERO, D3D11_BLEND_SRC_ALPHA);
    D3D11_RASTERIZER_DESC rasterizer{};
    rasterizer.FillMode = D3D11_FILL_SOLID;
    // Without culling, a quad is drawn whichever way its corners run.
    rasterizer.CullMode = D3D11_CULL_NONE;

    ID3D11Device* device = m_D3D11RenderEnv.pD3d11Device;
    // The chain stops at the first failure, and then none of the states is bound.
    if (failed(device->CreateSamplerState(&SAMPLER_DESC, &m_pSamplerState), "Create sampler error!\n") ||
        failed(device->CreateBlendState(&alpha, &m_pBlendStateAlpha), "Create blend state error!\n") ||
        failed(device->CreateBlendState(&mask, &m_pBlendStateMask), "Create blend state error!\n") ||
        failed(device->CreateRasterizerState(&rasterizer, &m_pRasterizerState), "Create Rasterizer state error!\n"))
        return false;

    // Creating objects on the device needs no lock, but the context is not made for use by several
    // threads, so binding does.
    const std::lock_guard lock(*m_D3D11RenderEnv.pContextMutex);
    m_D3D11RenderEnv.pD3d11Context->PSSetSamplers(0, 1, m_pSamplerState.GetAddressOf());
    SetBlendMode(BLEND_MODE_ALPHA);
    m_D3D11RenderEnv.pD3d11Context->RSSetState(m_pRasterizerState.Get());
    return true;
}

bool CD3D11RenderBase::ResizeSwapchain()
{
    // A buffer that is still referred to, even by the context, cannot be resized.
    const std::lock_guard lock(*m_D3D11RenderEnv.pContextMutex);
    m_D3D11RenderEnv.pD3d11Context->OMSetRenderTargets(0, nullptr, nullptr);
    m_pRenderTargetView.Reset();
    m_pBackBuffer.Reset();

    const uint32_t width = m_nWindowWidth;
    const uint32_t height = m_nWindowHeight;
    // ResizeBuffers replaces the flags, so the present ones are read back and passed on; losing
    // the GDI flag would break the user callback. The buffer count of 0 and the unknown format
    // mean that those stay as they are.
    DXGI_SWAP_CHAIN_DESC1 desc{};
    m_pSwapChain->GetDesc1(&desc);
    if (LogFailedHResult(
            m_pSwapChain->ResizeBuffers(0, width, height, DXGI_FORMAT_UNKNOWN, desc.Flags),
            "m_pSwapChain->ResizeBuffers(0, m_uWindowWidth, m_uWindowHeight, DXGI_FORMAT_UNKNOWN, nSwapChainFlags)") ||
        !CreateBackBufferView())
        return false;

    // A resolve needs both textures in one size, so the target follows the back buffer even while
    // anti-aliasing is switched off.
    if (const auto offScreen = m_pOffScreenRes.load())
        offScreen->ResetRes(ImageCommonInfo::RenderTarget(width, height));
    return true;
}

uint32_t CD3D11RenderBase::CallUserDrawCallback()
{
    if (!m_pUserDrawCallback)
        return RENDER_OK;

    ComPtr<IDXGISurface1> pSurfaceForDC;
    RETURN_IF_HR_FAILED(m_pSwapChain->GetBuffer(0, __uuidof(IDXGISurface1), (void**)(&pSurfaceForDC)), RENDER_ERR_PRESENT);
    // If no device context can be had, the callback still runs and gets NULL for it. The context
    // is released when this method returns, and so before Render presents, which must not happen
    // while GDI holds the buffer.
    const CSurfaceDC context(pSurfaceForDC.Get());
    m_pUserDrawCallback(m_pHWND, context.Get(), m_pUserData1, m_pUserData2);
    return RENDER_OK;
}

// The strides of a GPU frame are the size of the decoder's texture, which can only be copied to one of its own kind.
bool CD3D11RenderBase::ResetDrawImageMapTex(const RenderImage_& stImage)
{
    const D3D11_TEXTURE2D_DESC wanted{.Width = stImage.uWidthStride[0],
                                      .Height = stImage.uHeightStride[0],
                                      .MipLevels = 1,
                                      .ArraySize = 1,
                                      .Format = stImage.BitDepth == BIT_DEPTH_10 ? DXGI_FORMAT_P010 : DXGI_FORMAT_NV12,
                                      .SampleDesc = {1, 0},
                                      .Usage = D3D11_USAGE_STAGING,
                                      .BindFlags = 0,
                                      .CPUAccessFlags = D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE,
                                      .MiscFlags = 0};
    if (m_pDrawImageMapTex)
    {
        D3D11_TEXTURE2D_DESC present{};
        m_pDrawImageMapTex->GetDesc(&present);
        // Further snapshots of the same video find a matching texture and create nothing.
        if (present.Width == wanted.Width && present.Height == wanted.Height && present.Format == wanted.Format)
            return true;
    }

    // The old texture is released first, so a failure leaves the member empty and the next
    // snapshot tries again.
    const HRESULT result =
        m_D3D11RenderEnv.pD3d11Device->CreateTexture2D(&wanted, nullptr, m_pDrawImageMapTex.ReleaseAndGetAddressOf());
    if (FAILED(result))
        RenderLogError("Create m_pDrawImageMapTex failed! err:0x%x\n", result);
    return SUCCEEDED(result);
}

} // namespace render
