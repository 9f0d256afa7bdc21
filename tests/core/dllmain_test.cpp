#include "core/corvanedll.h"
#include "core/eventually.h"
#include "core/heap.h"
#include "core/hiddenwindow.h"
#include "core/loaderlock.h"
#include "render/ddraw/driverpatch.h"
#include "support/testwindow.h"
#include "support/threadcount.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <thread>

extern "C" void SetLastAct(void (*act)());

using namespace test;
using namespace testing;

namespace
{

constexpr const char* CONFIG = "QuillonConfig.ini";
constexpr const char* AUTOMATIC = "[DEBUG]\nloglevel=6\nprintlogport=1\nenablegraphicsanalyze=1\ngraphicscurvetype=1\n";

// Bytes of the heap, for each load.
constexpr int LEFT_BY_THE_RUNTIME = 4096;

// The watcher goes through its file once every five seconds, and a busy machine may keep it waiting this much longer.
constexpr std::chrono::milliseconds WATCHER_PASS_INTERVAL = std::chrono::seconds(5);
constexpr std::chrono::milliseconds BUSY_MACHINE = std::chrono::seconds(3);

size_t FreeTlsIndexCount()
{
    std::vector<DWORD> indexes;
    for (DWORD index; (index = TlsAlloc()) != TLS_OUT_OF_INDEXES;)
        indexes.push_back(index);
    std::ranges::for_each(indexes, TlsFree);
    return indexes.size();
}

// Sleep is too coarse to land inside a pass.
void Spin(int microseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
    while (std::chrono::steady_clock::now() < end)
        YieldProcessor();
}

// Keeps the libraries that the DLL imports, whose loading is slow and whose leaks are not ours.
void KeepImportsLoaded()
{
    for (const char* name : {"bcrypt", "d3d11", "ddraw", "dxgi", "msimg32", "opengl32", "user32"})
        LoadLibraryA(name);
}

struct Module : Test
{
    // The watcher's first pass waits for the loader lock, so it finds the window.
    void LoadWithWindow(HWND window)
    {
        const CLoaderLock lock;
        dll.emplace(path);
        dll->SetDiagHwnd(0, window);
    }

    // Port 0 is opened by the watcher, port 1 by the host.
    void LoadWithTwoDiagnoses()
    {
        folder.Write(CONFIG, AUTOMATIC);
        LoadWithWindow(windows.emplace_back().Handle());
        dll->OpenOverlay(1, windows.emplace_back(320, 240).Handle());
        WaitUntil([&] { return dll->IsOpen(0); });
    }

    // Enough for a curve with a marker, and an error row.
    void PlayAStall(int port) const
    {
        dll->Send(port, STATISTIC_TYPE_RENDER_INTERVAL, 40, 1);
        dll->Send(port, STATISTIC_TYPE_RENDER_INTERVAL, 500, 2);
    }

    // Opens a diagnosis, lets it draw and closes it. The tick that finds the report's error goes on to draw it.
    void Draw()
    {
        const CHiddenWindow window(320, 240);
        EXPECT_TRUE(EventuallyReports([&](DWORD playMs) {
            dll->OpenOverlay(1, window.Handle());
            dll->ExportReport(1, folder.Path("report").c_str());
            PlayAStall(1);
            Sleep(playMs);
            dll->CloseDiag(1);
            return folder.Read("report").ends_with("500 ms\n");
        }));
    }

    // Nothing else keeps the system's libraries loaded here. The devices are released under the loader lock: by the
    // thread that made them, after that thread has ended, and while it handles no messages.
    void ExpectToUnloadAfterDrawing()
    {
        using Act = std::function<void()>;
        const auto round = [&](const Act& draw, const Act& unload) {
            dll.emplace(path);
            draw();
            unload();
            EXPECT_TRUE(WaitUntil([] { return !IsDllLoaded(); }));
        };
        const auto elsewhere = [](const Act& act) { return [act] { std::thread(act).join(); }; };
        const Act draw = [&] { Draw(); };
        const Act unload = [&] { dll.reset(); };

        const int threads = ThreadCount();
        round(draw, unload);
        const int64_t bytes = HeapBytesInUse();
        round(elsewhere(draw), unload);
        round(draw, elsewhere(unload));
        EXPECT_LT(HeapBytesInUse() - bytes, 2 * LEFT_BY_THE_RUNTIME);
        EXPECT_TRUE(WaitUntil([&] { return ThreadCount() <= threads; }));
    }

