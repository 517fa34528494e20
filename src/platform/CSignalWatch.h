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
    // `fnOnSignal` runs on the watching thread, once for each signal received.
    explicit CSignalWatch(std::function<void(int)> fnOnSignal);
    ~CSignalWatch();
    CSignalWatch(const CSignalWatch&) = delete;
    CSignalWatch& operator=(const CSignalWatch&) = delete;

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
