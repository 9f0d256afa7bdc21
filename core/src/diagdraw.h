#pragma once

#include "corvane.h"
#include "criticalsection.h"
#include "diaglayout.h"
#include "uniquehandle.h"

#include <atomic>
#include <span>

namespace Corvane
{

// A diagnosis's overlay: a curve with its axis and markers, and below it a panel with an overview and the latest
// errors. It owns a render handle for the port's window.
//
// Only the diagnosis's worker draws. The setters run on callers' threads: the mutex guards the two suffixes, and is
// never held while drawing.
class CDiagDraw
{
public:
    // Clears the window. An overlay that gets no render handle draws nothing.
    CDiagDraw(HWND window, const SYSTEMTIME& startTime, int32_t pointCapacity);

    void SetCurveType(int32_t curveType) { m_nCurveType = curveType; }
    void SetSuffixes(std::string_view eventTime, std::string_view startTime);

    // One frame; none when the window has gone or there is no curve to show.
    void Draw(const QoeCurveData* data);

    // Puts the cause into words, cut to size bytes. A kind that has none leaves the buffer as it is.
    static void FormatErrorText(const QoeAnalysisResult& result, char* buffer, int size);

private:
    void UpdateLayout();
    void MeasureColumns();

    // Those that return a bool stop at the first call that the render library refuses.
    void DrawBackdrop();
    bool DrawLabels(const CurveRange& range, int32_t average);
    bool DrawAxisLabel(int64_t value, int32_t y);
    bool DrawCurve(std::span<const PlottedPoint> points, std::span<const RenderPoint2D_> line, int32_t curveType);
    bool DrawMarker(const PlottedPoint& point, int32_t curveType);
    void DrawPanel(const QoeCurveData& data);
    bool DrawOverview(const QoeCurveData& data);
    bool DrawErrorRow(const QoeAnalysisResult& result, int32_t y);

    bool SetPen(const RenderColor_& color, bool filled);
    bool SetFont(int32_t size, int32_t height, const RenderColor_& color, uint32_t width);
    bool SetHeadingFont();
    bool SetPanelFont(const RenderColor_& color);
    bool Print(const char* text, int32_t x, int32_t y);
    ShortText TimeWithSuffix(const SYSTEMTIME& time, const ShortText& suffix);

    const HWND m_hWnd;
    const SYSTEMTIME m_stStartTime;
    const int32_t m_nPointCapacity;
    const std::unique_ptr<void, HandleCloser<RENDER_Destroy>> m_pRender;
    std::atomic<int32_t> m_nCurveType = CURVE_TYPE_FRAME_TIME;

    DiagLayout m_layout{0, 0};

    // The columns of an error row, measured when the window's size changes.
    int32_t m_nTimeColumn = 0;
    int32_t m_nSeqColumn = 0;
    int32_t m_nCauseColumn = 0;

    CCriticalSection m_mutex;
    ShortText m_eventTimeSuffix;
    ShortText m_startTimeSuffix;
};

} // namespace Corvane