    CTempFolder folder;
    const std::string path = InstallDll(folder);
    std::deque<CHiddenWindow> windows;
    std::optional<CCorvaneDll> dll;
};

using ModuleWithoutShaderCompiler = Module;
using ModuleWithoutDirect3D = Module;

TEST_F(Module, UnloadsAtAnyMomentOfTheWatchersLife)
{
    KeepImportsLoaded();
    folder.Write(CONFIG, AUTOMATIC);
    const int threads = ThreadCount();
    for (int round = 0; round < 300; ++round)
    {
        dll.emplace(path);
        dll->SetLogLevel("T", LOG_LEVEL_OFF);
        const bool draws = round % 100 == 50;
        if (draws)
            Draw();
        Spin(round * 10);
        dll.reset();

        // A worker that was late for its close keeps the module until it ends.
        ASSERT_TRUE(draws ? WaitUntil([] { return !IsDllLoaded(); }) : !IsDllLoaded()) << round;
    }
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() <= threads; }));
}

TEST_F(Module, UnloadsBeforeTheWatcherHasStarted)
{
    KeepImportsLoaded();
    const int threads = ThreadCount();
    {
        const CLoaderLock lock;
        dll.emplace(path);
        EXPECT_GT(ThreadCount(), threads);
        dll.reset();
        EXPECT_FALSE(IsDllLoaded());
    }
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() <= threads; }));
}

TEST_F(Module, UnloadsAfterDrawing)
{
    ExpectToUnloadAfterDrawing();
}

TEST_F(ModuleWithoutShaderCompiler, UnloadsAfterDrawing)
{
    ExpectToUnloadAfterDrawing();
}

TEST_F(ModuleWithoutDirect3D, UnloadsAfterDrawing)
{
    ExpectToUnloadAfterDrawing();
}

// Where DirectDraw can draw, the overlay keeps it, and the unload releases the object that was pooled for the window.
TEST_F(ModuleWithoutDirect3D, UnloadsAfterDrawingWithDirectDraw)
{
    const CDriverPatch driver;
    ExpectToUnloadAfterDrawing();
    EXPECT_FALSE(driver.setUps.empty());
}

TEST_F(Module, LeavesItsLogToTheNextLoad)
{
    for (const char* text : {"first", "second"})
    {
        dll.emplace(path);
        dll->LogToFile("T", folder.Path("player"));
        dll->Log(dll->LogInfo, "T", text);
        dll.reset();
        EXPECT_THAT(folder.Read("player.log"), EndsWith(text));
    }
    const std::vector<std::string> names = folder.Names();
    ASSERT_THAT(names, ElementsAre("Corvane.dll", "player.log", StartsWith("player.log_")));
    EXPECT_THAT(folder.Read(names.back()), EndsWith("first"));
}

TEST_F(Module, LeavesLittleMemoryBehind)
{
    KeepImportsLoaded();
    const int64_t bytes = HeapBytesInUse();
    ASSERT_GT(bytes, 0);
    dll.emplace(path);
    dll.reset();
    EXPECT_LT(HeapBytesInUse() - bytes, LEFT_BY_THE_RUNTIME);
}

TEST_F(Module, LeavesNoTlsIndexBehind)
{
    KeepImportsLoaded();
    const CHiddenWindow window;
    const auto useOnce = [&] {
        LoadWithWindow(window.Handle());
        dll->OpenDiag(0);
        dll->CloseDiag(0);
        dll.reset();
        return FreeTlsIndexCount();
    };

    // The system's libraries take theirs the first time.
    const size_t count = useOnce();
    EXPECT_EQ(useOnce(), count);
}

TEST_F(Module, StaysLoadedForAsLongAsADiagnosisIsOpen)
{
    const CHiddenWindow window;
    LoadWithWindow(window.Handle());
    ASSERT_EQ(dll->OpenDiag(0), DIAG_OK);
    dll.reset();
    EXPECT_TRUE(IsDllLoaded());

    dll.emplace(path);
    EXPECT_TRUE(dll->IsOpen(0));
    dll->CloseDiag(0);
    dll.reset();
    EXPECT_FALSE(IsDllLoaded());
}

