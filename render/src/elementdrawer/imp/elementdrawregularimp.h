#pragma once

#include "elementdrawer/imp/elementdrawimp.h"

namespace render
{

class CBitmapDrawerRegularImp;
class CEllipseFilledDrawerRegularImp;
class CLinesDrawerRegularImp;
class CPolygonDrawerRegularImp;

// Draws elements on the GPU through four drawers, each made at first need. Filled ellipses and bitmaps are drawn at
// once; lines, outlines and polygons are collected and drawn at the present, in the order their drawers were made.
class CElementDrawRegularImp : public IElementDrawImpInterface
{
public:
    CElementDrawRegularImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);

    uint32_t DrawLines(const RenderElementInfo_& stElementInfo, const RenderPoint2D_* pPoints,
                       uint32_t uPointNums) override;
    uint32_t DrawEllipse(const RenderElementInfo_& stElementInfo, const RenderRect_& stCircumRect) override;
    uint32_t DrawBitmap(const RenderElementInfo_& stElementInfo, const RenderImage_& BitmapImage,
                        const RenderRect_* pSrcRect, const RenderRect_& stDestRect) override;
    uint32_t DrawPolygon(const RenderElementInfo_& stElementInfo, const RenderPoint2D_* pPoints,
                         uint32_t uPointNums) override;

private:
    template <class Drawer>
    uint32_t EnsureDrawer(std::shared_ptr<Drawer>& drawer, LogText withText, LogText withoutText);

    uint32_t DrawPolygonOutline(const RenderElementInfo_& stElementInfo, const RenderPoint2D_* pPoints,
                                uint32_t uPointNums);

    const RENDER_TYPE m_eRenderType;
    const std::shared_ptr<IRenderBase> m_pRenderBase;
    std::shared_ptr<CLinesDrawerRegularImp> m_pLineDrawer;
    std::shared_ptr<CEllipseFilledDrawerRegularImp> m_pEllipseFilledDrawer;
    std::shared_ptr<CBitmapDrawerRegularImp> m_pBitmapDrawer;
    std::shared_ptr<CPolygonDrawerRegularImp> m_pPolygonDrawer;
    RenderRect_ m_CircumRect{};                  // of the last ellipse
    std::vector<RenderPoint2D_> m_EllipsePoints; // its outline
};

} // namespace render
