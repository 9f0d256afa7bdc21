#include "loggerregistry.h"

#include "core/allocations.h"
#include "core/logging.h"
#include "core/tempfolder.h"

#include <gmock/gmock.h>

#include <malloc.h>

#include <array>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <regex>

using namespace Corvane;
using namespace test;
using namespace testing;

namespace
{

struct Logger : Test
{
    Logger() { logger.SetLevel(LOG_LEVEL_INFO); }

    // The line that the logger gives for this message.
    template <typename... Args>
    std::string Logged(const char* format, Args... args)
    {
        WriteFrom(logger, LOG_LEVEL_INFO, "f", "T", format, args...);
        const std::vector<std::string> lines = debugger.Take();
        return lines.size() == 1 ? lines[0] : "";
    }

    CTempFolder folder;
    CLogger logger;
    CDebugListener debugger;
};

// "[2024-03-05T09:07:02:045 info  T f:120] tid:4321, "
size_t HeaderLength()
{
    return std::string("[2024-03-05T09:07:02:045 info  T f:120] tid:, ").size() +
           std::to_string(GetCurrentThreadId()).size();
}

// What the C runtime writes for a message, whole.
template <typename... Args>
std::string Formatted(const char* format, Args... args)
{
    std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, format, args...)), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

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
    // With its line end, the message is one byte longer than the room after the header.
    const std::string oneTooLong(4093 - HeaderLength(), 'x');
    WriteFrom(logger, LOG_LEVEL_INFO, "f", "T", "%s\n", huge.c_str());
    WriteFrom(logger, LOG_LEVEL_INFO, "f", "T", "%99999d\n", 7);
    WriteFrom(logger, LOG_LEVEL_INFO, "f", "T", "%.*s\r\n", 1 << 20, huge.c_str());
    WriteFrom(logger, LOG_LEVEL_INFO, "f", "T", "%s", huge.c_str());
    WriteFrom(logger, LOG_LEVEL_INFO, "f", "T", "%s\n", oneTooLong.c_str());
    WriteFrom(logger, LOG_LEVEL_INFO, "f", "T", "%s\n", "fits");

    const std::vector<std::string> lines = debugger.Take();
    EXPECT_THAT(lines, ElementsAre(AllOf(SizeIs(4093), EndsWith("xx\n")), AllOf(SizeIs(4093), EndsWith("  \n")),
                                   AllOf(SizeIs(4093), EndsWith("xx\r\n")), AllOf(SizeIs(4093), EndsWith("xxx")),
                                   AllOf(SizeIs(4093), EndsWith("xx\n")), EndsWith(", fits\n")));
    for (const std::string& line : lines)
        EXPECT_EQ(std::ranges::count(line, '\n'), line.ends_with('\n') ? 1 : 0);
    std::string all;
    for (const std::string& line : lines)
        all += line;
    EXPECT_EQ(folder.Read("p.log"), all);
}

