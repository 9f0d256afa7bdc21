/*
 * Draws lines, ellipses and bitmaps with GDI at once, without waiting for the present. Each draw
 * checks its input, borrows the device context from the render base, selects its objects through
 * scoped guards and calls GDI. Pens and brushes are made on first use and stay in two maps owned
 * by this object, so the handles that PenFor and BrushFor return are only borrowed and must not be
 * deleted by the caller.
 */
#include "elementdrawer/imp/elementdrawgdimp.h"

#include "base/creation.h"
#include "base/renderbase/renderbase.h"

namespace render
{
namespace
{

constexpr WORD BITMAP_PIXEL_BITS = 32;
constexpr COLORREF TRANSPARENT_COLOR = RGB(255, 255, 255);

// GDI counts a bitmap's bytes in a signed 32-bit number.
bool FitsInABitmap(uint64_t width, uint64_t height)
{
    // The limit is 536870911 pixels: a square of 23170 fits and one of 23171 does not. The product
    // is taken in 64 bits so that it cannot wrap round.
    return width * height <= INT32_MAX / (BITMAP_PIXEL_BITS / 8);
}

} // namespace

// The lock only proves that the render base is alive now. A weak pointer is kept, so each draw has
// to ask for the context again and may fail.
CElementDrawGDImp::CElementDrawGDImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type)
    : m_wpRenderBase(LockOrThrow(renderBase, "the pRenderBase is nullptr")), m_eRenderType(type)
{
}

uint32_t CElementDrawGDImp::DrawLines(const RenderElementInfo_& stElementInfo, const RenderPoint2D_* pPoints,
                                      uint32_t uPointNums)
{
    static_assert(sizeof(RenderPoint2D_) == sizeof(POINT));
    RenderLogDebug("Enter GDI DrawLines\n");
    if (!HasPoints(pPoints, uPointNums))
        return RENDER_ERR_NULL;
    HDC context = nullptr;
    if (const uint32_t result = BorrowDC(m_wpRenderBase, context))
        return result;

    const CSelectedObject pen(context, PenFor(stElementInfo));
    const CBackgroundMode gaps(context, TRANSPARENT); // a dotted line's gaps show what lies beneath
    // The cast relies on both point types having the same layout; the assertion above checks only
    // their size.
    Polyline(context, reinterpret_cast<const POINT*>(pPoints), static_cast<int>(uPointNums));
    return RENDER_OK;
}

uint32_t CElementDrawGDImp::DrawEllipse(const RenderElementInfo_& stElementInfo, const RenderRect_& stCircumRect)
{
    RenderLogInfo("Enter GDI DrawEllipse\n");
    if (stCircumRect.top == stCircumRect.bottom || stCircumRect.left == stCircumRect.right)
    {
        RenderLogError("stCircumRect invalid!\n");
        return RENDER_ERR_NULL;
    }
    HDC context = nullptr;
    if (const uint32_t result = BorrowDC(m_wpRenderBase, context))
        return result;

    const CSelectedObject brush(context, BrushFor(stElementInfo));
    const CSelectedObject pen(context, PenFor(stElementInfo));
    const CBackgroundMode gaps(context, TRANSPARENT);
    Ellipse(context, stCircumRect.left, stCircumRect.top, stCircumRect.right, stCircumRect.bottom);
    return RENDER_OK;
}

uint32_t CElementDrawGDImp::DrawBitmap(const RenderElementInfo_& /*stElementInfo*/, const RenderImage_& BitmapImage,
                                       const RenderRect_* /*pSrcRect*/, const RenderRect_& stDestRect)
{
    RenderLogInfo("Enter GDI DrawBitmap\n");
    // Zero sizes are refused first, because their product would pass the test of the limit below.
    if (!BitmapImage.pData[0] || BitmapImage.uWidth[0] == 0 || BitmapImage.uHeight[0] == 0)
        return RENDER_ERR_NULL;
    if (!FitsInABitmap(BitmapImage.uWidth[0], BitmapImage.uHeight[0]))
    {
        RenderLogError("new pBmpBuf failed!\n");
        return RENDER_ERR_EXCEPTION;
    }
    HDC context = nullptr;
    if (const uint32_t result = BorrowDC(m_wpRenderBase, context))
        return result;
    const MemoryDC memory(CreateCompatibleDC(context));
    if (!memory)
        return RENDER_ERR_UNSUPPORTED;

    // The casts lose nothing: neither size is zero and their product is within the limit, so each
    // one is too.
    const auto width = static_cast<LONG>(BitmapImage.uWidth[0]);
    const auto height = static_cast<LONG>(BitmapImage.uHeight[0]);
    // A positive height tells GDI that the first row in memory is the bottom one, as the interface
    // promises for its images.
    const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), width, height, 1, BITMAP_PIXEL_BITS, BI_RGB, 0, 0, 0, 0, 0}, {}};
    const GdiObject<HBITMAP> bitmap(
        CreateDIBitmap(context, &info.bmiHeader, CBM_INIT, BitmapImage.pData[0], &info, DIB_RGB_COLORS));
    if (!bitmap)
        return RENDER_ERR_DRAW;

    // Declared last and so destroyed first, while the bitmap and the memory context it refers to
    // still exist.
    const CSelectedObject selected(memory.get(), bitmap.get());
    // The extents are subtracted as doubles, since edges at -2000000000 and 2000000000 are further
    // apart than a 32-bit number can hold.
    TransparentBlt(context, stDestRect.left, stDestRect.top,
                   Truncate(static_cast<double>(stDestRect.right) - stDestRect.left),
                   Truncate(static_cast<double>(stDestRect.bottom) - stDestRect.top), memory.get(), 0, 0, width, height,
                   TRANSPARENT_COLOR);
    return RENDER_OK;
}

uint32_t CElementDrawGDImp::DrawPolygon(const RenderElementInfo_& /*stElementInfo*/, const RenderPoint2D_* /*pPoints*/,
                                        uint32_t /*uPointNums*/)
{
    return RENDER_ERR_UNSUPPORTED;
}

HGDIOBJ CElementDrawGDImp::PenFor(const RenderElementInfo_& info)
{
    const COLORREF color = ToColorRef(info.stObjColor);
    // The key holds the colour in its low 24 bits, the width from bit 24 and the line type from
    // bit 32. A red pen of width 3 gives 0x030000FF below the line type. A lookup that finds
    // nothing adds an empty entry, which is filled below; if CreatePen fails it stays empty and
    // the next draw tries again.
    GdiObject<HPEN>& pen = m_PenMap[uint64_t{info.eLineType} << 32 | uint64_t{info.uiSize} << 24 | color];
    if (!pen)
        pen.reset(
            CreatePen(info.eLineType == LINE_TYPE_DOTTED ? PS_DASH : PS_SOLID, static_cast<int>(info.uiSize), color));
    return pen.get();
}

HGDIOBJ CElementDrawGDImp::BrushFor(const RenderElementInfo_& info)
{
    // The stock null brush leaves the inside of the ellipse unpainted. It belongs to the system,
    // so it stays out of the map, whose entries are deleted.
    if (!info.pFillingColor)
        return GetStockObject(NULL_BRUSH);

    const COLORREF color = ToColorRef(*info.pFillingColor);
    GdiObject<HBRUSH>& brush = m_BrushMap[color];
    if (!brush)
        brush.reset(CreateSolidBrush(color));
    return brush.get();
}

} // namespace render
