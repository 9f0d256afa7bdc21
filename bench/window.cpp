/*
 * Creates topmost tiles and judges from screen pixels what they show. The constructor makes the
 * window, and ComesToShow then alternates looks at the screen with message dispatch. Both belong
 * on one thread, since PeekMessageA serves only the caller's windows.
 */
#include "window.h"

#include "diaglayout.h"
#include "require.h"

namespace bench
{
namespace
{

constexpr int32_t LAST_ERROR_ROW = 9;
constexpr int LOOKS = 2000;
constexpr DWORD LOOK_INTERVAL_MS = 10;

void PumpMessages()
{
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageA(&message);
}

HWND CreateTile(SIZE size, int place)
{
    const int columns = FULL_HD.cx / size.cx;
    const int rows = FULL_HD.cy / size.cy;
    // A size of 640 x 360 gives 3 columns and 3 rows: place 4 lands at (640, 360), place 9 again
    // at (0, 0).
    return CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, place % columns * size.cx,
                           place / columns % rows * size.cy, size.cx, size.cy, nullptr, nullptr, nullptr, nullptr);
}

// The panel is bluish and its text yellow.
bool HasText(POINT start, int length)
{
    const HDC screen = GetDC(nullptr);
    bool found = false;
    for (int x = start.x; x < start.x + length && !found; ++x)
    {
        const COLORREF color = GetPixel(screen, x, start.y);
        // A failed read gives CLR_INVALID, whose red and blue are equal, so it counts as no text.
        found = GetRValue(color) > GetBValue(color);
    }
    ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

CWindow::CWindow(SIZE size, int place) : m_size(size), m_hWnd(CreateTile(size, place))
{
    REQUIRE(m_hWnd);
    PumpMessages();
}

bool CWindow::ComesToShow(PICTURE picture) const
{
    const Corvane::DiagLayout layout(m_size.cx, m_size.cy);
    POINT start{layout.textLeft, layout.ErrorRow(LAST_ERROR_ROW) + layout.smallFontHeight - 1};
    ClientToScreen(m_hWnd, &start);
    for (int look = 0; look < LOOKS; ++look)
    {
        // Blank is met by the first look that finds no text.
        if (HasText(start, layout.smallFontHeight) == (picture == PICTURE::FullOverlay))
            return true;
        PumpMessages();
        Sleep(LOOK_INTERVAL_MS);
    }
    return false;
}

} // namespace bench
