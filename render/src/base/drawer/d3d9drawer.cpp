/*
 * Turns one frame at a time into a picture in the Direct3D 9 back buffer. DrawImage picks a show
 * size, has CD3D9GPURes load the frame, and then either stretches the main surface or draws a
 * textured quad, depending on the mode that the load left in m_uTextureMode. Rectangles and
 * texture coordinates are stored by their setters and take effect at the next draw. The vertex
 * buffer is kept between frames and refilled when the window changes size.
 */
#include "base/drawer/d3d9drawer.h"

#include "base/drawer/gpures.h"
#include "base/yuvplanes.h"

#include <cstring>
#include <utility>

namespace render
{
namespace
{

// Positions are already in screen pixels, so no transform is applied. The order has to match
// Vertex: four position floats, then u and v.
constexpr DWORD QUAD_FVF = D3DFVF_XYZRHW | D3DFVF_TEX1;
constexpr uint32_t SHOW_SIZE_ALIGNMENT = 4;

// Direct3D 9 puts a pixel's centre at whole coordinates.
constexpr float HALF_PIXEL = 0.5f;

// The order in which callers give the corners.
enum CORNER : size_t
{
    // The values index the caller's pairs: u is at 2 * corner and v at 2 * corner + 1, so LEFT_TOP
    // reads elements 4 and 5.
    RIGHT_TOP,
    RIGHT_BOTTOM,
    LEFT_TOP,
    LEFT_BOTTOM,
};

// A scene that leaves nothing of ours bound to the shared device.
class CScene
{
public:
    explicit CScene(IDirect3DDevice9* device) : m_pDevice(device) { device->BeginScene(); }
    // The device holds references to a bound texture and vertex buffer, so unbinding lets them be
    // freed. The level limit set by DrawTexturedQuad goes back to 0, or later textures would lose
    // their larger levels.
    ~CScene()
    {
        m_pDevice->EndScene();
        m_pDevice->SetTexture(0, nullptr);
        m_pDevice->SetStreamSource(0, nullptr, 0, 0);
        m_pDevice->SetSamplerState(0, D3DSAMP_MAXMIPLEVEL, 0);
    }
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;

private:
    IDirect3DDevice9* m_pDevice;
};

bool Check(HRESULT result, LogText failure)
{
    if (FAILED(result))
        RenderLogError(failure, result);
    return SUCCEEDED(result);
}

// Replaces the whole buffer. D3DLOCK_DISCARD needs a dynamic buffer, which is how SetVertices
// creates it.
bool FillBuffer(IDirect3DVertexBuffer9* buffer, const void* data, size_t bytes)
{
    void* target = nullptr;
    if (!Check(buffer->Lock(0, 0, &target, D3DLOCK_DISCARD), "Vertex Lock failed: 0x%0lx\n"))
        return false;
    std::memcpy(target, data, bytes);
    return Check(buffer->Unlock(), "Vertex Unlock failed: 0x%0lx\n");
}

// A null rectangle clears the stored one, which then stands for the whole frame or the whole back
// buffer.
std::optional<RECT> CopyOf(const RenderRect_* rect)
{
    if (!rect)
        return std::nullopt;
    return RECT{rect->left, rect->top, rect->right, rect->bottom};
}

// Looks at orientation, not extent: the right top corner must lie right of both left corners and
// above both bottom ones. Coordinates from 0.25 to 0.75 pass too, while a mirrored picture does
// not.
bool IsUpright(const float* texCoords)
{
    const auto u = [texCoords](CORNER corner) { return texCoords[2 * corner]; };
    const auto v = [texCoords](CORNER corner) { return texCoords[2 * corner + 1]; };
    return u(RIGHT_TOP) > u(LEFT_TOP) && u(RIGHT_TOP) > u(LEFT_BOTTOM) && v(RIGHT_BOTTOM) > v(RIGHT_TOP) &&
           v(LEFT_BOTTOM) > v(RIGHT_TOP);
}

} // namespace

uint32_t ShowExtent(uint32_t frame, uint32_t window)
{
    // 64 bits keep 4 * fitting from overflowing. A window extent of 0 ends the loop at 0.
    uint64_t fitting = frame;
    while (fitting > window)
        fitting /= 2;
    // Going back one halving keeps the result no smaller than the window. 3840 in a window of 800
    // goes to 1920, 960 and 480, and 3840 >= 4 * 480 gives 960. 1000 in the same window stops at
    // 500, and 1000 < 2000 keeps 1000.
    const auto extent = static_cast<uint32_t>(frame >= 4 * fitting ? 2 * fitting : frame);
    return (extent + SHOW_SIZE_ALIGNMENT - 1) / SHOW_SIZE_ALIGNMENT * SHOW_SIZE_ALIGNMENT;
}

RECT ToSurfaceRect(const RECT& source, uint32_t frameWidth, uint32_t frameHeight, uint32_t surfaceWidth,
                   uint32_t surfaceHeight)
{
    if (source.right == 0 || source.bottom == 0)
        return source;

    // Edges are made even because a 4:2:0 chroma sample spans two pixels. With a frame of 1920 on
    // a surface of 960, 103 becomes 51.5, then 51, then 52. The limit matters when ShowExtent has
    // rounded up: a right edge of 1002 on a surface of 1004 is cut to 1002.
    const auto edge = [](LONG position, double frame, double surface, double limit = INT32_MAX) {
        const double scaled = Truncate(position * (surface / frame));
        return Truncate(std::min(2 * std::ceil(scaled / 2), limit));
    };
    return {edge(source.left, frameWidth, surfaceWidth), edge(source.top, frameHeight, surfaceHeight),
            edge(source.right, frameWidth, surfaceWidth, frameWidth),
            edge(source.bottom, frameHeight, surfaceHeight, frameHeight)};
}

CD3D9Drawer::CD3D9Drawer(std::weak_ptr<IRenderBase> renderBase) : IDrawer(std::move(renderBase))
{
    // The argument has been moved into the base class, so the weak pointer is read from the
    // member.
    const auto locked = LockD3D9RenderBaseOrThrow(m_wpRenderBase);
    m_pD3D9RenderEnv = static_cast<D3D9RenderEnv*>(locked->GetRenderEnv());
    m_pD3D9GPURes = std::make_shared<CD3D9GPURes>(locked, locked->m_pD3D9WindInfo);
}

uint32_t CD3D9Drawer::SetSrcDstRect(const RenderRect_* pSrcRect, const RenderRect_* pDstRect)
{
    m_stSrcRect = CopyOf(pSrcRect);
    m_stDstRect = CopyOf(pDstRect);
    return RENDER_OK;
}

uint32_t CD3D9Drawer::SetVerAndTexCoords(SHADER_NAME eShaderName, const VerAndTexCoords& stVerAndTexCoords)
{
    if (eShaderName != SHADER_NAME::None)
    {
        RenderLogError("D3D9 unsupport shader mode!\n");
        return RENDER_ERR_INVALID_PARAM;
    }
    if (stVerAndTexCoords.uVerNum != QUAD_VERTICES || !stVerAndTexCoords.pTexCoords)
    {
        RenderLogError("SetVerAndTexCoords Failed in D3D9,the uVerNum only support 4,pVertices:%p!\n",
                       stVerAndTexCoords.pVertices);
        return RENDER_ERR_UNSUPPORTED;
    }
    if (IsUpright(stVerAndTexCoords.pTexCoords))
    {
        // The buffer may still hold the caller's earlier coordinates. Without it, DrawTexture
        // builds a quad that shows the full texture.
        m_pVertexBuffer.Reset();
        m_bSetVertices = false;
        return RENDER_OK;
    }

    // The coordinates are stored after the buffer is filled, so a failure leaves the earlier ones
    // in force. DrawTexture needs the copy to refill the buffer when the window changes size.
    RETURN_IF_ERROR(SetVertices(stVerAndTexCoords.uVerNum, stVerAndTexCoords.pTexCoords));
    std::copy_n(stVerAndTexCoords.pTexCoords, m_TexCoords.size(), m_TexCoords.begin());
    m_bSetVertices = true;
    return RENDER_OK;
}

uint32_t CD3D9Drawer::DrawImage(const RenderImage_& stImage)
{
    RenderLogInfo("Enter D3D9 Draw Image, Device:%d,BitDepth:%d\n", stImage.eDeviceType, stImage.BitDepth);
    const auto renderBase = std::dynamic_pointer_cast<CD3D9RenderBase>(m_wpRenderBase.lock());
    if (!renderBase)
    {
        RenderLogError("Get D3D9REnderBase Failed!\n");
        return RENDER_ERR_NULL;
    }

    m_bAntiAlias = renderBase->m_bEnableAntiAlias;
    const RenderImage_ shown = stImage.eDeviceType == DEVICE_TYPE_CPU ? WithEvenSize(stImage) : stImage;
    const RECT stSrcRect =
        m_stSrcRect.value_or(RECT{0, 0, static_cast<LONG>(shown.uWidth[0]), static_cast<LONG>(shown.uHeight[0])});
    uint32_t showWidth = shown.uWidth[0];
    uint32_t showHeight = shown.uHeight[0];
    if (m_bAntiAlias)
        CalcShowSize(showWidth, showHeight);
    if (const uint32_t result = UpdateResources(renderBase, shown, stSrcRect, showWidth, showHeight))
        return result;

    renderBase->SetRenderTarget(nullptr);
    renderBase->ReleaseHDC();
    IDirect3DSurface9* const backBuffer = renderBase->GetSwapchainBackbufferPtr();
    if (!backBuffer)
        return RENDER_ERR_NULL;

    // DrawTexture takes no source rectangle because CopyToRenderTex has already cropped to it.
    // Even when frame and surface sizes agree, the edges are made even here: a left edge of 101
    // becomes 102.
    const RECT source = ToSurfaceRect(stSrcRect, shown.uWidth[0], shown.uHeight[0], showWidth, showHeight);
    const uint32_t result = m_pD3D9GPURes->m_uTextureMode == TEXTURE_MODE_ON
                                ? DrawTexture(renderBase->GetWindowSpace(), backBuffer)
                                : DrawSurface(source, backBuffer);
    if (result != RENDER_OK)
    {
        RenderLogError("Draw image Failed,errcode:0x%x.\n", result);
        return result;
    }

    // The first frame of a swap chain goes without the callback.
    if (std::exchange(renderBase->m_nSwapchainFrames, 1) > 0)
        CallUserDraw(renderBase->m_pHWND, backBuffer);
    renderBase->ServeScreenShot(stImage);
    return RENDER_OK;
}

// Accepts CPU frames and 8-bit GPU frames. The caller's texture coordinates switch GPU frames to
// texture mode but have no effect on how a CPU frame is loaded.
uint32_t CD3D9Drawer::UpdateResources(const std::shared_ptr<IRenderBase>& renderBase, const RenderImage_& stImage,
                                      const RECT& stSrcRect, uint32_t showWidth, uint32_t showHeight)
{
    if (stImage.eDeviceType == DEVICE_TYPE_GPU && stImage.BitDepth == BIT_DEPTH_8)
    {
        const uint32_t uiMipmapLevel =
            GetTextureLevel(renderBase, m_bAntiAlias, BIT_DEPTH_8, stImage.uWidth[0], stImage.uHeight[0]);
        return LOG_IF_ERROR(m_pD3D9GPURes->UpdateTexturesByGPUDatas(stImage, &stSrcRect, (m_bAntiAlias || m_bSetVertices), uiMipmapLevel));
    }
    if (stImage.eDeviceType != DEVICE_TYPE_CPU)
        return RENDER_ERR_UNSUPPORTED;
    return LOG_IF_ERROR(m_pD3D9GPURes->UpdateTexturesByCPUDatas(stImage, m_bAntiAlias, showWidth, showHeight));
}

uint32_t CD3D9Drawer::DrawSurface(const RECT& source, IDirect3DSurface9* backBuffer)
{
    IDirect3DSurface9* const surface = m_pD3D9GPURes->m_pMainSurface;
    if (!surface)
        return RENDER_ERR_TEXTURE;

    IDirect3DDevice9* const device = m_pD3D9RenderEnv->pD3DD;
    const CBoundTarget bound(device, backBuffer);
    if (!bound)
        return RENDER_ERR_SET_TARGET;
    // With no destination rectangle the picture fills the whole back buffer, whatever its
    // proportions.
    if (FAILED(device->StretchRect(surface, &source, backBuffer, m_stDstRect ? &*m_stDstRect : nullptr, D3DTEXF_NONE)))
    {
        RenderLogError("Render StretchRect failed.\n");
        return RENDER_ERR_NO_IMP;
    }
    return RENDER_OK;
}

uint32_t CD3D9Drawer::DrawTexture(const WindowSpace& window, IDirect3DSurface9* backBuffer)
{
    // The quad covers the whole window, so the destination rectangle plays no part here.
    if (!m_pD3D9GPURes->m_pRenderTex)
        return RENDER_ERR_TEXTURE;

    // The vertices are in pixels, so they have to follow the window's size.
    if (!m_pVertexBuffer || m_stQuadSize != window)
    {
        if (SetVertices(QUAD_VERTICES, m_bSetVertices ? m_TexCoords.data() : nullptr) != RENDER_OK)
            return RENDER_ERR_NOTHING_COLLECTED;
    }
    return DrawTexturedQuad(m_pD3D9GPURes->m_pRenderTex.Get(), backBuffer) ? RENDER_OK : RENDER_ERR_NO_IMP;
}

void CD3D9Drawer::CallUserDraw(HWND window, IDirect3DSurface9* backBuffer)
{
    if (!m_pUserDrawCallback)
        return;

    const std::lock_guard lock(m_CallbackMutex);
    if (const auto context = GetSurfaceDC(backBuffer))
        m_pUserDrawCallback(window, context.get(), m_pUserData1, m_pUserData2);
}

// Fills the quad for the current window, creating the buffer when there is none. If filling fails
// the buffer is dropped, so the next DrawTexture tries again instead of drawing old vertices.
uint32_t CD3D9Drawer::SetVertices(uint32_t uVerNum, const float* pTexCoords)
{
    Vertex vertices[QUAD_VERTICES];
    if (!m_pVertexBuffer)
    {
        const HRESULT result =
            m_pD3D9RenderEnv->pD3DD->CreateVertexBuffer(sizeof vertices, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                                        QUAD_FVF, D3DPOOL_DEFAULT, &m_pVertexBuffer, nullptr);
        if (!Check(result, "Failed to create vertex buffer. (hr=0x%lx)\n"))
            return RENDER_ERR_DRAW;
    }
    if (!BuildVertices(vertices, uVerNum, pTexCoords) || !FillBuffer(m_pVertexBuffer.Get(), vertices, sizeof vertices))
    {
        m_pVertexBuffer.Reset();
        return RENDER_ERR_DRAW;
    }
    return RENDER_OK;
}

bool CD3D9Drawer::BuildVertices(Vertex* pVertices, uint32_t uVerNum, const float* pTexCoords)
{
    if (!pVertices)
    {
        RenderLogError("the output vertices is nullptr!\n");
        return false;
    }
    if (pTexCoords && uVerNum != 0 && uVerNum != QUAD_VERTICES)
    {
        RenderLogError("uVerNum:%d invalid!\n", uVerNum);
        return false;
    }
    const auto renderBase = m_wpRenderBase.lock();
    if (!renderBase)
    {
        RenderLogError("Invalid weak Ptr!\n");
        return false;
    }

    const float* const texCoords = pTexCoords ? pTexCoords : FULL_QUAD_TEX_COORDS;
    // The shift lines texels up with pixels: in a window 1920 wide, x runs from -0.5 to 1919.5.
    const auto vertex = [texCoords](CORNER corner, float x, float y) {
        return Vertex{x - HALF_PIXEL, y - HALF_PIXEL, 0, 1, texCoords[2 * corner], texCoords[2 * corner + 1]};
    };
    // The size is recorded for DrawTexture's comparison. The corners then go round the edge, so
    // that the fan's two triangles, 0-1-2 and 0-2-3, cover the quad.
    m_stQuadSize = renderBase->GetWindowSpace();
    pVertices[0] = vertex(LEFT_TOP, 0, 0);
    pVertices[1] = vertex(RIGHT_TOP, m_stQuadSize.width, 0);
    pVertices[2] = vertex(RIGHT_BOTTOM, m_stQuadSize.width, m_stQuadSize.height);
    pVertices[3] = vertex(LEFT_BOTTOM, 0, m_stQuadSize.height);
    return true;
}

// The sides are handled separately, so the surface can have other proportions than the frame: 1920
// x 1080 in a window of 400 x 600 gives 480 x 1080. If the render base is gone, both keep their
// values.
void CD3D9Drawer::CalcShowSize(uint32_t& width, uint32_t& height)
{
    const auto renderBase = m_wpRenderBase.lock();
    if (!renderBase)
    {
        RenderLogError("Get pRenderBase Failed!\n");
        return;
    }
    width = ShowExtent(width, renderBase->GetWindowWidth());
    height = ShowExtent(height, renderBase->GetWindowHeight());
}

bool CD3D9Drawer::DrawTexturedQuad(IDirect3DTexture9* texture, IDirect3DSurface9* target)
{
    IDirect3DDevice9* const device = m_pD3D9RenderEnv->pD3DD;
    const CBoundTarget bound(device, target);
    if (!bound)
        return false;

    // Only the smallest level holds the frame, and a quad that shows a part of it would sample the larger ones.
    const CScene scene(device);
    // With three levels this is 2, the level that CopyToRenderTex filled. The destructor of CScene
    // undoes it even when a call below fails.
    device->SetSamplerState(0, D3DSAMP_MAXMIPLEVEL, texture->GetLevelCount() - 1);
    return Check(device->SetTexture(0, texture), "SetTexture  failed: 0x%0lx\n") &&
           Check(device->SetFVF(QUAD_FVF), "SetFVF  failed: 0x%0lx\n") &&
           Check(device->SetStreamSource(0, m_pVertexBuffer.Get(), 0, sizeof(Vertex)),
                 "SetStreamSource  failed: 0x%0lx\n") &&
           Check(device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), "DrawPrimitive  failed: 0x%0lx\n");
}

} // namespace render
