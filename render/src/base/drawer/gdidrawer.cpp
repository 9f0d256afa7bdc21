#include "base/drawer/gdidrawer.h"

#include "base/creation.h"
#include "base/gdihandles.h"
#include "base/renderbase/renderbase.h"
#include "base/yuvplanes.h"

#include <algorithm>

namespace render
{
namespace
{

constexpr LONG MIN_CLIENT_SIZE = 10;
constexpr WORD DIB_PIXEL_BITS = 24;
constexpr uint32_t DIB_ROW_ALIGNMENT = 4;
constexpr size_t DIB_SPARE_BYTES = 8;

bool IsRectInFrame(const RenderRect_& rect, const RenderRect_& frame)
{
    return rect.left >= 0 && rect.top >= 0 && IsRectInWindow(rect, frame.right, frame.bottom);
}

bool HasEvenSize(const RenderImage_& image)
{
    return RoundDownToEven(image.uWidth[0]) == image.uWidth[0] && RoundDownToEven(image.uHeight[0]) == image.uHeight[0];
}

// Chroma is taken from the first even coordinate of the crop. The last column or row of an odd frame has none, so a
// crop that ends there takes it one sample earlier.
size_t ChromaStart(uint32_t start, uint32_t length, uint32_t frameLength)
{
    return std::min((start + 1) / 2, (frameLength - length) / 2);
}

} // namespace

CGDIDrawer::CGDIDrawer(std::weak_ptr<IRenderBase> renderBase)
    : IDrawer(std::move(renderBase)), m_hWnd(LockOrThrow(m_wpRenderBase, "the RenderBase is invalid")->m_pHWND)
{
}

uint32_t CGDIDrawer::SetSrcDstRect(const RenderRect_* pSrcRect, const RenderRect_* pDstRect)
{
    m_pSrcRect = pSrcRect;
    m_pDstRect = pDstRect;
    return RENDER_OK;
}

uint32_t CGDIDrawer::DrawImage(const RenderImage_& stImage)
{
    RenderLogInfo("Enter GDI Render\n");
    if (!CheckPlanar420Format(stImage.eImageFormat, "DDrawer is unsupport %d\n"))
        return RENDER_ERR_UNSUPPORTED;
    if (!m_hWnd)
    {
        RenderLogError("GDI Render Failed, hWnd is NULL.\n");
        return RENDER_ERR_NO_IMP;
    }
    if (GDIRender(stImage, m_pSrcRect, m_pDstRect) != RENDER_OK)
        return RENDER_ERR_NO_IMP;

    if (const auto renderBase = m_wpRenderBase.lock())
        renderBase->ServeScreenShot(stImage);
    return RENDER_OK;
}

uint32_t CGDIDrawer::GDIRender(const RenderImage_& image, const RenderRect_* pSrcRect, const RenderRect_* /*pDstRect*/)
{
    const SIZE client = GetClientSize();
    if (client.cx < MIN_CLIENT_SIZE || client.cy < MIN_CLIENT_SIZE)
        return RENDER_OK;

    // At the same size the scaler steps through V by the stride of U. Cropping gives both the same. A crop would make
    // an odd frame even, so that one is left to the scaler, which refuses it whatever its strides.
    const RenderRect_ whole{0, 0, static_cast<int32_t>(image.uWidth[0]), static_cast<int32_t>(image.uHeight[0])};
    if (!pSrcRect && image.uWidthStride[1] != image.uWidthStride[2] && HasEvenSize(image))
        pSrcRect = &whole;

    const bool isReadable = IsPlanar420Readable(image) && (!pSrcRect || IsRectInFrame(*pSrcRect, whole));
    if (!isReadable)
        RenderLogError("Invalid Param\n");
    if (!isReadable || (pSrcRect && !ClipYUV(image, *pSrcRect)))
    {
        RenderLogError("Clip YUV Error!\n");
        return RENDER_ERR_CROP;
    }

    const RenderImage_& source = pSrcRect ? m_ClippedImage : image;
    if (const uint32_t result = PrepareScaling(source, client.cx, client.cy))
        return result;
    const ScalePicture target{{m_pDIBBuffer.get()}, {static_cast<int32_t>(DIBStride())}};
    return ScaleImage(m_pScaleHandle.get(), &target, &source) ? ShowDIB() : RENDER_ERR_DRAW;
}

// Rounded down to even, which the scaler needs.
SIZE CGDIDrawer::GetClientSize() const
{
    RECT client;
    m_MonitorManager.ClientRectToScreen(m_hWnd, &client);
    return {RoundDownToEven(client.right - client.left), RoundDownToEven(client.bottom - client.top)};
}

// A failure leaves no scale handle, so the next frame tries again.
uint32_t CGDIDrawer::PrepareScaling(const RenderImage_& source, uint32_t width, uint32_t height)
{
    const bool isDIBFit = m_pDIBBuffer && width == m_uDIBWidth && height == m_uDIBHeight;
    if (isDIBFit && m_pScaleHandle && source.uWidth[0] == m_uSrcWidth && source.uHeight[0] == m_uSrcHeight)
        return RENDER_OK;

    m_pScaleHandle.reset();
    if (!isDIBFit)
    {
        m_uDIBWidth = width;
        m_uDIBHeight = height;
        m_pDIBBuffer.reset();
        m_pDIBBuffer.reset(new (std::nothrow) uint8_t[size_t{DIBStride()} * height + DIB_SPARE_BYTES]());
    }
    if (!m_pDIBBuffer)
    {
        RenderLogError("GDI Render Failed, Out of memory.\n");
        return RENDER_ERR_NULL;
    }

    m_uSrcWidth = source.uWidth[0];
    m_uSrcHeight = source.uHeight[0];
    InitScaleHandle(m_uSrcWidth, m_uSrcHeight, source.uWidthStride[0], width, height, width, PIX_FMT_YUV420P,
                    PIX_FMT_BGR24, &m_pScaleHandle, false);
    if (!m_pScaleHandle)
    {
        RenderLogError("Init Scale Handle Error!\n");
        return RENDER_ERR_INIT;
    }
    return RENDER_OK;
}

uint32_t CGDIDrawer::DIBStride() const
{
    const uint32_t pixelBytes = m_uDIBWidth * (DIB_PIXEL_BITS / 8);
    return (pixelBytes + DIB_ROW_ALIGNMENT - 1) / DIB_ROW_ALIGNMENT * DIB_ROW_ALIGNMENT;
}

// Copies a rectangle that lies inside the frame, less an odd last column and row, into m_ClippedImage.
bool CGDIDrawer::ClipYUV(const RenderImage_& image, const RenderRect_& rect)
{
    const uint32_t width = RoundDownToEven(rect.right - rect.left);
    const uint32_t height = RoundDownToEven(rect.bottom - rect.top);
    if (width != m_ClippedImage.uWidth[0] || height != m_ClippedImage.uHeight[0])
        CreateClippedYUV(width, height);
    if (m_ClippedPlanes.empty())
    {
        RenderLogError("Invalid Clipped YUV Region.\n");
        return false;
    }

    for (size_t i = 0; i < MAX_PLANES; ++i)
    {
        const size_t left = i == 0 ? rect.left : ChromaStart(rect.left, width, image.uWidth[0]);
        const size_t top = i == 0 ? rect.top : ChromaStart(rect.top, height, image.uHeight[0]);
        CopyPlane(m_ClippedImage.pData[i], m_ClippedImage.uWidthStride[i],
                  image.pData[i] + top * image.uWidthStride[i] + left, image.uWidthStride[i], m_ClippedImage.uWidth[i],
                  m_ClippedImage.uHeight[i]);
    }
    return true;
}

// A failure leaves the image without planes or size.
void CGDIDrawer::CreateClippedYUV(uint32_t width, uint32_t height)
{
    m_ClippedImage = {};
    m_ClippedPlanes.clear();
    const size_t lumaBytes = size_t{width} * height;
    if (!TryResize(m_ClippedPlanes, lumaBytes + lumaBytes / 2))
    {
        RenderLogError("Create Clipped YUV, Out of memory.\n");
        return;
    }

    uint8_t* const luma = m_ClippedPlanes.data();
    m_ClippedImage.pData = {luma, luma + lumaBytes, luma + lumaBytes + lumaBytes / 4};
    m_ClippedImage.uWidth = m_ClippedImage.uWidthStride = {width, width / 2, width / 2};
    m_ClippedImage.uHeight = {height, height / 2, height / 2};
}

uint32_t CGDIDrawer::ShowDIB()
{
    const auto fail = [](LogText text) {
        RenderLogError(text);
        return RENDER_ERR_DRAW;
    };
    const auto renderBase = m_wpRenderBase.lock();
    if (!renderBase)
        return fail("the pRenderBase invalid!\n");
    renderBase->SetRenderTarget(nullptr);
    const HDC window = renderBase->GetHDC();
    if (!window)
        return fail("GDI Render Failed, hDC is NULL.\n");
    const MemoryDC memory(CreateCompatibleDC(window));
    if (!memory)
        return fail("GDI Render Failed, hMemDC is NULL.\n");

    const auto width = static_cast<LONG>(m_uDIBWidth);
    const auto height = static_cast<LONG>(m_uDIBHeight);
    const BITMAPINFO info{
        {sizeof(BITMAPINFOHEADER), width, -height, 1, DIB_PIXEL_BITS, BI_RGB, DIBStride() * m_uDIBHeight, 0, 0, 0, 0},
        {}};
    const GdiObject<HBITMAP> bitmap(CreateDIBSection(window, &info, DIB_RGB_COLORS, nullptr, nullptr, 0));
    if (!bitmap)
        return fail("GDI Render Failed, hBitMap is NULL.\n");

    const CSelectedObject selected(memory.get(), bitmap.get());
    SetStretchBltMode(memory.get(), COLORONCOLOR);
    StretchDIBits(memory.get(), 0, 0, width, height, 0, 0, width, height, m_pDIBBuffer.get(), &info, DIB_RGB_COLORS,
                  SRCCOPY);
    SetStretchBltMode(window, HALFTONE);
    StretchBlt(window, 0, 0, width, height, memory.get(), 0, 0, width, height, SRCCOPY);

    const std::lock_guard lock(m_CallbackMutex);
    if (m_pUserDrawCallback)
        m_pUserDrawCallback(m_hWnd, window, m_pUserData1, m_pUserData2);
    return RENDER_OK;
}

} // namespace render
