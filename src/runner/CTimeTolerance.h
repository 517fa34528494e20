#pragma once
// The seconds by which a sync's and a backup's time compare lets a source be later than its
// destination and still count as unchanged: the run's "Time Tolerance", or, when that is 0, the
// step of the destination's file system (2 s on FAT and exFAT, which round a copy's time down; else
// 1 s, the plain whole-second compare). Asked once per destination device and run; holds a lock of
// its own, so that any number of workers of one run may share it.
#include "platform/FindData.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <unordered_map>

class CTimeTolerance {
public:
    explicit CTimeTolerance(int32_t nSeconds);

    // The tolerance for a destination file on device `nDevice` in the open folder `fdFolder`
    // (WHOLE_PATH: the folder at `strFolder`).
    int64_t For(dev_t nDevice, int fdFolder, const std::string& strFolder);

    // The compare of a sync and a backup, the one the committer makes and the one the threads
    // working ahead make before they copy: the source (last-write time `nSourceTime`) counts as
    // newer than the destination `dest` found in the open folder `fdFolder` (WHOLE_PATH: the
    // folder at `strFolder`) when it is at least the tolerance later. Any thread.
    bool IsSourceNewer(int64_t nSourceTime, const platform::CFileStamp& dest, int fdFolder, const std::string& strFolder)
    {
        return nSourceTime - dest.nWriteTime >= For(dest.nDevice, fdFolder, strFolder);
    }

private:
    const int32_t m_nFixed;
    const uint64_t m_nId;   // tells this compare's answers from another's in a thread's last answer
    std::mutex m_mutex;
    std::unordered_map<dev_t, int32_t> m_mapDevices;
};
