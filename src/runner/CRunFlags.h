#pragma once
// The three run-wide flags: the only state that both the user-interface thread and the worker write.
// Each is set by one side and polled by the other, without a lock.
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
