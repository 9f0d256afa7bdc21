#include "groups.h"

#include "playback.h"
#include "ratio.h"
#include "require.h"

namespace bench
{
namespace
{

// The shortest there is, so that the worker hardly rests.
constexpr int64_t FRAME_INTERVAL_US = 1000;

// A run outlasts a frame: the median would leave out a wait that only some runs met.
constexpr int MESSAGES_PER_RUN = 1'000'000;
constexpr int ROUNDS = 21;

} // namespace

void BenchStatistics(CTable& table)
{
    const CWindow window(FULL_HD);
    CPort port(0, window, FRAME_INTERVAL_US);
    Corvane::CCriticalSection mutex;
    const Work send = Repeated(MESSAGES_PER_RUN, [&] { port.PlayFrame(); });
    const Work lockAndUnlock = Repeated(MESSAGES_PER_RUN, [&] { const std::lock_guard lock(mutex); });

    table.Add("statistics message / lock and unlock", MeasureRatio(send, lockAndUnlock, ROUNDS), 10);

    port.ShowCurve();
    REQUIRE(window.ComesToShow(PICTURE::FullOverlay));
    table.Add("the same while the overlay draws", MeasureRatio(send, lockAndUnlock, ROUNDS), 20);
}

} // namespace bench
