/*
 * Drives the logger through opening, writing and rolling over its file in a temporary folder, then
 * judges it by the names and contents found there. An earlier run's log is moved aside at the
 * first opening; later a line that finds the file past its limit moves it to a dated, numbered
 * copy, and old copies are deleted to keep five. Files are given known ages, because age decides
 * which copy goes. Viewers that hold files open make moves and deletions fail or linger, and the
 * tests check that no line is lost meanwhile. Two tests load the DLL or change the process's
 * current directory, and undo that themselves.
 */
#include "core/corvanedll.h"
#include "core/logging.h"
#include "core/tempfolder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <regex>
#include <set>

using namespace Corvane;
using namespace test;
using namespace testing;

namespace
{

// Passed to OpenFile and Rotate so that the names of copies are known beforehand. A rollover that
// Write causes uses the real date instead.
constexpr LogDate TODAY{2024, 3, 5};

struct LogFile : Test
{
    LogFile()
    {
        logger.SetLevel(LOG_LEVEL_INFO);
        SetLimit(0);
    }

    // The limit is in units of 1024 bytes. Zero keeps a limit set earlier, or leaves the default
    // of 20480 bytes if there was none.
    void SetLimit(uint32_t kilobytes) { logger.SetPrintOptions("T", {folder.Path("p").c_str(), kilobytes, 0}); }

    // Files that hold their own name, each newer than the one before.
    void Leave(std::initializer_list<const char*> names)
    {
        // Starting a day back makes all of these older than anything the logger writes during the
        // test, and the minute between them leaves no ties in age.
        auto time = std::chrono::file_clock::now() - std::chrono::hours(24);
        for (const char* name : names)
        {
            folder.Write(name, name);
            std::filesystem::last_write_time(folder.Path(name), time += std::chrono::minutes(1));
        }
    }

    // Leaves the message in a copy dated TODAY and no current log, so the next call starts a new
    // file.
    void WriteAndRollOver(const char* message)
    {
        logger.OpenFile(TODAY);
        Write(logger, message);
        logger.Rotate(TODAY);
    }

    // As a viewer does, which lets the logger write but not move the file. Many viewers let it delete the file too:
    // that only marks it, and its name stays until the viewer lets go.
    UniqueHandle Hold(const char* name, DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE)
    {
        return UniqueHandle(
            CreateFileA(folder.Path(name).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr));
    }

