#include "rendercaps.h"

#include "render/support/logcapture.h"
#include "support/testwindow.h"

#include <gmock/gmock.h>

using namespace render;
using namespace test;
using testing::HasSubstr;

namespace
{

// Read back from the number, so that the orders below can be seen at a glance.
std::vector<RENDER_TYPE> Types(std::initializer_list<uint32_t> numbers)
{
    std::vector<RENDER_TYPE> types;
    for (const uint32_t number : numbers)
        types.push_back(static_cast<RENDER_TYPE>(number));
    return types;
}

uint32_t SettledType(RENDER_TYPE requested, HWND window)
{
    const RenderInitConfig_ config{requested, window, DEVICE_TYPE_CPU};
    const std::unique_ptr<void, decltype(&RENDER_Destroy)> handle(RENDER_Create(&config), RENDER_Destroy);
    return RENDER_GetRenderType(handle.get());
}

} // namespace

TEST(RenderFactory, TriesTheRequestedTypeAndThenTheMoreBasicOnes)
{
    const auto modern = Types({7, 1, 2, 3, 4});
    EXPECT_EQ(TrialOrder(modern, RENDER_TYPE_D3D11), Types({4, 3, 2, 1, 7}));
    EXPECT_EQ(TrialOrder(modern, RENDER_TYPE_DDRAW), Types({2, 1, 7}));
    EXPECT_EQ(TrialOrder(modern, RENDER_TYPE_OPENGL), Types({7}));
    for (const RENDER_TYPE unnamed : Types({0, 3, 5, 8, 99}))
        EXPECT_EQ(TrialOrder(modern, unnamed), Types({3, 2, 1, 7})) << unnamed;
    EXPECT_EQ(TrialOrder(Types({7, 1, 2, 3}), RENDER_TYPE_D3D11), Types({3, 2, 1, 7})) << "before Windows 7";
}

TEST(RenderFactory, SettlesOnTheFirstBackEndThatCanBeBuilt)
{
    CTestWindow window(200, 100);
    EXPECT_EQ(SettledType(RENDER_TYPE_D3D11, window.Handle()), RENDER_TYPE_D3D11);
    EXPECT_EQ(SettledType(RENDER_TYPE_AUTO, window.Handle()), RENDER_TYPE_D3D9);

    window.Destroy();
    CLogCapture log;
    EXPECT_EQ(SettledType(RENDER_TYPE_OPENGL, window.Handle()), 0U) << "nothing comes after OpenGL";
    EXPECT_THAT(log.Take(), HasSubstr("new CRenderFactory throw error, Msg:the pRenderBase invalid\n"));
}

TEST(RenderFactoryWithoutShaderCompiler, FallsBackToDirect3D9)
{
    const CTestWindow window(200, 100);
    CLogCapture log;
    EXPECT_EQ(SettledType(RENDER_TYPE_D3D11, window.Handle()), RENDER_TYPE_D3D9);

    // The swap chain was made; it is the first program that cannot be.
    const std::string lines = log.Take();
    EXPECT_THAT(lines, HasSubstr("Try Create basicimagedrawer failed.rendertype:4,Msg:ResetDrawerObj or ResetShaderObj "
                                 "failed!\n"));
    EXPECT_THAT(lines, testing::Not(HasSubstr("InitRenderBaseObj RenderType:4 Failed!")));
}

// Wine's DirectDraw does not report that it can blit YUV surfaces.
TEST(RenderFactoryWithoutDirect3D, FallsBackPastDirectDrawToGdi)
{
    const CTestWindow window(200, 100);
    EXPECT_EQ(SettledType(RENDER_TYPE_D3D11, window.Handle()), RENDER_TYPE_GDI);
}
