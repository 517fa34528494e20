/*
 * Collects log lines in memory and writes them to a file descriptor in larger pieces. WriteLine,
 * Flush, the flusher thread and Close all go through FlushLocked, which expects its caller to hold
 * the mutex. Create closes an earlier log first, so one object can serve several logs in turn.
 */
#include "runner/CRunLog.h"

#include "platform/LastError.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

CRunLog::~CRunLog() { Close(); }

bool CRunLog::Create(const std::string& strPath)
{
    Close();
    int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return platform::RecordErrno();
    m_fd = fd;
    m_strBuffer.clear();
    m_strBuffer.reserve(BUFFER_SIZE);
    m_flusher = std::jthread([this](std::stop_token stop) { FlusherLoop(stop); });
    return true;
}

bool CRunLog::WriteLine(std::string_view strFirst, std::string_view strSecond)
{
    std::lock_guard lock(m_mutex);
    if (m_fd < 0)
        return true;
    bool bOk = true;
    const size_t nLength = strFirst.size() + strSecond.size() + 2;
    // Counts the two bytes of CR LF. With 65,530 bytes held, a 20-byte line would make 65,550,
    // over 65,536, so the older lines go out first.
    if (m_strBuffer.size() + nLength > BUFFER_SIZE && !m_strBuffer.empty())
        bOk = FlushLocked();
    m_strBuffer.append(strFirst);
    m_strBuffer.append(strSecond);
    m_strBuffer.append("\r\n", 2);
    // A line longer than the whole buffer is written at once. FlushLocked stands left of && so
    // that an earlier failure cannot skip it.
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
    if (m_fd < 0 || m_strBuffer.empty())
        return true;
    const char* p = m_strBuffer.data();
    size_t nLeft = m_strBuffer.size();
    bool bOk = true;
    // write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on
    // with the rest.
    while (nLeft > 0) {
        ssize_t n = ::write(m_fd, p, nLeft);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            bOk = false;
            break;
        }
        p += n;
        nLeft -= static_cast<size_t>(n);
    }
    m_strBuffer.clear();
    return bOk;
}

void CRunLog::FlusherLoop(std::stop_token stop)
{
    std::unique_lock lock(m_mutex);
    while (!stop.stop_requested()) {
        // The predicate is constantly false, so the wait ends after a second or on a stop request;
        // the mutex is free meanwhile. A stop still gets one last flush below.
        m_wake.wait_for(lock, stop, std::chrono::seconds(1), [] { return false; });
        if (!FlushLocked())
            m_nBackgroundFailures.fetch_add(1);
    }
}

bool CRunLog::Close()
{
    // Join before locking: the flusher must retake the mutex to leave its wait, so holding it here
    // would deadlock.
    if (m_flusher.joinable()) {
        m_flusher.request_stop();
        m_flusher.join();
    }
    std::lock_guard lock(m_mutex);
    if (m_fd < 0)
        return true;
    bool bOk = FlushLocked();
    ::close(m_fd);
    m_fd = -1;
    return bOk;
}
