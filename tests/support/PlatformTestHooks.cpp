// The test programs' definitions of the platform's test hooks, in place of TestHooksOff.cpp.
#include "PlatformTestHooks.h"

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::atomic<bool> g_bForceNamedTemp{false};
std::atomic<bool> g_bForceNoHardLinks{false};
std::atomic<int> g_nForcedXattrAtError{0};
std::atomic<CopyChunkHook> g_pChunkHook{nullptr};
std::atomic<StopPointHook> g_pStopHook{nullptr};
// Tells whether g_copyRangeFault applies. The mutex guards the struct, while this flag lets a copy
// with no fault set skip the lock.
std::atomic<bool> g_bCopyRangeFault{false};
std::mutex g_copyRangeMutex;
CCopyRangeFault g_copyRangeFault;

} // namespace

void ForceNamedTempFiles(bool bForce) { g_bForceNamedTemp.store(bForce); }
void SetCopyChunkHook(CopyChunkHook pHook) { g_pChunkHook.store(pHook); }
void ForceNoHardLinks(bool bForce) { g_bForceNoHardLinks.store(bForce); }
void ForceXattrAtError(int nError) { g_nForcedXattrAtError.store(nError); }
void SetStopPointHook(StopPointHook pHook) { g_pStopHook.store(pHook); }
// The struct is filled and the flag raised under one lock, so a reader that sees the flag and then
// takes the lock gets a complete fault, not a mix of two.
void ForceCopyRangeFault(uint64_t qwFrom, int nError)
{
    const std::lock_guard lock(g_copyRangeMutex);
    g_copyRangeFault = {true, qwFrom, nError};
    g_bCopyRangeFault.store(true);
}
// Only the flag goes down; the struct keeps its old values until the next ForceCopyRangeFault
// overwrites them.
void ClearCopyRangeFault() { g_bCopyRangeFault.store(false); }

namespace hooks {

bool AreNamedTempFilesForced() { return g_bForceNamedTemp.load(std::memory_order_relaxed); }
bool AreHardLinksRefused() { return g_bForceNoHardLinks.load(std::memory_order_relaxed); }
int GetForcedXattrAtError() { return g_nForcedXattrAtError.load(std::memory_order_relaxed); }
CopyChunkHook GetCopyChunkHook() { return g_pChunkHook.load(std::memory_order_relaxed); }
CCopyRangeFault GetCopyRangeFault()
{
    if (!g_bCopyRangeFault.load(std::memory_order_relaxed))
        return {};
    const std::lock_guard lock(g_copyRangeMutex);
    return g_copyRangeFault;
}
// One load serves both the test and the call, so a hook cleared by another thread in between
// cannot lead to a call through null.
void ReachPoint(EStopPoint nPoint)
{
    if (const StopPointHook pHook = g_pStopHook.load(std::memory_order_relaxed))
        pHook(nPoint);
}

} // namespace hooks

} // namespace platform
