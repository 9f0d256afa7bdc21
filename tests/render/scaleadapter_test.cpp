#include "base/drawer/scaleadapter.h"

#include "render/support/testframe.h"

#include <vector>

using namespace render;
using namespace test;

namespace
{

constexpr int32_t TARGET_WIDTH = 40;
constexpr int32_t TARGET_HEIGHT = 30;

// A yuv420p picture of the target size.
class CTarget
{
public:
    CTarget() : m_bytes(TARGET_WIDTH * TARGET_HEIGHT * 3 / 2)
    {
        uint8_t* const y = m_bytes.data();
        const int32_t lumaSize = TARGET_WIDTH * TARGET_HEIGHT;
        m_stPicture = {{y, y + lumaSize, y + lumaSize * 5 / 4}, {TARGET_WIDTH, TARGET_WIDTH / 2, TARGET_WIDTH / 2}};
    }

    const ScalePicture& Picture() const { return m_stPicture; }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    ScalePicture m_stPicture{};
};

// The frame as the scaler's own interface scales it with the filter.
std::vector<uint8_t> ScaledBy(int32_t flags, const RenderImage_& frame)
{
    const ScaleParam param{
        64, 48, 64, TARGET_WIDTH, TARGET_HEIGHT, TARGET_WIDTH, flags, PIX_FMT_YUV420P, PIX_FMT_YUV420P, 0};
    const std::unique_ptr<void, decltype(&ScaleDestroy)> handle(ScaleCreate(&param), ScaleDestroy);
    const ScalePicture source{{frame.pData[0], frame.pData[1], frame.pData[2]}, {64, 32, 32}};
    CTarget target;
    ScalePicture picture = target.Picture();
    EXPECT_EQ(ScaleProcess(handle.get(), &source, &picture), 0);
    return target.Bytes();
}

} // namespace

TEST(ScaleAdapter, GivesTheFastFilterUnlessQualityIsAsked)
{
    const CTestFrame frame(64, 48);
    FillWithDetail(frame.image);
    const std::vector<uint8_t> fast = ScaledBy(SCALE_FAST_BILINEAR, frame.image);
    const std::vector<uint8_t> quality = ScaledBy(SCALE_BILINEAR, frame.image);
    ASSERT_NE(fast, quality);

    for (const bool bQuality : {false, true})
    {
        OwnedScaleHandle handle;
        InitScaleHandle(64, 48, 64, TARGET_WIDTH, TARGET_HEIGHT, TARGET_WIDTH, PIX_FMT_YUV420P, PIX_FMT_YUV420P,
                        &handle, bQuality);
        ASSERT_NE(handle, nullptr);
        const CTarget target;
        EXPECT_TRUE(ScaleImage(handle.get(), &target.Picture(), &frame.image));
        EXPECT_EQ(target.Bytes(), bQuality ? quality : fast) << "quality " << bQuality;
    }
}

TEST(ScaleAdapter, GivesNoHandleForARequestThatTheScalerRefuses)
{
    OwnedScaleHandle handle;
    InitScaleHandle(64, 48, 64, TARGET_WIDTH, TARGET_HEIGHT, TARGET_WIDTH, PIX_FMT_YUV420P, PIX_FMT_YUV420P, &handle,
                    false);
    ASSERT_NE(handle, nullptr);
    InitScaleHandle(63, 48, 64, TARGET_WIDTH, TARGET_HEIGHT, TARGET_WIDTH, PIX_FMT_YUV420P, PIX_FMT_YUV420P, &handle,
                    false);
    EXPECT_EQ(handle, nullptr);
}
