#pragma once

#include "elementdrawer/imp/collectingdrawerregularimp.h"

namespace render
{

// Solid and dotted polylines, as triangles.
class CLinesDrawerRegularImp : public CCollectingDrawerRegularImp
{
public:
    CLinesDrawerRegularImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);

    uint32_t Draw(const RenderElementInfo_& stElementInfo, const RenderPoint2D_* pPoints, uint32_t uPointNums);
    uint32_t Notify() override;

private:
    bool SetAdjustFun(LINE_TYPE lineType);

    // Each collects one piece of the line in the state of m_ElementInfo.
    bool AddSolidSegment(const RenderPoint2D_& from, const RenderPoint2D_& to);
    bool AddDottedSegment(const RenderPoint2D_& from, const RenderPoint2D_& to);
    bool AddPointSquare(const RenderPoint2D_& point);

    std::function<bool(const RenderPoint2D_&, const RenderPoint2D_&)> m_AdjustFun; // the builder of the line type
};

} // namespace render
