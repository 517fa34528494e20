#pragma once
// Drives one run of a batch file for whoever shows it: the "Process Files" dialog or the headless
// run. Start (the dialog's Start Batch File) creates the run's context, stores the log path as the
// "Log File" setting, creates the log, starts the clock and one worker thread; Cancel, Stop Counting
// and Close are the dialog's buttons. The batch and the display must outlive the driver; the
// destructor stops and joins the worker.
//
// Threads: every member is called on one thread (the user-interface thread); the worker reaches the
// display only through IProgressDisplay and marks its end with ERunPhase::ENDED.
#include "runner/CRunFlags.h"
#include "runner/CRunOptions.h"
#include "runner/IProgressDisplay.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

class CBatch;
class RunContext;

class CRunDriver {
public:
    CRunDriver(const CBatch& batch, IProgressDisplay& display, CRunOptions options);
    CRunDriver(const CRunDriver&) = delete;
    CRunDriver& operator=(const CRunDriver&) = delete;
    ~CRunDriver();

    // Starts the run. False when the log cannot be created or another run holds it, or when no
    // thread can be made for the worker (the log then holds that one error): the message has been
    // shown (stop icon), no run takes place, and the program is to end with GetExitCode() (1).
    bool Start();

    // Stop Counting: ends the counting pass early (the total becomes "Unknown"). Any thread.
    void StopCounting();
    // Sets the stop flag: every loop of the run winds up at its next check. Any thread.
    void RequestStop() { m_flags.m_bStop.store(true); }
    // The same for a signal that ends the program: a running script's group is ended, the log
    // gets the stop line naming the signal, and the exit code is 1. Any thread.
    void StopBySignal(int nSignal);

    // Cancel or OK. True when the dialog is to close now (the run has finished, or none runs);
    // otherwise a stop is requested, the worker winds up, and the dialog stays open.
    bool Cancel();

    // What closing the dialog decides (Close() releases what the run still holds).
    struct CCloseResult {
        bool m_bRefreshViews = false;   // post Refresh: an interactive run, and the option is on
        bool m_bEndProgram = false;     // "/VO": closing the dialog ends the program
    };
    // Closes the run after the worker has ended (joins it if needed).
    CCloseResult Close();

    // Waits for the worker to end.
    void Join();
    // True once the worker has ended.
    bool IsEnded() const { return m_bEnded.load(std::memory_order_acquire); }

    // The process exit code of an unattended run: 1 when errors were counted, the log could not be
    // created or written, or a signal stopped the run before its summary; else 0. Valid after the
    // worker has ended.
    int GetExitCode() const;
    int32_t GetErrorCount() const;
    // The processing pass was stopped (the canceled message was due). Valid after the worker has ended.
    bool WasProcessingStopped() const { return m_bProcessingStopped; }
    const std::string& GetLogPath() const { return m_strLogPath; }
    const CRunFlags& GetFlags() const { return m_flags; }

private:
    // No worker could be made: the log gets the error and the summary, the message is shown.
    void EndWithoutWorker(int nError);

    const CBatch& m_batch;
    IProgressDisplay& m_display;
    const CRunOptions m_options;
    CRunFlags m_flags;
    std::unique_ptr<RunContext> m_pContext;
    std::string m_strLogPath;
    std::atomic<bool> m_bEnded{false};
    bool m_bLogFailed = false;
    bool m_bNoWorker = false;         // the run could not start: no thread for its worker
    bool m_bProcessingStopped = false;
    int m_nLoggedStopSignal = 0;      // the signal the log names as the run's stop
    std::jthread m_worker;
};
