#pragma once
// The removal of temporary files that killed runs left: once per run in each destination folder
// the run writes into, of files older than the run. Worker only.
#include <ctime>
#include <string>
#include <string_view>
#include <unordered_set>

class CStaleTempSweep {
public:
    // Takes the run's start: files whose status changed since may be another run's, still copying.
    CStaleTempSweep();

    // Sweeps the folder (open as `fdFolder`, or by its path with WHOLE_PATH) unless this run has
    // done so already. Runs on the worker.
    void SweepOnce(int fdFolder, std::string_view strFolder);

private:
    struct timespec m_start {};
    std::unordered_set<std::string> m_setSwept;
    std::string m_strKey;   // the folder asked for last
};
