#pragma once

#include "base/drawer/gpures.h"
#include "base/renderbase/d3d11renderenv.h"

#include <span>

namespace render
{

// What pData[0] of a GPU frame points at. The views stay the decoder's.
struct D3D11DecoderViews
{
    ID3D11VideoDecoderOutputView* pOutputView;
    ID3D11ShaderResourceView* pLumaView;
    ID3D11ShaderResourceView* pChromaView;
};

constexpr UINT MSAA_SAMPLES = 4;
constexpr uint32_t BYTES_PER_BGRA_PIXEL = 4;

// A single-sampled texture of one level that can be drawn into and sampled.
D3D11_TEXTURE2D_DESC MakeTextureDesc(const ImageCommonInfo& stImageInfo, DXGI_FORMAT format);

// Gives the description MSAA_SAMPLES samples of the best quality, and returns how many qualities the device has.
UINT MakeMultisampled(ID3D11Device* device, D3D11_TEXTURE2D_DESC& texturesDesc);

// The textures of one image, one for each plane, or the two views borrowed from a decoder's frame. After a failed
// reset it holds neither, unless the format was refused. Its owner keeps its calls apart; an upload takes the context
// mutex.
class CD3D11GPURes final : public IGPURes
{
public:
    explicit CD3D11GPURes(const std::weak_ptr<IRenderBase>& renderBase);

    uint32_t GetResourceNum() override { return m_uResourceNum; }
    uint32_t ResetRes(const ImageCommonInfo& stImageInfo) override;
    uint32_t UpdateGPURes(const RenderImage_& stImage) override;

    std::span<ID3D11ShaderResourceView* const> GetResourceViews() const { return {m_ppView.data(), m_uResourceNum}; }

    // That of the first plane; NULL for a decoder's frame.
    ID3D11RenderTargetView* GetTargetView() const { return m_ppTargetView[0]; }

private:
    // Converts to the plain pointer, so that a call can be written as its log line quotes it.
    template <class T>
    struct PlanePtr : ComPtr<T>
    {
        operator T*() const { return this->Get(); }
    };

    uint32_t ResetTextures(const ImageCommonInfo& stImageInfo);
    uint32_t ResetTextureI420Type(D3D11_TEXTURE2D_DESC texturesDesc, IMAGE_FORMAT format);
    uint32_t ResetTextureRGBType(const D3D11_TEXTURE2D_DESC& texturesDesc);
    uint32_t ResetTextureNV12TypeForGPU();
    void SetMSAADesc(D3D11_TEXTURE2D_DESC& texturesDesc) const;
    void ReleaseRes();
    uint32_t BorrowViews(const RenderImage_& stImage);
    uint32_t UploadPlanes(const RenderImage_& stImage);

    std::array<PlanePtr<ID3D11Texture2D>, MAX_PLANES> m_ppTexture;
    std::array<PlanePtr<ID3D11ShaderResourceView>, MAX_PLANES> m_ppResourceView;
    std::array<PlanePtr<ID3D11RenderTargetView>, MAX_PLANES> m_ppTargetView;
    std::array<ID3D11ShaderResourceView*, MAX_PLANES> m_ppView{}; // to draw with: the views above, or borrowed ones
    const std::weak_ptr<IRenderBase> m_wpRenderBase;
    const D3D11RenderEnv* const m_pD3D11RenderEnv;
    uint32_t m_uResourceNum = 0;
};

} // namespace render
