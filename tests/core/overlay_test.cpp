// The overlay on the screen, drawn by the DLL.
#include "core/heap.h"
#include "core/scene.h"
#include "support/threadcount.h"

#include <deque>
#include <string_view>

using namespace test;
using namespace testing;

namespace
{

// The panel has the backdrop's colour, so it shows only in the text that it half covers.
constexpr Rgb COVERED_WHITE{131, 133, 135};
constexpr Rgb COVERED_YELLOW{136, 115, 41};
constexpr Rgb COVERED_CYAN{40, 138, 130};

// In pixels at 1920 x 1080: more than lies between two words, and less than between two columns.
constexpr int COLUMN_GAP = 7;
constexpr int GDI_COLUMN_GAP = 16;

RECT ErrorRow(int row)
{
    return {0, 805 + 27 * row, 1400, 832 + 27 * row};
}

// The left edges of the texts in the area that stand apart by more than the gap.
std::vector<int> TextStarts(const CPicture& picture, const RECT& area, int gap = COLUMN_GAP)
{
    std::vector<int> starts;
    int lastInk = INT_MIN;
    for (int x = area.left; x < area.right; ++x)
    {
        if (picture.InkBounds({x, area.top, x + 1, area.bottom}, picture.At(0, 0)).right == 0)
            continue;
        if (x - gap - 1 > lastInk)
            starts.push_back(x);
        lastInk = x;
    }
    return starts;
}

// A glyph's ink starts a little to the right of its cell.
auto StartsAt(int x)
{
    return AllOf(Ge(x), Le(x + 3));
}

// The processor time, in units of 100 ns, that Wine's Direct3D devices have spent on their commands. Each device runs
// them on a thread of its own, which has this name.
int64_t DeviceWork()
{
    constexpr std::wstring_view DEVICE_THREAD = L"wined3d_cs";
    // Declared only for newer systems than this build aims at.
    using Describe = HRESULT WINAPI(HANDLE, PWSTR*);
    static auto* const describe = reinterpret_cast<Describe*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "GetThreadDescription")));
    EXPECT_NE(describe, nullptr);

    const auto ticks = [](const FILETIME& time) {
        return static_cast<int64_t>(ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart);
    };
    int64_t work = 0;
    ForEachThread([&](DWORD id) {
        const HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, id);
        PWSTR name = nullptr;
        FILETIME created{}, ended{}, kernel{}, user{};
        if (describe && SUCCEEDED(describe(thread, &name)) && name && name == DEVICE_THREAD &&
            GetThreadTimes(thread, &created, &ended, &kernel, &user))
            work += ticks(kernel) + ticks(user);
        LocalFree(name);
        CloseHandle(thread);
    });
    return work;
}

Rgb Brightest(const CPicture& picture, const RECT& area)
{
    Rgb brightest = BLACK;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            brightest = picture.At(x, y).g > brightest.g ? picture.At(x, y) : brightest;
    return brightest;
}

struct Overlay : Test
{
    ~Overlay() override
    {
        for (int port = 0; port < CORVANE_PORT_COUNT; ++port)
            dll.CloseDiag(port);
    }

    void Play(const CTestWindow& window, int port = 0) const
    {
        dll.OpenOverlay(port, window.Handle());
        PlayScene(dll, port);
    }

    // Waits for the scene at 1920 x 1080 on Direct3D 11, with its panel.
    static CPicture ExpectSceneAndPanel(const CTestWindow& window)
    {
        const auto isSettled = [](const CPicture& seen) {
            return Distance(Brightest(seen, ErrorRow(0)), COVERED_YELLOW) <= 2;
        };
        const CPicture picture = ExpectScene(window, 0, isSettled);
        EXPECT_EQ(picture.At(0, 0), BACKDROP);
        EXPECT_THAT(Brightest(picture, {0, 739, 1920, 805}), IsNear(COVERED_WHITE, 2));
        for (const int row : {0, 1})
        {
            EXPECT_THAT(Brightest(picture, ErrorRow(row)), IsNear(COVERED_YELLOW, 2));
            EXPECT_THAT(TextStarts(picture, ErrorRow(row)), ElementsAre(StartsAt(40), _, _, _)) << row;
        }
        return picture;
    }

