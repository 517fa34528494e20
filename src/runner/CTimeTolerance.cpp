#include "runner/CTimeTolerance.h"

#include "platform/TimeGranularity.h"

#include <atomic>

namespace {
std::atomic<uint64_t> g_nNextId{1};
}

CTimeTolerance::CTimeTolerance(int32_t nSeconds) : m_nFixed(nSeconds), m_nId(g_nNextId.fetch_add(1)) {}

int64_t CTimeTolerance::For(dev_t nDevice, int fdFolder, const std::string& strFolder)
{
    if (m_nFixed > 0)
        return m_nFixed;
    // The thread's last answer, where it is this compare's for this device: an answer never
    // changes once given, and the threads working ahead ask for every file they compare.
    thread_local uint64_t t_nId = 0;
    thread_local dev_t t_nDevice = 0;
    thread_local int32_t t_nSeconds = 0;
    if (t_nId == m_nId && t_nDevice == nDevice)
        return t_nSeconds;
    std::lock_guard lock(m_mutex);
    auto it = m_mapDevices.find(nDevice);
    if (it == m_mapDevices.end())
        it = m_mapDevices.emplace(nDevice, platform::GetTimeGranularity(fdFolder, strFolder.c_str())).first;
    t_nId = m_nId;
    t_nDevice = nDevice;
    t_nSeconds = it->second;
    return it->second;
}
