#pragma once
// The record that every step of a run shares: the batch, the progress display, the run-wide flags,
// the run's options (a preview among them), the file counter and the six result counters, the run log, and the walks'
// reusable buffers. Created by the run driver; used by the worker only, once the worker runs.
#include "runner/CDecisionRecorder.h"
#include "runner/CPreview.h"
#include "runner/CRunFlags.h"
#include "runner/CRunLog.h"
#include "runner/CRunOptions.h"
#include "runner/CStaleTempSweep.h"
#include "runner/CTimeTolerance.h"
#include "runner/CWalkScratch.h"
#include "runner/IProgressDisplay.h"
#include "runner/RunMode.h"

#include <array>
#include <cstdint>
#include <string>

class CBatch;
class CCopyPipeline;

class RunContext {
public:
    RunContext(const CBatch& batch, IProgressDisplay& display, CRunFlags& flags, CRunOptions options);
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    bool IsStopped() const { return m_flags.IsStopped(); }
    void SetStop() { m_flags.m_bStop.store(true); }
    bool IsCountingStopped() const { return m_flags.IsCountingStopped(); }
    bool IsInvisible() const { return (m_options.m_nRunSwitches & RUN_SWITCH_I) != 0; }
    // A preview: every step that would change the file system asks m_preview instead.
    bool IsPreview() const { return m_options.IsPreview(); }
    bool AreErrorBoxesSuppressed() const { return (m_options.m_dwOptFlags & OPT_SUPPRESS_ERROR_BOXES) != 0; }

    int32_t GetCount(ERunCounter nCounter) const { return m_anCounts[static_cast<size_t>(nCounter)]; }
    // Counter + 1, shown.
    void AddCount(ERunCounter nCounter);
    // The file counter, shown in "Files left to process:".
    void SetFileCounter(int32_t nValue);

    const CBatch& m_batch;
    IProgressDisplay& m_display;
    CRunFlags& m_flags;
    const CRunOptions m_options;

    int32_t m_nFileCounter = 0;
    std::array<int32_t, RUN_COUNTER_COUNT> m_anCounts{};
    std::string m_strTotal = "0";     // the text of the total field
    bool m_bErrorMaximumReached = false;   // an unattended run's error maximum stopped it
    CRunLog m_log;
    CWalkScratch m_walk;
    CStaleTempSweep m_tempSweep;   // what killed runs left in the destination folders
    CPreview m_preview;            // a preview's stand-ins for the changes (unused by a run)
    CDecisionRecorder m_decisions;   // the decisions for the options' sink, made with the log lines
    CTimeTolerance m_timeTolerance;   // the sync's time compare per destination file system
    // The threads that copy ahead of the walk while the processing pass runs with more than one
    // thread; null otherwise.
    CCopyPipeline* m_pPipeline = nullptr;
};
