#include "runner/CStaleTempSweep.h"

#include "platform/FileSystem.h"

#include <chrono>

CStaleTempSweep::CStaleTempSweep()
{
    const auto nSince1970 = std::chrono::system_clock::now().time_since_epoch();
    const auto nSeconds = std::chrono::duration_cast<std::chrono::seconds>(nSince1970);
    m_start.tv_sec = static_cast<time_t>(nSeconds.count());
    m_start.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(nSince1970 - nSeconds).count());
}

void CStaleTempSweep::SweepOnce(int fdFolder, std::string_view strFolder)
{
    if (strFolder == m_strKey)
        return;   // the folder of the last copy: most copies follow one in the same folder
    m_strKey.assign(strFolder);
    if (!m_setSwept.insert(m_strKey).second)
        return;
    platform::RemoveStaleTempFiles(fdFolder, m_strKey.c_str(), m_start);
}
