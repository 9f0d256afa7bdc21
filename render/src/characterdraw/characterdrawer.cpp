/*
 * Turns UTF-8 text into placed lines and hands them one by one to the imp chosen at construction
 * for the render type. Drawing checks the starting point against the window, splits the text at
 * line breaks, wraps what is too wide, and then steps down line by line until the rectangle is
 * full. Measuring takes the same source lines but does not wrap them. Both use the font last
 * accepted by SetFontInfo, so a font has to be set before the text it is meant for.
 */
#include "characterdraw/characterdrawer.h"

#include "base/creation.h"
#include "base/renderbase/renderbase.h"
#include "characterdraw/imp/characterdrawergdiimp.h"
#include "characterdraw/imp/characterdrawerregularimp.h"
#include "characterdraw/textlayout.h"

namespace render
{
namespace
{

constexpr uint32_t MAX_FONT_SIZE = 255;

std::vector<std::string_view> SourceLines(const char* text)
{
    std::vector<std::string_view> lines;
    SplitString(text, "\n", lines);
    return lines;
}

// Steps at right angles to the line. From (10, 20) with an advance of 30, an angle of 0 gives (10,
// 50); as the angle grows towards 90 degrees the step moves from y to x.
RenderPoint2D_ NextLineStart(const RenderPoint2D_& start, uint32_t advance, float radians)
{
    const auto height = static_cast<float>(advance);
    return {Truncate(height * std::sin(radians) + static_cast<float>(start.x)),
            Truncate(height * std::cos(radians) + static_cast<float>(start.y))};
}

// Positive angles turn the text upwards, hence the minus sign, as y grows downwards. From (10,
// 100) with a width of 100 at 45 degrees, both offsets are cut from 70.7 to 70, which gives (80,
// 30).
RenderPoint2D_ LineEnd(const RenderPoint2D_& start, int32_t width, float radians)
{
    const double dx = std::trunc(static_cast<float>(width) * std::cos(radians));
    const double dy = std::trunc(static_cast<float>(width) * -std::sin(radians));
    return {Truncate(start.x + dx), Truncate(start.y + dy)};
}

} // namespace

CCharacterDrawer::CCharacterDrawer(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type)
    : m_pRenderBase(renderBase)
{
    if (CreateImp(renderBase, type) != RENDER_OK)
        throw "Create CCharacterDrawer failed!";
}

uint32_t CCharacterDrawer::SetFontInfo(const RenderFontInfo_& info)
{
    // Sizes from 1 to 255 pass. A refused font or colour leaves the earlier font in force, because
    // m_FontInfo is written only after both checks.
    if (info.FontSize == 0 || info.FontSize > MAX_FONT_SIZE)
    {
        RenderLogError("The font size:%d invalid!\n", info.FontSize);
        return RENDER_ERR_INVALID_PARAM;
    }
    if (const RenderColor_& color = info.stColor; !IsColorValid(color))
    {
        RenderLogError("The font color:(%d,%d,%d,%d) invalid!\n", color.r, color.g, color.b, color.a);
        return RENDER_ERR_INVALID_PARAM;
    }
    m_FontInfo = info;
    return RENDER_OK;
}

uint32_t CCharacterDrawer::DrawCharacters(const char* text, const RenderRect_& rect, float angle,
                                          RenderPoint2D_* corners)
{
    const RenderPoint2D_ start{rect.left, rect.top};
    if (const uint32_t result = CheckLocation(start))
        return result;

    std::vector<std::wstring> lines;
    const int32_t widest = LayOut(text, rect.right - rect.left, lines);
    const float radians = ToRadians(angle);

    uint32_t result = RENDER_OK;
    RenderPoint2D_ position = start;
    int64_t bottom = rect.top; // as if the text were not turned
    for (const std::wstring& line : lines)
    {
        // A line is drawn only if it fits as a whole. With top 0, bottom 40 and a font height of
        // 14, the lines end at 14, 28 and 42, so the third is left out and the result is still
        // RENDER_OK. The 64-bit sum cannot overflow near the limits of the rectangle.
        bottom += m_FontInfo.uFontHeight;
        if (bottom > rect.bottom)
            break;
        result = m_pDrawerImp->DrawCharacters(m_FontInfo, line.c_str(), position, angle);
        if (result != RENDER_OK)
        {
            RenderLogError("Draw Character failed!\n");
            break;
        }
        position = NextLineStart(position, m_FontInfo.uFontHeight, radians);
    }

    // The order is top left, bottom left, bottom right, top right of the unturned text. After the
    // loop, position is where the next line would start, so the box covers the lines drawn, even
    // when a later one failed. Its width is that of the widest line laid out.
    if (corners)
    {
        corners[0] = start;
        corners[1] = position;
        corners[2] = LineEnd(position, widest, radians);
        corners[3] = LineEnd(start, widest, radians);
    }
    return result;
}

RenderRect_ CCharacterDrawer::GetCharactersOccupancy(const char* text)
{
    RenderRect_ total{};
    std::wstring wide;
    for (const std::string_view line : SourceLines(text))
    {
        Utf8ToWString(wide, line, MAX_LINE_LENGTH);
        const RenderRect_ measure = m_pDrawerImp->GetCharactersOccupancy(m_FontInfo, wide.c_str()).stRect;
        // Widths take the maximum and heights add up; left and top stay 0, so the result is a size
        // rather than a place.
        total.right = std::max(total.right, measure.right);
        total.bottom += measure.bottom;
    }
    return total;
}

uint32_t CCharacterDrawer::CreateImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type)
{
    const auto make = [&]() -> std::shared_ptr<ICharacterDrawImpInterfaec> {
        if (IsGDIFamily(type))
            return std::make_shared<CCharacterDrawerGDIImp>(renderBase, type);
        if (IsGPUFamily(type))
            return std::make_shared<CCharacterDrawerRegularImp>(renderBase, type);
        // A type of neither family gets no imp.
        return nullptr;
    };
    return TryReplace(m_pDrawerImp, "Create CreateImp in CCharacterDrawer Failed,Msg:%s\n",
                      "Create CreateImp in CCharacterDrawer Failed!\n", make);
}

