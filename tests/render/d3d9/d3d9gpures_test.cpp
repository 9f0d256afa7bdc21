/*
 * Checks how CD3D9GPURes settles on a surface format and converts samples into it. Two tests let
 * CDriverPatch deny formats and then look at the log, the error codes or the exception; the patch
 * has to exist before the handle or render base whose questions it answers. The last test calls
 * ColorConvert on plain memory and needs no device.
 */
#include "base/drawer/d3d9gpures.h"

#include "base/yuvplanes.h"
#include "render/d3d9/d3d9support.h"
#include "render/d3d9/driverpatch.h"
#include "render/support/logcapture.h"

using namespace render;
using namespace test;
using testing::ElementsAreArray;

namespace
{

TEST(D3D9GPURes, FallsBackToPackedSurfacesWhichCannotBeScaledInto)
{
    for (const auto& formats : {std::vector{FOURCC_YV12}, {FOURCC_YV12, FOURCC_YUY2}})
    {
        CDriverPatch driver;
        driver.deniedFormats = formats;
        CTestHandle handle(RENDER_TYPE_D3D9, 160, 120);
        const CTestFrame frame(640, 480);
        CLogCapture log;
        ExpectShowing(ShowFrame(handle, frame.image), QUADRANTS);
        // The logged number moves on with the refusals: 2 after one denied format, 3 after two.
        EXPECT_THAT(log.Take(), testing::HasSubstr("Format is " + std::to_string(formats.size() + 1)));

        const CTestFrame deep(64, 48, QUADRANTS, {.depth = BIT_DEPTH_10});
        EXPECT_EQ(handle.FrameDrawer().DrawImage(deep.image), RENDER_ERR_SURFACE_FILL);
        handle.Base().m_bEnableAntiAlias = true;
        EXPECT_EQ(handle.FrameDrawer().DrawImage(frame.image), RENDER_ERR_SURFACE_COPY);
    }
}

TEST(D3D9GPURes, GivesUpADeviceWithoutYUVSurfaces)
{
    CDriverPatch driver;
    driver.deniedFormats = {FOURCC_YV12, FOURCC_YUY2, FOURCC_UYVY};
    const CTestWindow window(160, 120);
    const auto base = std::make_shared<CD3D9RenderBase>(nullptr, window.Handle());
    try
    {
        CD3D9GPURes(base, base->m_pD3D9WindInfo);
        // Reached if the constructor returns although no YUV format was left to it.
        ADD_FAILURE();
    }
    catch (const char* text)
    {
        EXPECT_STREQ(text, "ResetMainSurface failed!");
    }
}

// Wine has no P010 surfaces.
TEST(D3D9GPURes, FillsP010WithinTheRowsOfAnOddFrame)
{
    constexpr Quadrants SAMPLES{{{1, 5, 9}, {2, 6, 10}, {3, 7, 11}, {1023, 8, 12}}};
    const CTestFrame frame(5, 5, SAMPLES, {.depth = BIT_DEPTH_10, .padding = 3});
    std::vector<uint16_t> surface(6 * 8);
    ASSERT_TRUE(CD3D9GPURes::ColorConvert(FOURCC_P010, {6 * sizeof(uint16_t), surface.data()}, frame.image));

    // Ten-bit samples move up by 6 bits, so 1023 becomes 65472. The chroma follows the fifth luma
    // row directly, as pairs: 5 and 9 give 320 and 576. Five pixels make two pairs, and the rest
    // of each row stays zero.
    const uint16_t expected[] = {
        64,  64,  128,   128,   128,   0, //
        64,  64,  128,   128,   128,   0, //
        192, 192, 65472, 65472, 65472, 0, //
        192, 192, 65472, 65472, 65472, 0, //
        192, 192, 65472, 65472, 65472, 0, //
        320, 576, 384,   640,   0,     0, //
        448, 704, 512,   768,   0,     0, //
        0,   0,   0,     0,     0,     0,
    };
    EXPECT_THAT(surface, ElementsAreArray(expected));
}

} // namespace
