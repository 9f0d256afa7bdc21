// Usage: corvane_bench [group]
// Prints every group's rows, or those of the one named. A missed target is reported in the table, not as a failure.
#include "groups.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace
{

struct Group
{
    std::string_view name;
    void (*measure)(bench::CTable&);
};

// Growth comes first: a leak could hide in the memory that another group has freed.
constexpr Group GROUPS[] = {
    {"growth", bench::BenchGrowth},         {"scaler", bench::BenchScaler},   {"log", bench::BenchLog},
    {"statistics", bench::BenchStatistics}, {"overlay", bench::BenchOverlay}, {"ports", bench::BenchPorts},
};

} // namespace

int main(int argc, char** argv)
try
{
    bench::CTable table;
    for (const Group& group : GROUPS)
    {
        if (argc < 2 || group.name == argv[1])
            group.measure(table);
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
