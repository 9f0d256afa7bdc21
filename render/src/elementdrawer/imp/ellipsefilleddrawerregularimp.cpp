/*
 * Fills an ellipse with a fan of triangles. The index list is built once in the constructor, while
 * the vertices and their colours are built again for each upload. Draw compares the rectangle,
 * window size and colour with those of the last successful upload and goes through Upload and
 * BuildVertices only when they differ; otherwise it draws from what the pipeline already holds.
 */
#include "elementdrawer/imp/ellipsefilleddrawerregularimp.h"

#include "elementdrawer/elementgeometry.h"

namespace render
{
namespace
{

std::vector<uint32_t> FanIndices()
{
    std::vector<uint32_t> indices;
    // Every triangle shares vertex 0, and the modulo closes the ring: with 4 steps the last
    // triangle would be 0, 4, 1, because 4 % 4 + 1 is 1. The vertex list therefore needs
    // ELLIPSE_STEPS + 1 entries.
    for (uint32_t i = 1; i <= ELLIPSE_STEPS; ++i)
        indices.insert(indices.end(), {0, i, i % ELLIPSE_STEPS + 1});
    return indices;
}

} // namespace

CEllipseFilledDrawerRegularImp::CEllipseFilledDrawerRegularImp(const std::weak_ptr<IRenderBase>& renderBase,
                                                               RENDER_TYPE type)
    : IElementDrawerRegularImpBase(type, renderBase), m_vertexIndex(FanIndices())
{
    SetUpTriangles("CEllipseFilledDrawerRegularImp Create Failed! shader bind failed!");
}

uint32_t CEllipseFilledDrawerRegularImp::Draw(const RenderElementInfo_& stElementInfo, const RenderRect_& stCircumRect)
{
    const Shape shape{stCircumRect, m_pRenderBase->GetWindowSpace(), ToUnitColor(*stElementInfo.pFillingColor)};
    if (!m_bCacheValid || shape != m_UploadedShape)
    {
        // Cleared before the upload, so that after a failure even the same shape is uploaded again
        // instead of being drawn from buffers in an unknown state.
        m_bCacheValid = false;
        if (const uint32_t result = Upload(stCircumRect, *stElementInfo.pFillingColor))
            return result;
        m_UploadedShape = shape;
        m_bCacheValid = true;
    }
    return LOG_IF_ERROR(m_pDrawer->DrawGeometry());
}

bool CEllipseFilledDrawerRegularImp::BuildVertices(const RenderRect_& stCircumRect)
{
    const WindowSpace window = m_pRenderBase->GetWindowSpace();
    if (window.IsEmpty())
    {
        RenderLogError("uWidth:%d or uHeight:%d invalid!\n", Truncate(window.width), Truncate(window.height));
        return false;
    }
    m_vertices = EllipseFan(stCircumRect, window);
    return true;
}

uint32_t CEllipseFilledDrawerRegularImp::Upload(const RenderRect_& stCircumRect, const RenderColor_& color)
{
    if (!BuildVertices(stCircumRect))
        return RENDER_ERR_EMPTY_SHAPE;

    // The geometry program reads a colour with each vertex, so the single filling colour is
    // repeated for all of them.
    m_verticesColor.assign(m_vertices.size(), color);
    const VerAndTexCoords vertices{.uVerNum = static_cast<uint32_t>(m_vertices.size()),
                                   .pVertices = AsFloats(m_vertices),
                                   .pVerticesColor = m_verticesColor.data(),
                                   .uIndexNum = static_cast<uint32_t>(m_vertexIndex.size()),
                                   .pIndex = m_vertexIndex.data()};
    return m_pDrawer->SetVerAndTexCoords(SHADER_NAME::Geometry, vertices);
}

} // namespace render
