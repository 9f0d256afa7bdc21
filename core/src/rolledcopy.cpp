#include "rolledcopy.h"

#include "filepath.h"
#include "uniquehandle.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace Corvane
{
namespace
{

// The order in which copies are deleted: the oldest first, and by name between equal times, so that no two tie.
bool IsDeletedBefore(const RolledCopy& first, const RolledCopy& second)
{
    return std::pair(first.modified, first.path.View()) < std::pair(second.modified, second.path.View());
}

// A copy that a viewer holds with delete sharing is only marked for deletion, and its name stays until the viewer
// lets go. So it is first moved to a name that is no copy's, where it no longer counts, named by its time so that two
// copies of one name that wait for the same viewer do not meet. One that cannot be moved is deleted where it is, and
// one that cannot be deleted goes back.
void DeleteRolledCopy(const RolledCopy& copy)
{
    const LogPath aside = LogPath(copy.path).Format(".%016llx.deleted", static_cast<unsigned long long>(copy.modified));
    if (!MoveFileA(copy.path.Text(), aside.Text()))
        DeleteFileA(copy.path.Text());
    else if (!DeleteFileA(aside.Text()))
        MoveFileA(aside.Text(), copy.path.Text());
}

} // namespace

LogPath RolledCopyPath(const LogPath& log, const LogDate& date, uint32_t index)
{
    return LogPath(log).Format("_%04u-%02u-%02u_%u", date.year, date.month, date.day, index);
}

std::optional<uint32_t> RolledCopyIndex(std::string_view logName, std::string_view fileName)
{
    constexpr std::string_view DATE_SHAPE = "_####-##-##_";
    const auto fits = [](char shape, char c) { return shape == '#' ? c >= '0' && c <= '9' : c == shape; };
    if (!fileName.starts_with(logName) ||
        !std::ranges::equal(DATE_SHAPE, fileName.substr(logName.size(), DATE_SHAPE.size()), fits))
        return std::nullopt;

    const char* const end = fileName.data() + fileName.size();
    uint32_t index = 0;
    const auto parsed = std::from_chars(fileName.data() + logName.size() + DATE_SHAPE.size(), end, index);
    if (parsed.ec != std::errc() || parsed.ptr != end)
        return std::nullopt;
    return index;
}

RolledCopies FindRolledCopies(const LogPath& log, std::string_view spared, const RolledCopy* passed)
{
    RolledCopies copies;
    WIN32_FIND_DATAA found;
    const std::unique_ptr<void, HandleCloser<FindClose>> search(
        NullIfInvalid(FindFirstFileA(LogPath(log).Append("*").Text(), &found)));
    for (bool more = search != nullptr; more; more = FindNextFileA(search.get(), &found))
    {
        const auto index = RolledCopyIndex(FileNameOf(log.View()), found.cFileName);
        if (!index || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;

        ++copies.count;
        // The full precision matters: a busy log rolls over several times a second.
        const uint64_t modified =
            uint64_t{found.ftLastWriteTime.dwHighDateTime} << 32 | found.ftLastWriteTime.dwLowDateTime;
        const RolledCopy copy{LogPath(DirectoryOf(log.View())).Append(found.cFileName), *index, modified};
        if (copy.path.View() != spared && (!passed || IsDeletedBefore(*passed, copy)) &&
            (!copies.oldest || IsDeletedBefore(copy, *copies.oldest)))
            copies.oldest = copy;
    }
    return copies;
}

void TrimRolledCopies(const LogPath& log, const LogPath& justMade)
{
    // Every pass deletes the copy it finds or passes it, so the passes end.
    std::optional<RolledCopy> passed;
    for (;;)
    {
        const RolledCopies copies = FindRolledCopies(log, justMade.View(), passed ? &*passed : nullptr);
        if (copies.count <= MAX_ROLLED_COPIES || !copies.oldest)
            return;
        DeleteRolledCopy(*copies.oldest);
        passed = copies.oldest;
    }
}

std::optional<LogPath> MoveToRolledCopy(const LogPath& log, const LogDate& date, uint32_t index)
{
    for (;; ++index)
    {
        const LogPath copy = RolledCopyPath(log, date, index);
        if (MoveFileA(log.Text(), copy.Text()))
            return copy;
        if (const DWORD error = GetLastError(); error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
            return std::nullopt;
    }
}

} // namespace Corvane