    // These back-ends draw with GDI: on black, without the panel, and without measuring text. Direct3D 9 then has its
    // device present each frame, where GDI needs none. The Direct3D 11 device, made before its shaders failed, idles.
    void ExpectReadableFallBack(bool presentsThroughADevice) const
    {
        CTestWindow window(960, 540);
        Play(window);
        ExpectScene(window, 0);

        // GDI draws straight on the screen, so a picture may catch a frame half done.
        window.Resize(1920, 1080);
        const auto columns = [](const CPicture& seen, int row) {
            return TextStarts(seen, ErrorRow(row), GDI_COLUMN_GAP);
        };
        const CPicture picture = ExpectScene(window, 0, [&](const CPicture& seen) {
            return columns(seen, 0).size() == 4 && columns(seen, 1).size() == 4;
        });
        EXPECT_EQ(picture.At(0, 0), BLACK);
        for (const int row : {0, 1})
            EXPECT_THAT(columns(picture, row), ElementsAre(StartsAt(40), _, _, _)) << row;

        const int64_t work = DeviceWork();
        EXPECT_EQ(WaitUntil([&] { return DeviceWork() > work; }, std::chrono::seconds(3)), presentsThroughADevice);
    }

    // Lets the worker tick as fast as it can for a while.
    void ExpectMemoryToStayFlat() const
    {
        dll.Send(0, STATISTIC_TYPE_FRAME_INTERVAL, 1);
        Sleep(300);
        const int64_t bytes = HeapBytesInUse();
        Sleep(1500);
        EXPECT_LT(HeapBytesInUse() - bytes, 128 * 1024);
        dll.Send(0, STATISTIC_TYPE_FRAME_INTERVAL, 40);
    }

    CTempFolder folder;
    CCorvaneDll dll;
};

using OverlayWithoutShaderCompiler = Overlay;
using OverlayWithoutDirect3D = Overlay;
using OverlayWithoutFont = Overlay;

TEST_F(Overlay, PutsEverythingInItsPlace)
{
    const CTestWindow window(1920, 1080);
    Play(window);
    const CPicture picture = ExpectSceneAndPanel(window);
    const auto ink = [&](const RECT& area) { return picture.InkBounds(area, BACKDROP); };
    const auto near1 = [](int value) { return AllOf(Ge(value - 1), Le(value + 1)); };

    // Lines are three pixels wide.
    EXPECT_THAT(ink({0, 200, 100, 600}), FieldsAre(near1(28), 200, near1(31), 600)) << "the axis";
    EXPECT_THAT(ink({0, 680, 1920, 739}).bottom, near1(707)) << "its foot";
    EXPECT_THAT(ink({0, 0, 38, 130}), FieldsAre(Lt(27), near1(96), Gt(31), 130)) << "its head";
    EXPECT_THAT(ink({0, 130, 27, 400}), FieldsAre(near1(24), near1(146), 27, near1(149))) << "the maximum's tick";
    EXPECT_THAT(ink({0, 400, 27, 739}), FieldsAre(near1(24), near1(655), 27, near1(658))) << "the minimum's tick";
    EXPECT_THAT(ink({1100, 0, 1920, 739}), FieldsAre(1100, near1(654), near1(1393), near1(657))) << "the curve's end";
    EXPECT_THAT(ink({1000, 0, 1065, 402}), FieldsAre(near1(1050), near1(394), near1(1064), 402)) << "a marker";

    // A text stands on a line 19 pixels below its position, a heading on one 22 below.
    EXPECT_THAT(ink({1066, 0, 1400, 600}), FieldsAre(_, _, _, near1(394 + 19))) << "the marker's value";
    EXPECT_THAT(ink({35, 130, 100, 400}).bottom, 137 + 19) << "the maximum";
    EXPECT_THAT(ink({38, 0, 48, 130}), FieldsAre(StartsAt(40), _, _, 97 + 19)) << "the title";
    EXPECT_THAT(ink({0, 739, 1400, 805}), FieldsAre(StartsAt(40), _, _, 750 + 22)) << "Error Details";
    EXPECT_THAT(ink({1400, 739, 1920, 805}), FieldsAre(StartsAt(1444), _, _, 750 + 22)) << "Overview";
    for (const int y : {805, 832})
        EXPECT_THAT(ink({1400, y, 1920, y + 27}), FieldsAre(StartsAt(1444), _, _, y + 19)) << "the start time";
    EXPECT_THAT(TextStarts(picture, {1400, 888, 1920, 915}), ElementsAre(StartsAt(1444), StartsAt(1544)));
    EXPECT_THAT(TextStarts(picture, {1400, 915, 1920, 942}), SizeIs(2)) << "the counts";

    EXPECT_GT(ink(ErrorRow(0)).right, ink(ErrorRow(1)).right) << "the newer error, with the longer cause, is on top";
    EXPECT_THAT(TextStarts(picture, ErrorRow(2)), IsEmpty());
}

