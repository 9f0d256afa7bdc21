#include "core/diagnosis.h"
#include "core/tempfolder.h"
#include "diagdraw.h"

#include <gmock/gmock.h>

#include <regex>

using namespace Corvane;
using namespace test;
using namespace testing;

namespace
{

struct Report : DiagnosisTest
{
    bool Export(const std::string& name) { return diagnosis->ExportReport(folder.Path(name).c_str()); }

    std::string Finish(const std::string& name)
    {
        Tick();
        diagnosis->Stop();
        return folder.Read(name);
    }

    CTempFolder folder;
};

TEST_F(Report, HasItsExactLayout)
{
    ASSERT_TRUE(Export("new_dir/1001_CAM07_0305.txt"));
    EXPECT_TRUE(diagnosis->SetParam(DIAG_PARAM_EVENT_TIME_SUFFIX, "+08:00 %s"));
    EXPECT_TRUE(diagnosis->SetParam(DIAG_PARAM_START_TIME_SUFFIX, "only for the overlay"));
    Send(STATISTIC_TYPE_PLAY_MODE, -1);
    Send(STATISTIC_TYPE_DECODE_ERROR, 0, 1236);
    Send(STATISTIC_TYPE_FRAME_TIME, 30'000, 1241);
    Render(1233);
    Render(1234, 250);
    Render(1240);
    Render(1241, 300);
    Render(1250);
    Render(1260);

    const std::regex startTime(R"((?!2024-03-05)\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
    EXPECT_EQ(std::regex_replace(Finish("new_dir/1001_CAM07_0305.txt"), startTime, "START"),
              "Video Analisis Report\n"
              "\n"
              "Basic Infomation\n"
              "Channel ID        DeviceID         Enter Time        PlayMode\n"
              "  1001          CAM07         START               PlayBack\n"
              "Statistics\n"
              "Enter Time\n"
              "START\n"
              "Skip Frames            No Smooth \n"
              "3                        2\n"
              "Details\n"
              "UnSmooth    2024-03-05 09:07:02,+08:00 %s,Seq 1234,Network fluctuation reaches 250 ms\n"
              "Skip Frames 2024-03-05 09:07:02,+08:00 %s,Seq 1240,Decoding error\n"
              "UnSmooth    2024-03-05 09:07:02,+08:00 %s,Seq 1241,\n");
}

TEST_F(Report, TakesItsIdsFromTheFileName)
{
    const struct
    {
        const char* name;
        std::string channel, device;
    } cases[] = {{"1_CAM.txt", "1", "CAM.txt"}, {"report.txt", "old", "ids"}, {"a_", "a", "ids"}, {"_x", "", "x"}};
    for (const auto& c : cases)
    {
        Reset();
        ASSERT_TRUE(Export("old_ids") && Export(c.name));
        EXPECT_THAT(Finish(c.name), HasSubstr("\n  " + c.channel + "          " + c.device + "         2"));
    }
}

TEST_F(Report, GoesToTheLastFileThatCouldBeCreated)
{
    folder.Write("second", std::string(5000, 'x'));
    EXPECT_TRUE(Export("first"));
    EXPECT_TRUE(Export("second"));
    EXPECT_FALSE(Export("first/is no folder"));

    EXPECT_THAT(Finish("second"), AllOf(HasSubstr("RealTime\n"), EndsWith("Details\n")));
    EXPECT_EQ(folder.Read("first"), "");
    EXPECT_TRUE(DeleteFileA(folder.Path("second").c_str()));
}

TEST_F(Report, CutsARecordThatIsTooLong)
{
    ASSERT_TRUE(Export("report"));
    diagnosis->SetParam(DIAG_PARAM_EVENT_TIME_SUFFIX, std::string(5000, 'x').c_str());
    Render(1);
    Render(2, 250);
    EXPECT_THAT(Finish("report"), EndsWith("\nUnSmooth    2024-03-05 09:07:02," + std::string(991, 'x') + "\n"));
}

TEST_F(Report, GivesEachCauseItsText)
{
    constexpr int FRAME = STATISTIC_TYPE_FRAME_ERROR;
    const std::string stall = "UnSmooth    2024-03-05 09:07:02,Seq 101,";
    const std::string skip = "Skip Frames 2024-03-05 09:07:02,Seq 104,";
    const struct
    {
        std::vector<StatisticMessage> messages;
        std::string line;
    } causes[] = {
        {{{STATISTIC_TYPE_DECODE_CAPABILITY, 18}, {STATISTIC_TYPE_FRAME_RATE, 25}},
         stall + "Insufficient decoding capability. You can only decode up to 18 FPS"},
        {{}, stall + "Network fluctuation reaches 250 ms"},
        {{{STATISTIC_TYPE_RENDER_TIME, 0}, {STATISTIC_TYPE_RENDER_TIME, 40'000}},
         stall + "Rendering takes a long time"},
        {{{STATISTIC_TYPE_FRAME_TIME, 20'000, 101}}, stall},
        {{{STATISTIC_TYPE_DECODE_ERROR, 0, 102}}, skip + "Decoding error"},
        {{{STATISTIC_TYPE_RENDER_ERROR, 0, 104}}, skip + "An error occurred while rendering"},
        {{{FRAME, 1, 102}}, skip + "Frame timestamp is abnormal"},
        {{{FRAME, 2, 102}}, skip + "Frame length is incorrect"},
        {{{FRAME, 3, 102}}, skip + "Failed to verify the frame header"},
        {{{FRAME, 4, 102}}, skip + "Failed to verify the frame data"},
        {{{FRAME, 5, 102}}, skip + "Missing frame header data"},
        {{{FRAME, 6, 102}}, skip + "Unknown error"},
        {{{FRAME, 7, 102}}, skip + "Frame loss"},
        {{{FRAME, 8, 102}}, skip + "Abnormal watermark frame verification"},
        {{{FRAME, 9, 102}}, skip},
        {{{FRAME, 10, 102}}, skip + "Stream not supported"},
        {{{FRAME, 11, 102}}, skip + "Incomplete frame data"},
        {{{FRAME, 12, 102}}, skip},
        {{{FRAME, 13, 102}}, skip + "Failed to decrypt the frame"},
        {{{FRAME, 14, 102}}, skip + "Abnormal frame encoding data"},
        {{{FRAME, 0, 102}}, skip},
    };
    for (const auto& c : causes)
    {
        Reset();
        ASSERT_TRUE(Export("report"));
        for (const StatisticMessage& message : c.messages)
            Send(message);

        // The second interval stalls and the third skips frames. A skip without a cause leaves the stall's line last.
        Render(100);
        Render(101, 250);
        Render(104);
        EXPECT_THAT(Finish("report"), EndsWith("\n" + c.line + "\n")) << "case " << &c - causes;
    }
}

TEST(ErrorText, FitsItsBufferAndLeavesItAloneForKindsWithoutWords)
{
    const auto textOf = [](uint32_t kind, int size) {
        char buffer[100] = "untouched";
        CDiagDraw::FormatErrorText({static_cast<QOE_ERROR>(kind), QOE_CATEGORY_UNSMOOTH, 0, 18, {}}, buffer, size);
        return std::string(buffer);
    };
    EXPECT_EQ(textOf(1, 100), "Insufficient decoding capability. You can only decode up to 18 FPS");
    EXPECT_EQ(textOf(5, 7), "Decodi");
    for (uint32_t kind = 0; kind <= 22; ++kind)
        EXPECT_EQ(textOf(kind, 100) == "untouched", Value(kind, AnyOf(0u, 4u, 15u, 18u, 21u, 22u))) << kind;
}

} // namespace
