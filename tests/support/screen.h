// Pixels as a user sees them: read from the screen, because a window's own device context does not show what
// Direct3D presented.
#pragma once

#include <gmock/gmock.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

namespace test
{

struct Rgb
{
    int r;
    int g;
    int b;

    bool operator==(const Rgb&) const = default;
};

constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb RED{255, 0, 0};
constexpr Rgb GREEN{0, 255, 0};
constexpr Rgb BLUE{0, 0, 255};

std::ostream& operator<<(std::ostream& out, const Rgb& color);

// The largest difference of any channel.
int Distance(const Rgb& a, const Rgb& b);

MATCHER_P2(IsNear, expected, tolerance, "")
{
    return Distance(arg, expected) <= tolerance;
}

// A copy of a part of the screen. Coordinates are relative to that part; rectangles exclude right and bottom.
class CPicture
{
public:
    explicit CPicture(const RECT& onScreen);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    RECT All() const { return {0, 0, m_nWidth, m_nHeight}; }

    Rgb At(int x, int y) const;
    int Count(const RECT& area, const Rgb& color, int tolerance = 0) const;

    // The smallest rectangle around the pixels of the area that differ from the background; all zero without any.
    RECT InkBounds(const RECT& area, const Rgb& background) const;

    // Writes a .bmp file, to look at when a test fails.
    void Save(const std::string& path) const;

    bool operator==(const CPicture&) const = default;

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<uint32_t> m_pixels;
};

} // namespace test
