#pragma once
// The run log file: created afresh for each run, written line by line through a buffer that is
// written out when full, at least once a second (by a small flusher thread), at every error and at
// the end, so a crash loses at most about a second of log. Lines end with CR LF; bytes as given.
// WriteLine and Flush run on the worker; the flusher runs on its own thread; all share one mutex.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

class CRunLog {
public:
    CRunLog() = default;
    CRunLog(const CRunLog&) = delete;
    CRunLog& operator=(const CRunLog&) = delete;
    ~CRunLog();

    // Creates the file (replacing one of that name) and starts the flusher. False with the thread's
    // last error set when it cannot be created.
    bool Create(const std::string& strPath);
    bool IsOpen() const { return m_fd >= 0; }

    // Appends `strFirst`, `strSecond` and CR LF. False when a write of the buffer failed just now
    // (the buffered lines are lost, as a failed write loses its line).
    bool WriteLine(std::string_view strFirst, std::string_view strSecond = {});
    // Writes out what is buffered. False when the write failed.
    bool Flush();
    // Flushes, stops the flusher and closes the file. False when the last write failed.
    bool Close();

    // How many writes of the flusher thread failed since the last call (the worker reports them).
    int TakeBackgroundFailures() { return m_nBackgroundFailures.exchange(0); }

    static constexpr size_t BUFFER_SIZE = 64 * 1024;

private:
    bool FlushLocked();
    void FlusherLoop(std::stop_token stop);

    int m_fd = -1;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::string m_strBuffer;
    std::atomic<int> m_nBackgroundFailures{0};
    std::jthread m_flusher;
};
