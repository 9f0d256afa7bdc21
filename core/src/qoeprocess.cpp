/*
 * Sorts a player's statistics into capped lists and atomic settings, and runs a worker that
 * computes the curve and draws it until told to stop. Start needs a shared_ptr to own the object
 * already, because the worker takes a share of it. Stop signals the worker, waits for a limited
 * time, and writes the report before it clears what the report is made from.
 */
#include "qoeprocess.h"

#include "diagdraw.h"
#include "localclock.h"
#include "module.h"

#include <tuple>

namespace Corvane
{
namespace
{

constexpr DWORD WORKER_STOP_LIMIT_MS = 3000;

constexpr int64_t US_PER_MS = 1000;
constexpr int64_t US_PER_SECOND = US_PER_MS * MS_PER_SECOND;

// What a worker keeps alive for as long as it runs.
struct WorkerShare
{
    std::shared_ptr<CQoeProcess> process;
    std::shared_ptr<CDiagDraw> overlay;
    // Members are destroyed last to first, so this would go before the others; WorkerThread
    // therefore takes it out before it deletes the share.
    UniqueModule module;
};

QOE_ERROR FrameErrorKind(uint32_t code)
{
    // This is 20 - 7 + 1 = 14. Code 1 gives 7 and code 14 gives 20; a negative code has become a
    // large unsigned one and is caught by the upper limit.
    constexpr uint32_t LAST_CODE = QOE_ERROR_FRAME_ENCODING - QOE_ERROR_FRAME_TIMESTAMP + 1;
    if (code == 0 || code > LAST_CODE)
        return QOE_ERROR_FRAME_CODE_0;
    return static_cast<QOE_ERROR>(QOE_ERROR_FRAME_TIMESTAMP + code - 1);
}

std::shared_ptr<CDiagDraw> MakeOverlay(HWND window, const SYSTEMTIME& startTime)
{
    try
    {
        return std::make_shared<CDiagDraw>(window, startTime, CQoeProcess::LIST_CAPACITY);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

} // namespace

// The start time is declared before the overlay in the class, so it is already set when
// MakeOverlay reads it. The order of the members must stay so.
CQoeProcess::CQoeProcess(HWND window) : m_stStartTime(LocalTimeNow()), m_pOverlay(MakeOverlay(window, m_stStartTime)) {}

CQoeProcess::~CQoeProcess()
{
    // A running worker holds a share of this object, so destruction cannot be what ends it: Stop
    // has to be called while the object is still owned.
    Stop();
}

void CQoeProcess::Start()
{
    if (StartWorker())
        return;
    m_pOverlay.reset();
    m_bStop = true;
}

bool CQoeProcess::StartWorker()
{
    std::unique_ptr<WorkerShare> share(new (std::nothrow)
                                           WorkerShare{shared_from_this(), m_pOverlay, ReferenceModule()});
    // Without the event the worker's wait would fail at once and its loop would spin. The share
    // stays owned here until the thread has it, so a failure frees it.
    if (!share || !share->module || !m_stopEvent.IsCreated() || !m_worker.Start(WorkerThread, share.get()))
        return false;

    std::ignore = share.release(); // it is the worker's now
    return true;
}

void CQoeProcess::Stop()
{
    // The flag goes before the event, so that a worker woken by the event finds it set and does
    // not run another tick.
    m_bStop = true;
    m_stopEvent.Set();
    // A worker that is late is left to finish. Nothing below takes anything away from it.
    m_worker.Stop(WORKER_STOP_LIMIT_MS);

    // The report reads the error records and checks whether there is an overlay, so it comes
    // before both are dropped.
    WriteReport();
    m_pOverlay.reset();
    ClearLists();
}

DWORD WINAPI CQoeProcess::WorkerThread(void* share)
{
    std::unique_ptr<WorkerShare> owned(static_cast<WorkerShare*>(share));
    owned->process->RunWorker(owned->overlay.get());

    // The reference may be the module's last, so the thread cannot come back here after giving it up.
    const HMODULE module = owned->module.release();
    // FreeLibraryAndExitThread does not return, so no destructor of a local would run after it.
    // The share must be deleted by hand, while the module is still loaded.
    owned.reset();
    FreeLibraryAndExitThread(module, 0);
}

void CQoeProcess::RunWorker(CDiagDraw* overlay)
{
    while (!m_bStop)
    {
        Tick(overlay);
        // The event cuts this wait short when Stop sets it. The interval is read anew in each
        // round, so a changed frame rate takes effect from the next wait.
        m_stopEvent.Wait(m_nFrameIntervalMs);
    }
}

void CQoeProcess::Tick(CDiagDraw* overlay)
{
    // An exception that left the thread's procedure would end the whole process.
    try
    {
        QoeCurveData data;
        // Runs without an overlay too, since the report's counts and records come from the
        // analysis.
        ComputeCurve(m_nCurveType, data);
        if (overlay)
            overlay->Draw(&data);
    }
    catch (const std::bad_alloc&)
    {
        // The next tick tries again.
    }
}

SYSTEMTIME CQoeProcess::MessageTime(int type, const SYSTEMTIME* given)
{
    switch (type)
    {
    case STATISTIC_TYPE_FLOW_SENT_INTERVAL:
    case STATISTIC_TYPE_RENDER_INTERVAL:
    case STATISTIC_TYPE_RENDER_TIME:
    case STATISTIC_TYPE_FRAME_TIME:
    case STATISTIC_TYPE_DECODE_ERROR:
    case STATISTIC_TYPE_FRAME_ERROR:
    case STATISTIC_TYPE_RENDER_ERROR:
        return given && given->wYear != 0 ? *given : LocalTimeNow();
    default:
        return {};
    }
}

void CQoeProcess::OnStatisticMessage(int type, int64_t a, int64_t b, const SYSTEMTIME& time)
{
    // Keeps messages from filling the lists again after Stop has cleared them.
    if (m_bStop)
        return;

    switch (type)
    {
    case STATISTIC_TYPE_FLOW_SENT_INTERVAL:
        return StoreSample(m_flowSentIntervals, a, b, time);
    case STATISTIC_TYPE_RENDER_INTERVAL:
        return StoreSample(m_renderIntervals, a, b, time);
    case STATISTIC_TYPE_RENDER_TIME:
        return StoreSample(m_renderTimes, a, b, time);
    case STATISTIC_TYPE_FRAME_TIME:
        return StoreSample(m_frameTimes, a, b, time);
    case STATISTIC_TYPE_DECODE_ERROR:
        return StoreEvent(m_decodeErrors, QOE_ERROR_DECODE, b, time);
    case STATISTIC_TYPE_FRAME_ERROR:
        return StoreEvent(m_frameErrors, FrameErrorKind(static_cast<uint32_t>(a)), b, time);
    case STATISTIC_TYPE_RENDER_ERROR:
        return StoreEvent(m_renderErrors, QOE_ERROR_RENDER, b, time);
    case STATISTIC_TYPE_FRAME_INTERVAL:
        return SetFrameInterval(a);
    case STATISTIC_TYPE_DECODE_CAPABILITY:
        // Stored before the flag, so whoever sees the flag set also finds a value.
        m_nDecodeCapability = static_cast<int32_t>(a);
        m_bCapabilityKnown = true;
        return;
    case STATISTIC_TYPE_PLAY_MODE:
        m_nPlayMode = static_cast<int32_t>(a);
        return;
    case STATISTIC_TYPE_FRAME_RATE:
        m_nFrameRate = static_cast<int32_t>(a);
        return;
    default:
        return;
    }
}

void CQoeProcess::StoreSample(SampleList& list, int64_t microseconds, int64_t frame, const SYSTEMTIME& time)
{
    const auto valueMs = static_cast<uint32_t>(microseconds / US_PER_MS);
    // The number is raised before Push is entered, so it relies on callers being serialised by
    // g_DiagTableMutex.
    list.Push({list.nextSeq++, valueMs, static_cast<uint32_t>(frame), time});
}

void CQoeProcess::StoreEvent(EventList& list, QOE_ERROR kind, int64_t frame, const SYSTEMTIME& time)
{
    list.Push({kind, static_cast<uint32_t>(frame), time});
}

void CQoeProcess::SetFrameInterval(int64_t microseconds)
{
    // Beyond these, the rate or the interval would round to 0.
    if (microseconds < US_PER_MS || microseconds > US_PER_SECOND)
        return;

    // Both divisions round down, and the interval comes from the rounded rate: 33367 microseconds
    // give 29 fps and then 34 ms.
    const auto fps = static_cast<int32_t>(US_PER_SECOND / microseconds);
    m_nFps = fps;
    m_nFrameIntervalMs = MS_PER_SECOND / fps;
}

void CQoeProcess::SetCurveType(int32_t curveType)
{
    m_nCurveType = curveType;
    if (m_pOverlay)
        m_pOverlay->SetCurveType(curveType);
}

bool CQoeProcess::SetParam(int type, const char* value)
{
    if (type == DIAG_PARAM_EVENT_TIME_SUFFIX)
        m_strEventTimeSuffix = value;
    else if (type == DIAG_PARAM_START_TIME_SUFFIX)
        m_strStartTimeSuffix = value;

    if (!m_pOverlay)
        return false;
    // Both texts go together, whichever has changed. They are kept even without an overlay, as the
    // report uses the event suffix.
    m_pOverlay->SetSuffixes(m_strEventTimeSuffix, m_strStartTimeSuffix);
    return true;
}

void CQoeProcess::ClearLists()
{
    m_renderIntervals.Clear();
    m_renderTimes.Clear();
    m_renderErrors.Clear();
    m_frameTimes.Clear();
    m_flowSentIntervals.Clear();
    m_frameErrors.Clear();
    m_decodeErrors.Clear();
    m_errorRecords.Clear();
}

} // namespace Corvane
