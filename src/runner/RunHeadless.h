#pragma once
// A whole run without a window, as "/I" does it: the run driver with a headless display (messages
// to standard error, questions answered No), waited for. Returns the process exit code: 1 when
// errors were counted or the log could not be created, else 0.
#include "runner/CRunOptions.h"

class CBatch;
class IProgressDisplay;

int RunHeadless(const CBatch& batch, const CRunOptions& options);

// The same with a display of the caller's (tests).
int RunWithDisplay(const CBatch& batch, const CRunOptions& options, IProgressDisplay& display);
