/*
 * Feeds made-up render intervals to a diagnosis in two ways. CPort sends them through the DLL's
 * exports and leaves the drawing to a worker there; COverlay holds the diagnosis and the drawing
 * itself, and draws on its caller's thread. Both fill the list to its capacity before a full
 * picture is expected.
 */
#include "playback.h"

#include "require.h"

using namespace Corvane;

namespace bench
{
namespace
{

constexpr int64_t DEFAULT_FRAME_INTERVAL_US = 40'000;
constexpr int64_t FRAMES_PER_STALL = 20;
constexpr int64_t STALL_INTERVALS = 10;

// At 40,000 us, frame 3 takes 40,000 + 40,000 * 10 / 32 = 52,500 us, since 21 % 11 is 10. Frame 19
// stalls: 400,000 + 1,250 = 401,250 us. The jitter stays below a third of an interval, so it
// cannot pass for a stall.
int64_t RenderInterval(int64_t frame, int64_t frameIntervalUs)
{
    const int64_t phase = frame % FRAMES_PER_STALL;
    const int64_t jitter = frameIntervalUs * (frame * 7 % 11) / 32;
    return (phase == FRAMES_PER_STALL - 1 ? STALL_INTERVALS : 1) * frameIntervalUs + jitter;
}

} // namespace

RenderHandle CreateRender(const CWindow& window)
{
    const RenderInitConfig_ config{RENDER_TYPE_D3D11, window.Handle(), DEVICE_TYPE_CPU};
    return RenderHandle(RENDER_Create(&config));
}

CPort::CPort(int port, const CWindow& window, int64_t frameIntervalUs)
    : m_nPort(port), m_nFrameIntervalUs(frameIntervalUs)
{
    REQUIRE(CORVANE_SetDiagHwnd(port, window.Handle()) == DIAG_OK && CORVANE_OpenDiag(port) == DIAG_OK);
    CORVANE_SendStatisticMessage(port, STATISTIC_TYPE_FRAME_INTERVAL, frameIntervalUs, 0, nullptr);
}

void CPort::PlayFrame(const SYSTEMTIME* time)
{
    REQUIRE(CORVANE_SendStatisticMessage(m_nPort, STATISTIC_TYPE_RENDER_INTERVAL,
                                         RenderInterval(m_nFrame, m_nFrameIntervalUs), m_nFrame, time) == DIAG_OK);
    ++m_nFrame;
}

void CPort::ShowCurve()
{
    for (int i = 0; i < CQoeProcess::LIST_CAPACITY; ++i)
        PlayFrame();
    REQUIRE(CORVANE_OverlayCurve(m_nPort, CURVE_TYPE_RENDER_INTERVAL) == DIAG_OK);
}

void CPort::HideCurve()
{
    // A curve without samples is not drawn.
    REQUIRE(CORVANE_OverlayCurve(m_nPort, CURVE_TYPE_FRAME_TIME) == DIAG_OK);
}

COverlay::COverlay(const CWindow& window) : m_draw(window.Handle(), MESSAGE_TIME, CQoeProcess::LIST_CAPACITY)
{
    m_draw.SetCurveType(CURVE_TYPE_RENDER_INTERVAL);
    // Fills the list without drawing, so that the first picture is already a full one.
    while (m_nFrame < CQoeProcess::LIST_CAPACITY)
        PlayFrame();
    DrawFrame();
    REQUIRE(window.ComesToShow(PICTURE::FullOverlay));
}

void COverlay::DrawFrame()
{
    PlayFrame();
    QoeCurveData data;
    m_diagnosis.ComputeCurve(CURVE_TYPE_RENDER_INTERVAL, data);
    m_draw.Draw(&data);
}

void COverlay::PlayFrame()
{
    m_diagnosis.OnStatisticMessage(STATISTIC_TYPE_RENDER_INTERVAL, RenderInterval(m_nFrame, DEFAULT_FRAME_INTERVAL_US),
                                   m_nFrame, MESSAGE_TIME);
    ++m_nFrame;
}

} // namespace bench
