#include "groups.h"

#include "playback.h"
#include "ratio.h"
#include "require.h"

#include <deque>
#include <thread>
#include <vector>

namespace bench
{
namespace
{

// The shortest there is, so that the worker hardly rests.
constexpr int64_t FRAME_INTERVAL_US = 1000;

// A run outlasts a frame: the median would leave out a wait that only some runs met.
constexpr int MESSAGES_PER_RUN = 1'000'000;
constexpr int ROUNDS = 21;

constexpr int PORTS = 4;
constexpr SIZE QUARTER_HD{FULL_HD.cx / 2, FULL_HD.cy / 2};

void MeasureIntake(CTable& table)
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

// The first ports, each sent its share of the messages by a thread of its own.
Work SendFromThreads(std::deque<CPort>& ports, int threadCount, const SYSTEMTIME* time)
{
    return [&ports, threadCount, time] {
        std::vector<std::jthread> threads;
        for (int i = 0; i < threadCount; ++i)
        {
            CPort& port = ports[i];
            threads.emplace_back(Repeated(MESSAGES_PER_RUN / threadCount, [&port, time] { port.PlayFrame(time); }));
        }
    };
}

// A player that leaves the time to the DLL, against one that gives it.
void MeasureMessagesWithoutTime(CTable& table)
{
    std::deque<CWindow> windows;
    std::deque<CPort> ports;
    for (int port = 0; port < PORTS; ++port)
        ports.emplace_back(port, windows.emplace_back(QUARTER_HD, port), FRAME_INTERVAL_US);

    struct Row
    {
        const char* what;
        int threadCount;
    };
    for (const Row row : {Row{"statistics message without a time / with its time", 1},
                          Row{"the same from four threads on four ports", PORTS}})
    {
        const double ratio = MeasureRatio(SendFromThreads(ports, row.threadCount, nullptr),
                                          SendFromThreads(ports, row.threadCount, &MESSAGE_TIME), ROUNDS);
        table.Add(row.what, ratio, 3);
    }
}

} // namespace

void BenchStatistics(CTable& table)
{
    MeasureIntake(table);
    MeasureMessagesWithoutTime(table);
}

} // namespace bench
