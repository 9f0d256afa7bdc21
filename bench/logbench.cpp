/*
 * Puts figures on three costs of the DLL's log: a line that is written, against the bare platform
 * calls for the same text; a line dropped for its level, against one lock and one map look-up; and
 * the allocations that dropped lines make. The level has to be set first, as it decides that info
 * lines are written and debug lines dropped. The written lines go to a temporary folder, which can
 * be removed only once both files in it are closed.
 */
#include "groups.h"

#include "corvane.h"
#include "criticalsection.h"
#include "ratio.h"
#include "require.h"
#include "uniquehandle.h"

#include <dbghelp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <unordered_map>

using namespace Corvane;

namespace bench
{
namespace
{

constexpr const char* LOGGER = "QUILLON";
// One round runs its 50 lines twice, so 501 rounds write 50,100. A line would have to be some 20
// KB long to get here.
constexpr uint32_t NEVER_REACHED_KB = 1'000'000;

constexpr int WRITTEN_LINES_PER_RUN = 50;
constexpr int WRITTEN_LINE_ROUNDS = 501;
constexpr int DROPPED_LINES_PER_RUN = 20'000;

// One argument list serves every line, which x64 allows: starting it is the caller's cost, not the export's.
void Log(decltype(&CORVANE_LogInfo) write, int lines, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    for (int i = 0; i < lines; ++i)
        write(LOGGER, "src/player.cpp", 120, format, args);
    va_end(args);
}

Work LogLines(decltype(&CORVANE_LogInfo) write, int lines)
{
    return [=] { Log(write, lines, "port:%d frame %d of %s took %d ms to render\n", 3, 1234, "camera 7", 21); };
}

void LogTo(const std::filesystem::path& base)
{
    const std::string path = base.string();
    const PrintOptions_ options{path.c_str(), NEVER_REACHED_KB, 0};
    REQUIRE(CORVANE_SetPrintOptions(LOGGER, &options) == DIAG_OK);
}

// One line is logged and read back first, so that the yardstick writes exactly the same bytes.
// That also brings the folder into being: nothing here creates it, and CreateFileW would fail
// without it.
double MeasureWrittenLine(const std::filesystem::path& folder)
{
    LogTo(folder / "player");
    LogLines(CORVANE_LogInfo, 1)();
    std::string line;
    REQUIRE(std::getline(std::ifstream(folder / "player.log"), line));
    // getline has dropped the line's end.
    line += '\n';

    const UniqueHandle file(NullIfInvalid(CreateFileW((folder / "bare.log").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                                      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)));
    const auto bareCalls = [&] {
        DWORD written = 0;
        OutputDebugStringA(line.c_str());
        GetFileSize(file.get(), nullptr);
        WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    };
    REQUIRE(file);
    const double ratio = MeasureRatio(LogLines(CORVANE_LogInfo, WRITTEN_LINES_PER_RUN),
                                      Repeated(WRITTEN_LINES_PER_RUN, bareCalls), WRITTEN_LINE_ROUNDS);

    // A new path closes the log, and opens no file before the next line.
    LogTo(folder / "unused");
    return ratio;
}

// The work passed in must log DROPPED_LINES_PER_RUN lines, as the yardstick loops that often and
// the ratio is taken between whole runs.
double MeasureDroppedLine(const Work& dropLines)
{
    CCriticalSection mutex;
    const std::unordered_map<std::string_view, int> levels{{LOGGER, LOG_LEVEL_INFO}};
    // The name comes as a C string that the compiler cannot see, as it does to the DLL.
    const char* volatile name = LOGGER;
    const auto lockAndLookUp = [&] {
        const std::lock_guard lock(mutex);
        REQUIRE(levels.contains(name));
    };
    return MeasureRatio(dropLines, Repeated(DROPPED_LINES_PER_RUN, lockAndLookUp));
}

// The DLL has an operator new of its own, so its allocations are counted where it imports malloc.
int CountDllAllocations(const Work& work)
{
    // Static, because a lambda that captures nothing can still reach it and only such a lambda
    // converts to a plain function pointer. Each thread has its own count, so allocations on other
    // threads do not add to the one returned.
    static thread_local int count;
    void* (*const counting)(size_t) = [](size_t size) {
        ++count;
        return std::malloc(size);
    };

    ULONG bytes = 0;
    void* const table =
        ImageDirectoryEntryToData(GetModuleHandleA("Corvane.dll"), TRUE, IMAGE_DIRECTORY_ENTRY_IAT, &bytes);
    const std::span imports(static_cast<void**>(table), bytes / sizeof(void*));
    void* const original = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("msvcrt.dll"), "malloc"));
    const auto import = std::ranges::find(imports, original);
    DWORD protection = 0;
    // The loader may leave these pages read-only, and writing the slot would then fault.
    REQUIRE(import != imports.end() && VirtualProtect(&*import, sizeof *import, PAGE_READWRITE, &protection));

    count = 0;
    *import = reinterpret_cast<void*>(counting);
    work();
    *import = original;
    return count;
}

} // namespace

void BenchLog(CTable& table)
{
    CORVANE_SetLogLevel(LOGGER, LOG_LEVEL_INFO);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "corvane_bench";
    table.Add("written log line / its bare platform calls", MeasureWrittenLine(folder), 1.1);
    std::filesystem::remove_all(folder);

    const Work dropLines = LogLines(CORVANE_LogDebug, DROPPED_LINES_PER_RUN);
    table.Add("dropped log line / lock and look-up", MeasureDroppedLine(dropLines), 1.5);

    // A call that must allocate proves that the counting works. Without it, a count of 0 in the
    // next row could just mean that nothing was intercepted.
    REQUIRE(CountDllAllocations([] { CORVANE_SetLogLevel("a new logger", LOG_LEVEL_OFF); }) > 0);
    table.Add("allocations in 20,000 dropped lines", CountDllAllocations(dropLines), 0, "");
}

} // namespace bench
