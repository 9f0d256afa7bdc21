#include "table.h"

#include <algorithm>
#include <cstdio>

namespace bench
{

void CTable::Add(std::string what, double measured, double limit, std::string unit)
{
    m_rows.push_back({std::move(what), measured, limit, std::move(unit)});
}

void CTable::AddNote(std::string note)
{
    m_notes.push_back(std::move(note));
}

void CTable::Print() const
{
    int width = 0;
    for (const Row& row : m_rows)
        width = std::max(width, static_cast<int>(row.what.size()));

    std::printf("%-*s %10s %17s\n", width, "what", "measured", "at most");
    for (const Row& row : m_rows)
    {
        std::printf("%-*s %10.2f %-6s %10.2f %-6s %s\n", width, row.what.c_str(), row.measured, row.unit.c_str(),
                    row.limit, row.unit.c_str(), row.measured <= row.limit ? "met" : "MISSED");
    }
    for (const std::string& note : m_notes)
        std::printf("%s\n", note.c_str());
}

} // namespace bench
