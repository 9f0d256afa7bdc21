#pragma once

#include "tessaly.h"

#include <memory>

namespace render
{

class CPresentNotify;
class IElementDrawImpInterface;
class IRenderBase;

// The front of a handle's lines and shapes: it keeps their state, checks the window, builds arrows, and leaves the
// drawing to the back-end's imp. The factory owns it and calls it under the element mutex, with checked arguments.
class CElementDrawer
{
public:
    CElementDrawer(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);
    CElementDrawer(const CElementDrawer&) = delete;
    CElementDrawer& operator=(const CElementDrawer&) = delete;

    // Called once, before the first draw.
    void SetPresentNotify(std::shared_ptr<CPresentNotify> notify);

    uint32_t SetElementInfo(const RenderElementInfo_& info);
    uint32_t DrawLines(const RenderPoint2D_* pPoints, uint32_t uPointsNum);
    uint32_t DrawPolygon(const RenderPoint2D_* pPoints, uint32_t uPointNums);
    uint32_t DrawEllipse(const RenderRect_& stCircumRect);
    uint32_t DrawArrow(int32_t eArrowType, const RenderPoint2D_* pPoints, uint32_t uPointsNum, float fRate);

private:
    uint32_t CreateImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);
    uint32_t CheckWindow();

    std::shared_ptr<IRenderBase> m_pRenderBase;
    std::shared_ptr<IElementDrawImpInterface> m_pDrawerImp; // never empty

    // Its pointers are NULL or point at the two members below, never at the caller's records.
    RenderElementInfo_ m_CommonElementInfo{3, {255, 255, 255, 255}, LINE_TYPE_SOLID, nullptr, nullptr};
    RenderDottedAttr_ m_DottedAttr{1.0f, 10};
    RenderColor_ m_FillingColor{255, 255, 255, 255};
};

} // namespace render