// The C runtime's formatter takes as much stack as an integer's width or precision, writes a width a space at a time,
// and overflows its count past 2 GB. Whatever a caller passes, a line shows what a million would show.
TEST_F(Logger, ShowsAWidthOrPrecisionFarPastItsLineAsAMillionDoes)
{
    constexpr int MILLION = 1'000'000;
    constexpr int TWENTY_MILLION = 20'000'000;
    constexpr long long LOW_HALF_MINUS_FIVE = 0x1'FFFF'FFFBLL; // and 1 in the upper half
    const auto inLine = [](const std::string& message) {
        const std::string line = std::string(HeaderLength(), '.') + message;
        return line.size() <= 4093 ? line : line.substr(0, 4092) + "\n";
    };
    const auto* const value = reinterpret_cast<void*>(0x1234);
    // What comes before a far width leaves it a little room, none, or less than none.
    const int room = 4093 - static_cast<int>(HeaderLength());
    const std::string littleRoomLeft = std::string(static_cast<size_t>(room) - 10, 't') + "%*d\n";
    const std::string noRoomLeft(static_cast<size_t>(room), 's');
    const std::string pastTheRoom = std::string(3000, 'p') + "%2000d%*d\n";
    std::vector<std::pair<std::string, std::string>> rows = {
        {Logged("%*d\n", TWENTY_MILLION, 5), Formatted("%*d\n", MILLION, 5)},
        {Logged("%*d\n", -TWENTY_MILLION, 5), Formatted("%*d\n", -MILLION, 5)},
        {Logged("%.*d\n", TWENTY_MILLION, -5), Formatted("%.*d\n", MILLION, -5)},
        {Logged("%*llx\n", TWENTY_MILLION, 0xabcLL), Formatted("%*llx\n", MILLION, 0xabcLL)},
        {Logged("%*d\n", 2'090'000, 5), Formatted("%*d\n", MILLION, 5)},
        {Logged("%20000000d\n", 5), Formatted("%1000000d\n", 5)},
        {Logged("%*.*x\n", INT_MAX, INT_MAX, 5), Formatted("%*.*x\n", MILLION, MILLION, 5)},
        // The formatter reads these digits as a negative width, which it leaves out.
        {Logged("%3000000000d|%*d\n", 5, TWENTY_MILLION, 6), Formatted("%3000000000d|%*d\n", 5, MILLION, 6)},
        // What is left of a width once its precision is brought down still shows.
        {Logged("%*.*d\n", TWENTY_MILLION + 100, TWENTY_MILLION, 5), Formatted("%*.*d\n", MILLION + 100, MILLION, 5)},
        {Logged("%-#*.*o|\n", TWENTY_MILLION + 100, TWENTY_MILLION, 8),
         Formatted("%-#*.*o|\n", MILLION + 100, MILLION, 8)},
        // A number that fills its digits shows its sign or prefix, then only the zeros of its precision.
        {Logged("%.*d\n", TWENTY_MILLION, INT_MIN), Formatted("%.*d\n", MILLION, INT_MIN)},
        {Logged("%+.*lli\n", TWENTY_MILLION, LLONG_MAX), Formatted("%+.*lli\n", MILLION, LLONG_MAX)},
        {Logged("%#.*llx\n", TWENTY_MILLION, ULLONG_MAX), Formatted("%#.*llx\n", MILLION, ULLONG_MAX)},
        {Logged("%#.*llo\n", TWENTY_MILLION, ULLONG_MAX), Formatted("%#.*llo\n", MILLION, ULLONG_MAX)},
        // Texts and reals overflow the count instead.
        {Logged("%*s\n", INT_MAX, "x"), Formatted("%*s\n", MILLION, "x")},
        {Logged("%-*ls\n", INT_MAX, L"wide"), Formatted("%-*ls\n", MILLION, L"wide")},
        {Logged("%*c\n", INT_MAX, 'x'), Formatted("%*c\n", MILLION, 'x')},
        {Logged("%.*f\n", INT_MAX, 1.5), Formatted("%.*f\n", MILLION, 1.5)},
        {Logged("%30000.*Le\n", INT_MAX, 1.5L), Formatted("%30000.*Le\n", MILLION, 1.5L)},
        {Logged("%0*.*g\n", INT_MAX, TWENTY_MILLION, 0.1), Formatted("%0*.*g\n", MILLION, MILLION, 0.1)},
        {Logged("%100.*f\n", INT_MAX, INFINITY), Formatted("%100.*f\n", MILLION, INFINITY)},
        // Everything before a far width is written as the formatter writes it.
        {Logged("%-5d|%+.3i|%#x|%p|%*p|%.*s|%5.2f|%g|%La|%c|%5%|%y|%hhd|%I64u|%-*d|%*.*d|%*d\n", 42, 7, 255, value, 20,
                value, 3, "abcdef", 3.14159, 0.0001, 1.5L, 'q', 300, 1ULL << 40, -7, 9, 4, -1, 6, TWENTY_MILLION, 5),
         Formatted("%-5d|%+.3i|%#x|%p|%*p|%.*s|%5.2f|%g|%La|%c|%5%|%y|%hhd|%I64u|%-*d|%*.*d|%*d\n", 42, 7, 255, value,
                   20, value, 3, "abcdef", 3.14159, 0.0001, 1.5L, 'q', 300, 1ULL << 40, -7, 9, 4, -1, 6, MILLION, 5)},
        // Each length reads as much of its argument as the formatter does. I32 and l read only the low half of their
        // slot, so a known upper half shows a read of the whole of it.
        {Logged("%I32d|%I64d|%Id|%ld|%lld|%hd|%hhd|%jd|%zd|%td|%*d\n", LOW_HALF_MINUS_FIVE, -(1LL << 40) - 5,
                -(1LL << 40) - 5, LOW_HALF_MINUS_FIVE, -(1LL << 40) - 5, 70000, 300, INTMAX_MIN, PTRDIFF_MIN,
                PTRDIFF_MIN, TWENTY_MILLION, 5),
         Formatted("%I32d|%I64d|%Id|%ld|%lld|%hd|%hhd|%jd|%zd|%td|%*d\n", LOW_HALF_MINUS_FIVE, -(1LL << 40) - 5,
                   -(1LL << 40) - 5, LOW_HALF_MINUS_FIVE, -(1LL << 40) - 5, 70000, 300, INTMAX_MIN, PTRDIFF_MIN,
                   PTRDIFF_MIN, MILLION, 5)},
        {Logged(littleRoomLeft.c_str(), TWENTY_MILLION, 5), Formatted(littleRoomLeft.c_str(), MILLION, 5)},
        {Logged("%s%*d\n", noRoomLeft.c_str(), TWENTY_MILLION, 5),
         Formatted("%s%*d\n", noRoomLeft.c_str(), MILLION, 5)},
        {Logged(pastTheRoom.c_str(), 5, TWENTY_MILLION, 6), Formatted(pastTheRoom.c_str(), 5, MILLION, 6)},
    };
    // With thousands separators, the formatter keeps places of a width for those that it then leaves out of a number
    // without digits after the point, and pads that many fewer.
    const std::string locale = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "German_Germany.1252"), nullptr);
    rows.emplace_back(Logged("%'*.0f\n", INT_MAX, DBL_MAX), Formatted("%'*.0f\n", MILLION, DBL_MAX));
    std::setlocale(LC_NUMERIC, locale.c_str());

    for (const auto& [line, million] : rows)
    {
        SCOPED_TRACE(million.substr(0, 40));
        ASSERT_THAT(line, StartsWith("["));
        EXPECT_EQ(std::string(HeaderLength(), '.') + line.substr(HeaderLength()), inLine(million));
    }
}

