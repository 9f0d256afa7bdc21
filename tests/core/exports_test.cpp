/*
 * Calls the DLL's exported functions and checks their results against what they leave in a
 * temporary folder. One port goes from window through open and use to close, which writes the
 * report. Logs are set up by name, written at several levels and from several threads, then read
 * back.
 */
#include "core/corvanedll.h"
#include "core/eventually.h"
#include "core/hiddenwindow.h"

#include <gmock/gmock.h>

#include <regex>
#include <sstream>
#include <thread>

using namespace test;
using namespace testing;

namespace
{

struct Exports : Test
{
    // Declared first so that it is destroyed last, after the DLL that writes into it.
    CTempFolder folder;
    CCorvaneDll dll;
};

TEST_F(Exports, RefuseBadArguments)
{
    const PrintOptions_ options{};
    EXPECT_THAT((std::vector{dll.SetPrintOptions(nullptr, &options), dll.SetPrintOptions("T", nullptr),
                             dll.Log(dll.LogInfo, nullptr, "text"), dll.Log(dll.LogFatal, "T", nullptr)}),
                Each(1));

    // Ports run from 0 to 1023. A null window alone gives -2 in the next test, so 2 here shows
    // that the port is checked first.
    for (const int port : {-1, 1024, INT_MIN})
        EXPECT_THAT((std::vector{dll.SetDiagHwnd(port, nullptr), dll.SendStatisticMessage(port, 5, 0, 0, nullptr),
                                 dll.OpenDiag(port), dll.CloseDiag(port), dll.OverlayCurve(port, 0),
                                 dll.ExportReport(port, nullptr), dll.SetParam(port, 144, "x", 1)}),
                    Each(2));

    // Port 0 is valid but has no diagnosis open, so 2 rather than -2 shows that arguments are
    // checked before the port's state.
    EXPECT_THAT(
        (std::vector{dll.OverlayCurve(0, -1), dll.OverlayCurve(0, 4), dll.SetParam(0, 143, "x", 1),
                     dll.SetParam(0, 146, "x", 1), dll.SetParam(0, 144, nullptr, 1), dll.SetParam(0, 145, "x", 0)}),
        Each(2));
}

TEST_F(Exports, FollowAPortFromItsWindowToItsClose)
{
    constexpr int PORT = 1023;
    const std::string report = folder.Path("report");
    const auto useDiagnosis = [&] {
        return std::vector{dll.SendStatisticMessage(PORT, 5, 0, 0, nullptr), dll.OverlayCurve(PORT, 3),
                           dll.ExportReport(PORT, report.c_str()), dll.SetParam(PORT, 144, "x", -5)};
    };
    EXPECT_EQ(dll.OpenDiag(PORT), -2);
    EXPECT_EQ(dll.CloseDiag(PORT), 0);

    const CHiddenWindow window;
    EXPECT_EQ(dll.SetDiagHwnd(PORT, window.Handle()), 0);
    EXPECT_EQ(dll.SetDiagHwnd(PORT, nullptr), -2);
    // The temporary window is destroyed at the end of this statement; only its handle is left.
    const HWND destroyed = CHiddenWindow().Handle();
    EXPECT_EQ(dll.SetDiagHwnd(PORT, destroyed), -2);
    EXPECT_THAT(useDiagnosis(), ElementsAre(1, -2, -2, -2));

    // Opening gave -2 without a window, so success shows that the two refused handles did not
    // displace the valid one.
    EXPECT_EQ(dll.OpenDiag(PORT), 0);
    EXPECT_THAT(useDiagnosis(), Each(0));
    EXPECT_EQ(dll.ExportReport(PORT, nullptr), -2);
    EXPECT_EQ(dll.ExportReport(PORT, "relative.txt"), -2);
    EXPECT_EQ(dll.OpenDiag(PORT), 0);
    EXPECT_EQ(folder.Read("report"), "");

    EXPECT_EQ(dll.CloseDiag(PORT), 0);
    EXPECT_THAT(folder.Read("report"), EndsWith("Details\n"));
    EXPECT_THAT(useDiagnosis(), ElementsAre(1, -2, -2, -2));
}

TEST_F(Exports, ReportWhatThePlayerFedToADiagnosis)
{
    const CHiddenWindow window;
    // The third field is the day of the week, so this is 5 March, 09:07:02.045.
    const SYSTEMTIME time{2024, 3, 2, 5, 9, 7, 2, 45};
    dll.SetDiagHwnd(3, window.Handle());
    EXPECT_EQ(dll.SetFileNameEncodeType(FILE_NAME_ENCODE_ANSI), 0);

    EXPECT_TRUE(EventuallyReports([&](DWORD playMs) {
        dll.OpenDiag(3);
        dll.ExportReport(3, (folder.Path("") + "\xe9.txt").c_str());
        dll.OverlayCurve(3, CURVE_TYPE_RENDER_INTERVAL);
        dll.SendStatisticMessage(3, STATISTIC_TYPE_FRAME_ERROR, 7, 12, &time);
        // From 11 to 15 there is a gap, which holds the frame 12 of the error above. The one line
        // expected names 15, the frame after the gap.
        for (const int frame : {10, 11, 15})
            dll.SendStatisticMessage(3, STATISTIC_TYPE_RENDER_INTERVAL, 40'000, frame, &time);
        Sleep(playMs);
        dll.CloseDiag(3);
        return folder.Read("\u00e9.txt").ends_with("Details\nSkip Frames 2024-03-05 09:07:02,Seq 15,Frame loss\n");
    })) << folder.Read("\u00e9.txt");
}

TEST_F(Exports, LogAtTheirOwnLevels)
{
    const auto logAll = [&] {
        for (const auto function : {dll.LogFatal, dll.LogError, dll.LogWarn, dll.LogInfo, dll.LogTrace, dll.LogDebug})
            EXPECT_EQ(dll.Log(function, "QUILLON", "port:%d\n", 3), 0);
    };
    const std::string base = folder.Path("player");
    const PrintOptions_ options{base.c_str(), 0, 0};
    EXPECT_EQ(dll.SetLogLevel(nullptr, 6), 0);
    EXPECT_EQ(dll.SetPrintOptions("QUILLON", &options), 0);
    logAll();
    EXPECT_EQ(dll.SetLogLevel("QUILLON", 3), 0);
    logAll();
    EXPECT_EQ(dll.SetLogLevel(nullptr, 7), 0);
    EXPECT_EQ(dll.SetPrintPort("QUILLON", 4), 0);
    // The lines name port 3, so the filter for port 4 drops this whole round.
    logAll();
    EXPECT_EQ(dll.SetPrintPort(nullptr, 3), 0);
    logAll();

    // A matching line shrinks to its padded level name. Anything else would stay in the text and
    // spoil the comparison.
    const std::regex line(R"(\[\S+ (.{5}) QUILLON player\.c:7\] tid:\d+, port:3\n)");
    EXPECT_EQ(std::regex_replace(folder.Read("player.log"), line, "$1,"),
              "fatal,error,warn ,fatal,error,warn ,info ,trace,debug,");
}

TEST_F(Exports, KeepTheLinesOfManyThreadsWholeAndInOrder)
{
    constexpr int LINES = 200;
    std::vector<int> next(8);
    dll.LogToFile("T", folder.Path("player"));
    {
        // Leaving this block joins the threads, so every line is written before the file is read.
        std::vector<std::jthread> threads;
        for (size_t thread = 0; thread < next.size(); ++thread)
            threads.emplace_back([&, thread] {
                for (int line = 0; line < LINES; ++line)
                    dll.Log(dll.LogInfo, "T", "%zu %d\n", thread, line);
            });
    }

    const std::regex form(R"(\[\S+ info  T player\.c:7\] tid:\d+, (\d) (\d+))");
    std::istringstream log(folder.Read("player.log"));
    std::smatch match;
    for (std::string line; std::getline(log, line);)
    {
        ASSERT_TRUE(std::regex_match(line, match, form)) << line;
        // Order is checked within each thread only; lines of different threads may interleave.
        ASSERT_EQ(std::stoi(match[2]), next.at(std::stoi(match[1]))++);
    }
    EXPECT_THAT(next, Each(LINES));
}

} // namespace
