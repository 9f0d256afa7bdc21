/*
 * Gathers coloured triangles from many draws of a frame and sends them to the pipeline together.
 * Derived drawers take m_ListMutex and call Collect; the present then calls Notify, which takes
 * the same mutex, draws and empties the lists. Positions and colours are two parallel lists, one
 * colour for each position.
 */
#include "elementdrawer/imp/collectingdrawerregularimp.h"

namespace render
{

// Only the pointer to wideDrawText is kept, so the text must outlive the drawer, as a string
// literal does.
CCollectingDrawerRegularImp::CCollectingDrawerRegularImp(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase,
                                                         const char* wideDrawText)
    : IElementDrawerRegularImpBase(type, renderBase), m_pWideDrawText(wideDrawText)
{
}

uint32_t CCollectingDrawerRegularImp::Notify()
{
    const std::lock_guard lock(m_ListMutex);
    if (m_vertices.empty())
    {
        RenderLogDebug("m_vertices is empty,Draw nothing!\n");
        return RENDER_ERR_NOTHING_COLLECTED;
    }

    const uint32_t result = DrawCollected();
    // Cleared only after the draw, which reads the lists through raw pointers.
    m_vertices.clear();
    m_verticesColor.clear();
    return result;
}

bool CCollectingDrawerRegularImp::HasPoints(const RenderPoint2D_* pPoints, uint32_t uPointNums)
{
    if (pPoints && uPointNums > 0)
        return true;
    RenderLogError("pPoints:%p or uPointNums:%d is invalid!\n", pPoints, uPointNums);
    return false;
}

void CCollectingDrawerRegularImp::Collect(std::span<const Vec3> triangles, const RenderColor_& color)
{
    // Colours first: should memory run out in between, no position is left without one.
    m_verticesColor.resize(m_vertices.size());
    // The resize before this one drops colours left over from an insert that failed: with 6
    // positions and 12 colours it cuts back to 6, so the new colours line up with the new
    // positions.
    m_verticesColor.resize(m_vertices.size() + triangles.size(), color);
    m_vertices.insert(m_vertices.end(), triangles.begin(), triangles.end());
}

uint32_t CCollectingDrawerRegularImp::DrawCollected()
{
    const VerAndTexCoords stVerAndTexCoords{.uVerNum = static_cast<uint32_t>(m_vertices.size()),
                                            .pVertices = AsFloats(m_vertices),
                                            .pVerticesColor = m_verticesColor.data()};
    RETURN_IF_ERROR(m_pDrawer->SetVerAndTexCoords(SHADER_NAME::Geometry, stVerAndTexCoords));
    // One width serves the whole batch on OpenGL: that of the last element stored in
    // m_ElementInfo, whatever the earlier ones asked for.
    if (IsOpenGLFamily(m_eRenderType))
        return LogResult(m_pDrawer->DrawGeometry(m_ElementInfo.uiSize), m_pWideDrawText);
    return LOG_IF_ERROR(m_pDrawer->DrawGeometry());
}

} // namespace render
