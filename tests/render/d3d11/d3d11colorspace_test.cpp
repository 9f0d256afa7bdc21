/*
 * Tests how the render base picks a colour space for its swap chain and passes HDR metadata on.
 * The fixture's COM doubles answer from m_presentable, m_display and m_setResult and record the
 * space that gets set in m_applied. A test fills those fields, calls SetColorSpace and then reads
 * back the primaries and the peak luminance. The fixture keeps one render base for a whole test,
 * so what an earlier call chose is still there when the next one starts.
 */
#include "render/d3d11/d3d11fixture.h"

#include <algorithm>

using namespace render;
using namespace test;

namespace
{

constexpr auto SRGB = DXGI_COLOR_SPACE_RGB_FULL_G22_NONE_P709;
constexpr auto LINEAR = DXGI_COLOR_SPACE_RGB_FULL_G10_NONE_P709;
constexpr auto STUDIO_601 = DXGI_COLOR_SPACE_YCBCR_STUDIO_G22_LEFT_P601;
constexpr auto GAMMA_2020 = DXGI_COLOR_SPACE_RGB_FULL_G22_NONE_P2020;
constexpr auto PQ_2020 = DXGI_COLOR_SPACE_RGB_FULL_G2084_NONE_P2020;
constexpr auto STUDIO_PQ_2020 = DXGI_COLOR_SPACE_RGB_STUDIO_G2084_NONE_P2020;

constexpr RenderColorFormat_ SD{COLOR_PRIMARIES_BT601_525, TRANSFER_SRGB, COLOR_MATRIX_BT601};
constexpr RenderColorFormat_ HLG{COLOR_PRIMARIES_BT2020, TRANSFER_HLG, COLOR_MATRIX_BT2020};

// Puts a swap chain straight into the base, with no device behind it. A null pointer leaves both
// interfaces empty, as on a system whose swap chain offers neither.
class CRenderBaseWithSwapChain : public CD3D11RenderBase
{
public:
    CRenderBaseWithSwapChain(HWND window, IDXGISwapChain4* swapChain) : CD3D11RenderBase(nullptr, nullptr, window)
    {
        m_pSwapChain3 = swapChain;
        m_pSwapChain4 = swapChain;
    }
};

// Wine's swap chain has neither colour spaces nor HDR metadata.
class D3D11ColorSpace : public testing::Test
{
protected:
    D3D11ColorSpace()
    {
        // Spaces that are not listed still report overlay support, so code that tests for a
        // non-zero answer and not for the present flag picks the wrong one.
        m_SwapChain.On(&IDXGISwapChain3::CheckColorSpaceSupport, [this](DXGI_COLOR_SPACE_TYPE type, UINT* support) {
            *support = std::ranges::count(m_presentable, type)
                           ? DXGI_SWAP_CHAIN_COLOR_SPACE_SUPPORT_FLAG_PRESENT
                           : DXGI_SWAP_CHAIN_COLOR_SPACE_SUPPORT_FLAG_OVERLAY_PRESENT;
            return S_OK;
        });
        m_SwapChain.On(&IDXGISwapChain3::SetColorSpace1, [this](DXGI_COLOR_SPACE_TYPE type) {
            m_applied = type;
            return m_setResult;
        });
        // An empty m_display makes the lookup fail, which stands for a window whose display is not
        // known.
        m_SwapChain.On(&IDXGISwapChain::GetContainingOutput, [this](IDXGIOutput** output) {
            return m_display ? ComPtr<IDXGIOutput>(m_Output.Get()).CopyTo(output) : DXGI_ERROR_UNSUPPORTED;
        });
        // The cast selects the plain overload, as IUnknown also has a template of that name. The
        // requested interface is ignored and IDXGIOutput6 handed out. Detach passes the added
        // reference to the caller, who has to release it.
        m_Output.On(static_cast<HRESULT (IUnknown::*)(REFIID, void**)>(&IUnknown::QueryInterface),
                    [this](REFIID, void** output) {
                        *output = ComPtr<IDXGIOutput6>(m_Output.Get()).Detach();
                        return S_OK;
                    });
        m_Output.On(&IDXGIOutput6::GetDesc1, [this](DXGI_OUTPUT_DESC1* desc) {
            // The base gets an output only when m_display has a value, so it can be dereferenced
            // here.
            desc->ColorSpace = *m_display;
            return S_OK;
        });
    }

    std::vector<DXGI_COLOR_SPACE_TYPE> m_presentable;
    std::optional<DXGI_COLOR_SPACE_TYPE> m_display;
    std::optional<DXGI_COLOR_SPACE_TYPE> m_applied;
    HRESULT m_setResult = S_OK;

    CComDouble<IDXGIOutput6> m_Output;
    CComDouble<IDXGISwapChain4> m_SwapChain;
    CTestWindow m_Window{SIDE, SIDE};
    // Declared last because it is built from the window and the swap chain above, and so that it
    // is destroyed before the doubles it holds pointers to.
    CRenderBaseWithSwapChain m_Base{m_Window.Handle(), m_SwapChain.Get()};
};

} // namespace

