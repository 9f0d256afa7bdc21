#pragma once

#include "elementdrawer/imp/elementdrawerregularimpbase.h"

namespace render
{

// A BGRA bitmap, drawn at once as a textured quad. The quad is uploaded again only when it changes.
class CBitmapDrawerRegularImp : public IElementDrawerRegularImpBase
{
public:
    CBitmapDrawerRegularImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);

    // Without a source rectangle, or with one that is all zero, the last one given stays in force; at first that is
    // the whole image.
    uint32_t Draw(const RenderElementInfo_& stElementInfo, const RenderImage_& BitmapImage, const RenderRect_* pSrcRect,
                  const RenderRect_& stDestRect);

private:
    static constexpr uint32_t CORNERS = 4;

    // True when the quad changed.
    bool UpdateVertices(const RenderImage_& BitmapImage, const RenderRect_* pSrcRect, const RenderRect_& stDestRect);
    uint32_t Upload();

    // Top right, bottom right, top left, bottom left.
    std::array<Vec3, CORNERS> m_vertices{};
    std::array<float, 2 * size_t{CORNERS}> m_texCoords{1, 1, 1, 0, 0, 1, 0, 0};
    bool m_bPipelineSet = false;
};

} // namespace render
