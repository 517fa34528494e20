// The program's answers to the test hooks: nothing is forced. Only these definitions may live in
// this file: a test program links its own in their place.
#include "platform/TestHooks.h"

namespace platform::hooks {

bool AreNamedTempFilesForced() { return false; }
bool AreHardLinksRefused() { return false; }
int GetForcedXattrAtError() { return 0; }
CopyChunkHook GetCopyChunkHook() { return nullptr; }
CCopyRangeFault GetCopyRangeFault() { return {}; }
void ReachPoint(EStopPoint) {}

} // namespace platform::hooks
