// The half of CLogger that looks after its file.
#include "logger.h"

#include <utility>

namespace Corvane
{
namespace
{

LogPath LogPathOf(std::string_view base)
{
    return LogPath(base).Append(".log");
}

UniqueHandle OpenLog(std::string_view base)
{
    return UniqueHandle(NullIfInvalid(CreateFileA(LogPathOf(base).Text(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

// Below five copies the new one's index is their count. From five on, a log that outgrew its limit takes the
// oldest's, whose copy usually makes room, and a log left by an earlier run takes 0. The log moves first, to the next
// free index while that name is taken, so that a roll-over that fails deletes nothing, and takes the name once the
// copies have been trimmed.
void RollOver(const LogPath& log, const LogDate& date, bool earlierRun)
{
    const RolledCopies copies = FindRolledCopies(log);
    uint32_t index = copies.count;
    if (copies.count >= MAX_ROLLED_COPIES)
        index = earlierRun || !copies.oldest ? 0 : copies.oldest->index;
    const std::optional<LogPath> moved = MoveToRolledCopy(log, date, index);
    if (!moved)
        return;

    TrimRolledCopies(log, *moved);
    if (const LogPath wanted = RolledCopyPath(log, date, index); moved->View() != wanted.View())
        MoveFileA(moved->Text(), wanted.Text());
}

} // namespace

void CLogger::AppendToFile(std::string_view line, const LogDate& date)
{
    if (m_currentBase.Length() != 0 && (!m_hFile || (m_uSizeLimit == 0 && date != m_fileDate)))
        OpenFile(date);

    if (m_hFile && m_uSizeLimit != 0 && GetFileSize(m_hFile.get(), nullptr) > m_uSizeLimit)
    {
        Rotate(date);
        OpenFile(date);
    }

    DWORD written = 0;
    if (m_hFile)
        WriteFile(m_hFile.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

void CLogger::OpenFile(const LogDate& date)
{
    const std::lock_guard lock(m_fileMutex);
    if (m_hFile && date == m_fileDate)
        return;

    Rotate(date);
    m_hFile = OpenLog(m_currentBase.View());
    if (!m_hFile)
    {
        m_currentBase = BasePath(m_configuredPath).Format("%u", m_uRetryIndex++);
        m_hFile = OpenLog(m_currentBase.View());
    }
    if (!m_hFile)
        return;

    // A log that could not be moved is continued.
    SetFilePointerEx(m_hFile.get(), {}, nullptr, FILE_END);
    m_fileDate = date;
}

void CLogger::Rotate(const LogDate& date)
{
    const std::lock_guard lock(m_writeMutex);
    const LogPath log = LogPathOf(m_currentBase.View());
    // The first call finds no file open, but may find a log left by an earlier run.
    const bool earlierRun = std::exchange(m_bFirstRotation, false);
    if (earlierRun || m_hFile)
    {
        m_hFile.reset();
        RollOver(log, date, earlierRun);
    }
}

} // namespace Corvane
