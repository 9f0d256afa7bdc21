#include "core/allocations.h"
#include "core/diagnosis.h"
#include "core/loaderlock.h"
#include "core/tempfolder.h"
#include "support/testwindow.h"

using namespace Corvane;
using namespace test;
using namespace testing;

namespace
{

using Diagnosis = DiagnosisTest;

// A close waits this long for a worker that does not end. The clock may round the wait down by a tick, and a busy
// machine may make it up to a few seconds longer.
constexpr ULONGLONG WORKER_STOP_LIMIT_MS = 3000;
constexpr ULONGLONG CLOCK_TICK_MS = 20;
constexpr ULONGLONG BUSY_MACHINE_MS = 2000;

TEST_F(Diagnosis, StampsAMessageThatHasNoTime)
{
    const SYSTEMTIME noYear{0, 1, 1, 1, 1, 1, 1, 1};
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    for (const SYSTEMTIME* time : {&TIME, &noYear, static_cast<const SYSTEMTIME*>(nullptr)})
        diagnosis->OnStatisticMessage(STATISTIC_TYPE_RENDER_INTERVAL, 0, 0,
                                      CQoeProcess::MessageTime(STATISTIC_TYPE_RENDER_INTERVAL, time));
    GetLocalTime(&after);

    const std::vector<QoeSample> samples = Tick().samples;
    EXPECT_THAT(samples.at(0).time, FieldsAre(2024, 3, 2, 5, 9, 7, 2, 45));
    const auto now = [&](WORD SYSTEMTIME::*field) { return AnyOf(before.*field, after.*field); };
    for (const QoeSample& sample : {samples.at(1), samples.at(2)})
        EXPECT_THAT(sample.time, FieldsAre(now(&SYSTEMTIME::wYear), now(&SYSTEMTIME::wMonth), 0, now(&SYSTEMTIME::wDay),
                                           now(&SYSTEMTIME::wHour), _, _, 0));
}

TEST_F(Diagnosis, AllocatesNothingForAMessage)
{
    EXPECT_EQ(0, CountAllocations([&] {
                  for (int frame = 0; frame < 500; ++frame)
                  {
                      Render(frame);
                      Send(STATISTIC_TYPE_DECODE_ERROR, 0, frame);
                  }
              }));
}

TEST_F(Diagnosis, IsLetGoByItsWorkerWhenItStops)
{
    diagnosis->Start();
    EXPECT_EQ(diagnosis.use_count(), 2);
    diagnosis->Stop();
    EXPECT_EQ(diagnosis.use_count(), 1);
}

TEST_F(Diagnosis, WakesItsWorkerToStop)
{
    // A worker that slept its second out would be late every time, a busy machine only now and then.
    EXPECT_TRUE(WaitUntil([&] {
        Reset();
        Send(STATISTIC_TYPE_FRAME_INTERVAL, 1'000'000);
        const ULONGLONG start = GetTickCount64();
        diagnosis->Start();
        Sleep(100);
        diagnosis->Stop();
        return GetTickCount64() - start < 900;
    }));
}

TEST_F(Diagnosis, JudgesAtOnceAndThenOnceAFrameInterval)
{
    const CTempFolder folder;
    const auto stall = [&] {
        Render(1);
        Render(2, 60'000);
    };
    // Whether a close finds the stall judged. A busy machine can only spoil an attempt, a worker on another schedule
    // spoils every one.
    const auto judged = [&](bool stallFirst, DWORD playMs) {
        Reset();
        diagnosis->ExportReport(folder.Path("report").c_str());
        diagnosis->SetCurveType(CURVE_TYPE_RENDER_INTERVAL);
        Send(STATISTIC_TYPE_FRAME_INTERVAL, 500'000);
        if (stallFirst)
            stall();
        diagnosis->Start();
        Sleep(100);
        if (!stallFirst)
            stall();
        Sleep(playMs);
        diagnosis->Stop();
        return !folder.Read("report").ends_with("Details\n");
    };

    EXPECT_TRUE(WaitUntil([&] { return judged(true, 0); }));
    EXPECT_TRUE(WaitUntil([&] { return !judged(false, 150); }));
    EXPECT_TRUE(WaitUntil([&] { return judged(false, 700); }));
}

TEST_F(Diagnosis, OutlivesItsCloseWhileItsWorkerIsLate)
{
    const CTempFolder folder;
    ASSERT_TRUE(diagnosis->ExportReport(folder.Path("report").c_str()));
    const std::weak_ptr<CQoeProcess> watched = diagnosis;
    {
        const CLoaderLock holdsTheWorkerBack;
        diagnosis->Start();
        const ULONGLONG start = GetTickCount64();
        diagnosis->Stop();
        EXPECT_THAT(GetTickCount64() - start,
                    AllOf(Ge(WORKER_STOP_LIMIT_MS - CLOCK_TICK_MS), Lt(WORKER_STOP_LIMIT_MS + BUSY_MACHINE_MS)));
        diagnosis.reset();
        EXPECT_THAT(folder.Read("report"), EndsWith("Details\n"));
        EXPECT_FALSE(watched.expired());
    }
    EXPECT_TRUE(WaitUntil([&] { return watched.expired(); }));
}

TEST_F(Diagnosis, IgnoresMessagesButStillReportsWhenItsWorkerCannotStart)
{
    const CTempFolder folder;
    FailAllocation(0, [&] { diagnosis->Start(); });
    Render(1);
    Render(2);
    EXPECT_THAT(Tick().samples, IsEmpty());
    EXPECT_FALSE(diagnosis->SetParam(DIAG_PARAM_START_TIME_SUFFIX, "x"));

    ASSERT_TRUE(diagnosis->ExportReport(folder.Path("report").c_str()));
    diagnosis->Stop();
    EXPECT_THAT(folder.Read("report"), EndsWith("Details\n"));
}

} // namespace
