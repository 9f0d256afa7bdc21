/*
 * Cuts text at a delimiter, decodes UTF-8 and breaks lines to a width, keeping no state. The
 * pieces of SplitString point into the caller's text and must not outlive it, whereas WrapLine
 * appends strings of its own.
 */
#include "characterdraw/textlayout.h"

#include <algorithm>

namespace render
{
namespace
{

size_t SequenceLength(uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    return lead < 0xE0 ? 2 : 3;
}

wchar_t Decode(std::string_view sequence)
{
    constexpr uint32_t LEAD_MASKS[] = {0x7F, 0x1F, 0x0F};
    // The bytes E4 B8 AD start as 4, become 0x138 and end as 0x4E2D.
    uint32_t character = static_cast<uint8_t>(sequence.front()) & LEAD_MASKS[sequence.size() - 1];
    for (const char continuation : sequence.substr(1))
        character = character << 6 | (continuation & 0x3F);
    return static_cast<wchar_t>(character);
}

} // namespace

void SplitString(std::string_view text, std::string_view delimiter, std::vector<std::string_view>& pieces)
{
    // The delimiter must not be empty, since find would then return 0 for ever.
    for (size_t end = text.find(delimiter); end != std::string_view::npos; end = text.find(delimiter))
    {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + delimiter.size());
    }
    pieces.push_back(text);
}

int32_t Utf8ToWString(std::wstring& out, std::string_view in, int32_t limit)
{
    out.clear();
    for (size_t start = 0; start < in.size();)
    {
        const size_t length = SequenceLength(in[start]);
        // With a limit of 4, three ASCII characters are read and the function returns 4.
        if (start + length > in.size() || start + length >= static_cast<size_t>(limit))
            break;
        out.push_back(Decode(in.substr(start, length)));
        start += length;
    }
    return static_cast<int32_t>(out.size()) + 1;
}

int32_t WrapLine(std::wstring_view line, std::span<const int32_t> advances, int32_t width,
                 std::vector<std::wstring>& pieces)
{
    std::wstring piece;
    int32_t used = 0;
    int32_t widest = 0;
    for (size_t i = 0; i < advances.size(); ++i)
    {
        // At width 10, advances of 4, 4 and 4 give pieces of two and one characters, and the
        // widest is 8.
        if (used + advances[i] > width)
        {
            pieces.push_back(piece);
            piece.clear();
            used = 0;
            if (advances[i] > width)
                continue;
        }
        piece.push_back(line[i]);
        used += advances[i];
        widest = std::max(widest, used);
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return widest;
}

} // namespace render