TEST_F(Overlay, ListsTenErrorsAndLightsUpANewOne)
{
    const CTestWindow window(1920, 1080);
    dll.OpenOverlay(0, window.Handle());
    dll.Send(0, STATISTIC_TYPE_FRAME_INTERVAL, 250);
    int frame = 0;
    const auto skipFrames = [&] {
        dll.Send(0, STATISTIC_TYPE_RENDER_ERROR, 0, frame += 10);
        dll.Send(0, STATISTIC_TYPE_RENDER_INTERVAL, 40, frame);
    };
    while (frame < 130)
        skipFrames();

    // A row is lit for one frame, and these are long ones.
    const CPicture picture = window.CaptureWhen([&](const CPicture& seen) {
        skipFrames();
        return Distance(Brightest(seen, ErrorRow(0)), COVERED_CYAN) <= 2 && Brightest(seen, ErrorRow(9)) != BACKDROP;
    });
    EXPECT_THAT(Brightest(picture, ErrorRow(0)), IsNear(COVERED_CYAN, 2));
    for (int row = 1; row < 9; ++row)
        EXPECT_THAT(Brightest(picture, ErrorRow(row)), IsNear(COVERED_YELLOW, 2)) << row;
    EXPECT_THAT(Brightest(picture, ErrorRow(9)), IsNear(YELLOW, 2)) << "the last row lies below the panel's edge";
    EXPECT_EQ(Brightest(picture, {0, 1075, 1920, 1080}), BACKDROP);
}

TEST_F(Overlay, ShowsEachWindowItsOwnCurve)
{
    const CTestWindow first(1280, 720);
    const CTestWindow second(640, 360, 1300, 0);
    Play(first);
    Play(second, 1);
    ExpectScene(second, 1);

    // The average is 20, so the newest sample alone gets a marker.
    dll.OverlayCurve(1, CURVE_TYPE_FLOW_SENT_INTERVAL);
    for (const int interval : {10, 10, 40})
        dll.Send(1, STATISTIC_TYPE_FLOW_SENT_INTERVAL, interval);
    const auto showsPeak = [](const CPicture& seen) {
        return seen.At(5, 49) == YELLOW && seen.At(12, 214) != YELLOW && HasColorAt(seen, 40, 655, CYAN) &&
               !HasColorAt(seen, 700, 655, CYAN);
    };
    EXPECT_TRUE(showsPeak(second.CaptureWhen(showsPeak)));

    dll.CloseDiag(1);
    ExpectScene(first, 0);
}

TEST_F(Overlay, FollowsItsWindowsSize)
{
    CTestWindow window(960, 540);
    Play(window);
    ExpectScene(window, 0);

    // The font grows with the height alone, and the columns must make room for it.
    window.Resize(1920, 400);
    ExpectScene(window, 0);
    window.Resize(1920, 1080);
    ExpectSceneAndPanel(window);

    window.Resize(500, 700);
    ExpectScene(window, 0);
}