// Without a video, or with nothing in common, the choice is sRGB even if that is not in the
// presentable list. For BT.2020 video a display space that is known wins without being presentable
// itself; a custom one falls back to the comparison with the video. A tie goes to PQ_2020 although
// the list names it second, so the order of that list does not decide.
TEST_F(D3D11ColorSpace, IsThePresentableOneMostLikeTheVideoOrForBT2020TheDisplays)
{
    const RenderColorFormat_ undescribed{};
    // Shares its primaries with sRGB and its matrix with the studio space, so the two similarities
    // compete.
    const RenderColorFormat_ mixed{COLOR_PRIMARIES_BT709, TRANSFER_BT709, COLOR_MATRIX_BT601};
    const struct
    {
        const char* name;
        const RenderColorFormat_* video;
        std::vector<DXGI_COLOR_SPACE_TYPE> presentable;
        std::optional<DXGI_COLOR_SPACE_TYPE> display;
        DXGI_COLOR_SPACE_TYPE chosen;
        uint32_t primaries;
        uint32_t peakNits;
    } cases[] = {
        {"no video", nullptr, {SRGB, PQ_2020}, PQ_2020, SRGB, COLOR_PRIMARIES_BT709, 100},
        {"nothing in common", &undescribed, {LINEAR, PQ_2020}, {}, SRGB, COLOR_PRIMARIES_BT709, 100},
        {"a match", &SD, {SRGB, STUDIO_601}, PQ_2020, STUDIO_601, COLOR_PRIMARIES_BT601_525, 100},
        {"a match that cannot be presented", &SD, {SRGB}, {}, SRGB, COLOR_PRIMARIES_BT709, 100},
        {"the matrix counts most", &mixed, {SRGB, STUDIO_601}, {}, STUDIO_601, COLOR_PRIMARIES_BT601_525, 100},
        {"PQ serves HLG", &HLG, {GAMMA_2020, PQ_2020}, {}, PQ_2020, COLOR_PRIMARIES_BT2020, 10000},
        {"the first of a tie", &HLG, {STUDIO_PQ_2020, PQ_2020}, {}, PQ_2020, COLOR_PRIMARIES_BT2020, 10000},
        {"an HDR display", &HLG, {GAMMA_2020}, PQ_2020, PQ_2020, COLOR_PRIMARIES_BT2020, 10000},
        {"an SDR display", &HLG, {PQ_2020}, SRGB, SRGB, COLOR_PRIMARIES_BT709, 100},
        {"a linear display", &HLG, {PQ_2020}, LINEAR, LINEAR, COLOR_PRIMARIES_BT709, 100},
        {"an unknown display", &HLG, {PQ_2020}, DXGI_COLOR_SPACE_CUSTOM, PQ_2020, COLOR_PRIMARIES_BT2020, 10000},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.name);
        m_presentable = each.presentable;
        m_display = each.display;
        // Without the reset, a case in which no space is set could pass on the value of the case
        // before.
        m_applied.reset();
        EXPECT_EQ(m_Base.SetColorSpace(each.video), RENDER_OK);
        EXPECT_EQ(m_applied, each.chosen);
        EXPECT_EQ(m_Base.GetColorPrimaries(), each.primaries);
        EXPECT_EQ(m_Base.GetDisplayLuminancePeek(), each.peakNits);
    }
    // The one reference left is the double's own, so each output obtained in the loop has been
    // released.
    EXPECT_EQ(References(m_Output.Get()), 1U);
}

TEST_F(D3D11ColorSpace, CountsAsTheDefaultWhenTheSwapChainRefusesItOrHasNone)
{
    // The successful call comes first and leaves the peak at 10000 nits. The 100 after the refusal
    // therefore shows that the state went back to the default and was not just never changed.
    m_presentable = {PQ_2020};
    ASSERT_EQ(m_Base.SetColorSpace(&HLG), RENDER_OK);
    m_setResult = E_INVALIDARG;
    EXPECT_EQ(m_Base.SetColorSpace(&HLG), RENDER_ERR_COLOR_SPACE);
    EXPECT_EQ(m_Base.GetDisplayLuminancePeek(), 100U);

    const CTestWindow window(SIDE, SIDE, 2 * SIDE);
    CRenderBaseWithSwapChain old(window.Handle(), nullptr);
    // The peak of 1000 is not zero, so this record would be worth sending, and the call has to
    // cope with there being no swap chain to send it to.
    const RenderHDRMetadata_ metadata{{}, {}, {}, {}, 1000, 0, 0, 0};
    old.SetHDRMetadata(&metadata);
    EXPECT_EQ(old.SetColorSpace(&HLG), RENDER_ERR_NULL);
    EXPECT_EQ(old.GetColorPrimaries(), COLOR_PRIMARIES_BT709);
}

TEST_F(D3D11ColorSpace, PassesMasteringMetadataOnWithRedFirst)
{
    std::vector<std::vector<uint16_t>> sent;
    m_SwapChain.On(&IDXGISwapChain4::SetHDRMetaData, [&sent](DXGI_HDR_METADATA_TYPE type, UINT size, void* data) {
        EXPECT_EQ(type, DXGI_HDR_METADATA_TYPE_HDR10);
        const auto* words = static_cast<const uint16_t*>(data);
        // The words are copied at once, as the record belongs to the caller and need not outlive
        // the call.
        sent.emplace_back(words, words + size / sizeof *words);
        return S_OK;
    });

    // The third pair is expected first, followed by the other three in their order. Luminances are
    // 32 bits wide and show up as two words with the low one first: 0x000A0009 as 9 and 10, and 11
    // as 11 and 0.
    RenderHDRMetadata_ metadata{{3, 4}, {5, 6}, {1, 2}, {7, 8}, 0x000A0009, 11, 12, 13};
    m_Base.SetHDRMetadata(&metadata);
    // A maximum luminance of zero and a null record must both send nothing, so a single record is
    // expected at the end.
    metadata.MaxMasteringLuminance = 0;
    m_Base.SetHDRMetadata(&metadata);
    m_Base.SetHDRMetadata(nullptr);
    EXPECT_THAT(sent, testing::ElementsAre(testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 12, 13)));
}
