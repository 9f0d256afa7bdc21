#include "table.h"

#include <algorithm>
#include <cstdio>

namespace bench
{
namespace
{

// What is printed as it comes cannot know the widest row: this fits every one so far.
constexpr int STREAMED_WIDTH = 50;

} // namespace

void CTable::Add(std::string what, double measured, double limit, std::string unit)
{
    m_rows.push_back({std::move(what), measured, limit, std::move(unit)});
    PrintRow(m_rows.back(), STREAMED_WIDTH);
    // A pipe would hold the row back until the end.
    std::fflush(stdout);
}

void CTable::AddNote(std::string note)
{
    m_notes.push_back(std::move(note));
    std::printf("%s\n", m_notes.back().c_str());
    std::fflush(stdout);
}

void CTable::PrintRow(const Row& row, int width)
{
    std::printf("%-*s %10.2f %-6s %10.2f %-6s %s\n", width, row.what.c_str(), row.measured, row.unit.c_str(), row.limit,
                row.unit.c_str(), row.measured <= row.limit ? "met" : "MISSED");
}

void CTable::Print() const
{
    int width = 0;
    for (const Row& row : m_rows)
        width = std::max(width, static_cast<int>(row.what.size()));

    std::printf("\n%-*s %10s %17s\n", width, "what", "measured", "at most");
    for (const Row& row : m_rows)
        PrintRow(row, width);
    for (const std::string& note : m_notes)
        std::printf("%s\n", note.c_str());
}

} // namespace bench
