#pragma once

#include <windows.h>

namespace bench
{

constexpr SIZE FULL_HD{1920, 1080};

enum class PICTURE
{
    Blank,
    FullOverlay,
};

// A visible window that is all client area.
class CWindow
{
public:
    // Windows of one size tile a full HD screen in the order of their places, and then start over.
    explicit CWindow(SIZE size, int place = 0);
    ~CWindow() { DestroyWindow(m_hWnd); }
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    HWND Handle() const { return m_hWnd; }

    // Watches the screen for some seconds at most. It goes by the tenth error row, the last text of a full overlay.
    bool ComesToShow(PICTURE picture) const;

private:
    const SIZE m_size;
    const HWND m_hWnd;
};

} // namespace bench
