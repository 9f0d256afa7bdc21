#include "ratio.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench
{
namespace
{

// The first call warms the caches, so that neither side pays for what the other left in them.
double TimeWarm(const Work& work)
{
    work();
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

double MeasureRatio(const Work& subject, const Work& yardstick, int rounds)
{
    std::vector<double> ratios(rounds);
    for (double& ratio : ratios)
    {
        const double subjectTime = TimeWarm(subject);
        ratio = subjectTime / TimeWarm(yardstick);
    }
    std::ranges::sort(ratios);
    return ratios[rounds / 2];
}

} // namespace bench
