// The DLL in a host that treats it badly.
#include "core/loaderlock.h"
#include "core/scene.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <thread>

using namespace test;
using namespace testing;
using namespace std::chrono_literals;

namespace
{

constexpr const char* CONFIG = "QuillonConfig.ini";
constexpr int PORTS = 4;
constexpr int CHILD_PORTS = 2;  // the first ones, whose windows are children of the frame
constexpr int MIN_CALLS = 3000; // however slow the machine is

class CDice
{
public:
    explicit CDice(unsigned seed) : m_generator(seed) {}

    int Below(int limit) { return static_cast<int>(m_generator() % limit); }

    template <typename Value>
    Value OneOf(std::initializer_list<Value> values)
    {
        return values.begin()[m_generator() % values.size()];
    }

    // Mostly from 0 to below the limit, and now and then extreme.
    int64_t Wild(int limit)
    {
        return Below(20) != 0 ? Below(limit)
                              : OneOf<int64_t>({-1, 1024, INT_MIN, INT_MAX, UINT_MAX, INT_MAX * 1000LL,
                                                INT_MIN * 1000LL, INT64_MIN, INT64_MAX});
    }

    int WildInt(int limit) { return static_cast<int>(Wild(limit)); }

    std::string Bytes(int count)
    {
        std::string bytes(count, 0);
        std::ranges::generate(bytes, [&] { return static_cast<char>(m_generator()); });
        return bytes;
    }

private:
    std::mt19937 m_generator;
};

struct Stress : Test
{
    // Eight threads call the exports, while this one does what users do to windows and to the configuration.
    void RunRiot(std::chrono::seconds duration)
    {
        CDice dice(0);
        for (int port = 0; port < PORTS; ++port)
            ReplaceWindow(port);
        {
            std::vector<std::jthread> callers;
            for (unsigned seed = 1; seed <= 8; ++seed)
                callers.emplace_back([this, seed](const std::stop_token& stop) {
                    for (CDice own(seed); !stop.stop_requested() && !HasFailure(); Sleep(own.Below(20) == 0))
                        CallAnExport(own);
                });

            const auto end = std::chrono::steady_clock::now() + duration;
            while ((std::chrono::steady_clock::now() < end || calls < MIN_CALLS) && !HasFailure())
            {
                DisturbAWindow(dice);
                ChangeConfiguration(dice);
                Sleep(dice.Below(40));
            }
        }
        ExpectWholeLines();

        std::filesystem::remove(folder.Path(CONFIG));
        for (int port = 0; port < PORTS; ++port)
            dll->CloseDiag(port);
        ExpectAWorkingDiagnosis();
    }

    void ReplaceWindow(int port)
    {
        const HWND parent = port < CHILD_PORTS ? frame.Handle() : nullptr;
        handles[port] = windows[port].emplace(480, 480, port * 500, 0, parent).Handle();
    }

    // Children are destroyed and the others change their size. Either the other way round, while Direct3D draws, raises
    // X errors that Wine and Xlib now and then do not survive.
    void DisturbAWindow(CDice& dice)
    {
        const int port = dice.Below(PORTS);
        const int action = dice.Below(20);
        if (action == 0)
            dll->CloseDiag(port); // the window's own thread waits for the worker, and handles no messages
        else if (port < CHILD_PORTS)
        {
            if (action < 4)
                ReplaceWindow(port);
        }
        else if (action < 8)
            ShowWindow(handles[port], dice.OneOf({SW_MINIMIZE, SW_RESTORE, SW_RESTORE}));
        else
            windows[port]->Resize(dice.OneOf({0, 1, 30, 200, 500, 640}), dice.OneOf({0, 1, 30, 200, 500, 640}));
        PumpMessages();
    }

    // Fails now and then, while the watcher reads the file.
    void ChangeConfiguration(CDice& dice) const
    {
        std::ofstream(folder.Path(CONFIG))
            << "[DEBUG]\nloglevel=" << dice.Wild(8) << "\nprintlogport=" << dice.Wild(PORTS)
            << "\nenablegraphicsanalyze=1\ngraphicscurvetype=" << dice.Wild(4) << "\n";
    }

