/*
 * Checks how settings read from an ini file reach the loggers and the diagnosis table. Each test
 * calls Apply, which writes a file and has the watcher read it at once, then looks at what the
 * debugger hears, which ports are open or what a report says. The watcher keeps its state between
 * passes, so the order of the Apply calls matters.
 */
#include "configwatcher.h"

#include "core/eventually.h"
#include "core/hiddenwindow.h"
#include "core/logging.h"
#include "core/tempfolder.h"
#include "diagtable.h"
#include "loggerregistry.h"

#include <gmock/gmock.h>

using namespace Corvane;
using namespace test;
using namespace testing;

namespace
{

struct Config : Test
{
    ~Config() override
    {
        // The table is reached through GetDiagTable and is not the fixture's own, so a port left
        // open here could show up in the next test.
        for (const int port : OpenPorts())
            table.CloseDiag(port);
    }

    // A new file each time, because the system caches one that was changed just now.
    void Apply(const std::string& keys)
    {
        const std::string name = std::to_string(++passes) + ".ini";
        // The keys start out under [DEBUG], and a test leaves that section by putting another
        // header among them.
        folder.Write(name, "[DEBUG]\r\n" + keys);
        watcher.ApplyConfig(folder.Path(name).c_str());
    }

    std::vector<int> OpenPorts() const
    {
        std::vector<int> ports;
        for (int port = 0; port < CORVANE_PORT_COUNT; ++port)
        {
            if (table.IsOpen(port))
                ports.push_back(port);
        }
        return ports;
    }

    CTempFolder folder;
    CConfigWatcher watcher;
    CDiagTable& table = *GetDiagTable();
    int passes = 0;
};

TEST_F(Config, SetsTheLoggersThatExistFromTheKeysThatHaveAValue)
{
    CDebugListener debugger;
    CLogger& logger = *GetLoggerRegistry().GetLogger("QUILLON");
    logger.SetPrintOptions("QUILLON", {});

    Apply("loglevel=4\nprintlogport=12");
    // Neither an empty value nor a key in another section changes anything: the level stays 4 and
    // the port 12.
    Apply("loglevel=\n[OTHER]\nprintlogport=3");
    EXPECT_TRUE(debugger.Hears(logger, "port:12"));
    EXPECT_FALSE(debugger.Hears(logger, "port:12", LOG_LEVEL_TRACE));
    EXPECT_FALSE(debugger.Hears(logger, "port:3"));
    EXPECT_FALSE(debugger.Hears(*GetLoggerRegistry().GetLogger("later"), "port:12"));

    // With -1 the port no longer filters, so the line refused above is heard.
    Apply("printlogport=-1");
    EXPECT_TRUE(debugger.Hears(logger, "port:3"));
    // A long value that is no number silences the logger even for fatal lines.
    Apply("loglevel=" + std::string(500, 'x'));
    EXPECT_FALSE(debugger.Hears(logger, "port:3", LOG_LEVEL_FATAL));
}

TEST_F(Config, FollowsTheLargestWindowWithADiagnosis)
{
    // The largest area of the three, but a width of 449 rules it out. The other two tie at 270,000
    // pixels, and the lower port wins.
    const CHiddenWindow narrow(449, 1200);
    CHiddenWindow first(600, 450);
    CHiddenWindow last(450, 600);
    table.SetDiagHwnd(0, narrow.Handle());
    table.SetDiagHwnd(3, first.Handle());
    table.SetDiagHwnd(1023, last.Handle());

    Apply("enablegraphicsanalyze=2");
    EXPECT_THAT(OpenPorts(), IsEmpty());
    Apply("enablegraphicsanalyze=1");
    EXPECT_THAT(OpenPorts(), ElementsAre(3));

    // Now 270,600 pixels against 270,000, so port 1023 is opened too, and port 3 stays open.
    last.Resize(451, 600);
    Apply("enablegraphicsanalyze=1");
    EXPECT_THAT(OpenPorts(), ElementsAre(3, 1023));

    first.Resize(600, 449);
    DestroyWindow(last.Handle());
    // A value of 0 closes nothing, even with a window gone. Only the next pass with 1 closes port
    // 1023, while port 3, opened earlier, stays open at a height of 449.
    Apply("enablegraphicsanalyze=0");
    EXPECT_THAT(OpenPorts(), ElementsAre(3, 1023));
    Apply("enablegraphicsanalyze=1");
    EXPECT_THAT(OpenPorts(), ElementsAre(3));

    // The port is the caller's again.
    table.OpenDiag(1023);
    Apply("enablegraphicsanalyze=1");
    EXPECT_THAT(OpenPorts(), ElementsAre(3, 1023));
}

TEST_F(Config, ChoosesTheCurveOfTheAutomaticDiagnosis)
{
    // Only a curve that has samples lets the analysis run.
    const CHiddenWindow window;
    table.SetDiagHwnd(5, window.Handle());
    EXPECT_TRUE(EventuallyReports([&](DWORD playMs) {
        // This pass chooses the curve, and the next three must leave it alone: 0 and 4 are not
        // accepted, and the last lacks enablegraphicsanalyze=1.
        Apply("enablegraphicsanalyze=1\ngraphicscurvetype=1");
        Apply("enablegraphicsanalyze=1\ngraphicscurvetype=0");
        Apply("enablegraphicsanalyze=1\ngraphicscurvetype=4");
        Apply("graphicscurvetype=2");
        table.ExportReport(5, folder.Path("report").c_str());
        // Intervals are sent in microseconds, so 250'000 is reported as 250 ms.
        for (const int frame : {1, 2})
            table.SendStatisticMessage(5, STATISTIC_TYPE_RENDER_INTERVAL, 250'000, frame, nullptr);
        Sleep(playMs);
        table.CloseDiag(5);
        return folder.Read("report").ends_with("Seq 2,Network fluctuation reaches 250 ms\n");
    }));
}

} // namespace
