#include "runner/CRunDriver.h"

#include "settings/StringTable.h"
#include "model/CBatch.h"
#include "platform/LastError.h"
#include "runner/LogOperations.h"
#include "runner/RunBatchThread.h"
#include "runner/RunContext.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace {
// Tries of the worker after the log's flusher gave its thread up, a millisecond apart.
constexpr int WORKER_RETRIES = 200;
}

CRunDriver::CRunDriver(const CBatch& batch, IProgressDisplay& display, CRunOptions options)
    : m_batch(batch), m_display(display), m_options(std::move(options))
{
}

CRunDriver::~CRunDriver()
{
    m_flags.m_bStop.store(true);
    Join();
}

bool CRunDriver::Start()
{
    if (m_pContext)
        return false;
    m_display.SetPhase(ERunPhase::COUNTING);
    m_pContext = std::make_unique<RunContext>(m_batch, m_display, m_flags, m_options);

    m_strLogPath = m_options.IsPreview() ? BuildPreviewLogPath(m_options.m_strInstallPath, m_batch.m_strFilePath)
                                         : BuildLogPath(m_options.m_strInstallPath, m_batch.m_strFilePath);
    std::string strWhy;
    std::string strMessage;
    if (m_strLogPath.empty()) {
        strWhy = "the \"Install Path\" setting is no absolute folder (\"" + m_options.m_strInstallPath + "\")";
    } else {
        // A preview's log never becomes the "Log File" of the last run.
        if (m_options.m_fnStoreLogPath && !m_options.IsPreview())
            m_options.m_fnStoreLogPath(m_strLogPath);
        switch (m_pContext->m_log.Create(m_strLogPath)) {
        case CRunLog::ECreate::CREATED:
            break;
        case CRunLog::ECreate::IN_USE:
            strMessage = "The log file \"" + m_strLogPath + "\" is in use by another run; this run was not started.";
            break;
        case CRunLog::ECreate::FAILED:
            strWhy = platform::ErrorText(platform::GetLastError());
            break;
        }
    }
    if (!strWhy.empty())
        strMessage = "The log file \"" + m_strLogPath + "\" cannot be created: " + strWhy + ".";
    if (!strMessage.empty()) {
        m_bLogFailed = true;
        m_display.ShowMessage(strMessage, LoadString(IDS_APP_TITLE), EMessageIcon::STOP);
        m_pContext.reset();
        m_flags.m_bStop.store(true);
        m_bEnded.store(true, std::memory_order_release);
        m_display.SetPhase(ERunPhase::ENDED);
        return false;
    }
    m_display.StartClock();
    m_flags.m_bRunning.store(true);
    // The worker is the one thread a run cannot do without: where the system makes no thread for
    // it, the log's flusher gives its own up and the worker is tried again (for up to
    // 200 ms: a thread that has ended is counted by the system a moment longer).
    bool bFlusherStopped = false;
    for (int nTry = 0;; ++nTry) {
        try {
            m_worker = std::jthread([this] {
                // runs on the worker
                CRunOutcome outcome = RunBatchThread(*m_pContext);
                m_bProcessingStopped = outcome.m_bProcessingStopped;
                m_nLoggedStopSignal = outcome.m_nStopSignal;
                m_bEnded.store(true, std::memory_order_release);
                m_display.SetPhase(ERunPhase::ENDED);
            });
            return true;
        } catch (const std::system_error& e) {
            if (nTry == 0 && m_pContext->m_log.StopFlusher())
                bFlusherStopped = true;
            if (bFlusherStopped && nTry < WORKER_RETRIES) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            EndWithoutWorker(e.code().value());
            return false;
        }
    }
}

void CRunDriver::EndWithoutWorker(int nError)
{
    // Nothing else runs yet: the log is written here, with the one error, and closed.
    RunContext& ctx = *m_pContext;
    WriteLogHeader(ctx);
    WriteLog(ctx, "ERROR: ", platform::FormatMessage(nError));
    ctx.AddCount(ERunCounter::ERROR_COUNT);
    WriteSummary(ctx, m_display.GetElapsedText());
    CloseLog(ctx);
    m_bNoWorker = true;
    m_flags.m_bStop.store(true);
    m_display.SetPhase(ERunPhase::FINISHED);
    m_display.ShowMessage("The run cannot be started: no thread can be made for it (" + platform::ErrorText(nError) +
                              ").",
                          LoadString(IDS_APP_TITLE), EMessageIcon::STOP);
    m_bEnded.store(true, std::memory_order_release);
    m_display.SetPhase(ERunPhase::ENDED);
}

void CRunDriver::StopCounting() { m_flags.m_bStopCounting.store(true); }

bool CRunDriver::Cancel()
{
    // The button reads "OK" once the worker has finished; with no run in progress it just closes.
    const bool bClose = !m_flags.m_bRunning.load() || (m_flags.IsStopped() && IsEnded());
    // Set after bClose is worked out, so the result reflects the state before this press and not
    // the stop it requests.
    m_flags.m_bStop.store(true);
    return bClose;
}

CRunDriver::CCloseResult CRunDriver::Close()
{
    CCloseResult result;
    m_flags.m_bStop.store(true);
    Join();
    const uint32_t nSwitches = m_options.m_nRunSwitches;
    const bool bAnySwitch = (nSwitches & (RUN_SWITCH_I | RUN_SWITCH_VO | RUN_SWITCH_VS)) != 0;
    // Views are refreshed only for a run begun without any of the three switches and with the
    // option on. m_bRunning is read before it is cleared below, so a second Close asks for no
    // refresh.
    result.m_bRefreshViews =
        !bAnySwitch && m_flags.m_bRunning.load() && (m_options.m_dwOptFlags & OPT_REFRESH_VIEWS) != 0;
    m_flags.m_bRunning.store(false);
    result.m_bEndProgram = (nSwitches & RUN_SWITCH_VO) != 0;
    return result;
}

void CRunDriver::Join()
{
    // False when no worker was started or it was joined before, so the destructor may follow
    // Close. Must not be reached from the worker itself, which is where the display is told of
    // ENDED after a run.
    if (m_worker.joinable())
        m_worker.join();
}

int32_t CRunDriver::GetErrorCount() const
{
    return m_pContext ? m_pContext->GetCount(ERunCounter::ERROR_COUNT) : 0;
}

void CRunDriver::StopBySignal(int nSignal)
{
    m_flags.m_nStopSignal.store(nSignal);
    m_flags.m_bStop.store(true);
}

int CRunDriver::GetExitCode() const
{
    // A signal counts as the log says: one that came after the summary stopped nothing.
    if (m_bLogFailed || m_bNoWorker || m_nLoggedStopSignal != 0)
        return 1;
    if (m_pContext && m_pContext->m_log.HasFailed())
        return 1;
    return GetErrorCount() > 0 ? 1 : 0;
}
