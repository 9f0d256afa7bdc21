#pragma once

#include "base/drawer/gpures.h"
#include "base/renderbase/d3d11renderenv.h"

namespace render
{

// The multisampled target that an anti-aliased frame is drawn into. The render base owns it, resizes it under the
// context mutex and resolves it into the back buffer.
class CD3D11OffScreenRes final : public IGPURes
{
public:
    explicit CD3D11OffScreenRes(const D3D11RenderEnv* pEnv);

    uint32_t GetResourceNum() override { return 0; }
    uint32_t ResetRes(const ImageCommonInfo& stImageInfo) override;
    uint32_t UpdateGPURes(const RenderImage_& stImage) override;

    // NULL while the size is 0 x 0, and after a failed reset.
    ID3D11Texture2D* GetTexture() const { return m_pTexture.Get(); }
    ID3D11RenderTargetView* GetTargetView() const { return m_pTargetView.Get(); }

private:
    uint32_t ResetTextureRGBType(const D3D11_TEXTURE2D_DESC& texturesDesc);
    void ReleaseRes();

    const D3D11RenderEnv* const m_pD3D11RenderEnv;
    ComPtr<ID3D11Texture2D> m_pTexture;
    ComPtr<ID3D11RenderTargetView> m_pTargetView;
};

} // namespace render
