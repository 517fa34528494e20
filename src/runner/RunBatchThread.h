#pragma once
// The worker's run: the log header, the counting pass, the processing pass, the stop line and the
// summary, then the end of the run. Runs on the worker.
#include <string>
#include <string_view>

class RunContext;

// What the worker's run ended with.
struct CRunOutcome {
    bool m_bProcessingStopped = false;   // the processing pass was stopped (Cancel, Yes, error maximum)
    int m_nStopSignal = 0;               // the signal that stopped the run, as its log says (0: none)
};

// Runs the batch with the context's open log; closes the log at the end. The stop flag is set when it returns.
CRunOutcome RunBatchThread(RunContext& ctx);

// The log path of a batch file: the install folder, the batch file's name from its last "/" on cut
// at its last dot, then ".log" ("/opt/tarvex" and "/jobs/night.qmr" give "/opt/tarvex/night.log"; a
// batch never saved gives the install folder followed by ".log"). Empty when the install folder is
// no absolute path: then there is nowhere to write a log.
std::string BuildLogPath(std::string_view strInstallPath, std::string_view strBatchPath);
// The log of a preview, beside the run's so that a preview never replaces the last run's log:
// ".preview.log" in place of ".log" ("/opt/tarvex/night.preview.log").
std::string BuildPreviewLogPath(std::string_view strInstallPath, std::string_view strBatchPath);

// The first line of a preview's log.
inline constexpr char PREVIEW_LOG_LINE[] =
    "PREVIEW: nothing was copied, created, deleted or run; this log says what a run would do.";
