#include "runner/CRunOptions.h"

#include <algorithm>
#include <thread>

namespace {

// Automatic is one thread for now: on this machine's ext4 the work ahead, handed out file by file
// within a folder, is not yet faster than one thread (the unnamed files of several threads wait on
// the file system's orphan list, and a look-up ahead costs less than handing it over). The
// pipeline is there for a count given by hand ("Threads", --threads=N) until it is.
constexpr int AUTOMATIC_MAXIMUM = 1;

} // namespace

int CRunOptions::ResolveThreads() const
{
    if (m_nThreads > 0)
        return m_nThreads;
    const int nCores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(nCores, 1, AUTOMATIC_MAXIMUM);
}
