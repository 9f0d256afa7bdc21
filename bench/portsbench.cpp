#include "groups.h"

#include "memoryuse.h"
#include "playback.h"
#include "require.h"

#include <deque>
#include <map>

using namespace Corvane;

namespace bench
{
namespace
{

// The smallest in which the overlay's text still shows.
constexpr SIZE TILE{FULL_HD.cx / 6, FULL_HD.cy / 6};
constexpr int PORTS_PER_STEP = 32;

// The longest there is: a thousand workers that woke more often would leave no time for anything else.
constexpr int64_t FRAME_INTERVAL_US = 1'000'000;

constexpr double MAX_PROCESS_MB = 6000;
constexpr double MIN_FREE_MB = 2000;

bool HasMemoryToSpare()
{
    return ProcessMemory() < MAX_PROCESS_MB && FreeMachineMemory() > MIN_FREE_MB;
}

// Every port is seen to draw a full overlay. Then it rests, open, while the next ones cover its window.
void OpenMorePorts(std::deque<CWindow>& windows, std::deque<CPort>& ports)
{
    const int first = static_cast<int>(ports.size());
    const int end = first + PORTS_PER_STEP;
    for (int port = first; port < end; ++port)
    {
        ports.emplace_back(port, windows.emplace_back(TILE, port), FRAME_INTERVAL_US);
        REQUIRE(windows[port].ComesToShow(PICTURE::Blank));
    }
    for (int port = first; port < end; ++port)
        ports[port].ShowCurve();
    for (int port = first; port < end; ++port)
    {
        REQUIRE(windows[port].ComesToShow(PICTURE::FullOverlay));
        ports[port].HideCurve();
    }
}

void MeasurePorts(CTable& table, std::deque<CWindow>& windows)
{
    // The first ports also pay for the driver and the device.
    std::deque<CPort> ports;
    OpenMorePorts(windows, ports);
    const double before = ProcessMemory();
    while (ports.size() < CORVANE_PORT_COUNT && HasMemoryToSpare())
        OpenMorePorts(windows, ports);

    const int open = static_cast<int>(ports.size());
    const double after = ProcessMemory();
    table.Add("ports short of 1024 open at once", CORVANE_PORT_COUNT - open, 0, "");
    if (open < CORVANE_PORT_COUNT)
        table.AddNote(ShortText().Format("Stopped opening ports at %d, to spare this machine's memory.", open).Text());
    if (open > PORTS_PER_STEP)
    {
        table.AddNote(ShortText()
                          .Format("%d ports that have drawn in %ld x %ld windows: %.2f MB a port, %.0f MB in all.",
                                  open, TILE.cx, TILE.cy, (after - before) / (open - PORTS_PER_STEP), after)
                          .Text());
    }
}

// No export tells a port's back-end, so the same windows are given handles once more, all at the same time.
std::string CountBackEnds(const std::deque<CWindow>& windows)
{
    const std::map<uint32_t, std::string_view> names{
        {RENDER_TYPE_AUTO, "none"},       {RENDER_TYPE_GDI, "GDI"},           {RENDER_TYPE_DDRAW, "DirectDraw"},
        {RENDER_TYPE_D3D9, "Direct3D 9"}, {RENDER_TYPE_D3D11, "Direct3D 11"}, {RENDER_TYPE_OPENGL, "OpenGL"}};
    std::vector<RenderHandle> handles;
    std::map<std::string_view, int> counts;
    for (auto window = windows.begin(); window != windows.end() && HasMemoryToSpare(); ++window)
        ++counts[names.at(RENDER_GetRenderType(handles.emplace_back(CreateRender(*window)).get()))];

    std::string text = "Back-ends that their windows get:";
    for (const auto& [name, count] : counts)
        text.append(" ").append(name).append(" (" + std::to_string(count) + ")");
    return text + ".";
}

} // namespace

void BenchPorts(CTable& table)
{
    std::deque<CWindow> windows;
    MeasurePorts(table, windows);
    table.AddNote(CountBackEnds(windows));
}

} // namespace bench