    void CallAnExport(CDice& dice)
    {
        ++calls;
        if (dice.Below(3) == 0)
            CallALogExport(dice);
        else
            CallAPortExport(dice);
    }

    void CallALogExport(CDice& dice) const
    {
        const char* const name = dice.OneOf<const char*>({"QUILLON", "QUILLON", "T", "T", nullptr});
        const int needsName = name ? DIAG_OK : DIAG_ERR_NULL;
        const std::string base = folder.Path(std::string("logs/") + (name ? name : ""));
        const PrintOptions_ options{base.c_str(), dice.OneOf<uint32_t>({0, 30, 500, 1 << 22, UINT_MAX}), 0};
        const auto log =
            dice.OneOf({dll->LogFatal, dll->LogError, dll->LogWarn, dll->LogInfo, dll->LogTrace, dll->LogDebug});
        const int length = dice.Below(200);

        switch (dice.Below(20))
        {
        case 0:
            EXPECT_EQ(dll->SetPrintOptions(name, &options), needsName);
            break;
        case 1:
            EXPECT_EQ(dll->SetPrintPort(name, dice.Below(2) ? -1 : dice.WildInt(PORTS)), DIAG_OK);
            break;
        case 2:
            EXPECT_EQ(dll->SetLogLevel(name, dice.WildInt(8)), DIAG_OK);
            break;
        case 3:
            EXPECT_EQ(dll->SetFileNameEncodeType(dice.WildInt(2)), DIAG_OK);
            break;
        default:
            EXPECT_EQ(
                dll->Log(log, name, "port:%d %d <%s>\n", dice.Below(PORTS), length, std::string(length, 'x').c_str()),
                needsName);
        }
    }

    void CallAPortExport(CDice& dice) const
    {
        const int port = dice.WildInt(PORTS);
        const bool isPort = port >= 0 && port < CORVANE_PORT_COUNT;
        const auto gives = [&](int failure, bool areArgumentsValid = true) -> Matcher<int> {
            if (isPort && areArgumentsValid)
                return AnyOf(DIAG_OK, failure);
            return DIAG_ERR_PARAM;
        };

        // Closes are rare, so that a diagnosis lives to draw.
        const int kind = dice.Below(4000);
        if (kind == 0)
            EXPECT_THAT(dll->CloseDiag(port), gives(DIAG_OK));
        else if (kind < 100)
            EXPECT_THAT(dll->OpenDiag(port), gives(DIAG_ERR_FAILED));
        else if (kind < 200)
            EXPECT_THAT(dll->SetDiagHwnd(port, handles[dice.Below(PORTS)]), gives(DIAG_ERR_FAILED));
        else if (kind < 220)
        {
            const std::string report =
                folder.Path(dice.OneOf<std::string>({"a_b_c", "x/y/_", "?", std::string(2000, 'x')}));
            EXPECT_THAT(dll->ExportReport(port, report.c_str()), gives(DIAG_ERR_FAILED));
        }
        else if (kind < 260)
        {
            const int curve = dice.WildInt(4);
            EXPECT_THAT(dll->OverlayCurve(port, curve), gives(DIAG_ERR_FAILED, curve >= 0 && curve < 4));
        }
        else if (kind < 300)
        {
            const int type = dice.OneOf({144, 145, 146});
            const std::string text = dice.OneOf<std::string>({"%s%n", "\n\n", std::string(3000, 'W'), dice.Bytes(40)});
            EXPECT_THAT(dll->SetParam(port, type, text.c_str(), -1), gives(DIAG_ERR_FAILED, type != 146));
        }
        else
        {
            const int type = dice.OneOf({2, 5, 5, 6, 7, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, INT_MIN});
            const int64_t value = dice.Wild(dice.OneOf({16, 50'000, 50'000}));
            SYSTEMTIME time;
            std::memcpy(&time, dice.Bytes(sizeof time).data(), sizeof time);
            EXPECT_THAT(dll->SendStatisticMessage(port, type, value, dice.Wild(100), dice.Below(2) ? &time : nullptr),
                        gives(DIAG_ERR_NULL));
        }
    }

