// Compares the speed of two pieces of work on a machine that is busy with other things.
#pragma once

#include <functional>

namespace bench
{

using Work = std::function<void()>;

constexpr int DEFAULT_ROUNDS = 101;

// How many times as long the subject takes as the yardstick. Each round times one straight after the other, so that
// both meet the same load, and the median round counts. Loop over work that lasts less than 100 microseconds.
double MeasureRatio(const Work& subject, const Work& yardstick, int rounds = DEFAULT_ROUNDS);

// The step is inlined into the loop, so that no call is added to what may take a few nanoseconds.
template <typename Step>
Work Repeated(int times, Step step)
{
    return [times, step]() mutable {
        for (int i = 0; i < times; ++i)
            step();
    };
}

} // namespace bench
