#include "loggerregistry.h"

#include "core/allocations.h"
#include "core/logging.h"
#include "core/tempfolder.h"

#include <gmock/gmock.h>

#include <regex>

using namespace Corvane;
using namespace test;
using namespace testing;

namespace
{

struct Logger : Test
{
    Logger() { logger.SetLevel(LOG_LEVEL_INFO); }

    CTempFolder folder;
    CLogger logger;
    CDebugListener debugger;
};

std::string Now()
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    char text[64];
    std::snprintf(text, sizeof text, "[%04d-%02d-%02dT%02d:%02d:%02d:%03d", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

TEST_F(Logger, SendsTheSameLineToTheDebuggerAndToAFileInNewFolders)
{
    logger.SetPrintOptions("QUILLON", {folder.Path("new/er\\player").c_str(), 0, 0});

    const std::string before = Now();
    WriteFrom(logger, LOG_LEVEL_INFO, "D:\\src\\net/conn_pool", "QUILLON", "port:%d %I64d %zu %.1f", 3, 1LL << 40,
              size_t{9}, 2.5);
    const std::string after = Now();

    const std::string line = folder.Read("new/er/player.log");
    EXPECT_THAT(debugger.Take(), ElementsAre(line));
    EXPECT_THAT(line.substr(0, before.size()), AllOf(Ge(before), Le(after)));
    EXPECT_TRUE(std::regex_search(line, std::regex(R"(^\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d:\d{3} )"))) << line;
    EXPECT_EQ(line.substr(before.size()), " info  QUILLON conn_pool:120] tid:" + std::to_string(GetCurrentThreadId()) +
                                              ", port:3 1099511627776 9 2.5");
}

TEST_F(Logger, CutsWhatIsTooLongButKeepsTheHeaderWhole)
{
    const std::string huge(5000, 'x');
    Write(logger, huge.c_str());
    WriteFrom(logger, LOG_LEVEL_INFO, huge.c_str(), huge.c_str(), "end");
    WriteFrom(logger, LOG_LEVEL_INFO, nullptr, "T", "end");

    EXPECT_THAT(debugger.Take(),
                ElementsAre(AllOf(SizeIs(4093), EndsWith("xxx")), AllOf(HasSubstr("x:120] tid:"), EndsWith(", end")),
                            HasSubstr(" T :120] ")));
}

TEST_F(Logger, EndsALineThatItCutsAsItsFormatEndsIt)
{
    logger.SetPrintOptions("T", {folder.Path("p").c_str(), 1024, 0});
    const std::string huge(1 << 20, 'x');
    WriteFrom(logger, LOG_LEVEL_INFO, "f", "T", "%s\n", huge.c_str());
    WriteFrom(logger, LOG_LEVEL_INFO, "f", "T", "%99999d\n", 7);
    WriteFrom(logger, LOG_LEVEL_INFO, "f", "T", "%.*s\r\n", 1 << 20, huge.c_str());
    WriteFrom(logger, LOG_LEVEL_INFO, "f", "T", "%s", huge.c_str());
    WriteFrom(logger, LOG_LEVEL_INFO, "f", "T", "%s\n", "fits");

    const std::vector<std::string> lines = debugger.Take();
    EXPECT_THAT(lines, ElementsAre(AllOf(SizeIs(4093), EndsWith("xx\n")), AllOf(SizeIs(4093), EndsWith("  \n")),
                                   AllOf(SizeIs(4093), EndsWith("xx\r\n")), AllOf(SizeIs(4093), EndsWith("xxx")),
                                   EndsWith(", fits\n")));
    for (const std::string& line : lines)
        EXPECT_EQ(std::ranges::count(line, '\n'), line.ends_with('\n') ? 1 : 0);
    EXPECT_EQ(folder.Read("p.log"), lines[0] + lines[1] + lines[2] + lines[3] + lines[4]);
}

TEST_F(Logger, KeepsOnlyTheLinesThatLastNameItsPort)
{
    logger.SetPrintOptions("QUILLON", {});
    logger.SetPrintPort(12);

    for (const char* kept : {"port:12", "Port:12 ok", "port:3 then port:12", "port:12 sort:3"})
        EXPECT_TRUE(debugger.Hears(logger, kept)) << kept;
    for (const char* dropped : {"", "ort:12", "PORT:12", "port:012", "port:1", "port:123", "port:12 port:", "port: 12",
                                "port:120000000000000000000000000000"})
        EXPECT_FALSE(debugger.Hears(logger, dropped)) << dropped;

    WriteFrom(logger, LOG_LEVEL_INFO, "f", "port:12", "the header does not count");
    EXPECT_THAT(debugger.Take(), IsEmpty());

    logger.SetPrintPort(-1);
    EXPECT_TRUE(debugger.Hears(logger, "port:3"));
}

TEST_F(Logger, FiltersOnlyOnceItsOptionsHaveNamedItAsTheSdks)
{
    logger.SetPrintPort(0);
    EXPECT_TRUE(debugger.Hears(logger, "port:3"));
    logger.SetPrintOptions("QUILLON2", {});
    EXPECT_TRUE(debugger.Hears(logger, "port:3"));
    logger.SetPrintOptions("QUILLON", {});
    EXPECT_FALSE(debugger.Hears(logger, "port:3"));
    EXPECT_TRUE(debugger.Hears(logger, "port:0"));
}

TEST_F(Logger, FallsBackToTheDebuggerWhenItsFolderCannotBeMade)
{
    logger.SetPrintOptions("T", {folder.Path("player").c_str(), 0, 0});
    logger.SetPrintOptions("T", {nullptr, 0, 0});
    Write(logger, "first");
    logger.SetPrintOptions("T", {"Q:\\logs\\player", 0, 0});
    Write(logger, "second");

    EXPECT_THAT(debugger.Take(), SizeIs(2));
    EXPECT_THAT(folder.Read("player.log"), EndsWith("first"));
}

TEST(LoggerRegistry, AllocatesNothingToFindALoggerAndWriteALine)
{
    const CTempFolder folder;
    const char* const name = "a name that is too long for a string's own buffer";
    CLoggerRegistry registry;
    registry.GetLogger(name)->SetPrintOptions(name, {folder.Path("player").c_str(), 1, 0});
    registry.SetLevelAll(LOG_LEVEL_INFO);

    EXPECT_EQ(0, CountAllocations([&] {
                  for (int line = 0; line < 200; ++line)
                      Write(*registry.GetLogger(name), "text");
              }));
    EXPECT_THAT(folder.Names(), SizeIs(6));
}

TEST(LoggerRegistry, GivesNoLoggerWithoutMemoryAndRecovers)
{
    CLoggerRegistry registry;
    for (int after = 0; after < 2; ++after)
        FailAllocation(after, [&] { EXPECT_EQ(registry.GetLogger("T"), nullptr); });
    EXPECT_NE(registry.GetLogger("T"), nullptr);
}

} // namespace
