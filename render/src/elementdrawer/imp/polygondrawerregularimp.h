#pragma once

#include "elementdrawer/imp/collectingdrawerregularimp.h"

namespace render
{

// The filling of polygons, as a fan of triangles around the first point.
class CPolygonDrawerRegularImp : public CCollectingDrawerRegularImp
{
public:
    CPolygonDrawerRegularImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);

    // The state must have a filling colour.
    uint32_t Draw(const RenderElementInfo_& stElementInfo, const RenderPoint2D_* pPoints, uint32_t uPointNums);
};

} // namespace render
