/*
 * Draws single lines of text with GDI on a device context borrowed from the render base. For each
 * line a font is made from the caller's record, selected, used and released, and the context gets
 * its former colour back, so no font is kept between calls. Writing is serialised across all
 * objects of this class by one lock.
 */
#include "characterdraw/imp/characterdrawergdiimp.h"

#include "base/creation.h"
#include "base/gdihandles.h"
#include "base/renderbase/renderbase.h"

#include <mutex>
#include <string_view>

namespace render
{
namespace
{

// Indexed by FontType.
constexpr std::array<std::string_view, 3> FontFaceNameMap{"Tahoma", "FixedSys", "Tahoma"};

LOGFONTA DescribeFont(const RenderFontInfo_& font, float angle)
{
    LOGFONTA description{};
    description.lfHeight = static_cast<LONG>(font.uFontHeight);
    description.lfWidth = static_cast<LONG>(font.FontWidth);
    description.lfEscapement = Truncate(angle * 10.0); // tenths of a degree
    description.lfWeight = static_cast<LONG>(font.FontWeight);
    description.lfPitchAndFamily = FIXED_PITCH;
    // The record starts zeroed and the copy stops one short of the array, so the name stays
    // terminated. A FontType beyond the table names no face and leaves the choice to GDI.
    if (font.FontType < FontFaceNameMap.size())
        FontFaceNameMap[font.FontType].copy(description.lfFaceName, LF_FACESIZE - 1);
    return description;
}

// Wine's threads share, without a lock, what they have read of a font to shape a script such as Arabic or Thai.
void WriteLine(HDC context, RenderPoint2D_ start, const wchar_t* line)
{
    static std::mutex shaping;
    const std::lock_guard lock(shaping);
    TextOutW(context, start.x, start.y, line, lstrlenW(line));
}

} // namespace

CCharacterDrawerGDIImp::CCharacterDrawerGDIImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type)
    : m_wpRenderBase(LockOrThrow(renderBase, "the pRenderBase is nullptr")), m_eRenderType(type)
{
}

uint32_t CCharacterDrawerGDIImp::DrawCharacters(const RenderFontInfo_& font, const wchar_t* line, RenderPoint2D_ start,
                                                float angle)
{
    RenderLogDebug("Enter GDI Character Drawer\n");
    HDC context = nullptr;
    if (const uint32_t result = BorrowDC(m_wpRenderBase, context))
        return result;

    const LOGFONTA description = DescribeFont(font, angle);
    // The order of these locals matters: they are destroyed in reverse, so the selection ends
    // before the font is deleted. GDI must not lose a font that is still selected into a context.
    const GdiObject<HFONT> gdiFont(CreateFontIndirectA(&description));
    const CSelectedObject selected(context, gdiFont.get());
    const COLORREF previousColor = SetTextColor(context, ToColorRef(font.stColor));
    const CBackgroundMode transparent(context, TRANSPARENT); // the cell shows what lies beneath the letters
    WriteLine(context, start, line);
    SetTextColor(context, previousColor);
    return RENDER_OK;
}

// Reports a zero size and no advances, so CCharacterDrawer does not wrap lines for this imp unless
// the rectangle's width is negative, and the corners it returns span no width.
CharactersOccupancy CCharacterDrawerGDIImp::GetCharactersOccupancy(const RenderFontInfo_& /*font*/,
                                                                   const wchar_t* /*line*/)
{
    return {};
}

} // namespace render
