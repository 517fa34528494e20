#pragma once
// An elapsed-time clock that counts whole seconds of running time, as the dialog's one-second timer
// does: it stands still while paused. Any thread.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

class CRunClock {
public:
    void Start();
    void Pause();
    void Resume();
    // Whole seconds run so far.
    int64_t GetSeconds() const;
    // "%d:%d:%d": hours, minutes, seconds, no zero padding (61 s give "0:1:1").
    std::string GetText() const;

    static std::string FormatElapsed(int64_t nSeconds);

private:
    using Clock = std::chrono::steady_clock;
    mutable std::mutex m_mutex;
    Clock::duration m_accumulated{};
    Clock::time_point m_started{};
    bool m_bRunning = false;
};
