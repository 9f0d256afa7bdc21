#pragma once

#include "cappedlist.h"
#include "corvane.h"
#include "qoetypes.h"
#include "sfevent.h"
#include "sffile.h"
#include "sfthread.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace Corvane
{

class CDiagDraw;

// One port's diagnosis. It stores the player's statistics; its worker analyses them and draws the overlay once a frame
// interval; and it writes a report when it stops.
//
// The diagnosis table owns it, and makes all calls under g_DiagTableMutex, which the worker never takes. The worker
// shares ownership of the diagnosis, the overlay and the module, so it can outlast a stop or an unload.
class CQoeProcess : public std::enable_shared_from_this<CQoeProcess>
{
public:
    static constexpr int32_t LIST_CAPACITY = 200;
    static constexpr int32_t MAX_ERROR_RECORDS = 100;

    explicit CQoeProcess(HWND window);
    ~CQoeProcess();

    // Starts the worker, once the diagnosis has an owner. Without a worker it ignores messages and has no overlay.
    void Start();

    // Ends the worker, writes the report and lets go of the overlay. A second call does nothing.
    void Stop();

    // The time that a message of this type is stored with: the one given, unless it is NULL or has no year, and then
    // the local time now. Only samples and events keep a time; the others get zeros, without a look at the clock.
    // It is worked out before g_DiagTableMutex is taken, which every port's messages wait for.
    static SYSTEMTIME MessageTime(int type, const SYSTEMTIME* given);

    // Stores the time as it is given.
    void OnStatisticMessage(int type, int64_t a, int64_t b, const SYSTEMTIME& time);
    void SetCurveType(int32_t curveType);

    // Keeps a DIAG_PARAM_TYPE text. False when there is no overlay to show it.
    bool SetParam(int type, const char* value);

    // Creates the file that Stop writes the report to.
    bool ExportReport(const char* path);

    // The worker's analysis: classifies the rendering intervals it has not seen yet, and gathers what the overlay
    // draws. Does nothing while the curve has fewer than two samples.
    void ComputeCurve(int32_t curveType, QoeCurveData& out);

private:
    using EventList = CCappedList<QoeEvent, LIST_CAPACITY>;

    struct SampleList : CCappedList<QoeSample, LIST_CAPACITY>
    {
        using CCappedList::CCappedList;

        uint32_t nextSeq = 0;
    };

    static DWORD WINAPI WorkerThread(void* share);
    static void StoreSample(SampleList& list, int64_t microseconds, int64_t frame, const SYSTEMTIME& time);
    static void StoreEvent(EventList& list, QOE_ERROR kind, int64_t frame, const SYSTEMTIME& time);

    bool StartWorker();
    void RunWorker(CDiagDraw* overlay);
    void Tick(CDiagDraw* overlay);
    void SetFrameInterval(int64_t microseconds);
    void ClearLists();

    std::vector<QoeSample> CopyCurveSamples(int32_t curveType) const;
    void AnalyseIntervals(const std::vector<QoeSample>& intervals, QoeCurveData& out);
    QoeAnalysisResult AnalyseSkipFrames(const QoeSample& sample);
    QoeAnalysisResult AnalyseUnsmooth(const QoeSample& sample);

    void WriteReport();

    // No two of these are ever held together.
    CCriticalSection m_renderIntervalMutex;
    CCriticalSection m_flowMutex;
    CCriticalSection m_renderMutex;
    CCriticalSection m_decodeMutex;
    CCriticalSection m_recordMutex;

    SampleList m_renderIntervals{m_renderIntervalMutex};
    SampleList m_flowSentIntervals{m_flowMutex};
    SampleList m_renderTimes{m_renderMutex};
    SampleList m_frameTimes{m_renderMutex};
    EventList m_decodeErrors{m_decodeMutex};
    EventList m_frameErrors{m_flowMutex};
    EventList m_renderErrors{m_renderMutex};
    CCappedList<QoeErrorRecord, MAX_ERROR_RECORDS> m_errorRecords{m_recordMutex};

    // Written by callers.
    std::atomic<int32_t> m_nFps = 25;
    std::atomic<int32_t> m_nFrameIntervalMs = 40;
    std::atomic<int32_t> m_nDecodeCapability = 0;
    std::atomic<bool> m_bCapabilityKnown = false;
    std::atomic<int32_t> m_nFrameRate = 0;
    std::atomic<int32_t> m_nPlayMode = PLAY_MODE_REALTIME;
    std::atomic<int32_t> m_nCurveType = CURVE_TYPE_FRAME_TIME;
    std::atomic<bool> m_bStop = false;
    CSFEvent m_stopEvent;

    // Written by the worker.
    std::optional<QoeSample> m_lastAnalysed;
    std::atomic<int32_t> m_nSkipFrameCount = 0;
    std::atomic<int32_t> m_nUnsmoothCount = 0;

    // The worker does not use these.
    const SYSTEMTIME m_stStartTime;
    std::shared_ptr<CDiagDraw> m_pOverlay;
    CSFThread m_worker;
    std::string m_strEventTimeSuffix;
    std::string m_strStartTimeSuffix;
    std::string m_strChannelId;
    std::string m_strDeviceId;
    CSFFile m_reportFile;
};

} // namespace Corvane
