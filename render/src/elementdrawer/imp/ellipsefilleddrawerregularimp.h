#pragma once

#include "elementdrawer/imp/elementdrawerregularimpbase.h"

namespace render
{

// The filling of an ellipse, drawn at once as an indexed fan. It is uploaded again only when its picture changes.
class CEllipseFilledDrawerRegularImp : public IElementDrawerRegularImpBase
{
public:
    CEllipseFilledDrawerRegularImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);

    // The state must have a filling colour.
    uint32_t Draw(const RenderElementInfo_& stElementInfo, const RenderRect_& stCircumRect);

private:
    // Everything that the picture depends on.
    struct Shape
    {
        RenderRect_ rect;
        WindowSpace window;
        std::array<float, 4> color;

        bool operator==(const Shape&) const = default;
    };

    bool BuildVertices(const RenderRect_& stCircumRect);
    uint32_t Upload(const RenderRect_& stCircumRect, const RenderColor_& color);

    Shape m_UploadedShape{};
    std::vector<Vec3> m_vertices;
    std::vector<RenderColor_> m_verticesColor;
    const std::vector<uint32_t> m_vertexIndex;
};

} // namespace render
