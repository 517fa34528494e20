/*
 * Sums finished stretches of running time and adds the current one on reading. The sum keeps the
 * clock's full resolution and is cut to seconds only in GetSeconds, so repeated pauses lose no
 * fractions.
 */
#include "runner/CRunClock.h"

void CRunClock::Start()
{
    std::lock_guard lock(m_mutex);
    m_accumulated = {};
    m_started = Clock::now();
    m_bRunning = true;
}

void CRunClock::Pause()
{
    std::lock_guard lock(m_mutex);
    if (m_bRunning) {
        m_accumulated += Clock::now() - m_started;
        m_bRunning = false;
    }
}

void CRunClock::Resume()
{
    std::lock_guard lock(m_mutex);
    // Resuming a running clock changes nothing; resetting m_started would discard the current
    // stretch.
    if (!m_bRunning) {
        m_started = Clock::now();
        m_bRunning = true;
    }
}

int64_t CRunClock::GetSeconds() const
{
    std::lock_guard lock(m_mutex);
    Clock::duration total = m_accumulated;
    if (m_bRunning)
        total += Clock::now() - m_started;
    return std::chrono::duration_cast<std::chrono::seconds>(total).count();
}

std::string CRunClock::GetText() const { return FormatElapsed(GetSeconds()); }

std::string CRunClock::FormatElapsed(int64_t nSeconds)
{
    if (nSeconds < 0)
        nSeconds = 0;
    // For example, 3725 seconds give 1, 62 % 60 = 2 and 5, so "1:2:5".
    return std::to_string(nSeconds / 3600) + ":" + std::to_string(nSeconds / 60 % 60) + ":" +
           std::to_string(nSeconds % 60);
}
