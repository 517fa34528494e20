#pragma once
// What a run needs from the settings and the command line, filled by whoever starts the run (the
// unattended run reads it from CSettings, tests fill it directly), so the runner itself reads no setting.
#include "runner/RunMode.h"

#include <cstdint>
#include <functional>
#include <string>

class IDecisionSink;

struct CRunOptions {
    uint32_t m_dwOptFlags = 0;      // "OptFlags" of the "Options" section (OPT_* bits)
    uint32_t m_nRunSwitches = 0;    // RUN_SWITCH_* bits of the command line
    // Threads that work on the run: 0 automatic (up to eight, see ResolveThreads); 1 is the
    // one-thread run, with nothing handed to other threads.
    int m_nThreads = 0;
    std::string m_strInstallPath;   // "Install Path": the folder the run log is written to
    // Stores the log path as the "Log File" setting before the log is created; may be empty.
    std::function<void(const std::string&)> m_fnStoreLogPath;
    // Seconds by which two last-write times may differ and still count as equal in a sync and a
    // backup; 0: as the destination's file system keeps times (2 for FAT and exFAT, else 1).
    int32_t m_nTimeTolerance = 0;
    // Gets one record per decision of the run, on the worker; may be null. Must outlive the run.
    IDecisionSink* m_pDecisionSink = nullptr;

    bool IsInvisible() const { return (m_nRunSwitches & RUN_SWITCH_I) != 0; }
    // A preview ("--preview"): the run's walk and log, with nothing changed and no script run.
    bool IsPreview() const { return (m_nRunSwitches & RUN_SWITCH_PREVIEW) != 0; }
    // The thread count the run uses: m_nThreads, or the automatic one for 0 (and for a negative value).
    int ResolveThreads() const;
};
