/*
 * Makes frameless topmost windows and captures what the screen shows of them. Waiting is done by
 * polling: WaitUntil handles messages, tests its condition and sleeps 10 ms, and both Capture and
 * CaptureWhen take a new screen copy in each round.
 */
#include "support/testwindow.h"

namespace test
{
namespace
{

const char* WindowClass()
{
    // The static initialiser registers the class once, on the first call.
    static const char* const name = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = "CorvaneTestWindow";
        RegisterClassA(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

} // namespace

void PumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so it gets at least one try even with a limit
    // of zero.
    for (PumpMessages(); !condition(); PumpMessages())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Sleep(10);
    }
    return true;
}

CTestWindow::CTestWindow(int width, int height, int x, int y, HWND parent)
    : m_hWnd(CreateWindowExA(WS_EX_TOPMOST, WindowClass(), "", (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE, x, y, width,
                             height, parent, nullptr, nullptr, nullptr))
{
    EXPECT_NE(m_hWnd, nullptr);
    PumpMessages();
}

CTestWindow::~CTestWindow()
{
    Destroy();
}

void CTestWindow::Resize(int width, int height)
{
    SetWindowPos(m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages();
}

void CTestWindow::Destroy()
{
    // The destructor comes here again after an explicit Destroy, when the handle is already stale.
    if (IsWindow(m_hWnd))
        DestroyWindow(m_hWnd);
    PumpMessages();
}

CPicture CTestWindow::CaptureNow() const
{
    RECT rect{};
    GetWindowRect(m_hWnd, &rect);
    return CPicture(rect);
}

CPicture CTestWindow::Capture() const
{
    // A present returns before its pixels are on the screen, and nothing tells when they are.
    constexpr int STILL_PICTURES = 10;
    // Counts equal pictures in a row; one change starts it again. Ten of them span at least 90 ms
    // of sleeps.
    int still = 0;
    CPicture last = CaptureNow();
    return CaptureWhen([&](const CPicture& picture) {
        still = picture == last ? still + 1 : 0;
        last = picture;
        return still == STILL_PICTURES;
    });
}

CPicture CTestWindow::CaptureWhen(const std::function<bool(const CPicture&)>& condition) const
{
    CPicture picture = CaptureNow();
    // The result is ignored, since on a timeout picture already holds the last capture.
    WaitUntil([&] {
        picture = CaptureNow();
        return condition(picture);
    });
    return picture;
}

} // namespace test