TEST_F(Overlay, ComesBackWithAMinimisedWindow)
{
    const CTestWindow window(1920, 1080);
    ShowWindow(window.Handle(), SW_MINIMIZE);
    Play(window);
    ShowWindow(window.Handle(), SW_RESTORE);
    ExpectSceneAndPanel(window);

    // What is sent meanwhile tells a new frame from an old one.
    ShowWindow(window.Handle(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window.Handle()));
    ExpectMemoryToStayFlat();
    dll.Send(0, STATISTIC_TYPE_RENDER_INTERVAL, 540);
    ShowWindow(window.Handle(), SW_RESTORE);
    const auto showsNewStall = [](const CPicture& seen) { return HasColorAt(seen, 33, 401, CYAN); };
    EXPECT_TRUE(showsNewStall(window.CaptureWhen(showsNewStall)));
}

TEST_F(Overlay, RecoversFromACurveThatIsFlatAtZero)
{
    CTestWindow window(640, 360);
    dll.OpenOverlay(0, window.Handle());
    dll.OverlayCurve(0, CURVE_TYPE_FLOW_SENT_INTERVAL);
    for (const int frame : {1, 2})
        dll.Send(0, STATISTIC_TYPE_FLOW_SENT_INTERVAL, 0, frame);
    ExpectMemoryToStayFlat();

    window.Resize(1920, 1080);
    Play(window);
    ExpectSceneAndPanel(window);
}

TEST_F(Overlay, RecoversFromAWindowTooSmallForIt)
{
    CTestWindow window(640, 360);
    Play(window);
    ExpectScene(window, 0);

    // Here the first label is refused, and there the first marker.
    for (const auto& [width, height] : {std::pair{40, 20}, {200, 150}})
    {
        window.Resize(width, height);
        ExpectMemoryToStayFlat();
    }
    window.Resize(1920, 1080);
    ExpectSceneAndPanel(window);
}

TEST_F(Overlay, IsDrawnSixteenTimesAtOnce)
{
    constexpr int PORTS = 16;
    std::deque<CTestWindow> windows;
    for (int port = 0; port < PORTS; ++port)
    {
        Play(windows.emplace_back(480, 270, port % 4 * 480, port / 4 * 270), port);
        dll.ExportReport(port, folder.Path(std::to_string(port)).c_str());
    }
    for (int port = 0; port < PORTS; ++port)
        ExpectScene(windows[port], port);
    for (int port = 0; port < PORTS; ++port)
    {
        dll.CloseDiag(port);
        EXPECT_THAT(folder.Read(std::to_string(port)), EndsWith(SceneDetails(port)));
    }
}

TEST_F(OverlayWithoutShaderCompiler, IsReadableOnDirect3D9)
{
    ExpectReadableFallBack(true);
}

TEST_F(OverlayWithoutDirect3D, IsReadableOnGdi)
{
    ExpectReadableFallBack(false);
    EXPECT_EQ(GetModuleHandleA("d3d9.dll"), nullptr);
}

TEST_F(OverlayWithoutFont, EndsAtItsFirstTextWhileTheDiagnosisGoesOn)
{
    // Nobody can open a file that is held like this, and the font is back however the test ends.
    const HANDLE font =
        CreateFileA(R"(C:\Windows\Fonts\simhei.ttf)", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(font, INVALID_HANDLE_VALUE);

    const CTestWindow window(1920, 1080);
    Play(window);
    const auto showsAxis = [](const CPicture& seen) { return HasColorAt(seen, 29, 400, YELLOW); };
    const CPicture picture = window.CaptureWhen(showsAxis);
    EXPECT_TRUE(showsAxis(picture));
    EXPECT_EQ(picture.InkBounds({38, 0, 1920, 1080}, BACKDROP).right, 0);
    ExpectMemoryToStayFlat();

    CloseHandle(font);
    ExpectSceneAndPanel(window);
    dll.ExportReport(0, folder.Path("report").c_str());
    dll.CloseDiag(0);
    EXPECT_THAT(folder.Read("report"), EndsWith(SceneDetails(0)));
}

} // namespace