// How deep work reaches into the stack below its caller: how much of a painted stretch there it writes over.
[[gnu::noinline]] uintptr_t PaintStack(size_t depth, unsigned char paint)
{
    auto* const stretch = static_cast<volatile unsigned char*>(alloca(depth));
    for (size_t at = 0; at < depth; ++at)
        stretch[at] = paint;
    return reinterpret_cast<uintptr_t>(stretch);
}

size_t StackDepthOf(const std::function<void()>& work)
{
    constexpr size_t DEPTH = 512 * 1024;
    constexpr unsigned char PAINT = 0xA5;
    const auto* const stretch = reinterpret_cast<const volatile unsigned char*>(PaintStack(DEPTH, PAINT));
    work();
    size_t untouched = 0;
    while (untouched < DEPTH && stretch[untouched] == PAINT)
        ++untouched;
    return DEPTH - untouched;
}

// A thread of a pool may have a small stack, and what a message stores and reads is as the formatter has it.
TEST_F(Logger, FormatsAFarWidthInLittleStackAsItCountsAndReadsIt)
{
    constexpr size_t LITTLE = 32 * 1024;
    const int width = 20'000'001;
    // The bytes after the one that "%hhn" stores stay as they are.
    std::array<signed char, 4> low = {0, 1, 2, 3};
    int count = 0;
    // Each length of "%n" stores as many bytes of the count as the formatter does, into a value that was -1. In the
    // order of the format: hh, h, none, l, ll, j, z, t, I, I32, I64 and L.
    constexpr std::array<size_t, 12> STORED_BYTES = {1, 2, 4, 4, 8, 8, 8, 8, 8, 4, 8, 4};
    std::array<long long, STORED_BYTES.size()> stores;
    stores.fill(-1);
    std::vector<std::string> lines;
    const size_t depths[] = {
        StackDepthOf([&] {
            errno = ERANGE;
            lines.push_back(Logged("%ls|%m|%*d%hhn%n\n", L"\u4e2d", width, 5, low.data(), &count));
        }),
        StackDepthOf([&] { lines.push_back(Logged("%60000d\n", 7)); }),
        StackDepthOf([&] { lines.push_back(Logged("%.*Lf\n", INT_MAX, 1.5L)); }),
        StackDepthOf([&] {
            long long* const to = stores.data();
            lines.push_back(Logged("%*d%hhn%hn%n%ln%lln%jn%zn%tn%In%I32n%I64n%Ln\n", width, 5, to, to + 1, to + 2,
                                   to + 3, to + 4, to + 5, to + 6, to + 7, to + 8, to + 9, to + 10, to + 11));
        }),
    };
    EXPECT_THAT(depths, Each(Lt(LITTLE)));

    // The wide character has no form in the C locale, so its text ends before it.
    const std::string before = "|" + std::string(std::strerror(ERANGE)) + "|";
    const int expected = static_cast<int>(before.size()) + width;
    EXPECT_EQ(count, expected);
    EXPECT_THAT(low, ElementsAre(static_cast<signed char>(expected), 1, 2, 3));
    for (size_t at = 0; at < stores.size(); ++at)
    {
        long long expectedStore = -1;
        const long long counted = width;
        std::memcpy(&expectedStore, &counted, STORED_BYTES[at]);
        EXPECT_EQ(stores[at], expectedStore) << "store " << at;
    }
    EXPECT_THAT(lines, ElementsAre(AllOf(SizeIs(4093), HasSubstr(", " + before + "   "), EndsWith(" \n")),
                                   AllOf(SizeIs(4093), EndsWith(" \n")), AllOf(SizeIs(4093), EndsWith("00\n")),
                                   AllOf(SizeIs(4093), EndsWith(" \n"))));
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
