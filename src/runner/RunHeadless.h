#pragma once
// A whole run without a window, as "/I" does it: the run driver with a headless display (messages
// to standard error, questions answered No), waited for. A log folder that is missing (a cleaned
// state folder) is made first, with the folders above it, as the first start makes it. SIGTERM, SIGINT and SIGHUP stop the run
// (the running script's group ends, the log gets its stop line). Returns the process exit code: 1
// when errors were counted, the log could not be created or written, or a signal stopped the run;
// else 0. Call it on the main thread while no other thread runs.
#include "runner/CRunOptions.h"

class CBatch;

int RunHeadless(const CBatch& batch, const CRunOptions& options);

// The mode of the log folder and the folders above it that a run or the first start makes: the
// user's alone, as a state folder is.
inline constexpr unsigned LOG_FOLDER_MODE = 0700;

