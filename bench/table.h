// The benchmark's results: what was measured, the figure, its target, and whether that was met. Each row and note is
// printed as it comes, and the whole table once more at the end.
#pragma once

#include <string>
#include <vector>

namespace bench
{

class CTable
{
public:
    // The target is met when the figure is at most the limit. The unit of a ratio is "x".
    void Add(std::string what, double measured, double limit, std::string unit = "x");

    // A line under the table, for what has no target.
    void AddNote(std::string note);

    bool IsEmpty() const { return m_rows.empty(); }
    void Print() const;

private:
    struct Row
    {
        std::string what;
        double measured;
        double limit;
        std::string unit;
    };

    static void PrintRow(const Row& row, int width);

    std::vector<Row> m_rows;
    std::vector<std::string> m_notes;
};

} // namespace bench
