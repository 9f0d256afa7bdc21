#include "diagdraw.h"

#include <utility>

namespace Corvane
{
namespace
{

constexpr RenderColor_ CLEAR_COLOR{18, 21, 26, 0};
constexpr RenderColor_ PANEL_COLOR{18, 21, 26, 128};
constexpr RenderColor_ LABEL_COLOR{255, 209, 56, 255};
constexpr RenderColor_ HEADING_COLOR{245, 245, 245, 255};
constexpr RenderColor_ CURVE_COLOR{62, 255, 234, 255};

constexpr RenderElementInfo_ PANEL_ELEMENT{2, PANEL_COLOR, LINE_TYPE_SOLID, nullptr, &PANEL_COLOR};

constexpr uint32_t FONT_TYPE_TAHOMA = 0;
constexpr uint32_t FONT_TYPE_FIXEDSYS = 1;
constexpr uint32_t PANEL_FONT_WIDTH = 8;
constexpr uint32_t LABEL_FONT_WIDTH = 10;

constexpr float AXIS_HEAD_RATE = 0.5f;
constexpr int32_t MAX_ERROR_ROWS = 10;

// In pixels, at any size of the window.
constexpr int32_t TICK_LENGTH = 5;
constexpr int32_t AXIS_LABEL_RISE = 10;
constexpr int32_t PEAK_MARKER_RADIUS = 5;

// In pixels of the design.
constexpr int32_t ERROR_MARKER_RADIUS = 6;
constexpr int32_t ERROR_LABEL_OFFSET = 7;

// Direct3D 11 overlays share one context and so wait for each other anyway. Taking turns by the frame spares it a
// change of window at every glyph, which costs several times the drawing. Only workers take this, holding nothing else.
CCriticalSection g_FrameTurn;

void* CreateRender(HWND window)
{
    const RenderInitConfig_ config{RENDER_TYPE_D3D11, window, DEVICE_TYPE_CPU};
    return RENDER_Create(&config);
}

ShortText NumberText(int64_t value)
{
    return ShortText().Format("%lld", value);
}

const char* CurveTitle(int32_t curveType)
{
    switch (curveType)
    {
    case CURVE_TYPE_RENDER_INTERVAL:
        return "Rendering Interval Curve(ms)";
    case CURVE_TYPE_FLOW_SENT_INTERVAL:
        return "Flow Sent Interval Curve(ms)";
    case CURVE_TYPE_RENDER_TIME:
        return "Rendering Time Consumption Curve(ms)";
    default:
        return "";
    }
}

const char* CategoryText(QOE_CATEGORY category)
{
    switch (category)
    {
    case QOE_CATEGORY_UNSMOOTH:
        return "Unsmooth:";
    case QOE_CATEGORY_SKIP_FRAMES:
        return "Skip Frames:";
    default:
        return "";
    }
}

struct ErrorText
{
    QOE_ERROR kind;
    const char* format; // may print the record's value
};

constexpr ErrorText ERROR_TEXTS[] = {
    {QOE_ERROR_DECODE_CAPABILITY, "Insufficient decoding capability. You can only decode up to %d FPS"},
    {QOE_ERROR_NETWORK_FLUCTUATION, "Network fluctuation reaches %d ms"},
    {QOE_ERROR_RENDER_SLOW, "Rendering takes a long time"},
    {QOE_ERROR_DECODE, "Decoding error"},
    {QOE_ERROR_RENDER, "An error occurred while rendering"},
    {QOE_ERROR_FRAME_TIMESTAMP, "Frame timestamp is abnormal"},
    {QOE_ERROR_FRAME_LENGTH, "Frame length is incorrect"},
    {QOE_ERROR_FRAME_HEADER_CHECK, "Failed to verify the frame header"},
    {QOE_ERROR_FRAME_DATA_CHECK, "Failed to verify the frame data"},
    {QOE_ERROR_FRAME_HEADER_MISSING, "Missing frame header data"},
    {QOE_ERROR_UNKNOWN, "Unknown error"},
    {QOE_ERROR_FRAME_LOSS, "Frame loss"},
    {QOE_ERROR_WATERMARK_CHECK, "Abnormal watermark frame verification"},
    {QOE_ERROR_STREAM_UNSUPPORTED, "Stream not supported"},
    {QOE_ERROR_FRAME_INCOMPLETE, "Incomplete frame data"},
    {QOE_ERROR_FRAME_DECRYPT, "Failed to decrypt the frame"},
    {QOE_ERROR_FRAME_ENCODING, "Abnormal frame encoding data"},
};

} // namespace

CDiagDraw::CDiagDraw(HWND window, const SYSTEMTIME& startTime, int32_t pointCapacity)
    : m_hWnd(window), m_stStartTime(startTime), m_nPointCapacity(pointCapacity), m_pRender(CreateRender(window))
{
    RENDER_ClearScreen(m_pRender.get(), &CLEAR_COLOR);
}

void CDiagDraw::SetSuffixes(std::string_view eventTime, std::string_view startTime)
{
    const std::lock_guard lock(m_mutex);
    m_eventTimeSuffix = ShortText(eventTime);
    m_startTimeSuffix = ShortText(startTime);
}

void CDiagDraw::FormatErrorText(const QoeAnalysisResult& result, char* buffer, int size)
{
    const auto found = std::ranges::find(ERROR_TEXTS, result.kind, &ErrorText::kind);
    if (found != std::end(ERROR_TEXTS) && size > 0)
        std::snprintf(buffer, size, found->format, Signed(result.value));
}

void CDiagDraw::Draw(const QoeCurveData* data)
{
    if (!IsWindow(m_hWnd) || !data || data->samples.size() < MIN_CURVE_SAMPLES)
        return;

    UpdateLayout();
    const std::optional<CurveRange> range = RangeOf(*data);
    if (!range)
        return;

    const std::vector<PlottedPoint> points = PlotCurve(m_layout, *range, *data, m_nPointCapacity);
    std::vector<RenderPoint2D_> line(points.size());
    std::ranges::transform(points, line.begin(), &PlottedPoint::position);

    std::unique_lock turn(g_FrameTurn, std::defer_lock);
    if (RENDER_GetRenderType(m_pRender.get()) == RENDER_TYPE_D3D11)
        turn.lock();

    // A frame that has begun must be presented, however little of it was drawn. So nothing from here on returns
    // early or allocates.
    DrawBackdrop();
    if (DrawLabels(*range, data->average) && DrawCurve(points, line, data->curveType))
        DrawPanel(*data);
    RENDER_Present(m_pRender.get());
}

void CDiagDraw::UpdateLayout()
{
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const DiagLayout layout(client.right - client.left, client.bottom - client.top);
    if (std::exchange(m_layout, layout) != layout)
        MeasureColumns();
}

void CDiagDraw::MeasureColumns()
{
    // The rows are in the small font, so measuring in the large one leaves a gap between the columns.
    SetHeadingFont();
    const auto widthOf = [&](const char* text) {
        return TextWidth(RENDER_GetCharactersOccupancy(m_pRender.get(), text).right, text, PANEL_FONT_WIDTH);
    };
    m_nTimeColumn = m_layout.textLeft + widthOf("Skip Frames:");
    m_nSeqColumn = m_nTimeColumn + widthOf("2023-11-24 16:38:58");
    m_nCauseColumn = m_nSeqColumn + widthOf("Seq:2147483648");
}

void CDiagDraw::DrawBackdrop()
{
    const int32_t left = m_layout.panelLeft;
    const int32_t top = m_layout.panelTop;
    const int32_t right = left + m_layout.panelWidth;
    const int32_t bottom = top + m_layout.panelHeight;
    const RenderPoint2D_ panel[] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
    RENDER_SetElementInfo(m_pRender.get(), &PANEL_ELEMENT);
    RENDER_DrawPolygon(m_pRender.get(), panel, std::size(panel));

    const RenderPoint2D_ axis[] = {{m_layout.curveLeft, m_layout.curveTop + m_layout.curveHeight},
                                   {m_layout.curveLeft, m_layout.curveTop}};
    SetPen(LABEL_COLOR, false);
    SetFont(m_layout.smallFontSize, m_layout.smallFontHeight, LABEL_COLOR, LABEL_FONT_WIDTH);
    RENDER_DrawArrow(m_pRender.get(), ARROW_TYPE_FILLED, axis, std::size(axis), AXIS_HEAD_RATE);
}

bool CDiagDraw::DrawLabels(const CurveRange& range, int32_t average)
{
    const auto drawTick = [&](int32_t y) {
        const RenderPoint2D_ tick[] = {{m_layout.curveLeft, y}, {m_layout.curveLeft - TICK_LENGTH, y}};
        return RENDER_DrawLines(m_pRender.get(), tick, std::size(tick)) == RENDER_OK;
    };
    return Print(CurveTitle(m_nCurveType), m_layout.textLeft, m_layout.curveTop) && drawTick(m_layout.plotTop) &&
           DrawAxisLabel(range.max, m_layout.plotTop) && drawTick(m_layout.plotBottom) &&
           DrawAxisLabel(range.min, m_layout.plotBottom) && DrawAxisLabel(average, ValueToY(m_layout, range, average));
}

bool CDiagDraw::DrawAxisLabel(int64_t value, int32_t y)
{
    return Print(NumberText(value).Text(), m_layout.axisLabelLeft, y - AXIS_LABEL_RISE);
}

bool CDiagDraw::DrawCurve(std::span<const PlottedPoint> points, std::span<const RenderPoint2D_> line, int32_t curveType)
{
    for (const PlottedPoint& point : points)
    {
        if (point.marked && !DrawMarker(point, curveType))
            return false;
    }

    const bool filled = curveType == CURVE_TYPE_RENDER_INTERVAL && std::ranges::any_of(points, &PlottedPoint::marked);
    return SetPen(CURVE_COLOR, filled) &&
           RENDER_DrawLines(m_pRender.get(), line.data(), static_cast<uint32_t>(line.size())) == RENDER_OK;
}

bool CDiagDraw::DrawMarker(const PlottedPoint& point, int32_t curveType)
{
    RenderPoint2D_ radius{PEAK_MARKER_RADIUS, PEAK_MARKER_RADIUS};
    RenderPoint2D_ labelOffset = radius;
    if (curveType == CURVE_TYPE_RENDER_INTERVAL)
    {
        radius = {m_layout.X(ERROR_MARKER_RADIUS), m_layout.Y(ERROR_MARKER_RADIUS)};
        labelOffset = {m_layout.X(ERROR_LABEL_OFFSET), -m_layout.Y(ERROR_LABEL_OFFSET)};
    }

    const auto [x, y] = point.position;
    const RenderRect_ bounds{x - radius.x, y - radius.y, x + radius.x, y + radius.y};
    return SetPen(LABEL_COLOR, true) && RENDER_DrawEllipse(m_pRender.get(), &bounds) == RENDER_OK &&
           Print(NumberText(point.value).Text(), x + labelOffset.x, y + labelOffset.y);
}

void CDiagDraw::DrawPanel(const QoeCurveData& data)
{
    if (!DrawOverview(data) || data.errors.empty() || !SetHeadingFont())
        return;
    Print("Error Details", m_layout.textLeft, m_layout.headingRow);

    auto record = data.errors.rbegin();
    for (int32_t row = 0; row < MAX_ERROR_ROWS && record != data.errors.rend(); ++row, ++record)
    {
        SetPanelFont(row == 0 && data.newErrorCount > 0 ? CURVE_COLOR : LABEL_COLOR);
        if (!DrawErrorRow(record->result, m_layout.ErrorRow(row)))
            return;
    }
}

bool CDiagDraw::DrawOverview(const QoeCurveData& data)
{
    const int32_t left = m_layout.overviewLeft;
    if (!SetHeadingFont() || !Print("Overview", left, m_layout.headingRow))
        return false;

    const auto countText = [](int32_t count) { return ShortText().Format("    %d", count); };
    SetPanelFont(LABEL_COLOR);
    if (!Print("Start Time", left, m_layout.firstRow) ||
        !Print(TimeWithSuffix(m_stStartTime, m_startTimeSuffix).Text(), left, m_layout.startTimeRow) ||
        !Print("Skip Frames", left, m_layout.countTitleRow) ||
        !Print(countText(data.skipFrameCount).Text(), left, m_layout.countRow))
        return false;

    // In a narrow window these two start outside it, which must not cost the error rows.
    Print("Unsmooth", m_layout.unsmoothLeft, m_layout.countTitleRow);
    Print(countText(data.unsmoothCount).Text(), m_layout.unsmoothLeft, m_layout.countRow);
    return true;
}

bool CDiagDraw::DrawErrorRow(const QoeAnalysisResult& result, int32_t y)
{
    const ShortText time = result.time.wYear != 0 ? TimeWithSuffix(result.time, m_eventTimeSuffix) : ShortText();
    ShortText cause;
    cause.AppendWith([&](char* end, int size) { FormatErrorText(result, end, size); });
    return Print(CategoryText(result.category), m_layout.textLeft, y) && Print(time.Text(), m_nTimeColumn, y) &&
           Print(ShortText().Format("Seq %d,", Signed(result.frameSeq)).Text(), m_nSeqColumn, y) &&
           Print(cause.Text(), m_nCauseColumn, y);
}

bool CDiagDraw::SetPen(const RenderColor_& color, bool filled)
{
    const RenderElementInfo_ element{static_cast<uint32_t>(m_layout.lineWidth), color, LINE_TYPE_SOLID, nullptr,
                                     filled ? &color : nullptr};
    return RENDER_SetElementInfo(m_pRender.get(), &element) == RENDER_OK;
}

bool CDiagDraw::SetFont(int32_t size, int32_t height, const RenderColor_& color, uint32_t width)
{
    const bool isGdi = RENDER_GetRenderType(m_pRender.get()) == RENDER_TYPE_GDI;
    const RenderFontInfo_ font{.FontType = isGdi ? FONT_TYPE_FIXEDSYS : FONT_TYPE_TAHOMA,
                               .FontSize = static_cast<uint32_t>(size),
                               .stColor = color,
                               .FontWidth = width,
                               .uFontHeight = static_cast<uint32_t>(height),
                               .FontWeight = width};
    return RENDER_SetFontInfo(m_pRender.get(), &font) == RENDER_OK;
}

bool CDiagDraw::SetHeadingFont()
{
    return SetFont(m_layout.largeFontSize, m_layout.largeFontHeight, HEADING_COLOR, PANEL_FONT_WIDTH);
}

bool CDiagDraw::SetPanelFont(const RenderColor_& color)
{
    return SetFont(m_layout.smallFontSize, m_layout.smallFontHeight, color, PANEL_FONT_WIDTH);
}

bool CDiagDraw::Print(const char* text, int32_t x, int32_t y)
{
    const RenderPoint2D_ location{x, y};
    return RENDER_DrawCharacters(m_pRender.get(), text, &location, 0.0f) == RENDER_OK;
}

ShortText CDiagDraw::TimeWithSuffix(const SYSTEMTIME& time, const ShortText& suffix)
{
    ShortText text = TimeText(time);
    const std::lock_guard lock(m_mutex);
    if (suffix.Length() != 0)
        text.Append(" ").Append(suffix.View());
    return text;
}

} // namespace Corvane
