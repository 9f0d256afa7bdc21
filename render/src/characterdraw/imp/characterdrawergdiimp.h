#pragma once

#include "characterdraw/imp/characterdrawimp.h"

namespace render
{

// Writes text with a GDI font into the device context that the render base lends. It measures every line as empty,
// so nothing is wrapped.
class CCharacterDrawerGDIImp : public ICharacterDrawImpInterfaec
{
public:
    CCharacterDrawerGDIImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);

    uint32_t DrawCharacters(const RenderFontInfo_& font, const wchar_t* line, RenderPoint2D_ start,
                            float angle) override;
    CharactersOccupancy GetCharactersOccupancy(const RenderFontInfo_& font, const wchar_t* line) override;

private:
    const std::weak_ptr<IRenderBase> m_wpRenderBase;
    const RENDER_TYPE m_eRenderType;
};

} // namespace render