    void ExpectWholeLines() const
    {
        const std::regex form(R"(\[\S+ .{5} \w+ player\.c:7\] tid:\d+, port:\d (\d+) <(x*)>)");
        int count = 0;
        for (const auto& file : std::filesystem::directory_iterator(folder.Path("logs")))
        {
            std::ifstream log(file.path());
            std::smatch match;
            for (std::string line; std::getline(log, line); ++count)
                ASSERT_TRUE(std::regex_match(line, match, form) && std::stoi(match[1]) == match.length(2)) << line;
        }
        EXPECT_GT(count, 0);
    }

    // On a port that nothing else uses, in a window too small for the watcher.
    void ExpectAWorkingDiagnosis(const std::function<void(int port)>& meanwhile = nullptr) const
    {
        const CTestWindow window(640, 360, 0, 700);
        dll->OpenOverlay(PORTS, window.Handle());
        EXPECT_EQ(dll->ExportReport(PORTS, folder.Path("report").c_str()), DIAG_OK);
        if (meanwhile)
            meanwhile(PORTS);
        PlayScene(*dll, PORTS);
        ExpectScene(window, PORTS);
        dll->CloseDiag(PORTS);
        EXPECT_THAT(folder.Read("report"), EndsWith(SceneDetails(PORTS)));
    }

    CTempFolder folder;
    const std::string path = InstallDll(folder);
    std::optional<CCorvaneDll> dll{path};
    const CTestWindow frame{CHILD_PORTS * 500, 480};
    std::array<std::optional<CTestWindow>, PORTS> windows;
    std::array<std::atomic<HWND>, PORTS> handles{};
    std::atomic<int> calls = 0;
};

using StressWithoutShaderCompiler = Stress;
using StressWithoutDirect3D = Stress;

// The watcher makes a pass every five seconds.
TEST_F(Stress, RandomCallsFromEightThreadsDoNoHarm)
{
    RunRiot(11s);
}

TEST_F(StressWithoutShaderCompiler, RandomCallsFromEightThreadsDoNoHarm)
{
    RunRiot(6s);
}

TEST_F(StressWithoutDirect3D, RandomCallsFromEightThreadsDoNoHarm)
{
    RunRiot(6s);
}

TEST_F(Stress, BadFilesCostOnlyWhatDependsOnThem)
{
    // A level that is no number is 0, which tells when the watcher has been through the file.
    CDice dice(0);
    dll.reset();
    folder.Write(CONFIG, "[DEBUG]\nloglevel=" + std::string(5000, 'x') + "\nprintlogport=99999999999999999999\n" +
                             "enablegraphicsanalyze=%s\n[\n=\n" + dice.Bytes(100'000));
    {
        const CLoaderLock lock;
        dll.emplace(path);
        dll->LogToFile("T", folder.Path("early"));
    }
    EXPECT_TRUE(WaitUntil([&] {
        const std::string before = folder.Read("early.log");
        dll->Log(dll->LogFatal, "T", "heard");
        return folder.Read("early.log") == before;
    }));
    std::filesystem::remove(folder.Path(CONFIG));

    // The reader keeps the log from being rolled over.
    const std::string base = folder.Path("player");
    const PrintOptions_ oneKilobyte{base.c_str(), 1, 0};
    dll->SetPrintOptions("T", &oneKilobyte);
    dll->SetLogLevel("T", LOG_LEVEL_INFO);
    dll->Log(dll->LogInfo, "T", "first\n");
    const std::ifstream reader(folder.Path("player.log"));
    for (int line = 0; line < 100; ++line)
        EXPECT_EQ(dll->Log(dll->LogInfo, "T", "more\n"), DIAG_OK);
    EXPECT_EQ(std::ranges::count(folder.Read("player.log"), '\n'), 101);

    // A file stands where the folder would be. The report stays with the path that worked.
    ExpectAWorkingDiagnosis([&](int port) {
        EXPECT_EQ(dll->ExportReport(port, folder.Path("player.log/reports/report").c_str()), DIAG_ERR_FAILED);
    });
}

} // namespace
