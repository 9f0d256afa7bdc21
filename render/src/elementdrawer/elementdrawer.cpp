/*
 * Checks and stores drawing attributes, then passes lines, polygons, ellipses and arrows to a
 * back-end that the constructor chose by render type. SetElementInfo keeps copies, which apply to
 * later draws until the next successful call. Each draw first asks CheckWindow and stops at its
 * error. An arrow is put together here, from the line and one or two heads drawn with the same
 * back-end.
 */
#include "elementdrawer/elementdrawer.h"

#include "base/creation.h"
#include "base/renderbase/renderbase.h"
#include "elementdrawer/elementgeometry.h"
#include "elementdrawer/imp/elementdrawgdimp.h"
#include "elementdrawer/imp/elementdrawregularimp.h"

namespace render
{
namespace
{

constexpr uint32_t MAX_LINE_WIDTH = 255;
constexpr float MAX_DOT_RATE = 2;
constexpr uint32_t MAX_DOT_LENGTH = 10000;
constexpr float ARROW_HEAD_PIXELS = 10;

bool IsDottedAttrValid(const RenderDottedAttr_& attr)
{
    // Both ends of the rate are excluded, and a NaN fails as well; a length of 0 passes.
    return attr.fSolidDotRate > 0 && attr.fSolidDotRate < MAX_DOT_RATE && attr.uSolidDotLength <= MAX_DOT_LENGTH;
}

uint32_t CheckElementInfo(const RenderElementInfo_& info)
{
    // Comes first, so a half-dotted request is reported as unsupported even when its size or
    // colour is invalid too.
    if (info.eLineType == LINE_TYPE_HALF_DOTTED)
    {
        RenderLogError("the LINE_TYPE_HALF_DOTTED unsupport!\n");
        return RENDER_ERR_UNSUPPORTED;
    }

    const RenderColor_& color = info.stObjColor;
    const RenderDottedAttr_* dots = info.pDottedAttr;
    // Each failed test logs its own message and falls through to the shared error at the end; only
    // the last branch succeeds. Dot attributes are tested just for dotted lines, and may be left
    // out.
    if (info.uiSize == 0 || info.uiSize > MAX_LINE_WIDTH)
        RenderLogError("The uiSize:%d invalid!\n", info.uiSize);
    else if (!IsColorValid(color))
        RenderLogError("The stObjColor:(%d,%d,%d,%d) invalid!\n", color.r, color.g, color.b, color.a);
    else if (info.eLineType > LINE_TYPE_HALF_DOTTED)
        RenderLogError("The eLineType:%d invalid!\n", info.eLineType);
    else if (info.eLineType == LINE_TYPE_DOTTED && dots && !IsDottedAttrValid(*dots))
        RenderLogError("The pDottedAttr->fSolidDotRate:%f, uSolidDotLengthis:%d invalid\n", dots->fSolidDotRate,
                       dots->uSolidDotLength);
    else
        return RENDER_OK;
    return RENDER_ERR_INVALID_PARAM;
}

} // namespace

CElementDrawer::CElementDrawer(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type)
{
    if (CreateImp(renderBase, type) != RENDER_OK)
        throw "Create CLinesDrawer failed!";
    // The strong reference keeps the render base alive for CheckWindow in later draws.
    m_pRenderBase = LockOrThrow(renderBase, "RenderBase invalid!");
}

void CElementDrawer::SetPresentNotify(std::shared_ptr<CPresentNotify> notify)
{
    m_pDrawerImp->m_pPresentNotify = std::move(notify);
}

uint32_t CElementDrawer::SetElementInfo(const RenderElementInfo_& info)
{
    // A refused request leaves the earlier attributes in force.
    if (const uint32_t result = CheckElementInfo(info))
        return result;

    // Without new dot attributes the earlier ones stay.
    if (info.pDottedAttr)
        m_DottedAttr = *info.pDottedAttr;
    if (info.pFillingColor)
        m_FillingColor = *info.pFillingColor;
    // The pointers lead to members, so the caller's structures may go after the call, but a copied
    // drawer would point into the old one. Unlike the dots, a filling colour that is not given
    // turns filling off.
    m_CommonElementInfo = {info.uiSize, info.stObjColor, info.eLineType, &m_DottedAttr,
                           info.pFillingColor ? &m_FillingColor : nullptr};
    return RENDER_OK;
}

uint32_t CElementDrawer::DrawLines(const RenderPoint2D_* pPoints, uint32_t uPointsNum)
{
    if (const uint32_t result = CheckWindow())
        return result;
    return m_pDrawerImp->DrawLines(m_CommonElementInfo, pPoints, uPointsNum);
}

uint32_t CElementDrawer::DrawPolygon(const RenderPoint2D_* pPoints, uint32_t uPointNums)
{
    if (const uint32_t result = CheckWindow())
        return result;
    return m_pDrawerImp->DrawPolygon(m_CommonElementInfo, pPoints, uPointNums);
}

uint32_t CElementDrawer::DrawEllipse(const RenderRect_& stCircumRect)
{
    if (const uint32_t result = CheckWindow())
        return result;
    return m_pDrawerImp->DrawEllipse(m_CommonElementInfo, stCircumRect);
}

uint32_t CElementDrawer::DrawArrow(int32_t eArrowType, const RenderPoint2D_* pPoints, uint32_t uPointsNum, float fRate)
{
    if (const uint32_t result = CheckWindow())
        return result;
    // The shaft is drawn first. The heads below need at least two points, as the last two and the
    // first two give their directions.
    RETURN_IF_ERROR(m_pDrawerImp->DrawLines(m_CommonElementInfo, pPoints, uPointsNum));

    // A rate of 1.5 gives a head of 15 pixels.
    const int32_t length = Truncate(fRate * ARROW_HEAD_PIXELS);
    RenderPoint2D_ ArrowPoints[ARROW_POINT_SIZE];
    // Without a head at the end, a double arrow still tries the one at the start.
    if (CalcArrowPoints(pPoints[uPointsNum - 2], pPoints[uPointsNum - 1], ArrowPoints, length))
    {
        if (eArrowType == ARROW_TYPE_FILLED)
        {
            // A local copy is filled with its own line colour, so that the stored attributes are
            // untouched for the next draw.
            RenderElementInfo_ CommonElementInfo = m_CommonElementInfo;
            CommonElementInfo.pFillingColor = &CommonElementInfo.stObjColor;
            return LOG_IF_ERROR(m_pDrawerImp->DrawPolygon(CommonElementInfo, ArrowPoints, ARROW_POINT_SIZE));
        }
        RETURN_IF_ERROR(m_pDrawerImp->DrawLines(m_CommonElementInfo, ArrowPoints, ARROW_POINT_SIZE));
    }

    RenderPoint2D_ ArrowPointsSecond[ARROW_POINT_SIZE];
    // The points are passed in reverse, from the second to the first, so that this head points
    // away from the line at its start.
    if (eArrowType == ARROW_TYPE_DOUBLE && CalcArrowPoints(pPoints[1], pPoints[0], ArrowPointsSecond, length))
        RETURN_IF_ERROR(m_pDrawerImp->DrawLines(m_CommonElementInfo, ArrowPointsSecond, ARROW_POINT_SIZE));
    return RENDER_OK;
}

uint32_t CElementDrawer::CreateImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type)
{
    // The return type is spelled out because the branches make pointers to different classes.
    const auto make = [&]() -> std::shared_ptr<IElementDrawImpInterface> {
        if (IsGDIFamily(type))
            return std::make_shared<CElementDrawGDImp>(renderBase, type);
        if (type == RENDER_TYPE_D3D11 || type == RENDER_TYPE_OPENGL || type == RENDER_TYPE_OPENGL_8)
            return std::make_shared<CElementDrawRegularImp>(renderBase, type);
        return nullptr;
    };
    return TryReplace(m_pDrawerImp, "CreateImp in ElementDrawer Failed,Msg:%s\n",
                      "CreateImp in ElementDrawer Failed!\n", make);
}

uint32_t CElementDrawer::CheckWindow()
{
    bool bWinChanged = false;
    // Only the error counts here; whether the window has changed is not passed on.
    return LOG_IF_ERROR(m_pRenderBase->CheckWindows(bWinChanged));
}

} // namespace render