TEST_F(Module, GoesOnceTheWatcherHasClosedWhatItOpened)
{
    folder.Write(CONFIG, AUTOMATIC);
    CHiddenWindow window;
    LoadWithWindow(window.Handle());
    ASSERT_TRUE(WaitUntil([&] { return dll->IsOpen(0); }));
    PlayAStall(0);
    dll.reset();
    EXPECT_TRUE(IsDllLoaded());

    window.Resize(100, 100);
    EXPECT_TRUE(WaitUntil([] { return !IsDllLoaded(); }, WATCHER_PASS_INTERVAL + BUSY_MACHINE));
}

TEST_F(Module, UnloadsWhileTheWatcherIsAboutToOpenADiagnosis)
{
    KeepImportsLoaded();
    folder.Write(CONFIG, AUTOMATIC);
    const CHiddenWindow window;
    for (int round = 0; round < 40; ++round)
    {
        LoadWithWindow(window.Handle());
        Spin(round * 50);
        {
            // Gives a watcher that has got so far the time to ask for the lock.
            const CLoaderLock lock;
            Sleep(5);
            dll.reset();
        }
        if (!IsDllLoaded())
            continue;

        // The watcher was first, and is opening the diagnosis.
        dll.emplace(path);
        ASSERT_TRUE(WaitUntil([&] { return dll->IsOpen(0); })) << round;
        dll->CloseDiag(0);
        dll.reset();
        ASSERT_TRUE(WaitUntil([] { return !IsDllLoaded(); })) << round;
    }
}

TEST_F(Module, AppliesAConfigurationFileThatAppearsLater)
{
    dll.emplace(path);
    dll->LogToFile("T", folder.Path("player"));
    dll->SetLogLevel("T", LOG_LEVEL_OFF);
    Sleep(100);
    folder.Write(CONFIG, "[DEBUG]\nloglevel=4\n");
    EXPECT_TRUE(WaitUntil(
        [&] {
            dll->Log(dll->LogInfo, "T", "heard");
            return folder.Read("player.log").ends_with("heard");
        },
        WATCHER_PASS_INTERVAL + BUSY_MACHINE));
}

TEST_F(Module, LetsAProcessExitThatFreedItWhileOverlaysDraw)
{
    const auto freeAndExit = [&] {
        LoadWithTwoDiagnoses();
        for (const int port : {0, 1})
        {
            PlayAStall(port);
            dll->Send(port, STATISTIC_TYPE_FRAME_INTERVAL, 1);
        }
        dll.reset();
        Sleep(500);
        std::exit(IsDllLoaded() && !HasFailure() ? 42 : 1);
    };
    EXPECT_EXIT(freeAndExit(), ExitedWithCode(42), "");
}

// Once a thread has been killed while it opened a file, Wine aborts at the next one. So this draws on Direct3D 9, which
// reads no font file, and the log is open beforehand.
TEST_F(ModuleWithoutShaderCompiler, LetsABusyProcessExitAndServesItToTheEnd)
{
    const auto playAndExit = [&] {
        LoadWithTwoDiagnoses();
        dll->ExportReport(1, folder.Path("report").c_str());
        dll->LogToFile("T", folder.Path("player"));
        dll->Log(dll->LogInfo, "T", "hello\n");

        const std::jthread player([&] {
            for (int frame = 0;; ++frame)
            {
                dll->SendStatisticMessage(frame % 2, STATISTIC_TYPE_RENDER_INTERVAL, frame * 100, frame, nullptr);
                dll->Log(dll->LogInfo, "T", "%d\n", frame);
            }
        });
        Sleep(300);
        static const CCorvaneDll& loaded = *dll;
        SetLastAct([] {
            loaded.CloseDiag(1);
            loaded.Log(loaded.LogInfo, "T", "goodbye");
        });
        ExitProcess(42);
    };
    EXPECT_EXIT(playAndExit(), ExitedWithCode(42), "");
    EXPECT_THAT(folder.Read("report"), HasSubstr("Details\n"));
    EXPECT_TRUE(folder.Read("player.log").ends_with("goodbye"));
}

} // namespace
