#include "runner/CTimeTolerance.h"

#include "platform/TimeGranularity.h"

int64_t CTimeTolerance::For(dev_t nDevice, int fdFolder, const std::string& strFolder)
{
    if (m_nFixed > 0)
        return m_nFixed;
    std::lock_guard lock(m_mutex);
    auto it = m_mapDevices.find(nDevice);
    if (it == m_mapDevices.end())
        it = m_mapDevices.emplace(nDevice, platform::GetTimeGranularity(fdFolder, strFolder.c_str())).first;
    return it->second;
}
