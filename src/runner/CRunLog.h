#pragma once
// The run log file: created afresh for each run and held by that run alone (a lock on the open
// file), written line by line through a buffer that is written out when full, at least once a
// second (by a small flusher thread), at every error and at the end, so a crash loses at most
// about a second of log. Lines end with CR LF; bytes as given.
// WriteLine, Flush and Close run on the worker; the flusher runs on its own thread; all share one mutex.
#include "platform/CLogFile.h"

#include <atomic>
#include <chrono>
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

    enum class ECreate { CREATED, IN_USE, FAILED };
    // Creates the file (replacing one of that name that no run holds) and starts the flusher.
    // IN_USE, with the file untouched, while another run holds it; FAILED with the thread's last
    // error set when it cannot be created.
    ECreate Create(const std::string& strPath);
    bool IsOpen() const { return m_file.IsOpen(); }
    const std::string& GetPath() const { return m_strPath; }

    // Appends `strFirst`, `strSecond` and CR LF. False when a write of the buffer failed just now
    // (the buffered lines are lost, as a failed write loses its line).
    bool WriteLine(std::string_view strFirst, std::string_view strSecond = {});
    // Writes out what is buffered. False when the write failed.
    bool Flush();
    // Flushes, stops the flusher and closes the file. False when the last write or the close failed.
    bool Close();
    // Ends the flusher thread and keeps the file open (the buffer is then written when it fills,
    // at every error and at the end), for a run that needs the thread more. False when none ran.
    bool StopFlusher();

    // True once any write of this log has failed (the worker's, the flusher's or the close).
    bool HasFailed() const { return m_nFirstError.load(std::memory_order_relaxed) != 0; }
    // The error code of the first failure, the first time it is asked for after that failure;
    // 0 otherwise. So a run reports a log that cannot be written once.
    int TakeFirstFailure();

    static constexpr size_t BUFFER_SIZE = 64 * 1024;
    static constexpr std::chrono::milliseconds FLUSH_PERIOD{100};

private:
    bool FlushLocked();
    void RecordFailure(int nError);
    void FlusherLoop(std::stop_token stop);

    platform::CLogFile m_file;
    std::string m_strPath;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::string m_strBuffer;
    std::atomic<int> m_nFirstError{0};
    std::atomic<bool> m_bFailureTaken{false};
    std::jthread m_flusher;
};
