#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace test
{

// The faces that the GDI text imp asks for, for this process only. Wine's prefix has neither, and GDI would draw
// every font type in one face of its own choice; so this registers the two faces of the Chinese font under those names:
// the first, proportional, as Tahoma, and the second, whose Latin letters are all of one width, as FixedSys. The second
// is drawn at 3/5 of the size, so that it is not mistaken for that face under its own name, on which GDI falls back for
// a fixed-pitch font of a face that it does not have.
class CRenamedFaces
{
public:
    CRenamedFaces();
    CRenamedFaces(const CRenamedFaces&) = delete;
    CRenamedFaces& operator=(const CRenamedFaces&) = delete;
    ~CRenamedFaces();

private:
    // Big-endian fields of the font collection.
    uint32_t Read(size_t at, size_t bytes) const;
    void Write(size_t at, size_t bytes, uint32_t value);
    void Append(size_t bytes, uint32_t value);

    // Where the face's table directory lists the table of this tag.
    size_t DirectoryEntry(size_t face, uint32_t tag) const;
    // Pads the collection to a whole number of 32-bit words, where a table may start, and gives its size.
    size_t AlignEnd();

    void Rename(size_t face, std::u16string_view family);
    void ShrinkGlyphs(size_t face);

    std::vector<char> m_Font;
    HANDLE m_hFonts = nullptr;
};

} // namespace test
