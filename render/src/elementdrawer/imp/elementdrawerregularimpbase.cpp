/*
 * Gives each GPU drawer its own pipeline and a locked render base. Both the constructor and
 * SetUpTriangles report failure by throwing, so a drawer that exists has passed its set-up.
 */
#include "elementdrawer/imp/elementdrawerregularimpbase.h"

#include "base/creation.h"

namespace render
{

IElementDrawerRegularImpBase::IElementDrawerRegularImpBase(RENDER_TYPE type,
                                                           const std::weak_ptr<IRenderBase>& renderBase)
    : m_pRenderBase(LockOrThrow(renderBase, "The pRenderBase is invalid!")),
      m_pDrawer(std::make_shared<CRenderPipelineDrawer>(renderBase, type)), m_eRenderType(type)
{
}

void IElementDrawerRegularImpBase::SetUpTriangles(const char* failure)
{
    m_stPipelineAttris.eShaderName = SHADER_NAME::Geometry;
    m_stPipelineAttris.eDrawerGeometryType = GEOMETRY_TRIANGLES;
    // What is thrown is a const char*, which a handler for std::exception does not catch.
    if (m_pDrawer->SetPipeline(m_stPipelineAttris) != RENDER_OK)
        throw failure;
}

} // namespace render
