/*
 * Cuts each polygon into a fan of triangles in device coordinates and adds it to the collection of
 * the base class. The fan is built before the lock is taken, so m_ListMutex covers only the
 * collecting and the stored state.
 */
#include "elementdrawer/imp/polygondrawerregularimp.h"

#include "base/creation.h"

namespace render
{

CPolygonDrawerRegularImp::CPolygonDrawerRegularImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type)
    : CCollectingDrawerRegularImp(type, renderBase, "m_pDrawer->DrawGeometry( m_ElementInfo.uiSize)")
{
    SetUpTriangles("CPolygonDrawerRegularImp Create Failed! shader bind failed!");
}

uint32_t CPolygonDrawerRegularImp::Draw(const RenderElementInfo_& stElementInfo, const RenderPoint2D_* pPoints,
                                        uint32_t uPointNums)
{
    if (!HasPoints(pPoints, uPointNums))
        return RENDER_ERR_INVALID_PARAM;
    const WindowSpace window = m_pRenderBase->GetWindowSpace();
    if (window.IsEmpty())
        return RENDER_ERR_NO_IMP;

    // Each point after the second adds a triangle: 5 points give 3 triangles and 9 vertices. The
    // max stops the unsigned subtraction from wrapping for a single point, so one or two points
    // give an empty fan.
    const size_t triangles = std::max(uPointNums, 2U) - 2;
    std::vector<Vec3> fan;
    if (!TryResize(fan, 3 * triangles))
    {
        RenderLogError("new indexPointList failed!\n");
        return RENDER_ERR_EXCEPTION;
    }
    for (size_t i = 0; i < triangles; ++i)
    {
        fan[3 * i] = window.ToDevice(pPoints[0]);
        fan[3 * i + 1] = window.ToDevice(pPoints[i + 1]);
        fan[3 * i + 2] = window.ToDevice(pPoints[i + 2]);
    }

    const std::lock_guard lock(m_ListMutex);
    Collect(fan, *stElementInfo.pFillingColor);
    m_ElementInfo = stElementInfo;
    return RENDER_OK;
}

} // namespace render
