#pragma once

#include "base/renderrecords.h"

#include <memory>

namespace render
{

class IRenderBase;

// Draws and measures single lines of text for one family of back-ends. The character drawer owns it and calls it
// under the character mutex.
class ICharacterDrawImpInterfaec
{
public:
    virtual ~ICharacterDrawImpInterfaec() = default;

    // The start is the line's top left corner, about which it is turned counter-clockwise by the angle in degrees.
    virtual uint32_t DrawCharacters(const RenderFontInfo_& font, const wchar_t* line, RenderPoint2D_ start,
                                    float angle) = 0;

    virtual CharactersOccupancy GetCharactersOccupancy(const RenderFontInfo_& font, const wchar_t* line) = 0;
};

} // namespace render
