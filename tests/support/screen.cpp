/*
 * Copies a part of the screen through GDI and measures colours in the copy. The CPicture
 * constructor does all the screen access; the other methods read only the stored pixels, so later
 * changes on the screen do not affect them. Pixels are kept top row first as 0x00RRGGBB, in the
 * layout that TopDownBitmap describes both to GDI and in a saved file.
 */
#include "support/screen.h"

#include <algorithm>
#include <fstream>

namespace test
{
namespace
{

BITMAPINFO TopDownBitmap(int width, int height)
{
    BITMAPINFO info{};
    // The negative height puts the top row first. Rows of 32-bit pixels need no filler, so
    // m_pixels can serve as the buffer directly.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return info;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Rgb& color)
{
    return out << '(' << color.r << ", " << color.g << ", " << color.b << ')';
}

int Distance(const Rgb& a, const Rgb& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

CPicture::CPicture(const RECT& onScreen)
    : m_nWidth(onScreen.right - onScreen.left), m_nHeight(onScreen.bottom - onScreen.top),
      m_pixels(static_cast<size_t>(m_nWidth) * m_nHeight)
{
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, m_nWidth, m_nHeight);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, m_nWidth, m_nHeight, screen, onScreen.left, onScreen.top, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context.
    SelectObject(memory, previous);

    BITMAPINFO info = TopDownBitmap(m_nWidth, m_nHeight);
    EXPECT_EQ(GetDIBits(memory, bitmap, 0, m_nHeight, m_pixels.data(), &info, DIB_RGB_COLORS), m_nHeight);
    // The top byte carries no colour. Cleared, it cannot disturb the comparison of pictures or the
    // red value, which At gets by a bare shift.
    for (uint32_t& pixel : m_pixels)
        pixel &= 0xFFFFFF;

    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

Rgb CPicture::At(int x, int y) const
{
    const auto pixel = static_cast<int>(m_pixels.at(static_cast<size_t>(y) * m_nWidth + x));
    return {pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF};
}

int CPicture::Count(const RECT& area, const Rgb& color, int tolerance) const
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += Distance(At(x, y), color) <= tolerance;
    return count;
}

RECT CPicture::InkBounds(const RECT& area, const Rgb& background) const
{
    // UnionRect ignores an empty rectangle, so the first differing pixel replaces these zeros
    // instead of stretching the bounds to the corner.
    RECT bounds{};
    for (int y = area.top; y < area.bottom; ++y)
    {
        for (int x = area.left; x < area.right; ++x)
        {
            const RECT pixel{x, y, x + 1, y + 1};
            if (At(x, y) != background)
                UnionRect(&bounds, &bounds, &pixel);
        }
    }
    return bounds;
}

void CPicture::Save(const std::string& path) const
{
    // The headers take 14 and 40 bytes, so the pixels begin at byte 54.
    constexpr DWORD offset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    const auto bytes = static_cast<DWORD>(m_pixels.size() * sizeof(uint32_t));
    const BITMAPFILEHEADER header{'B' | 'M' << 8, offset + bytes, 0, 0, offset};
    const BITMAPINFO info = TopDownBitmap(m_nWidth, m_nHeight);

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    file.write(reinterpret_cast<const char*>(m_pixels.data()), bytes);
}

} // namespace test
