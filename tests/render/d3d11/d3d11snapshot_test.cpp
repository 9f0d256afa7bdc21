/*
 * Takes screenshots through a D3D11 window and compares them with the samples the frames were made
 * from. Frames in main memory go in directly. For decoder frames a fixture stands in for the
 * decoder's texture and view and patches the device and context: the copy call fills a byte
 * vector, Map hands that vector out, and Unmap is counted. Each screenshot there also checks that
 * nothing stays mapped or referenced.
 */
#include "render/d3d11/d3d11fixture.h"

#include "base/yuvplanes.h"

using namespace render;
using namespace test;

namespace
{

// The frame is smaller than its texture, so code that mixes up the two sizes gives a wrong
// picture.
constexpr uint32_t FRAME_SIDE = 20;
constexpr uint32_t TEXTURE_SIDE = 32;
constexpr UINT SLICE = 5;
// More than the 64 bytes that 32 ten-bit samples take, so rows are found only by using the mapped
// pitch.
constexpr UINT PITCH = 80;

// Wine has no decoder output views and no P010 textures, so the staging texture's contents are plain memory.
class D3D11GPUSnapshot : public testing::Test
{
protected:
    D3D11GPUSnapshot()
    {
        m_Frame.views.pOutputView = m_OutputView.Get();
        m_Frame.image.uWidthStride[0] = m_Frame.image.uHeightStride[0] = TEXTURE_SIDE;
        // GetResource has to give its caller a reference of their own: the ComPtr adds one and
        // Detach leaves it in place. ScreenShot later checks that it was released.
        m_OutputView.On(&ID3D11View::GetResource, [this](ID3D11Resource** resource) {
            *resource = ComPtr<ID3D11Resource>(m_Decoded.Get()).Detach();
        });
        m_OutputView.On(&ID3D11VideoDecoderOutputView::GetDesc,
                        [](D3D11_VIDEO_DECODER_OUTPUT_VIEW_DESC* desc) { desc->Texture2D.ArraySlice = SLICE; });

        // Fetched before the replacement goes in; afterwards it would be the lambda itself, which
        // would then call itself without end.
        const auto create = CMethodPatches::Current(m_Window.Device(), &ID3D11Device::CreateTexture2D);
        m_Patches.Replace(m_Window.Device(), &ID3D11Device::CreateTexture2D,
                          [this, create](const D3D11_TEXTURE2D_DESC* wanted, auto data, auto texture) {
                              D3D11_TEXTURE2D_DESC desc = *wanted;
                              // Recorded before the format is exchanged, so the tests see the P010
                              // that was asked for.
                              m_staged.push_back(desc.Format);
                              if (desc.Format == DXGI_FORMAT_P010)
                                  desc.Format = DXGI_FORMAT_R16_UNORM;
                              EXPECT_EQ(std::pair(desc.Width, desc.Height), std::pair(TEXTURE_SIDE, TEXTURE_SIDE));
                              return create(&desc, data, texture);
                          });

        ID3D11DeviceContext* const context = m_Window.Context();
        // Nothing is copied for a wrong source or slice, and the old bytes would then spoil the
        // picture.
        m_Patches.Replace(context, &ID3D11DeviceContext::CopySubresourceRegion,
                          [this](auto, UINT, UINT, UINT, UINT, ID3D11Resource* source, UINT slice, auto) {
                              if (source == m_Decoded.Get() && slice == SLICE)
                                  Decode();
                          });
        m_Patches.Replace(context, &ID3D11DeviceContext::Map,
                          [this](auto, UINT, D3D11_MAP, UINT, D3D11_MAPPED_SUBRESOURCE* mapped) {
                              *mapped = {m_staging.data(), m_pitch, 0};
                              // Only a successful Map counts. Code that unmaps after a failed one
                              // would bring the counter to -1, and ScreenShot would notice.
                              m_mappings += SUCCEEDED(m_mapResult);
                              return m_mapResult;
                          });
        m_Patches.Replace(context, &ID3D11DeviceContext::Unmap, [this](auto...) { --m_mappings; });
    }

