/*
 * Creates one hardware device with its immediate context and hands out plain pointers to both and
 * to the mutex, so no environment may outlive the device object.
 */
#include "base/renderbase/d3d11objsingleton.h"

#include "base/renderlog.h"

namespace render
{

CD3D11Device::CD3D11Device()
{
    constexpr UINT flags = 0;
    // D3D11CreateDevice tries these in order, so the highest level comes first.
    constexpr D3D_FEATURE_LEVEL featureLevels[] = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0,
                                                   D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0};
    constexpr UINT numFeatureLevels = std::size(featureLevels);

    const std::lock_guard lock(m_ContextMutex);
    RETURN_IF_HR_FAILED(D3D11CreateDevice(NULL, D3D_DRIVER_TYPE_HARDWARE, NULL, flags, featureLevels, numFeatureLevels, D3D11_SDK_VERSION, &m_pD3D11Device, NULL, &m_pD3D11Ctx), );
}

D3D11RenderEnv CD3D11Device::GetRenderEnv()
{
    return {RENDER_TYPE_D3D11, m_pD3D11Device.Get(), m_pD3D11Ctx.Get(), &m_ContextMutex};
}

} // namespace render
