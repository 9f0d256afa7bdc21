/*
 * Checks how frames are judged ordinary, unsmooth or skipped, which cause is blamed, and what the
 * summary of a curve holds. The tests send statistics and rendered frames, then compare the
 * QoeCurveData that Tick returns. The table-driven tests on rendered frames call Reset before each
 * case, because samples, records and counts outlast a tick. Two tests tick again without new
 * errors to show what remains.
 */
#include "core/diagnosis.h"

#include <gmock/gmock.h>

using namespace Corvane;
using namespace test;
using namespace testing;

namespace
{

using Analysis = DiagnosisTest;

// One letter for each point: ordinary, unsmooth or skipped.
std::string Marks(const QoeCurveData& data)
{
    std::string marks;
    // The category is the index into the literal, so its values 0, 1 and 2 must keep the order
    // ordinary, unsmooth, skipped.
    for (const QoeCurvePoint& point : data.points)
        marks += ".US"[point.category];
    return marks;
}

TEST_F(Analysis, JudgesAnIntervalByTheStreamsFrameRate)
{
    // The unsmooth limit is five intervals in whole milliseconds: 16'667 us counts as 16 ms, so 79
    // passes and 80 does not. An interval of 0, 999, 1'000'001 or -40'000 us gives the limit of
    // 200 ms. Where both faults apply, as with step 3 at 200 ms, the skip wins.
    const struct
    {
        int64_t frameIntervalUs;
        int step;
        int intervalMs;
        const char* marks;
    } cases[] = {
        {0, 2, 199, ".."},          {0, 3, 40, ".S"},        {0, 1, 200, ".U"},       {0, 3, 200, ".S"},
        {0, -50, 40, ".."},         {0, 1, -200, ".."},      {16'667, 5, 79, ".."},   {16'667, 6, 16, ".S"},
        {16'667, 1, 80, ".U"},      {100'000, 1, 100, ".."}, {100'000, 2, 100, ".S"}, {1'000'000, 1, 4999, ".."},
        {1'000'000, 1, 5000, ".U"}, {1000, 99, 5, ".U"},     {999, 2, 199, ".."},     {1'000'001, 1, 200, ".U"},
        {-40'000, 2, 199, ".."},
    };
    for (const auto& c : cases)
    {
        Reset();
        Send(STATISTIC_TYPE_FRAME_INTERVAL, c.frameIntervalUs);
        // The first sample has no predecessor, so even 9999 ms leaves it ordinary. Starting at
        // INT32_MAX makes forward steps cross the signed 32-bit limit.
        Render(INT32_MAX, 9999);
        Render(int64_t{INT32_MAX} + c.step, c.intervalMs);
        EXPECT_EQ(Marks(Tick()), c.marks) << "case " << &c - cases;
    }
}

TEST_F(Analysis, FindsRepeatedFramesUnsmoothForTheRestOfTheTick)
{
    for (const int frame : {7, 7, 7, 7, 7, 7, 8, 20})
        Render(frame);
    // The sixth 7 is the first one marked, and frame 8 stays unsmooth although it moves on. From 8
    // to 20 is a skip.
    EXPECT_EQ(Marks(Tick()), ".....UUS");

    // The skip had no cause, so it left no record to be marked by.
    Render(20);
    const QoeCurveData data = Tick();
    EXPECT_EQ(Marks(data), ".....UU..");
    EXPECT_THAT(data, FieldsAre(40, 40, 40, 1, 2, 0, CURVE_TYPE_RENDER_INTERVAL, _, SizeIs(2), SizeIs(9)));
}

TEST_F(Analysis, BlamesASkipOnAnEventWithinIt)
{
    constexpr int DECODE = STATISTIC_TYPE_DECODE_ERROR;
    constexpr int FRAME = STATISTIC_TYPE_FRAME_ERROR;
    constexpr int RENDER = STATISTIC_TYPE_RENDER_ERROR;
    // The gap lies between 101 and 104. Decode and frame errors count only at 102 or 103, a render
    // error only at 104, where the gap ends. Render errors outrank decode errors, which outrank
    // frame errors.
    const struct
    {
        std::vector<StatisticMessage> events;
        uint32_t kind;
    } cases[] = {
        {{{DECODE, 0, 101}, {DECODE, 0, 104}, {FRAME, 1, 90}, {RENDER, 0, 102}, {1003, 1, 102}}, 0},
        {{{FRAME, 1, 102}, {DECODE, 0, 102}, {RENDER, 0, 104}}, 6},
        {{{FRAME, 1, 102}, {DECODE, 0, 103}}, 5},
        {{{FRAME, 1, 103}, {FRAME, 3, 102}}, 7},
        {{{FRAME, 14, 102}}, 20},
        {{{FRAME, 0, 102}}, 21},
        {{{FRAME, 15, 102}}, 21},
        {{{FRAME, -1, 102}}, 21},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        Reset();
        for (const StatisticMessage& event : c.events)
            Send(event);
        for (const int frame : {100, 101, 104})
            Render(frame);

        const QoeCurveData data = Tick();
        EXPECT_THAT(data.points.back(), FieldsAre(c.kind, QOE_CATEGORY_SKIP_FRAMES, 0, _));
        // A skip without a cause leaves no record, yet it still counts as a new error.
        EXPECT_THAT(data.errors, SizeIs(c.kind != 0));
        EXPECT_EQ(data.newErrorCount, 1);
    }
}

TEST_F(Analysis, BlamesALongIntervalOnTheFirstCauseThatFits)
{
    constexpr int RENDER = STATISTIC_TYPE_RENDER_TIME;
    constexpr int FRAME = STATISTIC_TYPE_FRAME_TIME;
    constexpr int DECODER = STATISTIC_TYPE_DECODE_CAPABILITY;
    constexpr int RATE = STATISTIC_TYPE_FRAME_RATE;
    // Kind 2 is left when nothing else fits. For the same frame a later time replaces an earlier
    // one, so 39'999 undoes 90'000. Kind 1 needs a capability below 20 and a rate from 20 to 35,
    // and reports the capability instead of the interval.
    const struct
    {
        std::vector<StatisticMessage> messages;
        uint32_t kind;
        uint32_t value;
    } cases[] = {
        {{{RENDER, 90'000, 101}, {RENDER, 39'999, 101}, {FRAME, 90'000, 100}, {FRAME, 19'999, 101}, {RATE, 25}},
         2,
         250},
        {{{RENDER, 0}, {RENDER, 40'000}, {FRAME, 20'000, 101}}, 3, 250},
        {{{FRAME, 20'000, 101}, {DECODER, 18}, {RATE, 25}}, 4, 250},
        {{{FRAME, 20'000, 101}, {FRAME, 1000, 101}}, 2, 250},
        {{{DECODER, 19}, {RATE, 20}}, 1, 19},
        {{{DECODER, 0}, {RATE, 35}}, 1, 0},
        {{{DECODER, 20}, {RATE, 25}}, 2, 250},
        {{{DECODER, 18}, {RATE, 19}}, 2, 250},
        {{{DECODER, 18}, {RATE, 36}}, 2, 250},
    };
    for (const auto& c : cases)
    {
        Reset();
        for (const StatisticMessage& message : c.messages)
            Send(message);
        Render(100);
        Render(101, 250);
        EXPECT_THAT(Tick().errors, ElementsAre(FieldsAre(1, FieldsAre(c.kind, QOE_CATEGORY_UNSMOOTH, 101, c.value, _))))
            << "case " << &c - cases;
    }
}

TEST_F(Analysis, WaitsForTwoSamplesOfTheChosenCurve)
{
    Render(1);
    Render(2, 300);
    for (const auto& [curve, type] : {std::pair{CURVE_TYPE_FRAME_TIME, STATISTIC_TYPE_FRAME_TIME},
                                      {CURVE_TYPE_FLOW_SENT_INTERVAL, STATISTIC_TYPE_FLOW_SENT_INTERVAL},
                                      {CURVE_TYPE_RENDER_TIME, STATISTIC_TYPE_RENDER_TIME}})
    {
        Send(type, 10'999);
        // One sample gives an empty result, even though the rendered frames already hold an
        // unsmooth one.
        EXPECT_THAT(Tick(curve), FieldsAre(0, 0, 0, 0, 0, 0, 0, IsEmpty(), IsEmpty(), IsEmpty()));
        Send(type, 15'000);
        EXPECT_THAT(Tick(curve), FieldsAre(15, 10, 12, 0, 1, _, curve, SizeIs(2), SizeIs(1), SizeIs(2)));
    }
}

TEST_F(Analysis, SummarisesExtremeSamples)
{
    // The first sum exceeds 32 bits, the maximum never drops below 0, and the average of -3 and -6
    // is rounded towards zero.
    const struct
    {
        int32_t first, second, max, min, average;
    } cases[] = {{INT32_MAX, INT32_MAX - 2, INT32_MAX, INT32_MAX - 2, INT32_MAX - 1},
                 {INT32_MIN, INT32_MIN, 0, INT32_MIN, INT32_MIN},
                 {-3, -6, 0, -6, -4}};
    for (const auto& c : cases)
    {
        Reset();
        Render(1, c.first);
        Render(2, c.second);
        EXPECT_THAT(Tick(), FieldsAre(c.max, c.min, c.average, _, _, _, _, _, _, _));
    }
}

TEST_F(Analysis, KeepsTheNewestSamplesAndRecordsButCountsAll)
{
    for (int frame = 0; frame <= 200; ++frame)
        Render(frame, 300);

    const QoeCurveData data = Tick();
    ASSERT_THAT(data.samples, SizeIs(200));
    EXPECT_EQ(data.samples.front().seq, 1u);
    EXPECT_EQ(data.samples.back().seq, 200u);
    ASSERT_THAT(data.errors, SizeIs(100));
    EXPECT_EQ(data.errors.front().sampleSeq, 101u);
    // Of 201 samples the oldest is dropped, and the first one kept has no predecessor, which
    // leaves 199.
    EXPECT_EQ(data.unsmoothCount, 199);
    EXPECT_EQ(Marks(Tick()), std::string(100, '.') + std::string(100, 'U'));
}

} // namespace
