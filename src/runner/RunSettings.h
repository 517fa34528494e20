#pragma once
// The run options from the settings: "OptFlags" of "Options", the installation's "Install Path",
// and the "Log File" setting that Start writes. Used on the user-interface thread.
#include "runner/CRunOptions.h"

#include <cstdint>

class CSettings;

// The settings must outlive the run (Start writes "Log File" through them). `nThreads` is the
// command line's thread count, which replaces the "Threads" setting for this run; -1 for none.
CRunOptions ReadRunOptions(CSettings& settings, uint32_t nRunSwitches, int nThreads = -1);
