#pragma once

#include "qoeprocess.h"

#include <gtest/gtest.h>

namespace test
{

// A statistics message, to be sent with the diagnosis's one time.
struct StatisticMessage
{
    int type;
    int64_t a;
    int64_t frame = 0;
};

// A diagnosis without a window or a worker: the test ticks in the worker's place.
struct DiagnosisTest : testing::Test
{
    static constexpr SYSTEMTIME TIME{2024, 3, 2, 5, 9, 7, 2, 45};

    void Reset() { diagnosis = std::make_shared<Corvane::CQoeProcess>(nullptr); }

    void Send(int type, int64_t a, int64_t frame = 0) { diagnosis->OnStatisticMessage(type, a, frame, TIME); }
    void Send(const StatisticMessage& message) { Send(message.type, message.a, message.frame); }

    void Render(int64_t frame, int64_t intervalMs = 40)
    {
        Send(STATISTIC_TYPE_RENDER_INTERVAL, intervalMs * 1000, frame);
    }

    Corvane::QoeCurveData Tick(int curveType = CURVE_TYPE_RENDER_INTERVAL)
    {
        Corvane::QoeCurveData data;
        diagnosis->ComputeCurve(curveType, data);
        return data;
    }

    std::shared_ptr<Corvane::CQoeProcess> diagnosis = std::make_shared<Corvane::CQoeProcess>(nullptr);
};

} // namespace test
