// Made-up playback that fills an overlay: every twentieth frame stalls, so 200 frames give ten markers and ten errors.
#pragma once

#include "diagdraw.h"
#include "qoeprocess.h"
#include "window.h"

namespace bench
{

// The time that messages are sent with, unless a row asks for none.
inline constexpr SYSTEMTIME MESSAGE_TIME{2024, 3, 2, 5, 9, 7, 2, 45};

using RenderHandle = std::unique_ptr<void, Corvane::HandleCloser<RENDER_Destroy>>;

// Asks for the back-end that an overlay asks for.
RenderHandle CreateRender(const CWindow& window);

// A diagnosis in the DLL, open for the life of this object.
class CPort
{
public:
    // Its worker sleeps for one frame interval between two frames.
    CPort(int port, const CWindow& window, int64_t frameIntervalUs);
    ~CPort() { CORVANE_CloseDiag(m_nPort); }
    CPort(const CPort&) = delete;
    CPort& operator=(const CPort&) = delete;

    // One statistics message. The overlay stays blank until ShowCurve. A player may leave the time to the DLL.
    void PlayFrame(const SYSTEMTIME* time = &MESSAGE_TIME);

    // Plays enough frames to fill the overlay, and has the worker draw them.
    void ShowCurve();
    void HideCurve();

private:
    const int m_nPort;
    const int64_t m_nFrameIntervalUs;
    int64_t m_nFrame = 0;
};

// A full overlay without a worker.
class COverlay
{
public:
    explicit COverlay(const CWindow& window);

    // Plays one more frame, then does what a worker does in a tick.
    void DrawFrame();

private:
    void PlayFrame();

    Corvane::CQoeProcess m_diagnosis{nullptr};
    Corvane::CDiagDraw m_draw;
    int64_t m_nFrame = 0;
};

} // namespace bench