    // Declared before the logger and so destroyed after it, when the logger no longer has a file
    // open in the folder.
    CTempFolder folder;
    CLogger logger;
};

TEST(RolledCopy, IsKnownByTheWholeFormOfItsName)
{
    EXPECT_EQ(RolledCopyIndex("p.log", "p.log_2024-03-05_0"), 0u);
    EXPECT_EQ(RolledCopyIndex("p.log", "p.log_2024-03-05_123"), 123u);
    // Each name breaks the form in its own way: a missing or unpadded part, something after the
    // index, a sign, letters for digits, an index too large for 32 bits, or another log's name.
    for (const char* other : {"p", "p.log", "p.log_backup", "p.log_2024-03-05", "p.log_2024-03-05_", "p.log_2024-3-5_1",
                              "p.log_2024-03-05_1.zip", "p.log_2024-03-05_-1", "p.log_yyyy-mm-dd_1",
                              "p.log_2024-03-05_99999999999", "p.log.log_2024-03-05_1", "q.log_2024-03-05_1"})
        EXPECT_EQ(RolledCopyIndex("p.log", other), std::nullopt) << other;
}

TEST_F(LogFile, RollsOverWhenALineFindsItPastItsLimit)
{
    for (const auto& [option, limit] : {std::pair{0u, 20480u}, {64u, 65536u}, {0u, 65536u}})
    {
        // The first opening would move an existing log aside. With that done, the file put in
        // place below is appended to.
        logger.OpenFile(TODAY);
        SetLimit(option);
        folder.Write("p.log", std::string(limit, 'x'));
        const size_t files = folder.Names().size();

        // A file of exactly the limit still takes a line. The size is checked before writing, so
        // it is the next line that starts a new file.
        Write(logger, "at the limit");
        EXPECT_THAT(folder.Read("p.log"), AllOf(StartsWith("xxx"), EndsWith("at the limit")));
        Write(logger, "past it");
        EXPECT_THAT(folder.Read("p.log"), AllOf(SizeIs(Lt(100)), EndsWith("past it")));
        EXPECT_THAT(folder.Names(), SizeIs(files + 1));
    }
}

TEST_F(LogFile, RollsOverByDateWhenItsLimitComesToZero)
{
    // 4194304 times 1024 is 2 to the power of 32, which is 0 in 32 bits. The log then rolls over
    // because the real date differs from the TODAY it was opened with.
    SetLimit(4194304);
    logger.OpenFile(TODAY);
    Write(logger, std::string(4000, 'x').c_str());
    EXPECT_THAT(folder.Names(), ElementsAre("p.log", AllOf(EndsWith("_0"), Not(HasSubstr("2024-03-05")))));
    EXPECT_THAT(folder.Read("p.log"), SizeIs(Gt(4000)));
}

TEST_F(LogFile, MovesAnEarlierRunsLogAsideOnce)
{
    Leave({"p.log_2020-01-01_0", "p.log_2020-01-01_1", "p.log_backup", "p.log"});
    logger.OpenFile(TODAY);
    // Copies 0 and 1 exist, so the next index is 2; the backup file does not count as a copy.
    EXPECT_EQ(folder.Read("p.log_2024-03-05_2"), "p.log");

    Write(logger, "first");
    // Setting options closes the log, so the next line opens it again. It must continue the same
    // file, not move it aside a second time.
    SetLimit(0);
    Write(logger, "second");
    EXPECT_THAT(folder.Read("p.log"), AllOf(StartsWith("["), HasSubstr("first"), EndsWith("second")));
}

TEST_F(LogFile, KeepsFiveCopiesWhenItMovesAnEarlierRunsLogAside)
{
    // The oldest copy is the one of index 2, but an earlier run's log takes index 0.
    Leave({"p.log_backup", "p.log_2020-01-01_2", "p.log_2020-01-01_0", "p.log_2020-01-01_1", "p.log_2020-01-01_3",
           "p.log_2020-01-01_4", "p.log"});
    logger.OpenFile(TODAY);
    // Index 0 can be used twice because the dates differ. The copy deleted to make room is the
    // oldest, the one of index 2.
    EXPECT_THAT(folder.Names(), ElementsAre("p.log", "p.log_2020-01-01_0", "p.log_2020-01-01_1", "p.log_2020-01-01_3",
                                            "p.log_2020-01-01_4", "p.log_2024-03-05_0", "p.log_backup"));
    EXPECT_EQ(folder.Read("p.log_2024-03-05_0"), "p.log");
}

TEST_F(LogFile, ReplacesTheOldestOfFiveCopiesAndNothingElse)
{
    Leave({"p.log_backup", "p.log_2020-01-01_13", "p.log_2024-03-05_1", "p.log_2020-01-01_2", "p.log_2024-03-05_2",
           "p.log_2020-01-01_4"});
    // The first rollover replaces the oldest copy, 13, and takes over its index. The second
    // replaces today's copy 1 under the same name. The third replaces the copy of index 2, but
    // today's copy 2 exists, so it moves on to 3.
    WriteAndRollOver("takes the index");
    WriteAndRollOver("takes the name");
    WriteAndRollOver("finds the name taken");

    EXPECT_THAT(folder.Names(), ElementsAre("p.log_2020-01-01_4", "p.log_2024-03-05_1", "p.log_2024-03-05_13",
                                            "p.log_2024-03-05_2", "p.log_2024-03-05_3", "p.log_backup"));
    EXPECT_THAT(folder.Read("p.log_2024-03-05_13"), EndsWith("takes the index"));
    EXPECT_THAT(folder.Read("p.log_2024-03-05_1"), EndsWith("takes the name"));
    EXPECT_THAT(folder.Read("p.log_2024-03-05_3"), EndsWith("finds the name taken"));
}

TEST_F(LogFile, TakesTheNextFreeIndexInTheCurrentDirectoryToo)
{
    const std::filesystem::path home = std::filesystem::current_path();
    // The current directory belongs to the whole process. It is set back below, before the folder
    // is removed.
    std::filesystem::current_path(folder.Path(""));
    logger.SetPrintOptions("T", {"p", 0, 0});
    // The new copy gets 4, one past the highest, although 0 and 1 are free.
    Leave({"p.log_2024-03-05_2", "p.log_2024-03-05_3"});
    WriteAndRollOver("new");
    std::filesystem::current_path(home);

    EXPECT_THAT(folder.Names(), ElementsAre("p.log_2024-03-05_2", "p.log_2024-03-05_3", "p.log_2024-03-05_4"));
    EXPECT_THAT(folder.Read("p.log_2024-03-05_4"), EndsWith("new"));
}

TEST_F(LogFile, LosesNoLineAndNoCopyWhileAViewerHoldsIt)
{
    Leave(
        {"p.log_2020-01-01_0", "p.log_2020-01-01_1", "p.log_2020-01-01_2", "p.log_2020-01-01_3", "p.log_2020-01-01_4"});
    SetLimit(1);
    // One line alone takes the file past 1024 bytes, so every later line tries to roll it over.
    Write(logger, std::string(2000, 'x').c_str());
    const std::vector<std::string> names = folder.Names();

    UniqueHandle viewer = Hold("p.log");
    Write(logger, "one");
    Write(logger, "two");
    // While the log cannot be moved, no old copy may be deleted for it either.
    EXPECT_EQ(folder.Names(), names);
    EXPECT_THAT(folder.Read("p.log"), AllOf(HasSubstr("xxx"), HasSubstr("one"), EndsWith("two")));

    viewer.reset();
    Write(logger, "three");
    EXPECT_THAT(folder.Read("p.log"), SizeIs(Lt(100)));
    EXPECT_THAT(folder.Names(), AllOf(SizeIs(6), Not(Contains("p.log_2020-01-01_0"))));
}

TEST_F(LogFile, TrimsCopiesToFivePassingOverHeldOnesThroughAReleaseAndARestart)
{
    constexpr std::array HELD = {"p.log_2020-01-01_0", "p.log_2020-01-01_1", "p.log_2020-01-01_2", "p.log_2020-01-01_3",
                                 "p.log_2020-01-01_4"};
    Leave({"p.log_backup", HELD[0], HELD[1], HELD[2], HELD[3], HELD[4]});
    std::vector<UniqueHandle> viewers;
    for (const char* name : HELD)
        viewers.push_back(Hold(name));

    const std::string base = folder.Path("p");
    // Holds only a pointer to the text of base, which must therefore outlive every start.
    const PrintOptions_ options{base.c_str(), 1, 0};
    std::optional<CCorvaneDll> dll;
    const auto start = [&] {
        dll.emplace();
        dll->SetPrintOptions("T", &options);
        dll->SetLogLevel("T", LOG_LEVEL_INFO);
    };
    // Four lines pass the limit and three do not, so that five lines roll the log over at least once. A restart loads
    // the DLL afresh.
    const auto log = [&](int lines) {
        for (int line = 0; line < lines; ++line)
            CCorvaneDll::Log(dll->LogInfo, "T", "%0250d\n", line);
    };
    const auto copies = [&] {
        return std::ranges::count_if(folder.Names(),
                                     [](const std::string& name) { return name.starts_with("p.log_2"); });
    };

    start();
    for (int round = 0; round < 10; ++round)
    {
        log(5);
        // None of the five held copies can be deleted, so the new ones must replace each other.
        // One extra copy is the most there may be, however many rounds pass.
        ASSERT_EQ(copies(), std::ssize(HELD) + 1);
    }
    EXPECT_THAT(folder.Names(), IsSupersetOf(HELD));

    viewers.clear();
    // Here a single rollover has to delete more than one copy, since there were six before it.
    log(5);
    EXPECT_EQ(copies(), 5);

    dll.reset();
    start();
    // The log of the previous load moves aside and counts as a copy, while the new file holds just
    // this line.
    log(1);
    EXPECT_EQ(copies(), 5);
    EXPECT_EQ(std::ranges::count(folder.Read("p.log"), '\n'), 1);
    EXPECT_EQ(folder.Read("p.log_backup"), "p.log_backup");
}

TEST_F(LogFile, KeepsTheFiveNewestCopiesThroughAViewerThatLetsItDelete)
{
    constexpr std::array EARLIER = {"p.log_2020-01-01_0", "p.log_2020-01-01_1", "p.log_2020-01-01_2",
                                    "p.log_2020-01-01_3", "p.log_2020-01-01_4"};
    constexpr DWORD ALL_SHARING = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const auto copies = [&] {
        // Only names in the full form of a copy count here. Any other file left behind shows in
        // the total of seven names below.
        const std::regex copy(R"(p\.log_\d{4}-\d\d-\d\d_\d+)");
        std::vector<std::string> names = folder.Names();
        std::erase_if(names, [&](const std::string& name) { return !std::regex_match(name, copy); });
        return names;
    };
    // Each line is about 300 bytes, so that a 1 KB log rolls over at every fourth.
    constexpr int LINES = 60;
    const std::regex numbered(R"(line (\d+) )");

    // From five copies on, a new copy takes the name of the oldest, so a viewer that holds each new one too sees two
    // copies of one name deleted.
    for (const auto& [held, holdsNewCopies] : {std::pair{size_t{1}, false}, {EARLIER.size(), false}, {size_t{1}, true}})
    {
        SCOPED_TRACE(testing::Message() << held << (holdsNewCopies ? " and the new copies" : ""));
        SetLimit(1); // which closes the log
        for (const std::string& name : folder.Names())
            std::filesystem::remove(folder.Path(name));
        Leave({"p.log_backup", EARLIER[0], EARLIER[1], EARLIER[2], EARLIER[3], EARLIER[4]});
        std::vector<UniqueHandle> viewers;
        for (size_t oldest = 0; oldest < held; ++oldest)
            viewers.push_back(Hold(EARLIER[oldest], ALL_SHARING));

        // Names are reused, so a copy is identified by the number of its first line. The files
        // made by Leave have no such line and are not held here.
        std::set<int> heldFirstLines;
        for (int line = 0; line < LINES; ++line)
        {
            Write(logger, ("line " + std::to_string(line) + " " + std::string(250, 'x')).c_str());
            ASSERT_THAT(copies(), SizeIs(5)) << "after line " << line;
            for (const std::string& name : holdsNewCopies ? copies() : std::vector<std::string>())
            {
                // A new copy is known by its first line.
                std::smatch first;
                const std::string text = folder.Read(name);
                if (std::regex_search(text, first, numbered) && heldFirstLines.insert(std::stoi(first[1])).second)
                    viewers.push_back(Hold(name.c_str(), ALL_SHARING));
            }
        }
        // More new copies were held than there are names for them, so names were reused while they were held.
        EXPECT_EQ(heldFirstLines.size() > MAX_ROLLED_COPIES, holdsNewCopies);
        // Letting go completes the deletions that were only marked.
        viewers.clear();

        // What is left is the newest lines, every one of them.
        // Nothing waits any longer beside the log, its copies and the other file.
        EXPECT_THAT(folder.Names(), SizeIs(7));
        std::vector<std::string> left = copies();
        ASSERT_THAT(left, SizeIs(5));
        EXPECT_THAT(left, Each(Not(StartsWith("p.log_2020"))));
        left.emplace_back("p.log");
        std::vector<int> lines;
        for (const std::string& name : left)
        {
            const std::string text = folder.Read(name);
            for (std::sregex_iterator found(text.begin(), text.end(), numbered), end; found != end; ++found)
                lines.push_back(std::stoi((*found)[1]));
        }
        // The copies were read in order of name, which is not their order of age.
        std::ranges::sort(lines);
        ASSERT_THAT(lines, Not(IsEmpty()));
        EXPECT_EQ(lines.back(), LINES - 1);
        EXPECT_EQ(std::ssize(lines), LINES - lines.front());
        EXPECT_EQ(folder.Read("p.log_backup"), "p.log_backup");
    }
}

TEST_F(LogFile, PassesOverACopyThatCannotBeDeleted)
{
    Leave(
        {"p.log_2020-01-01_0", "p.log_2020-01-01_1", "p.log_2020-01-01_2", "p.log_2020-01-01_3", "p.log_2020-01-01_4"});
    // Windows refuses to delete a read-only file. The next oldest, copy 1, goes instead, yet the
    // new copy still takes index 0 from the oldest.
    SetFileAttributesA(folder.Path("p.log_2020-01-01_0").c_str(), FILE_ATTRIBUTE_READONLY);
    WriteAndRollOver("new");
    // Under whatever name it has now, so that the folder can be removed.
    for (const std::string& name : folder.Names())
        SetFileAttributesA(folder.Path(name).c_str(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_THAT(folder.Names(), ElementsAre("p.log_2020-01-01_0", "p.log_2020-01-01_2", "p.log_2020-01-01_3",
                                            "p.log_2020-01-01_4", "p.log_2024-03-05_0"));
    EXPECT_EQ(folder.Read("p.log_2020-01-01_0"), "p.log_2020-01-01_0");
}

TEST_F(LogFile, GivesUpMovingALogWhoseNameIsADevice)
{
    // Every rolled copy's name is that device too, and so seems to be taken.
    logger.SetPrintOptions("T", {folder.Path("NUL").c_str(), 0, 0});
    // That this call returns is part of the test: the search for a free name has to end without
    // finding one.
    Write(logger, "discarded");
    EXPECT_THAT(folder.Names(), Not(Contains(HasSubstr(".log_"))));
}

TEST_F(LogFile, TriesANumberedNameForEachLineUntilOneOpens)
{
    // Nothing has been opened yet, so there is no log to move, and no copy appears among the names
    // below.
    logger.Rotate(TODAY);
    // A directory of the same name keeps the log file from being opened.
    for (const char* blocked : {"p.log", "p0.log"})
        std::filesystem::create_directory(folder.Path(blocked));

    for (const char* message : {"lost", "kept", "kept too"})
        Write(logger, message);
    EXPECT_THAT(folder.Names(), ElementsAre("p.log", "p0.log", "p1.log"));
    // The messages have no line end, so the header of the next line follows "kept" directly.
    EXPECT_THAT(folder.Read("p1.log"), AllOf(Not(HasSubstr("lost")), HasSubstr("kept["), EndsWith("kept too")));
}

} // namespace
