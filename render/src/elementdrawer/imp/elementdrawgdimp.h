#pragma once

#include "base/gdihandles.h"
#include "elementdrawer/imp/elementdrawimp.h"

#include <unordered_map>

namespace render
{

// Draws elements with GDI into the device context that the render base lends. It has no polygons and no alpha.
class CElementDrawGDImp : public IElementDrawImpInterface
{
public:
    CElementDrawGDImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);

    uint32_t DrawLines(const RenderElementInfo_& stElementInfo, const RenderPoint2D_* pPoints,
                       uint32_t uPointNums) override;
    uint32_t DrawEllipse(const RenderElementInfo_& stElementInfo, const RenderRect_& stCircumRect) override;

    // White pixels are transparent. The source rectangle and the image's strides are not used.
    uint32_t DrawBitmap(const RenderElementInfo_& stElementInfo, const RenderImage_& BitmapImage,
                        const RenderRect_* pSrcRect, const RenderRect_& stDestRect) override;

    uint32_t DrawPolygon(const RenderElementInfo_& stElementInfo, const RenderPoint2D_* pPoints,
                         uint32_t uPointNums) override;

private:
    HGDIOBJ PenFor(const RenderElementInfo_& info);
    HGDIOBJ BrushFor(const RenderElementInfo_& info);

    const std::weak_ptr<IRenderBase> m_wpRenderBase;
    const RENDER_TYPE m_eRenderType;
    std::unordered_map<uint64_t, GdiObject<HPEN>> m_PenMap;
    std::unordered_map<uint64_t, GdiObject<HBRUSH>> m_BrushMap;
};

} // namespace render
