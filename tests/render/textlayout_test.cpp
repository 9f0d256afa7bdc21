/*
 * Checks the two steps that turn UTF-8 text into lines: decoding into a bounded wide string, then
 * wrapping by the advance of each character.
 */
#include "characterdraw/textlayout.h"

#include <gmock/gmock.h>

using namespace render;

TEST(TextLayout, DecodesUtf8AndCutsWhatDoesNotFitOrEnd)
{
    // The limit counts bytes, not characters: 497 + 2 = 499 bytes fit, but 497 + 3 = 500 do not,
    // so the three-byte character is dropped whole.
    const std::string fill(497, 'a');
    const struct
    {
        std::string in;
        std::wstring out;
    } cases[] = {
        {"", L""},
        {"a\xC3\xA9\xE4\xB8\xAD", L"a\u00E9\u4E2D"},
        {"\xF0\x9F\x98", L"\u07D8"}, // there are no sequences of four bytes
        {"a\xC3", L"a"},
        {"a\xE4\xB8", L"a"},
        {std::string(600, 'a'), std::wstring(499, L'a')},
        {fill + "\xC3\xA9", std::wstring(497, L'a') + L"\u00E9"},
        {fill + "\xE4\xB8\xAD", std::wstring(497, L'a')},
    };
    for (const auto& [in, expected] : cases)
    {
        // Old content must be replaced, even by an empty result.
        std::wstring out = L"stale";
        Utf8ToWString(out, in, MAX_LINE_LENGTH);
        EXPECT_EQ(out, expected);
    }
}

TEST(TextLayout, WrapsGreedilyAndDropsACharacterWiderThanTheLine)
{
    const struct
    {
        // One advance for each of A to D, against a line width of 100. A dropped character still
        // ends its piece: with 30, 101, 30, 30 the A stays apart from CD, though 90 would fit.
        std::vector<int32_t> advances;
        std::vector<std::wstring> pieces;
        int32_t widest;
    } cases[] = {
        {{30, 30, 30, 30}, {L"ABC", L"D"}, 90},
        {{50, 50, 1, 100}, {L"AB", L"C", L"D"}, 100},
        {{30, 101, 30, 30}, {L"A", L"CD"}, 60},
        {{101, 30, 30, 101}, {L"", L"BC"}, 60},
    };
    for (const auto& line : cases)
    {
        std::vector<std::wstring> pieces;
        EXPECT_EQ(WrapLine(L"ABCD", line.advances, 100, pieces), line.widest);
        EXPECT_EQ(pieces, line.pieces);
    }
}
