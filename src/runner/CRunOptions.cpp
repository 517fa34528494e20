#include "runner/CRunOptions.h"

#include <algorithm>
#include <thread>

namespace {

constexpr int AUTOMATIC_MAXIMUM = 8;

} // namespace

int CRunOptions::ResolveThreads() const
{
    if (m_nThreads > 0)
        return m_nThreads;
    const int nCores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(nCores, 1, AUTOMATIC_MAXIMUM);
}
