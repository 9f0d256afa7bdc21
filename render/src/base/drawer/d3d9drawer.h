#pragma once

#include "base/drawer/d3d9gpures.h"
#include "base/drawer/drawer.h"

namespace render
{

// One dimension of a frame, halved until it is at most twice the window's, and rounded up to a multiple of 4.
uint32_t ShowExtent(uint32_t frame, uint32_t window);

// The source rectangle in a main surface of the given size: scaled, on even edges, and cut at the frame's size.
RECT ToSurfaceRect(const RECT& source, uint32_t frameWidth, uint32_t frameHeight, uint32_t surfaceWidth,
                   uint32_t surfaceHeight);

// Draws frames into the back buffer: stretched from a YUV surface, or as a textured quad when a GPU frame is
// anti-aliased or has texture coordinates of its own. One thread at a time uses it.
class CD3D9Drawer : public IDrawer
{
public:
    explicit CD3D9Drawer(std::weak_ptr<IRenderBase> renderBase);

    uint32_t SetSrcDstRect(const RenderRect_* pSrcRect, const RenderRect_* pDstRect) override;
    uint32_t SetVerAndTexCoords(SHADER_NAME eShaderName, const VerAndTexCoords& stVerAndTexCoords) override;

    // An odd last column or row of a CPU frame is left out.
    uint32_t DrawImage(const RenderImage_& stImage) override;

private:
    static constexpr uint32_t QUAD_VERTICES = 4;

    struct Vertex
    {
        float x;
        float y;
        float z;
        float rhw;
        float u;
        float v;
    };

    uint32_t UpdateResources(const std::shared_ptr<IRenderBase>& renderBase, const RenderImage_& stImage,
                             const RECT& stSrcRect, uint32_t showWidth, uint32_t showHeight);
    uint32_t DrawSurface(const RECT& source, IDirect3DSurface9* backBuffer);
    uint32_t DrawTexture(const WindowSpace& window, IDirect3DSurface9* backBuffer);
    void CallUserDraw(HWND window, IDirect3DSurface9* backBuffer);
    uint32_t SetVertices(uint32_t uVerNum, const float* pTexCoords);
    bool BuildVertices(Vertex* pVertices, uint32_t uVerNum, const float* pTexCoords);
    void CalcShowSize(uint32_t& width, uint32_t& height);
    bool DrawTexturedQuad(IDirect3DTexture9* texture, IDirect3DSurface9* target);

    const D3D9RenderEnv* m_pD3D9RenderEnv = nullptr;
    std::shared_ptr<CD3D9GPURes> m_pD3D9GPURes;
    std::optional<RECT> m_stSrcRect;
    std::optional<RECT> m_stDstRect;
    bool m_bAntiAlias = false;
    bool m_bSetVertices = false; // the quad has the caller's texture coordinates, m_TexCoords
    std::array<float, 2 * QUAD_VERTICES> m_TexCoords{};
    std::mutex m_CallbackMutex; // held while the user draw callback runs
    Microsoft::WRL::ComPtr<IDirect3DVertexBuffer9> m_pVertexBuffer;
    WindowSpace m_stQuadSize{}; // the window that the vertex buffer was filled for
};

} // namespace render