    void Decode()
    {
        const BIT_DEPTH depth = m_Frame.image.BitDepth;
        const CTestFrame frame =
            SemiPlanarFrame(FRAME_SIDE, FRAME_SIDE, depth == BIT_DEPTH_10 ? ToTenBits(m_samples) : m_samples, depth);
        const size_t row = frame.image.uWidthStride[0];
        CopyPlane(m_staging.data(), PITCH, frame.image.pData[0], row, row, FRAME_SIDE);
        // The chroma plane begins after the texture's 32 rows, not the frame's 20, at byte 32 * 80
        // = 2560. It has half as many rows as the luma plane, here 10.
        CopyPlane(&m_staging[TEXTURE_SIDE * PITCH], PITCH, frame.image.pData[1], row, row, FRAME_SIDE / 2);
    }

    const RenderImage_* ScreenShot()
    {
        const RenderImage_* shot = m_Window.ScreenShotOf(m_Frame.image);
        EXPECT_EQ(m_mappings, 0);
        EXPECT_EQ(References(m_Decoded.Get()), 1U);
        return shot;
    }

    Quadrants m_samples = QUADRANTS;
    UINT m_pitch = PITCH;
    HRESULT m_mapResult = S_OK;
    int m_mappings = 0;
    std::vector<DXGI_FORMAT> m_staged;
    // 80 * 32 = 2560 bytes of luma and half as much chroma, 3840 in all.
    std::vector<uint8_t> m_staging = std::vector<uint8_t>(PITCH * TEXTURE_SIDE * 3 / 2);

    CD3D11Window m_Window;
    CDecodedFrame m_Frame{m_Window.Device(), FRAME_SIDE};
    CComDouble<ID3D11Resource> m_Decoded;
    CComDouble<ID3D11VideoDecoderOutputView> m_OutputView;
    // Declared last and so destroyed first, while the patched device and context and the members
    // that the lambdas use still exist.
    CMethodPatches m_Patches;
};

} // namespace

TEST(D3D11Snapshot, IsTheFrameThatAnotherThreadIsDrawing)
{
    CD3D11Window window;
    // An odd size with padded rows, so neither an even width nor a stride equal to the width can
    // be taken for granted.
    ExpectScreenShot(window.ScreenShotOf(CTestFrame(35, 19, QUADRANTS, {.padding = 5}).image), 35, 19, QUADRANTS);

    const CTestFrame tenBits(48, 32, ToTenBits(QUADRANTS), {.depth = BIT_DEPTH_10});
    ExpectScreenShot(window.ScreenShotOf(tenBits.image), 48, 32, QUADRANTS);
}

TEST_F(D3D11GPUSnapshot, SplitsTheDecodersSliceIntoEightBitPlanes)
{
    for (const BIT_DEPTH depth : {BIT_DEPTH_8, BIT_DEPTH_8, BIT_DEPTH_10})
    {
        // Each round changes the picture, so one left over from the round before cannot pass.
        std::swap(m_samples.front(), m_samples.back());
        m_Frame.image.BitDepth = depth;
        ExpectScreenShot(ScreenShot(), FRAME_SIDE, FRAME_SIDE, m_samples);
    }
    // Three screenshots but two textures: the second eight-bit round reuses the first one's, and
    // only the change of depth needs another.
    EXPECT_THAT(m_staged, testing::ElementsAre(DXGI_FORMAT_NV12, DXGI_FORMAT_P010));
}

TEST_F(D3D11GPUSnapshot, LeavesNothingMappedOrLockedWhenItFails)
{
    // 34 is more than the texture's 32, first across and then down. The size is put back each time
    // so that the next failure has a single cause.
    for (uint32_t* size : {&m_Frame.image.uWidth[0], &m_Frame.image.uHeight[0]})
    {
        *size = TEXTURE_SIDE + 2;
        EXPECT_EQ(ScreenShot(), nullptr);
        *size = FRAME_SIDE;
    }

    m_mapResult = DXGI_ERROR_DEVICE_REMOVED;
    EXPECT_EQ(ScreenShot(), nullptr);
    m_mapResult = S_OK;

    // This one shows only once the texture is mapped.
    m_pitch = FRAME_SIDE - 1;
    // A pitch of 19 bytes cannot hold a row of 20. Here Map has succeeded, so the check on
    // m_mappings proves that the way out also unmaps.
    EXPECT_EQ(ScreenShot(), nullptr);
    m_pitch = PITCH;

    ExpectScreenShot(ScreenShot(), FRAME_SIDE, FRAME_SIDE, QUADRANTS);
}
