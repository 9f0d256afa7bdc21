// Usage: corvane_bench [group]
// Prints every group's rows, or those of the one named. A missed target is reported in the table, not as a failure.
// A group that gives no answer within its bound ends the run.
#include "groups.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <stop_token>
#include <string_view>
#include <thread>

using namespace std::chrono_literals;

namespace
{

struct Group
{
    std::string_view name;
    void (*measure)(bench::CTable&);
    std::chrono::seconds bound; // well past the usual time, even on a loaded machine
};

// Growth comes first: a leak could hide in the memory that another group has freed.
constexpr Group GROUPS[] = {
    {"growth", bench::BenchGrowth, 3600s},  {"scaler", bench::BenchScaler, 300s},
    {"log", bench::BenchLog, 300s},         {"statistics", bench::BenchStatistics, 600s},
    {"overlay", bench::BenchOverlay, 600s}, {"ports", bench::BenchPorts, 900s},
};

// Wine's X11 driver was seen to deadlock between a window being made and a device thread presenting, and the group
// waited for ever. This thread touches no window and no graphics, so it cannot be caught in that.
void Watch(const std::stop_token& measured, const Group& group)
{
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    // Only the end of the group wakes it before its time.
    stopped.wait_for(lock, measured, group.bound, [] { return false; });
    if (measured.stop_requested())
        return;

    // The rows were flushed as they came.
    std::fprintf(stderr, "The %s group gave no answer in %lld s.\n", group.name.data(), group.bound.count());
    std::fflush(stderr);
    // An exit would run every DLL's detach, which can wait for the very locks that the group hangs on. Terminating runs
    // none: it stops every thread where it stands. A device thread stopped inside the X11 driver can fault on its way
    // out, and the process then ends with that fault's code instead.
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}

} // namespace

int main(int argc, char** argv)
try
{
    bench::CTable table;
    for (const Group& group : GROUPS)
    {
        if (argc < 2 || group.name == argv[1])
        {
            const std::jthread watchdog(Watch, group);
            group.measure(table);
        }
    }
    if (table.IsEmpty())
    {
        std::fprintf(stderr, "There is no such group.\n");
        return EXIT_FAILURE;
    }
    table.Print();
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    std::fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
}
