#pragma once

#include "support/screen.h"

#include <chrono>
#include <functional>

namespace test
{

// Handles the calling thread's pending window messages.
void PumpMessages();

// Pumps messages until the condition holds; false when the time ran out first.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20));

// A visible window without a frame, so that all of it is client area. It belongs to the thread that made it.
class CTestWindow
{
public:
    CTestWindow(int width, int height, int x = 0, int y = 0, HWND parent = nullptr);
    ~CTestWindow();
    CTestWindow(const CTestWindow&) = delete;
    CTestWindow& operator=(const CTestWindow&) = delete;

    HWND Handle() const { return m_hWnd; }

    void Resize(int width, int height);

    // Destroys the window now; Handle() keeps giving its stale handle.
    void Destroy();

    // What the window shows once it has stopped changing.
    CPicture Capture() const;

    // The first picture that satisfies the condition, or the last one seen when none does in time. For windows that
    // another thread keeps drawing into.
    CPicture CaptureWhen(const std::function<bool(const CPicture&)>& condition) const;

private:
    CPicture CaptureNow() const;

    HWND m_hWnd;
};

} // namespace test
