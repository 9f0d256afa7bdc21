#pragma once

#include <windows.h>

namespace test
{

// A window that is all client area and is never shown, so its test need not take turns on the screen.
class CHiddenWindow
{
public:
    explicit CHiddenWindow(int width = 640, int height = 480)
        : m_hWnd(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr))
    {
    }
    ~CHiddenWindow() { DestroyWindow(m_hWnd); }
    CHiddenWindow(const CHiddenWindow&) = delete;
    CHiddenWindow& operator=(const CHiddenWindow&) = delete;

    HWND Handle() const { return m_hWnd; }

    void Resize(int width, int height) { MoveWindow(m_hWnd, 0, 0, width, height, FALSE); }

private:
    HWND m_hWnd;
};

} // namespace test
