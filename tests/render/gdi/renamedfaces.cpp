#include "render/gdi/renamedfaces.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace test
{

CRenamedFaces::CRenamedFaces()
{
    std::ifstream file(R"(C:\Windows\Fonts\simhei.ttf)", std::ios::binary);
    m_Font.assign(std::istreambuf_iterator<char>(file), {});
    Rename(0, u"Tahoma");
    Rename(1, u"FixedSys");
    ShrinkGlyphs(1);
    DWORD faces = 0;
    m_hFonts = AddFontMemResourceEx(m_Font.data(), static_cast<DWORD>(m_Font.size()), nullptr, &faces);
    EXPECT_NE(m_hFonts, nullptr);
}

CRenamedFaces::~CRenamedFaces()
{
    RemoveFontMemResourceEx(m_hFonts);
}

uint32_t CRenamedFaces::Read(size_t at, size_t bytes) const
{
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i)
        value = value << 8 | static_cast<uint8_t>(m_Font.at(at + i));
    return value;
}

void CRenamedFaces::Write(size_t at, size_t bytes, uint32_t value)
{
    for (size_t i = bytes; i-- > 0; value >>= 8)
        m_Font.at(at + i) = static_cast<char>(value);
}

void CRenamedFaces::Append(size_t bytes, uint32_t value)
{
    m_Font.resize(m_Font.size() + bytes);
    Write(m_Font.size() - bytes, bytes, value);
}

size_t CRenamedFaces::DirectoryEntry(size_t face, uint32_t tag) const
{
    // The collection's header lists where each face's table directory starts; each entry of one is 16 bytes.
    size_t entry = Read(12 + 4 * face, 4) + 12;
    while (Read(entry, 4) != tag)
        entry += 16;
    return entry;
}

size_t CRenamedFaces::AlignEnd()
{
    m_Font.resize((m_Font.size() + 3) / 4 * 4);
    return m_Font.size();
}

// GDI fits a font's height to the cell of the face's ascent and descent. Making both 5/3 as large, in a copy of the
// metrics that the two faces share, draws the face's glyphs at 3/5 of the size.
void CRenamedFaces::ShrinkGlyphs(size_t face)
{
    constexpr uint32_t METRICS_TAG = 0x4f532f32; // "OS/2"
    constexpr size_t ASCENT = 74, DESCENT = 76;

    const size_t entry = DirectoryEntry(face, METRICS_TAG);
    const auto from = static_cast<ptrdiff_t>(Read(entry + 8, 4));
    const std::vector<char> metrics(m_Font.begin() + from, m_Font.begin() + from + Read(entry + 12, 4));
    const size_t start = AlignEnd();
    m_Font.insert(m_Font.end(), metrics.begin(), metrics.end());
    for (const size_t field : {ASCENT, DESCENT})
        Write(start + field, 2, Read(start + field, 2) * 5 / 3);
    Write(entry + 8, 4, static_cast<uint32_t>(start));
}

// Points the face's table of names at a new one, appended to the collection, with the family, style, full and
// PostScript names in US English for Windows.
void CRenamedFaces::Rename(size_t face, std::u16string_view family)
{
    constexpr uint32_t NAME_TAG = 0x6e616d65; // "name"
    constexpr uint32_t STYLE = 2;
    constexpr uint32_t IDS[] = {1, STYLE, 4, 6};
    constexpr std::u16string_view REGULAR = u"Regular";
    constexpr uint32_t WINDOWS = 3, UNICODE_BMP = 1, US_ENGLISH = 0x409;

    const size_t entry = DirectoryEntry(face, NAME_TAG);
    const size_t start = AlignEnd();
    Append(2, 0);
    Append(2, std::size(IDS));
    Append(2, 6 + 12 * std::size(IDS)); // where the strings start
    uint32_t offset = 0;
    for (const uint32_t id : IDS)
    {
        const auto bytes = static_cast<uint32_t>(2 * (id == STYLE ? REGULAR : family).size());
        for (const uint32_t field : {WINDOWS, UNICODE_BMP, US_ENGLISH, id, bytes, offset})
            Append(2, field);
        offset += bytes;
    }
    for (const uint32_t id : IDS)
        for (const char16_t unit : id == STYLE ? REGULAR : family)
            Append(2, unit);
    Write(entry + 8, 4, static_cast<uint32_t>(start));
    Write(entry + 12, 4, static_cast<uint32_t>(m_Font.size() - start));
}

} // namespace test
