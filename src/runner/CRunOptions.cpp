#include "runner/CRunOptions.h"

#include <algorithm>
#include <thread>

namespace {

// Automatic is up to eight threads, never more than the processors: with sub folders worked
// ahead whole, eight are faster than fewer on fresh copies and unchanged syncs, and no slower
// where the disk is what waits (a tenth changed, big files).
constexpr int AUTOMATIC_MAXIMUM = 8;

} // namespace

int CRunOptions::ResolveThreads() const
{
    if (m_nThreads > 0)
        return m_nThreads;
    const int nCores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(nCores, 1, AUTOMATIC_MAXIMUM);
}
