/*
 * Turns polylines into triangles and adds them to the collection of the base class. Draw chooses a
 * builder by line type, stores the state in m_ElementInfo and passes the builder each pair of
 * neighbouring points. The builders read size, colour and dash attributes from m_ElementInfo, so
 * it has to be set before the first segment. Dashes go back through the solid builder, and a
 * segment without length becomes a square.
 */
#include "elementdrawer/imp/linesdrawerregularimp.h"

#include "elementdrawer/elementgeometry.h"

namespace render
{

CLinesDrawerRegularImp::CLinesDrawerRegularImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type)
    : CCollectingDrawerRegularImp(type, renderBase, "m_pDrawer->DrawGeometry(m_ElementInfo.uiSize)")
{
    // Draw calls SetAdjustFun only when the line type changes, so a builder for the type of the
    // initial state must be in place from the start.
    if (!SetAdjustFun(m_ElementInfo.eLineType))
        throw "Create CLinesDrawerRegularImp Failed!";
    SetUpTriangles("CLinesDrawerRegularImp Create Failed! shader bind failed!");
}

uint32_t CLinesDrawerRegularImp::Draw(const RenderElementInfo_& stElementInfo, const RenderPoint2D_* pPoints,
                                      uint32_t uPointNums)
{
    if (!HasPoints(pPoints, uPointNums))
        return RENDER_ERR_INVALID_PARAM;

    const std::lock_guard lock(m_ListMutex);
    // A refused type returns before m_ElementInfo is touched, so the old state and its builder
    // still belong together.
    if (stElementInfo.eLineType != m_ElementInfo.eLineType && !SetAdjustFun(stElementInfo.eLineType))
        return RENDER_ERR_UNSUPPORTED;
    m_ElementInfo = stElementInfo;

    // A small ellipse's outline names each pixel many times over, and an opaque square drawn again changes nothing.
    const bool isOpaque = stElementInfo.stObjColor.a == MAX_COLOR_COMPONENT;
    for (size_t i = 1; i < uPointNums; ++i)
    {
        // For the points A, A, A the first pair draws the square and the second is skipped. A
        // translucent square is not skipped, since each further layer changes the blended colour.
        const bool repeatsSquare = i > 1 && pPoints[i] == pPoints[i - 1] && pPoints[i] == pPoints[i - 2];
        if (isOpaque && repeatsSquare)
            continue;
        // A failure ends the line here, but the segments before it stay collected.
        if (!m_AdjustFun(pPoints[i - 1], pPoints[i]))
            return RENDER_ERR_NO_IMP;
    }
    return RENDER_OK;
}

uint32_t CLinesDrawerRegularImp::Notify()
{
    RenderLogDebug("CLinesDrawerRegularImp::Notify\n");
    return CCollectingDrawerRegularImp::Notify();
}

// Sets the builder for a line type and leaves the previous one in place on failure. The bound
// functions hold a plain this pointer, so a copy of the object would still call into the first
// one.
bool CLinesDrawerRegularImp::SetAdjustFun(LINE_TYPE lineType)
{
    if (!IsGPUFamily(m_eRenderType))
    {
        RenderLogError("renderType %d unsupport in SetAdjustFun!\n", m_eRenderType);
        return false;
    }

    switch (lineType)
    {
    case LINE_TYPE_SOLID:
        m_AdjustFun = std::bind_front(&CLinesDrawerRegularImp::AddSolidSegment, this);
        return true;
    case LINE_TYPE_DOTTED:
        m_AdjustFun = std::bind_front(&CLinesDrawerRegularImp::AddDottedSegment, this);
        return true;
    case LINE_TYPE_HALF_DOTTED:
        m_AdjustFun = [](const RenderPoint2D_&, const RenderPoint2D_&) { return true; };
        return true;
    }
    RenderLogError("stLineType unsupport!\n");
    return false;
}

bool CLinesDrawerRegularImp::AddSolidSegment(const RenderPoint2D_& from, const RenderPoint2D_& to)
{
    // Equal ends give no direction across which a band could be widened.
    if (from == to)
        return AddPointSquare(from);

    // The ends are placed by the window's size while the band is widened by the viewport's, so
    // neither may be empty.
    RenderViewPort_ area{};
    m_pRenderBase->GetViewPort(area);
    const WindowSpace viewport{static_cast<float>(area.Width), static_cast<float>(area.Height)};
    const WindowSpace window = m_pRenderBase->GetWindowSpace();
    if (window.IsEmpty() || viewport.IsEmpty())
        return false;

    const auto size = static_cast<float>(m_ElementInfo.uiSize);
    Collect(SegmentBand(window.ToDevice(from), window.ToDevice(to), size, viewport), m_ElementInfo.stObjColor);
    return true;
}

bool CLinesDrawerRegularImp::AddDottedSegment(const RenderPoint2D_& from, const RenderPoint2D_& to)
{
    if (!m_ElementInfo.pDottedAttr)
    {
        RenderLogError("Draw Dotted Line need DottedAttr,the pDottedAttr is null\n");
        return false;
    }

    const RenderDottedAttr_& attr = *m_ElementInfo.pDottedAttr;
    // A segment that counts as one dash needs no list. It also passes on the result of
    // AddSolidSegment, which the loop over several dashes does not.
    if (IsOneDash(from, to, attr))
        return AddSolidSegment(from, to);

    std::vector<Dash> dashes;
    if (!SplitIntoDashes(from, to, attr, dashes))
    {
        RenderLogError("new pRenderPointSolid failed!\n");
        return false;
    }
    // A dash that cannot be placed, as in a window without size, is left out; the line still counts as drawn.
    for (const Dash& dash : dashes)
        AddSolidSegment(dash.from, dash.to);
    return true;
}

bool CLinesDrawerRegularImp::AddPointSquare(const RenderPoint2D_& point)
{
    const WindowSpace window = m_pRenderBase->GetWindowSpace();
    if (window.IsEmpty())
        return false;

    const auto size = static_cast<float>(m_ElementInfo.uiSize);
    Collect(PointSquare(window.ToDevice(point), size, window), m_ElementInfo.stObjColor);
    return true;
}

} // namespace render
