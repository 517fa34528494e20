#pragma once
// The four run-wide flags: the only state that the worker shares, without a lock, with the
// user-interface thread (the dialog's buttons, the end of the run) and with the signal watch's
// thread of an unattended run (m_nStopSignal, then m_bStop). Each is set by one side and polled by
// the other.
#include <atomic>

struct CRunFlags {
    std::atomic<bool> m_bStop{false};          // Cancel, a Yes to an error question, the error maximum, the end
    std::atomic<bool> m_bRunning{false};       // set just before the worker starts, cleared when the run is closed
    std::atomic<bool> m_bStopCounting{false};  // the Stop Counting button
    std::atomic<int> m_nStopSignal{0};         // the signal that ended an unattended run (set before m_bStop)

    bool IsStopped() const { return m_bStop.load(std::memory_order_relaxed); }
    bool IsCountingStopped() const { return m_bStopCounting.load(std::memory_order_relaxed); }
    int GetStopSignal() const { return m_nStopSignal.load(); }
};
