/*
 * Routes each element to a GPU drawer of its kind, made when first needed and then kept. Ellipse
 * and polygon are split into a filling and an outline: the filling has its own drawer, while both
 * outlines share the line drawer with plain lines. Drawers that listen for the present are
 * registered as they are made, so m_pPresentNotify must be set before the first draw. The
 * ellipse's outline is cached until its rectangle changes.
 */
#include "elementdrawer/imp/elementdrawregularimp.h"

#include "base/creation.h"
#include "elementdrawer/elementgeometry.h"
#include "elementdrawer/imp/bitmapdrawerregularimp.h"
#include "elementdrawer/imp/ellipsefilleddrawerregularimp.h"
#include "elementdrawer/imp/linesdrawerregularimp.h"
#include "elementdrawer/imp/polygondrawerregularimp.h"

namespace render
{
namespace
{

// No pointer means no filling, so it is tested before the colour is read.
bool HasValidFilling(const RenderElementInfo_& info)
{
    return info.pFillingColor && IsColorValid(*info.pFillingColor);
}

} // namespace

CElementDrawRegularImp::CElementDrawRegularImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type)
    : m_eRenderType(type), m_pRenderBase(LockOrThrow(renderBase, "The pRenderBase is invalid!"))
{
}

template <class Drawer>
uint32_t CElementDrawRegularImp::EnsureDrawer(std::shared_ptr<Drawer>& drawer, LogText withText, LogText withoutText)
{
    if (drawer)
        return RENDER_OK;
    return TryReplace(drawer, withText, withoutText, [&] {
        auto made = std::make_shared<Drawer>(m_pRenderBase, m_eRenderType);
        // Registration follows construction, so a drawer whose constructor throws is never
        // registered. Drawers without the notify interface, such as the one for bitmaps, skip this
        // step at compile time.
        if constexpr (std::is_base_of_v<IPresentNotifyInterfae, Drawer>)
            m_pPresentNotify->Register(made);
        return made;
    });
}

uint32_t CElementDrawRegularImp::DrawLines(const RenderElementInfo_& stElementInfo, const RenderPoint2D_* pPoints,
                                           uint32_t uPointNums)
{
    if (!HasPoints(pPoints, uPointNums))
        return RENDER_ERR_NULL;
    if (const uint32_t result = EnsureDrawer(m_pLineDrawer, "Create CLinesDrawerRegularImp Failed,Msg:%s\n",
                                             "Create CLinesDrawerRegularImp Failed!\n"))
        return result;
    return LOG_IF_ERROR(m_pLineDrawer->Draw(stElementInfo,pPoints,uPointNums));
}

uint32_t CElementDrawRegularImp::DrawEllipse(const RenderElementInfo_& stElementInfo, const RenderRect_& stCircumRect)
{
    if (!IsRectValid(stCircumRect))
    {
        RenderLogError("stCircumRect:{%d,%d,%d,%d} invalid!\n", stCircumRect.left, stCircumRect.top, stCircumRect.right,
                       stCircumRect.bottom);
        return RENDER_ERR_INVALID_PARAM;
    }

    if (HasValidFilling(stElementInfo))
    {
        if (const uint32_t result =
                EnsureDrawer(m_pEllipseFilledDrawer, "Create CEllipseFilledDrawerRegularImp,Msg:%s\n",
                             "Create CEllipseFilledDrawerRegularImp!\n"))
            return result;
    }
    // This test is wider than the one above: once the drawer exists, it is also given colours that
    // IsColorValid refuses. Before the first valid colour there is no drawer, and the filling is
    // passed over without an error.
    if (m_pEllipseFilledDrawer && stElementInfo.pFillingColor)
        RETURN_IF_ERROR(m_pEllipseFilledDrawer->Draw(stElementInfo, stCircumRect));

    if (IsRectChanged(&stCircumRect, &m_CircumRect))
    {
        m_EllipsePoints = EllipseOutline(stCircumRect);
        // Stored after the points, so that if building the outline throws, the old rectangle
        // remains and the next draw builds it again.
        m_CircumRect = stCircumRect;
    }
    // The outline goes through DrawLines as 361 ordinary points, so line width, colour and line
    // type apply to it as to any line. It is drawn even when there is no filling.
    return LOG_IF_ERROR(DrawLines(stElementInfo, m_EllipsePoints.data(), (unsigned int)m_EllipsePoints.size()));
}

