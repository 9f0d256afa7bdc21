#pragma once

#include "corvane.h"
#include "criticalsection.h"
#include "rolledcopy.h"
#include "textbuffer.h"
#include "uniquehandle.h"

#include <atomic>

namespace Corvane
{

// One named log. It sends each line to the debugger output and, once it has a path, to a file that it rolls over.
// The registry owns it.
//
// The write mutex guards everything and is held for a whole line; only the level is also read without it. The file
// mutex is taken inside it while a file is opened.
class CLogger
{
public:
    void SetLevel(int level);

    // A negative port turns the filter off.
    void SetPrintPort(int port);

    void SetPrintOptions(const char* name, const PrintOptions_& options);

    // Inline, because most lines end at the comparison.
    void Write(int level, const char* file, int line, const char* tag, const char* format, va_list args)
    {
        if (level <= m_nLevel.load(std::memory_order_relaxed))
            WriteLine(level, file, line, tag, format, args);
    }

    // Whether the filter, when it is on, keeps a line with this message.
    bool PassesPrintPort(std::string_view message) const;

    // Makes sure that a file is open for this date, if one can be.
    void OpenFile(const LogDate& date);

    // Closes the log, makes a rolled copy of it and deletes the oldest copies beyond five. The first call does that to
    // a log left by an earlier run.
    void Rotate(const LogDate& date);

private:
    using BasePath = CTextBuffer<999>;
    using PortText = CTextBuffer<22>;

    static constexpr uint32_t BYTES_PER_KB = 1024;

    static bool CreateDirectories(const BasePath& path);

    // DIAG_ERR_FAILED when the directories cannot be made, which turns file output off.
    int SetLogPath(const BasePath& path, int sizeKB);

    void WriteLine(int level, const char* file, int line, const char* tag, const char* format, va_list args);
    void AppendToFile(std::string_view line, const LogDate& date);

    std::atomic<int> m_nLevel = LOG_LEVEL_OFF;
    bool m_bFiltersByPort = false; // the options have named this logger as the SDK's own
    bool m_bPrintPortOn = false;
    PortText m_printPort;

    CCriticalSection m_fileMutex;
    CCriticalSection m_writeMutex;

    UniqueHandle m_hFile;
    LogDate m_fileDate{};
    BasePath m_configuredPath;
    BasePath m_currentBase;                    // empty: no file output
    uint32_t m_uSizeLimit = 20 * BYTES_PER_KB; // 0: roll over by date instead
    bool m_bFirstRotation = true;
    uint32_t m_uRetryIndex = 0;
};

} // namespace Corvane
