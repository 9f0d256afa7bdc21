#include "groups.h"

#include "memoryuse.h"
#include "playback.h"
#include "ratio.h"
#include "require.h"

namespace bench
{
namespace
{

constexpr int WARM_UP_FRAMES = 500;
constexpr int FRAMES = 5000;

// The driver's upload buffers of 1 MB come and go, so one run alone can read 2 MB too much or too little.
constexpr int FRAME_RUNS = 4;

constexpr SIZE PORT_WINDOW{640, 360};
constexpr int64_t FRAME_INTERVAL_US = 1000;
constexpr int WARM_UP_OPENS = 200; // the driver's heap takes that long to settle
constexpr int OPENS = 200;

double MeasureGrowth(const Work& step, int warmUpSteps, int steps)
{
    Repeated(warmUpSteps, step)();
    const double before = ProcessMemory();
    Repeated(steps, step)();
    return ProcessMemory() - before;
}

double GrowthOverFrames()
{
    const CWindow window(FULL_HD);
    COverlay overlay(window);
    return MeasureGrowth([&] { overlay.DrawFrame(); }, WARM_UP_FRAMES, FRAME_RUNS * FRAMES) / FRAME_RUNS;
}

double GrowthOverOpens()
{
    const CWindow window(PORT_WINDOW);
    const auto openDrawAndClose = [&] {
        CPort port(0, window, FRAME_INTERVAL_US);
        REQUIRE(window.ComesToShow(PICTURE::Blank));
        port.ShowCurve();
        REQUIRE(window.ComesToShow(PICTURE::FullOverlay));
    };
    return MeasureGrowth(openDrawAndClose, WARM_UP_OPENS, OPENS);
}

} // namespace

void BenchGrowth(CTable& table)
{
    table.Add("growth over 200 opens and closes of a port", GrowthOverOpens(), 2, "MB");
    table.Add("growth over 5,000 overlay frames, mean of four", GrowthOverFrames(), 1, "MB");
}

} // namespace bench
