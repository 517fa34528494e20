#pragma once
// The seconds by which a sync's and a backup's time compare lets a source be later than its
// destination and still count as unchanged: the run's "Time Tolerance", or, when that is 0, the
// step of the destination's file system (2 s on FAT and exFAT, which round a copy's time down; else
// 1 s, the plain whole-second compare). Asked once per destination device and run; holds a lock of
// its own, so that any number of workers of one run may share it.
#include <cstdint>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <unordered_map>

class CTimeTolerance {
public:
    explicit CTimeTolerance(int32_t nSeconds) : m_nFixed(nSeconds) {}

    // The tolerance for a destination file on device `nDevice` in the open folder `fdFolder`
    // (WHOLE_PATH: the folder at `strFolder`).
    int64_t For(dev_t nDevice, int fdFolder, const std::string& strFolder);

    // The source counts as newer: at least the tolerance later than the destination.
    static bool IsNewer(int64_t nSourceTime, int64_t nDestTime, int64_t nTolerance)
    {
        return nSourceTime - nDestTime >= nTolerance;
    }

private:
    const int32_t m_nFixed;
    std::mutex m_mutex;
    std::unordered_map<dev_t, int32_t> m_mapDevices;
};
