/*
 * Blocks the watched signals in the constructing thread and turns them into readable data on a
 * signalfd, which a second thread polls together with an eventfd. The constructor saves the old
 * mask and makes both descriptors; Start launches Watch, or puts the mask back when it cannot. The
 * destructor wakes Watch through the eventfd, joins it and then restores the mask.
 */
#include "platform/CSignalWatch.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int WATCHED[] = {SIGTERM, SIGINT, SIGHUP};

sigset_t WatchedSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int nSignal : WATCHED)
        sigaddset(&set, nSignal);
    return set;
}

} // namespace

CSignalWatch::CSignalWatch(std::function<void(int)> fnOnSignal, bool bStart) : m_fnOnSignal(std::move(fnOnSignal))
{
    const sigset_t set = WatchedSet();
    // On failure both descriptors stay at -1, so a later Start returns false and leaves the mask
    // untouched.
    if (::pthread_sigmask(SIG_BLOCK, &set, &m_oldMask) != 0)
        return;
    m_bMaskChanged = true;
    m_fdSignals.Reset(::signalfd(-1, &set, SFD_CLOEXEC));
    m_fdWake.Reset(::eventfd(0, EFD_CLOEXEC));
    if (bStart)
        Start();
}

bool CSignalWatch::Start()
{
    if (m_thread.joinable())
        return true;
    if (m_fdSignals && m_fdWake) {
        try {
            m_thread = std::thread([this] { Watch(); });
            return true;
        } catch (...) {
        }
    }
    // No watch: the signals act as usual again, here at least, rather than wait unseen.
    if (m_bMaskChanged) {
        ::pthread_sigmask(SIG_SETMASK, &m_oldMask, nullptr);
        // Cleared so that the destructor does not set the old mask a second time.
        m_bMaskChanged = false;
    }
    return false;
}

CSignalWatch::~CSignalWatch()
{
    if (m_thread.joinable()) {
        const uint64_t qwOne = 1;
        while (::write(m_fdWake.Get(), &qwOne, sizeof qwOne) < 0 && errno == EINTR) {
        }
        m_thread.join();
    }
    if (m_bMaskChanged)
        ::pthread_sigmask(SIG_SETMASK, &m_oldMask, nullptr);
}

void CSignalWatch::Watch()
{
    for (;;) {
        pollfd fds[2] = {{m_fdSignals.Get(), POLLIN, 0}, {m_fdWake.Get(), POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // The wake-up is tested before the signals: when both are ready the watch ends and the
        // signal stays unread.
        if (fds[1].revents != 0)
            return;
        if (fds[0].revents == 0)
            continue;
        signalfd_siginfo info {};
        const ssize_t n = ::read(m_fdSignals.Get(), &info, sizeof info);
        if (n == static_cast<ssize_t>(sizeof info) && m_fnOnSignal)
            m_fnOnSignal(static_cast<int>(info.ssi_signo));
    }
}

std::string CSignalWatch::GetName(int nSignal)
{
    switch (nSignal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "signal " + std::to_string(nSignal);
    }
}

} // namespace platform
