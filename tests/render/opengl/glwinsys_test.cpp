/*
 * Checks on real windows how the OpenGL context is made current and given back. The first two
 * tests follow nested brackets on one thread and competing brackets on two; the last two follow a
 * make that fails and a constructor that throws. The failure tests read the captured log after
 * each step, and taking the text is expected to leave only later messages for the next check.
 */
#include "render/opengl/openglfixture.h"

#include "base/gdihandles.h"

#include <future>

using namespace render;
using namespace test;
using testing::HasSubstr;

TEST(GLWinSys, KeepsTheContextCurrentUntilTheOutermostBracketCloses)
{
    const CTestWindow window(SIDE, SIDE);
    CGLWinSys winSys(window.Handle());
    EXPECT_EQ(wglGetCurrentContext(), nullptr);

    // Makes and releases must pair up: after three makes the context stays current through two
    // releases and goes with the third.
    for (int depth = 0; depth < 3; ++depth)
        EXPECT_TRUE(winSys.MakeCurrentContext());
    for (int depth = 0; depth < 3; ++depth)
    {
        EXPECT_EQ(wglGetCurrentDC(), winSys.GetHDC());
        EXPECT_TRUE(winSys.ReleaseCurrentContext());
    }
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST(GLWinSys, LetsOneThreadAtATimeIntoTheBracketsOfAllWindows)
{
    const CTestWindow windows[]{{SIDE, SIDE}, {SIDE, SIDE, SIDE}};
    CGLWinSys winSys[]{CGLWinSys(windows[0].Handle()), CGLWinSys(windows[1].Handle())};
    std::atomic<int> inside = 0;
    // The two threads start at 0 and 1, so they tend to hold different windows. The shared counter
    // would reach 2 if each window had a lock of its own.
    const auto work = [&](size_t first) {
        for (size_t i = first; i < first + 100; ++i)
        {
            const CGLBracket bracket(winSys[i % 2]);
            EXPECT_TRUE(bracket);
            EXPECT_EQ(++inside, 1);
            // Holding the bracket for a moment gives the other thread time to overlap.
            Sleep(1);
            --inside;
        }
    };
    const auto other = std::async(std::launch::async, work, 1);
    work(0);
}

TEST(GLWinSys, IsFreeAgainAfterAFailedMakeAndRefusesADestroyedWindow)
{
    CLogCapture log;
    CTestWindow window(SIDE, SIDE);
    CGLWinSys winSys(window.Handle());
    window.Destroy();

    const auto open = [&] { return static_cast<bool>(CGLBracket(winSys)); };
    EXPECT_FALSE(open());
    // A second thread is needed here: a lock still held by this thread might let its owner in
    // again, but would block another.
    EXPECT_FALSE(std::async(std::launch::async, open).get());
    EXPECT_THAT(log.Take(), HasSubstr("wglMakeCurrent failed! iRet:0x"));

    EXPECT_THROW(CGLWinSys{window.Handle()}, const char*);
    EXPECT_EQ(log.Take(), "Create Init WinSysImp Failed,Msg:Get DC failed.\n");
}

TEST(GLWinSys, RefusesAWindowThatKeepsAnotherPixelFormat)
{
    CLogCapture log;
    const CTestWindow window(SIDE, SIDE);
    const WindowDC context = GetWindowClientDC(window.Handle());
    PIXELFORMATDESCRIPTOR format{};
    // Without a descriptor the call returns the highest format index, from which the loop counts
    // down to a single-buffered one.
    int single = DescribePixelFormat(context.get(), 1, sizeof format, nullptr);
    for (; single > 0; --single)
    {
        DescribePixelFormat(context.get(), single, sizeof format, &format);
        if ((format.dwFlags & PFD_DOUBLEBUFFER) == 0)
            break;
    }
    ASSERT_GT(single, 0) << "every pixel format is double-buffered";
    // Windows lets a window's pixel format be set only once, so the constructor cannot replace
    // this one.
    ASSERT_TRUE(SetPixelFormat(context.get(), single, &format));

    EXPECT_THROW(CGLWinSys{window.Handle()}, const char*);
    EXPECT_EQ(log.Take(), "Create Init WinSysImp Failed,Msg:SetPixelFormat failed.\n");
}
