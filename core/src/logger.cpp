#include "logger.h"

#include "filepath.h"

#include <direct.h>
#include <io.h>

#include <charconv>

namespace Corvane
{
namespace
{

constexpr std::string_view SDK_LOGGER_NAME = "QUILLON";

// Of the tag and the source name, so that the header is always whole.
constexpr size_t MAX_NAME_LENGTH = 1024;

std::string_view LevelName(int level)
{
    constexpr std::array<std::string_view, 6> NAMES = {"fatal", "error", "warn ", "info ", "trace", "debug"};
    return level >= LOG_LEVEL_FATAL && level <= LOG_LEVEL_DEBUG ? NAMES[level - LOG_LEVEL_FATAL] : "unknown";
}

// Pads with zeros to the width.
LineText& AppendNumber(LineText& text, int number, ptrdiff_t width = 0)
{
    char digits[sizeof "-2147483648"];
    const char* const end = std::to_chars(digits, std::end(digits), number).ptr;
    for (ptrdiff_t length = end - digits; length < width; ++length)
        text.Append("0");
    return text.Append({digits, end});
}

// "[%04d-%02d-%02dT%02d:%02d:%02d:%03d %s %s %s:%d] tid:%d, " without printf, which takes several times as long.
void AppendHeader(LineText& text, const SYSTEMTIME& time, int level, const char* tag, const char* file, int line)
{
    text.Append("[");
    AppendNumber(text, time.wYear, 4).Append("-");
    AppendNumber(text, time.wMonth, 2).Append("-");
    AppendNumber(text, time.wDay, 2).Append("T");
    AppendNumber(text, time.wHour, 2).Append(":");
    AppendNumber(text, time.wMinute, 2).Append(":");
    AppendNumber(text, time.wSecond, 2).Append(":");
    AppendNumber(text, time.wMilliseconds, 3).Append(" ");
    text.Append(LevelName(level)).Append(" ");
    text.Append(std::string_view(tag ? tag : "").substr(0, MAX_NAME_LENGTH)).Append(" ");
    text.Append(FileNameOf(file ? file : "").substr(0, MAX_NAME_LENGTH)).Append(":");
    AppendNumber(text, line).Append("] ");

    if (const int threadId = static_cast<int>(GetCurrentThreadId()); threadId > 0)
        AppendNumber(text.Append("tid:"), threadId).Append(", ");
}

// What a format closes its line with, if it does.
std::string_view LineEndOf(std::string_view format)
{
    for (const std::string_view end : {"\r\n", "\n"})
    {
        if (format.ends_with(end))
            return end;
    }
    return {};
}

// The digits after the last "port:" or "Port:"; empty without any.
std::string_view LastPortIn(std::string_view message)
{
    constexpr std::string_view TAIL = "ort:";
    std::string_view digits;
    for (size_t at = 0; (at = message.find(TAIL, at + 1)) != message.npos;)
    {
        if (message[at - 1] != 'p' && message[at - 1] != 'P')
            continue;
        const std::string_view rest = message.substr(at + TAIL.size());
        digits = rest.substr(0, rest.find_first_not_of("0123456789"));
    }
    return digits;
}

} // namespace

void CLogger::SetLevel(int level)
{
    const std::lock_guard lock(m_writeMutex);
    m_nLevel = level;
}

void CLogger::SetPrintPort(int port)
{
    const std::lock_guard lock(m_writeMutex);
    m_bPrintPortOn = port >= 0;
    if (m_bPrintPortOn)
        m_printPort = PortText().Format("%d", port);
}

void CLogger::SetPrintOptions(const char* name, const PrintOptions_& options)
{
    const std::lock_guard lock(m_writeMutex);
    m_bFiltersByPort = name == SDK_LOGGER_NAME;
    if (!options.pLogPath)
        return;

    m_configuredPath = BasePath(options.pLogPath);
    const uint32_t sizeKB = options.uMaxFileSizeKB != 0 ? options.uMaxFileSizeKB : m_uSizeLimit / BYTES_PER_KB;
    SetLogPath(m_configuredPath, static_cast<int>(sizeKB));
}

int CLogger::SetLogPath(const BasePath& path, int sizeKB)
{
    m_hFile.reset();
    m_currentBase = BasePath();
    if (!CreateDirectories(path))
        return DIAG_ERR_FAILED;

    m_currentBase = path;
    if (sizeKB >= 1)
        m_uSizeLimit = static_cast<uint32_t>(sizeKB) * BYTES_PER_KB;
    return DIAG_OK;
}

bool CLogger::CreateDirectories(const BasePath& path)
{
    const std::string_view whole = path.View();
    for (size_t end = 0; (end = whole.find_first_of(PATH_SEPARATORS, end + 1)) != whole.npos;)
    {
        const BasePath directory(whole.substr(0, end));
        const auto exists = [&] { return _access(directory.Text(), 0) != -1; };
        // Another logger may be making the same directory.
        if (!exists() && _mkdir(directory.Text()) != 0 && !exists())
            return false;
    }
    return true;
}

bool CLogger::PassesPrintPort(std::string_view message) const
{
    return !m_bFiltersByPort || LastPortIn(message) == m_printPort.View();
}

void CLogger::WriteLine(int level, const char* file, int line, const char* tag, const char* format, va_list args)
{
    const std::lock_guard lock(m_writeMutex);
    SYSTEMTIME now;
    GetLocalTime(&now);

    LineText text;
    AppendHeader(text, now, level, tag, file, line);
    const size_t headerLength = text.Length();
    const bool cut = !text.FormatList(format, args);
    if (m_bPrintPortOn && !PassesPrintPort(text.View().substr(headerLength)))
        return;
    // A message cut to fit still ends its line, so that the next one starts a line of its own.
    if (cut)
        text.EndWith(LineEndOf(format));

    OutputDebugStringA(text.Text());
    AppendToFile(text.View(), {now.wYear, now.wMonth, now.wDay});
}

} // namespace Corvane
