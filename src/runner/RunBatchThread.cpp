/*
 * Takes a batch from counting through processing to a closed log. Counting comes first because its
 * result sets the total and the progress range. The summary is written on every path, for an empty
 * batch or an early stop too. The two path builders work on text alone.
 */
#include "runner/RunBatchThread.h"

#include "settings/StringTable.h"
#include "model/CBatch.h"
#include "runner/CountingPass.h"
#include "runner/EntryPaths.h"
#include "runner/LogOperations.h"
#include "runner/ProcessingPass.h"
#include "runner/RunContext.h"

std::string BuildLogPath(std::string_view strInstallPath, std::string_view strBatchPath)
{
    if (!IsUsablePath(strInstallPath))
        return {};
    std::string_view strFolder = strInstallPath;
    // Trailing slashes go because the name brings its own: "/opt/tarvex/" and "/night" would
    // otherwise give a double slash.
    while (!strFolder.empty() && strFolder.back() == '/')
        strFolder.remove_suffix(1);
    std::string_view strName;
    // The slash stays in the name: "/jobs/night.qmr" gives "/night.qmr". A bare "night.qmr" gets
    // its slash further down.
    if (size_t nSlash = strBatchPath.rfind('/'); nSlash != std::string_view::npos)
        strName = strBatchPath.substr(nSlash);
    else if (!strBatchPath.empty())
        strName = strBatchPath;
    // Searched in the name only, so a dot in a folder, as in "/jobs.d/night", cuts nothing.
    if (size_t nDot = strName.rfind('.'); nDot != std::string_view::npos)
        strName = strName.substr(0, nDot);
    std::string strPath(strFolder);
    if (!strName.empty() && strName.front() != '/')
        strPath += '/';
    strPath += strName;
    strPath += ".log";
    return strPath;
}

std::string BuildPreviewLogPath(std::string_view strInstallPath, std::string_view strBatchPath)
{
    std::string strPath = BuildLogPath(strInstallPath, strBatchPath);
    // 4 is the length of ".log", which every non-empty result of BuildLogPath ends with.
    if (!strPath.empty())
        strPath.insert(strPath.size() - 4, ".preview");
    return strPath;
}

CRunOutcome RunBatchThread(RunContext& ctx)
{
    CRunOutcome outcome;
    if (ctx.IsPreview())
        WriteLog(ctx, PREVIEW_LOG_LINE);
    bool bStopLine = false;   // the log says why it ends here
    if (ctx.m_batch.GetEntryCount() == 0) {
        ctx.m_display.ShowMessage("The Batch File is empty.", LoadString(IDS_APP_TITLE), EMessageIcon::NONE);
    } else if (!ctx.IsStopped()) {
        WriteLogHeader(ctx);
        if (CountEntries(ctx) != ECountResult::STOPPED) {
            // "Unknown" is also the marker the summary tests to put a real number in its place.
            ctx.m_strTotal = ctx.IsCountingStopped() ? std::string("Unknown") : std::to_string(ctx.m_nFileCounter);
            ctx.m_display.SetTotal(ctx.m_strTotal);
            ctx.m_display.SetPhase(ERunPhase::PROCESSING);
            // A negative count would wrap to a huge unsigned range, so it becomes 0.
            ctx.m_display.SetProgressRange(ctx.m_nFileCounter > 0 ? static_cast<uint32_t>(ctx.m_nFileCounter) : 0);
            if (!ctx.IsStopped()) {
                // What killed runs left goes first; this run's record goes once nothing of it is left.
                if (!ctx.IsPreview())
                    ctx.m_tempSweep.Begin(ctx.m_options.m_strInstallPath);
                const EWalkResult nResult = ProcessEntries(ctx);
                // Reached after a stopped pass too, before the stop line is logged.
                ctx.m_tempSweep.End();
                if (nResult == EWalkResult::STOPPED) {
                    outcome.m_bProcessingStopped = true;
                    WriteStopLine(ctx);
                    bStopLine = true;
                }
            }
        }
    }
    // The summary.
    if (ctx.m_strTotal == "Unknown") {
        // The first operand is widened so that the whole sum runs in 64 bits. Errors are left out:
        // 3 copied, 1 synced, 2 not synced and 0 deleted give "6".
        const int64_t nSum = static_cast<int64_t>(ctx.GetCount(ERunCounter::COPY)) + ctx.GetCount(ERunCounter::SYNC) +
                             ctx.GetCount(ERunCounter::DIDNT_SYNC) + ctx.GetCount(ERunCounter::DELETE);
        ctx.m_strTotal = std::to_string(nSum);
        ctx.m_display.SetTotal(ctx.m_strTotal);
    }
    // A signal says why the log ends here wherever it landed: in a pass, in the last entry, after
    // the walk. One that comes after this stopped nothing and is not the run's to report.
    outcome.m_nStopSignal = ctx.m_flags.GetStopSignal();
    if (outcome.m_nStopSignal != 0 && !bStopLine)
        WriteStopLine(ctx);
    WriteSummary(ctx, ctx.m_display.GetElapsedText());
    FlushLog(ctx);
    ctx.SetStop();
    ctx.m_display.SetPhase(ERunPhase::FINISHED);
    // Tests the outcome, since the stop flag is set by now however the run ended.
    if (outcome.m_bProcessingStopped && !ctx.IsInvisible())
        ctx.m_display.ShowMessage("Process canceled by user.  Hit OK to continue.", "Process stopped.",
                                  EMessageIcon::NONE);
    CloseLog(ctx);
    return outcome;
}
