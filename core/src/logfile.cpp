// The half of CLogger that looks after its file.
#include "logger.h"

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

void MoveEarlierLogAside(const LogPath& log, const LogDate& date)
{
    const uint32_t count = FindRolledCopies(log).count;
    MoveToRolledCopy(log, date, count < MAX_ROLLED_COPIES ? count : 0);
}

void RollOver(const LogPath& log, const LogDate& date)
{
    const RolledCopies copies = FindRolledCopies(log);
    if (copies.count < MAX_ROLLED_COPIES)
    {
        MoveToRolledCopy(log, date, copies.count);
        return;
    }

    // The log moves first, so that no copy is deleted for a roll-over that fails. The oldest copy may still hold the
    // name that the new one is to have.
    const RolledCopy& oldest = *copies.oldest;
    const std::optional<LogPath> moved = MoveToRolledCopy(log, date, oldest.index);
    if (!moved || !DeleteFileA(oldest.path.Text()))
        return;
    if (oldest.path.View() == RolledCopyPath(log, date, oldest.index).View())
        MoveFileA(moved->Text(), oldest.path.Text());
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
    if (m_bFirstRotation)
    {
        m_bFirstRotation = false;
        MoveEarlierLogAside(log, date);
    }
    if (m_hFile)
    {
        m_hFile.reset();
        RollOver(log, date);
    }
}

} // namespace Corvane
