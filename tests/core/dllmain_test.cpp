#include "core/corvanedll.h"
#include "core/hiddenwindow.h"
#include "core/loaderlock.h"
#include "support/testwindow.h"

#include <malloc.h>
#include <tlhelp32.h>

#include <algorithm>
#include <optional>
#include <thread>

extern "C" void SetLastAct(void (*act)());

using namespace test;
using namespace testing;

namespace
{

constexpr const char* CONFIG = "QuillonConfig.ini";
constexpr const char* AUTOMATIC = "[DEBUG]\nloglevel=6\nprintlogport=1\nenablegraphicsanalyze=1\ngraphicscurvetype=1\n";

struct Module : Test
{
    // The watcher's first pass waits for the loader lock, so it finds the window.
    void LoadWithWindow(HWND window)
    {
        const CLoaderLock lock;
        dll.emplace(path);
        dll->SetDiagHwnd(0, window);
    }

    CTempFolder folder;
    const std::string path = InstallDll(folder);
    std::optional<CCorvaneDll> dll;
};

int ThreadCount()
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread))
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return count;
}

// Of the C library's heap, which the DLL shares with us.
int64_t HeapBytesInUse()
{
    int64_t bytes = 0;
    for (_HEAPINFO block{}; _heapwalk(&block) == _HEAPOK;)
        bytes += block._useflag == _USEDENTRY ? block._size : 0;
    return bytes;
}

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

TEST_F(Module, UnloadsAtAnyMomentOfTheWatchersLife)
{
    KeepImportsLoaded();
    folder.Write(CONFIG, AUTOMATIC);
    const int threads = ThreadCount();
    for (int round = 0; round < 300; ++round)
    {
        dll.emplace(path);
        dll->SetLogLevel("T", LOG_LEVEL_OFF);
        Spin(round * 10);
        dll.reset();
        ASSERT_FALSE(IsDllLoaded()) << round;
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

TEST_F(Module, LeavesLittleMemoryBehind)
{
    KeepImportsLoaded();
    const int64_t bytes = HeapBytesInUse();
    ASSERT_GT(bytes, 0);
    dll.emplace(path);
    dll.reset();
    EXPECT_LT(HeapBytesInUse() - bytes, 4096);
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
    dll.reset();
    EXPECT_TRUE(IsDllLoaded());

    window.Resize(100, 100);
    EXPECT_TRUE(WaitUntil([] { return !IsDllLoaded(); }));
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
    EXPECT_TRUE(WaitUntil([&] {
        dll->Log(dll->LogInfo, "T", "heard");
        return folder.Read("player.log").ends_with("heard");
    }));
}

TEST_F(Module, LetsABusyProcessExitAndServesItToTheEnd)
{
    folder.Write(CONFIG, AUTOMATIC);
    const auto playAndExit = [&] {
        const CHiddenWindow automatic;
        const CHiddenWindow small(320, 240);
        LoadWithWindow(automatic.Handle());
        dll->SetDiagHwnd(1, small.Handle());
        dll->OpenDiag(1);
        dll->OverlayCurve(1, CURVE_TYPE_RENDER_INTERVAL);
        dll->ExportReport(1, folder.Path("report").c_str());
        dll->LogToFile("T", folder.Path("player"));
        WaitUntil([&] { return dll->IsOpen(0); });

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
