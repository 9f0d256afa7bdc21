#pragma once

#include "tessaly.h"

#include <memory>
#include <string>
#include <vector>

namespace render
{

class ICharacterDrawImpInterfaec;
class IRenderBase;

// The front of a handle's text: it keeps the font, splits and wraps the text, places the lines, and leaves each line
// to the back-end's imp. The factory owns it and calls it under the character mutex, with checked arguments.
class CCharacterDrawer
{
public:
    CCharacterDrawer(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);

    uint32_t SetFontInfo(const RenderFontInfo_& info);

    // An empty line ends the text. The corners are four points, or NULL.
    uint32_t DrawCharacters(const char* text, const RenderRect_& rect, float angle, RenderPoint2D_* corners);

    RenderRect_ GetCharactersOccupancy(const char* text);

private:
    uint32_t CreateImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);
    uint32_t CheckLocation(const RenderPoint2D_& start);

    // Both append the lines to draw and return the width of the widest.
    int32_t LayOut(const char* text, int32_t width, std::vector<std::wstring>& lines);
    int32_t SplitWString(int32_t width, const std::wstring& wsText, std::vector<std::wstring>& lines);

    RenderFontInfo_ m_FontInfo{0, 14, {255, 255, 255, 255}, 0, 0, 0};
    std::shared_ptr<ICharacterDrawImpInterfaec> m_pDrawerImp; // never empty
    const std::weak_ptr<IRenderBase> m_pRenderBase;
};

} // namespace render