uint32_t CElementDrawRegularImp::DrawBitmap(const RenderElementInfo_& stElementInfo, const RenderImage_& BitmapImage,
                                            const RenderRect_* pSrcRect, const RenderRect_& stDestRect)
{
    if (const uint32_t result = EnsureDrawer(m_pBitmapDrawer, "Create CBitmapDrawerRegularImp,Msg:%s\n",
                                             "Create CBitmapDrawerRegularImp!\n"))
        return result;
    // This draws immediately, whereas a collecting drawer waits for the present. A bitmap
    // therefore lands beneath shapes collected in the same frame, even those drawn before it.
    return LOG_IF_ERROR(m_pBitmapDrawer->Draw(stElementInfo, BitmapImage, pSrcRect, stDestRect));
}

uint32_t CElementDrawRegularImp::DrawPolygon(const RenderElementInfo_& stElementInfo, const RenderPoint2D_* pPoints,
                                             uint32_t uPointNums)
{
    if (!HasPoints(pPoints, uPointNums))
        return RENDER_ERR_NULL;

    // The filling's drawer is made before the outline's, so that it draws underneath.
    if (HasValidFilling(stElementInfo))
    {
        if (const uint32_t result = EnsureDrawer(m_pPolygonDrawer, "Create CPolygonDrawerRegularImp Failed,Msg:%s\n",
                                                 "Create CPolygonDrawerRegularImp Failed!\n"))
            return result;
    }
    // A fully transparent outline is skipped, which leaves only the filling. If the outline fails,
    // the method returns before the filling is handed over.
    if (stElementInfo.stObjColor.a != 0)
    {
        if (const uint32_t result = DrawPolygonOutline(stElementInfo, pPoints, uPointNums))
            return result;
    }
    if (m_pPolygonDrawer && stElementInfo.pFillingColor)
        RETURN_IF_ERROR(m_pPolygonDrawer->Draw(stElementInfo, pPoints, uPointNums));
    return RENDER_OK;
}

uint32_t CElementDrawRegularImp::DrawPolygonOutline(const RenderElementInfo_& stElementInfo,
                                                    const RenderPoint2D_* pPoints, uint32_t uPointNums)
{
    if (const uint32_t result =
            EnsureDrawer(m_pLineDrawer, "Create CLinesDrawerRegularImp,Msg:%s\n", "Create CLinesDrawerRegularImp!\n"))
        return result;

    const uint32_t linePointListNums = 2 * uPointNums;
    // The nothrow form turns a lack of memory into a null pointer and an error code instead of an
    // exception. The list is freed on return, so the line drawer must not keep the pointer.
    const std::unique_ptr<RenderPoint2D_[]> linePointList(new (std::nothrow) RenderPoint2D_[2 * size_t{uPointNums}]);
    if (!linePointList)
    {
        RenderLogError("new linePointList failed!\n");
        return RENDER_ERR_EXCEPTION;
    }

    // Each corner comes twice, which puts a small square on it.
    for (size_t i = 0; i < uPointNums; ++i)
    {
        linePointList[2 * i] = pPoints[i];
        // The remainder leads the last corner back to the first. A triangle A, B, C becomes the
        // six points A B, B C, C A, one pair for each edge.
        linePointList[2 * i + 1] = pPoints[(i + 1) % uPointNums];
    }
    return LOG_IF_ERROR(m_pLineDrawer->Draw(stElementInfo, linePointList.get(), linePointListNums));
}

} // namespace render
