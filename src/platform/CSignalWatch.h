#pragma once
// Turns the signals that end a program from outside (SIGTERM, SIGINT, SIGHUP) into a call on a
// thread of its own, so that a run can wind up instead of dying mid-line.
//
// Make it on the main thread before any other thread starts: the signals are blocked in the
// thread that makes it, and threads started later inherit that (a thread that did not block them
// would take the default action and end the process). Programs started meanwhile get their
// signals back (Process.h resets the mask). The destructor stops the watching thread and restores
// the mask; a signal that comes after that takes its default action again.
#include "platform/CUniqueFd.h"

#include <csignal>
#include <functional>
#include <string>
#include <thread>

namespace platform {

class CSignalWatch {
public:
    // `fnOnSignal` runs on the watching thread, once for each signal received. With `bStart`
    // false the signals are blocked now and the watching thread is started by Start, so that the
    // threads that matter more get the threads the system has first (signals that come meanwhile
    // wait and are watched then).
    explicit CSignalWatch(std::function<void(int)> fnOnSignal, bool bStart = true);
    ~CSignalWatch();
    CSignalWatch(const CSignalWatch&) = delete;
    CSignalWatch& operator=(const CSignalWatch&) = delete;

    // Starts the watching thread. False when it cannot be made: the calling thread then takes the
    // signals with their default action again (threads started meanwhile keep them blocked).
    bool Start();

    // False when the watch could not be set up (the signals then keep their default action).
    bool IsWatching() const { return m_thread.joinable(); }

    // "SIGTERM", "SIGINT", "SIGHUP"; "signal N" for another number.
    static std::string GetName(int nSignal);

private:
    void Watch();

    std::function<void(int)> m_fnOnSignal;
    sigset_t m_oldMask {};
    bool m_bMaskChanged = false;
    CUniqueFd m_fdSignals;   // signalfd of the watched signals
    CUniqueFd m_fdWake;      // eventfd that ends the watch
    std::thread m_thread;
};

} // namespace platform
