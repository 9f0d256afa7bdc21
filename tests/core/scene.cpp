#include "core/scene.h"

namespace test
{
namespace
{

constexpr int SAMPLES = 200;
constexpr int SKIPPED_FRAMES = 4;

// Ages count samples back from the newest.
constexpr int SKIP_AGE = 150;

int StallAge(int port)
{
    return 20 + 5 * port;
}

int FrameOf(int port, int age)
{
    return 1000 * port + SAMPLES - age + (age <= SKIP_AGE ? SKIPPED_FRAMES : 0);
}

int XOf(int age)
{
    return 29 + age * 6855 / 1000;
}

std::vector<std::string> MissingFrom(const CPicture& picture, int port)
{
    const struct
    {
        const char* what;
        int x;
        int y;
        Rgb color;
    } marks[] = {{"the axis's top", 29, 110, YELLOW},
                 {"the axis's foot", 29, 700, YELLOW},
                 {"the stall's marker", XOf(StallAge(port)), 144, YELLOW},
                 {"the way up to it", XOf(StallAge(port)) - 3, 401, CYAN},
                 {"the skip's marker", XOf(SKIP_AGE), 398, YELLOW},
                 {"the newest samples", XOf(10), 655, CYAN},
                 {"the oldest sample", XOf(SAMPLES - 1), 655, CYAN}};

    std::vector<std::string> missing;
    for (const auto& mark : marks)
    {
        if (!HasColorAt(picture, mark.x, mark.y, mark.color))
            missing.push_back(mark.what);
    }
    const RECT beside{picture.Width() * 1410 / 1920, 0, picture.Width(), picture.Height() * 739 / 1080};
    if (picture.InkBounds(beside, picture.At(0, 0)).right != 0)
        missing.push_back("the empty space beside the curve");
    return missing;
}

} // namespace

void PlayScene(const CCorvaneDll& dll, int port)
{
    dll.Send(port, STATISTIC_TYPE_DECODE_ERROR, 0, FrameOf(port, SKIP_AGE) - 1);
    for (int age = SAMPLES - 1; age >= 0; --age)
    {
        const int interval = age == StallAge(port) ? 540 : age == SKIP_AGE ? 290 : 40;
        dll.Send(port, STATISTIC_TYPE_RENDER_INTERVAL, interval, FrameOf(port, age));
    }
}

std::string SceneDetails(int port)
{
    const auto timeAndFrame = [&](int age) { return "2024-03-05 09:07:02,Seq " + std::to_string(FrameOf(port, age)); };
    return "Details\nSkip Frames " + timeAndFrame(SKIP_AGE) + ",Decoding error\nUnSmooth    " +
           timeAndFrame(StallAge(port)) + ",Network fluctuation reaches 540 ms\n";
}

CPicture ExpectScene(const CTestWindow& window, int port, const std::function<bool(const CPicture&)>& alsoWaitFor)
{
    const CPicture picture = window.CaptureWhen(
        [&](const CPicture& seen) { return MissingFrom(seen, port).empty() && (!alsoWaitFor || alsoWaitFor(seen)); });
    EXPECT_THAT(MissingFrom(picture, port), testing::IsEmpty())
        << "port " << port << " at " << picture.Width() << " x " << picture.Height();
    return picture;
}

bool HasColorAt(const CPicture& picture, int x, int y, const Rgb& color)
{
    constexpr int ROUNDING = 2;
    const int left = x * picture.Width() / 1920 - ROUNDING;
    const int top = y * picture.Height() / 1080 - ROUNDING;
    return picture.Count({left, top, left + 2 * ROUNDING + 1, top + 2 * ROUNDING + 1}, color) > 0;
}

} // namespace test
