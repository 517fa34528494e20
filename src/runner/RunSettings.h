#pragma once
// The run options from the settings: "OptFlags" of "Options", the installation's "Install Path",
// and the "Log File" setting that Start writes. Used on the user-interface thread.
#include "runner/CRunOptions.h"

#include <cstdint>

class CSettings;

// The settings must outlive the run (Start writes "Log File" through them). `nTimeTolerance` is the
// command line's "--time-tolerance=N", or -1 for the profile's "Time Tolerance"; `nThreads` the
// command line's "--threads=N", or -1 for the profile's "Threads".
CRunOptions ReadRunOptions(CSettings& settings, uint32_t nRunSwitches, int32_t nTimeTolerance = -1, int nThreads = -1);
