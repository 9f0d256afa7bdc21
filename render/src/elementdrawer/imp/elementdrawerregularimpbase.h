#pragma once

#include "base/drawer/renderpipelinedrawer.h"
#include "base/renderbase/renderbase.h"

namespace render
{

// What the four GPU element drawers share: each has a pipeline of its own and keeps the render base alive.
class IElementDrawerRegularImpBase
{
public:
    virtual ~IElementDrawerRegularImpBase() = default;

protected:
    IElementDrawerRegularImpBase(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase);

    // For constructors: sets the pipeline up for coloured triangles, or throws the text.
    void SetUpTriangles(const char* failure);

    const std::shared_ptr<IRenderBase> m_pRenderBase;
    const std::shared_ptr<CRenderPipelineDrawer> m_pDrawer;
    const RENDER_TYPE m_eRenderType;
    RenderElementInfo_ m_ElementInfo{3, {0, 0, 0, 255}, LINE_TYPE_SOLID, nullptr, nullptr}; // of the last draw
    RenderPipelineAttris m_stPipelineAttris;
    bool m_bCacheValid = false; // the pipeline holds the vertices of the last draw
};

} // namespace render