uint32_t CCharacterDrawer::CheckLocation(const RenderPoint2D_& start)
{
    const auto pRenderBase = m_pRenderBase.lock();
    if (!pRenderBase)
    {
        RenderLogError("the RenderBase is nullptr!\n");
        return RENDER_ERR_NULL;
    }
    bool bWinChanged = false;
    // The window is checked before its size is read below; whether it changed is of no interest
    // here.
    RETURN_IF_ERROR(pRenderBase->CheckWindows(bWinChanged));

    const uint32_t width = pRenderBase->GetWindowWidth();
    const uint32_t height = pRenderBase->GetWindowHeight();
    // The far edge counts as inside: x = 800 passes in a window 800 wide. The 64-bit parameters
    // keep a negative coordinate negative beside the unsigned size, and a window without extent
    // refuses every point.
    const auto isInside = [](int64_t coordinate, int64_t extent) {
        return extent != 0 && coordinate >= 0 && coordinate <= extent;
    };
    if (isInside(start.x, width) && isInside(start.y, height))
        return RENDER_OK;

    RenderLogError("The Location is invalid! location:(%d,%d),uWindWidth:%d,uWindHeight:%d\n", start.x, start.y, width,
                   height);
    return RENDER_ERR_INVALID_PARAM;
}

int32_t CCharacterDrawer::LayOut(const char* text, int32_t width, std::vector<std::wstring>& lines)
{
    int32_t widest = 0;
    std::wstring wide;
    for (const std::string_view line : SourceLines(text))
    {
        Utf8ToWString(wide, line, MAX_LINE_LENGTH);
        // An empty line returns -1, which cannot lower the maximum. The lines gathered before it
        // remain and are drawn.
        widest = std::max(widest, SplitWString(width, wide, lines));
        if (wide.empty())
        {
            RenderLogError("SplitWString failed!\n");
            break;
        }
    }
    return widest;
}

int32_t CCharacterDrawer::SplitWString(int32_t width, const std::wstring& wsText, std::vector<std::wstring>& lines)
{
    if (wsText.empty())
    {
        RenderLogError("the wsText is NULL\n");
        return -1;
    }

    const CharactersOccupancy occupancy = m_pDrawerImp->GetCharactersOccupancy(m_FontInfo, wsText.c_str());
    // A line exactly as wide as the rectangle is kept whole. Only a wider one is broken, by the
    // advances just measured.
    if (occupancy.stRect.right > width)
        return WrapLine(wsText, occupancy.vecAdvances, width, lines);
    lines.push_back(wsText);
    return occupancy.stRect.right;
}

} // namespace render
