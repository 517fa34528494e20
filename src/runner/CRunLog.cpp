/*
 * Lines gather in m_strBuffer under m_mutex, and FlushLocked alone writes them to the file,
 * whether called by WriteLine, Flush, Close or the flusher thread. A failed write does not stop
 * the log: its first error code is kept for HasFailed and TakeFirstFailure.
 */
#include "runner/CRunLog.h"

#include "platform/LastError.h"

#include <cerrno>
#include <chrono>
#include <system_error>

CRunLog::~CRunLog() { Close(); }

CRunLog::ECreate CRunLog::Create(const std::string& strPath)
{
    // Ends an earlier flusher first, so the fields below can be reset without the lock.
    Close();
    m_strPath = strPath;
    m_nFirstError.store(0);
    m_bFailureTaken.store(false);
    switch (m_file.Open(strPath)) {
    case platform::CLogFile::EOpen::OPENED:
        break;
    case platform::CLogFile::EOpen::IN_USE:
        return ECreate::IN_USE;
    case platform::CLogFile::EOpen::FAILED:
        return ECreate::FAILED;
    }
    m_strBuffer.clear();
    m_strBuffer.reserve(BUFFER_SIZE);
    try {
        m_flusher = std::jthread([this](std::stop_token stop) { FlusherLoop(stop); });
    } catch (const std::system_error&) {
        // No thread to be had: the log is written when its buffer fills, at every error and at the end.
    }
    return ECreate::CREATED;
}

bool CRunLog::WriteLine(std::string_view strFirst, std::string_view strSecond)
{
    std::lock_guard lock(m_mutex);
    if (!m_file.IsOpen())
        return true;
    bool bOk = true;
    const size_t nLength = strFirst.size() + strSecond.size() + 2;
    // Flushing before the append keeps a line whole within one write: with 65,530 bytes held, a
    // line of 10 plus CR LF would reach 65,542, over 65,536.
    if (m_strBuffer.size() + nLength > BUFFER_SIZE && !m_strBuffer.empty())
        bOk = FlushLocked();
    m_strBuffer.append(strFirst);
    m_strBuffer.append(strSecond);
    m_strBuffer.append("\r\n", 2);
    if (m_strBuffer.size() >= BUFFER_SIZE)
        bOk = FlushLocked() && bOk;
    return bOk;
}

bool CRunLog::Flush()
{
    std::lock_guard lock(m_mutex);
    return FlushLocked();
}

bool CRunLog::FlushLocked()
{
    if (!m_file.IsOpen() || m_strBuffer.empty())
        return true;
    const bool bOk = m_file.Write(m_strBuffer);
    if (!bOk)
        RecordFailure(platform::GetLastError());
    // Cleared after a failure too, so the buffer cannot grow while writes keep failing.
    m_strBuffer.clear();
    return bOk;
}

void CRunLog::RecordFailure(int nError)
{
    int nNone = 0;
    // Stores only while the value is still 0, so later errors do not replace the first; EIO stands
    // in for a code of 0, which would read as no failure.
    m_nFirstError.compare_exchange_strong(nNone, nError != 0 ? nError : EIO);
}

int CRunLog::TakeFirstFailure()
{
    const int nError = m_nFirstError.load(std::memory_order_relaxed);
    if (nError == 0 || m_bFailureTaken.exchange(true))
        return 0;
    return nError;
}

void CRunLog::FlusherLoop(std::stop_token stop)
{
    // runs on the flusher thread
    std::unique_lock lock(m_mutex);
    while (!stop.stop_requested()) {
        // The predicate is always false, so only the period or a stop request ends the wait; the
        // mutex is free meanwhile for WriteLine.
        m_wake.wait_for(lock, stop, FLUSH_PERIOD, [] { return false; });
        FlushLocked();
    }
}

bool CRunLog::StopFlusher()
{
    if (!m_flusher.joinable())
        return false;
    m_flusher.request_stop();
    m_flusher.join();
    return true;
}

bool CRunLog::Close()
{
    // Joined before the lock is taken: the flusher needs the mutex to leave its wait, so joining
    // under it would deadlock.
    if (m_flusher.joinable()) {
        m_flusher.request_stop();
        m_flusher.join();
    }
    std::lock_guard lock(m_mutex);
    if (!m_file.IsOpen())
        return true;
    bool bOk = FlushLocked();
    if (!m_file.Close()) {
        RecordFailure(platform::GetLastError());
        bOk = false;
    }
    return bOk;
}
