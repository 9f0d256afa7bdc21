#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace test
{

// The faces that the GDI text imp asks for, for this process only. Wine's prefix has neither, and GDI would draw
// every font type in one face of its own choice; so this registers the two faces of the Chinese font under those names:
// the first, proportional, as Tahoma, and the second, whose Latin letters are all of one width, as FixedSys.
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

    void Rename(size_t face, std::u16string_view family);

    std::vector<char> m_Font;
    HANDLE m_hFonts = nullptr;
};

} // namespace test
