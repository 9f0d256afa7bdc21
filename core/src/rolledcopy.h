// The older copies of a log file: "player.log" is rolled over to "player.log_2024-03-05_2". Paths are ANSI.
#pragma once

#include "textbuffer.h"

#include <cstdint>
#include <optional>

namespace Corvane
{

constexpr uint32_t MAX_ROLLED_COPIES = 5;

// Has room for the longest base with any date and index, and for the name that a deleted copy may wait under.
using LogPath = CTextBuffer<1064>;

struct LogDate
{
    uint32_t year;
    uint32_t month;
    uint32_t day;

    bool operator==(const LogDate&) const = default;
};

struct RolledCopy
{
    LogPath path;
    uint32_t index;
    uint64_t modified;
};

struct RolledCopies
{
    uint32_t count = 0;
    std::optional<RolledCopy> oldest;
};

LogPath RolledCopyPath(const LogPath& log, const LogDate& date, uint32_t index);

// Nothing when the file is not a rolled copy of the log. Both names are without a directory.
std::optional<uint32_t> RolledCopyIndex(std::string_view logName, std::string_view fileName);

// Counts every copy of the log. The oldest is the first after `passed` in the order of deletion (the first of all
// without one), leaving out the copy named `spared`.
RolledCopies FindRolledCopies(const LogPath& log, std::string_view spared = {}, const RolledCopy* passed = nullptr);

// Deletes the oldest copies until at most MAX_ROLLED_COPIES are left. One that cannot be deleted, which a viewer may
// hold, is passed over for the next oldest. One that a viewer lets it delete is moved aside first, out of the count,
// and waits there for the viewer to let go. The copy just made is never deleted.
void TrimRolledCopies(const LogPath& log, const LogPath& justMade);

// Moves the log to the first free index from this one on, and gives its new path. Nothing when it cannot be moved.
std::optional<LogPath> MoveToRolledCopy(const LogPath& log, const LogDate& date, uint32_t index);

} // namespace Corvane
