// The part of CQoeProcess that analyses its statistics, on the worker thread.
#include "qoeprocess.h"

#include "qoecause.h"

#include <algorithm>

namespace Corvane
{
namespace
{

QoeCurvePoint PointOf(const QoeSample& sample, const QoeAnalysisResult& result)
{
    return {result.kind, result.category, result.value, sample};
}

QoeAnalysisResult RecordedResult(const QoeSample& sample, const std::vector<QoeErrorRecord>& records)
{
    const auto found = std::ranges::find(records.rbegin(), records.rend(), sample.seq, &QoeErrorRecord::sampleSeq);
    return found != records.rend() ? found->result : QoeAnalysisResult{};
}

void SummariseSamples(QoeCurveData& data)
{
    int64_t sum = 0;
    data.maxValue = 0;
    data.minValue = INT32_MAX;
    for (const QoeSample& sample : data.samples)
    {
        const int32_t value = Signed(sample.valueMs);
        data.maxValue = std::max(data.maxValue, value);
        data.minValue = std::min(data.minValue, value);
        sum += value;
    }
    data.average = static_cast<int32_t>(sum / std::ssize(data.samples));
}

} // namespace

void CQoeProcess::ComputeCurve(int32_t curveType, QoeCurveData& out)
{
    std::vector<QoeSample> curve = CopyCurveSamples(curveType);
    if (curve.size() < MIN_CURVE_SAMPLES)
        return;

    out.curveType = curveType;
    AnalyseIntervals(curveType == CURVE_TYPE_RENDER_INTERVAL ? curve : m_renderIntervals.Copy(), out);
    out.samples = std::move(curve);
    SummariseSamples(out);
    out.errors = m_errorRecords.Copy();
    out.skipFrameCount = m_nSkipFrameCount;
    out.unsmoothCount = m_nUnsmoothCount;
}

std::vector<QoeSample> CQoeProcess::CopyCurveSamples(int32_t curveType) const
{
    switch (curveType)
    {
    case CURVE_TYPE_RENDER_INTERVAL:
        return m_renderIntervals.Copy();
    case CURVE_TYPE_FLOW_SENT_INTERVAL:
        return m_flowSentIntervals.Copy();
    case CURVE_TYPE_RENDER_TIME:
        return m_renderTimes.Copy();
    default:
        return m_frameTimes.Copy();
    }
}

void CQoeProcess::AnalyseIntervals(const std::vector<QoeSample>& intervals, QoeCurveData& out)
{
    const std::vector<QoeErrorRecord> records = m_errorRecords.Copy();
    out.points.reserve(intervals.size());
    int32_t repeats = 0;
    for (const QoeSample& sample : intervals)
    {
        // The very first sample has nothing to be compared with.
        if (!m_lastAnalysed)
            m_lastAnalysed = sample;
        if (Signed(sample.seq) <= Signed(m_lastAnalysed->seq))
        {
            out.points.push_back(PointOf(sample, RecordedResult(sample, records)));
            continue;
        }

        if (sample.frameSeq == m_lastAnalysed->frameSeq)
            ++repeats;

        QoeAnalysisResult result{};
        if (IsSkip(*m_lastAnalysed, sample, m_nFps))
            result = AnalyseSkipFrames(sample);
        else if (IsUnsmooth(sample, repeats, m_nFrameIntervalMs))
            result = AnalyseUnsmooth(sample);

        if (result.category != QOE_CATEGORY_NONE)
            ++out.newErrorCount;
        out.points.push_back(PointOf(sample, result));
        m_lastAnalysed = sample;
    }
}

QoeAnalysisResult CQoeProcess::AnalyseSkipFrames(const QoeSample& sample)
{
    const QOE_ERROR kind =
        SkipCause(*m_lastAnalysed, sample, m_renderErrors.Copy(), m_decodeErrors.Copy(), m_frameErrors.Copy());
    const QoeAnalysisResult result{kind, QOE_CATEGORY_SKIP_FRAMES, sample.frameSeq, 0, sample.time};
    if (kind != QOE_ERROR_NONE)
        m_errorRecords.Push({sample.seq, result});
    ++m_nSkipFrameCount;
    return result;
}

QoeAnalysisResult CQoeProcess::AnalyseUnsmooth(const QoeSample& sample)
{
    QoeSettings settings{m_nFrameIntervalMs, m_nFrameRate, std::nullopt};
    if (m_bCapabilityKnown)
        settings.decodeCapability = m_nDecodeCapability;

    const QOE_ERROR kind = UnsmoothCause(sample, m_renderTimes.Copy(), m_frameTimes.Copy(), settings);
    const uint32_t value = kind == QOE_ERROR_DECODE_CAPABILITY ? *settings.decodeCapability : sample.valueMs;
    const QoeAnalysisResult result{kind, QOE_CATEGORY_UNSMOOTH, sample.frameSeq, value, sample.time};
    m_errorRecords.Push({sample.seq, result});
    ++m_nUnsmoothCount;
    return result;
}

} // namespace Corvane
