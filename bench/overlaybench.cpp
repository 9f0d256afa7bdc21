#include "groups.h"

#include "playback.h"
#include "ratio.h"
#include "require.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace bench
{
namespace
{

// The driver works some frames behind its caller, so only a run of frames shows what one costs.
constexpr int FRAMES_PER_RUN = 16;
constexpr int FRAME_ROUNDS = 21;

constexpr int OVERLAYS = 16;
constexpr SIZE TILE{FULL_HD.cx / 4, FULL_HD.cy / 4};
constexpr int FRAMES_PER_OVERLAY = 4;
constexpr int OVERLAYS_ROUNDS = 9;

// Lets a number of threads go on together. With this compiler, std::barrier was seen to keep all sixteen workers
// waiting for ever: its atomic waits have no futex to rest on under Windows.
class CTick
{
public:
    explicit CTick(int threads) : m_nThreads(threads) {}

    void ArriveAndWait()
    {
        std::unique_lock lock(m_Mutex);
        const uint64_t generation = m_nGeneration;
        if (++m_nArrived == m_nThreads)
        {
            m_nArrived = 0;
            ++m_nGeneration;
            m_Everyone.notify_all();
            return;
        }
        m_Everyone.wait(lock, [&] { return m_nGeneration != generation; });
    }

private:
    const int m_nThreads;
    std::mutex m_Mutex; // guards the two counts
    std::condition_variable m_Everyone;
    int m_nArrived = 0;
    uint64_t m_nGeneration = 0;
};

double MeasureFrame()
{
    const CWindow window(FULL_HD);
    const RenderHandle bare = CreateRender(window);
    REQUIRE(RENDER_GetRenderType(bare.get()) == RENDER_TYPE_D3D11);
    COverlay overlay(window);

    // On Direct3D 11 this is ClearRenderTargetView and Present1.
    const auto clearAndPresent = [&, black = RenderColor_{}] { RENDER_ClearScreen(bare.get(), &black); };
    return MeasureRatio(Repeated(FRAMES_PER_RUN, [&] { overlay.DrawFrame(); }),
                        Repeated(FRAMES_PER_RUN, clearAndPresent), FRAME_ROUNDS);
}

// The same number of frames, shared out among overlays with a thread each or all drawn by one.
double MeasureManyOverlays()
{
    std::deque<CWindow> windows;
    std::deque<COverlay> overlays;
    for (int i = 0; i < OVERLAYS; ++i)
        overlays.emplace_back(windows.emplace_back(TILE, i));

    const Work together = [&] {
        // As in playback, no overlay draws twice in a row.
        CTick tick(OVERLAYS);
        std::vector<std::jthread> workers;
        workers.reserve(OVERLAYS);
        for (COverlay& overlay : overlays)
        {
            workers.emplace_back(Repeated(FRAMES_PER_OVERLAY, [&] {
                tick.ArriveAndWait();
                overlay.DrawFrame();
            }));
        }
    };
    const Work alone = [&] {
        const std::jthread worker(Repeated(OVERLAYS * FRAMES_PER_OVERLAY, [&] { overlays.front().DrawFrame(); }));
    };
    return MeasureRatio(together, alone, OVERLAYS_ROUNDS);
}

} // namespace

void BenchOverlay(CTable& table)
{
    table.Add("full 1920 x 1080 overlay frame / clear and present", MeasureFrame(), 3);
    table.Add("a frame of one of 16 overlays / of a lone one", MeasureManyOverlays(), 1.25);
}

} // namespace bench
