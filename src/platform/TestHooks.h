#pragma once
// Where the tests reach into the platform layer: they force the paths it takes on other file
// systems (no O_TMPFILE, no hard links, no getxattrat, a kernel copy that fails), watch a copy
// between its chunks and stop a run at a chosen point between two steps (to kill it there). The
// program links TestHooksOff.cpp, whose answers force nothing; the test programs link their own
// definitions with setters instead (tests/support/PlatformTestHooks.cpp), so nothing that forces a
// path is compiled into the program. Any thread.
#include <cstdint>

namespace platform {

// Called on the copying thread after each chunk of a copy's data, with the bytes copied so far.
using CopyChunkHook = void (*)(uint64_t qwDone);

// What the kernel copy (copy_file_range) is made to do once a copy has `qwFrom` bytes done: fail
// with `nError`, or, with `nError` 0, copy nothing (a short copy, as at the end of a file).
struct CCopyRangeFault {
    bool bActive = false;
    uint64_t qwFrom = 0;
    int nError = 0;
};

// The points between two steps of a run at which a test may hold it (and kill it there).
enum class EStopPoint : uint8_t {
    COMMITTED,          // a file has taken its destination name (the committer, after each copy)
    TEMP_READY,         // a copy is complete under its temporary name, before it takes the real one
    BACKUP_LINKED,      // the old file has its backup name as well, before the new one replaces it
    RENAMED,            // a named temporary file has the real name, before its time is set again
};

namespace hooks {

// A copy names its temporary file from the start, as on file systems without O_TMPFILE.
bool AreNamedTempFilesForced();
// A copy's backup name is given as if hard links failed with EPERM.
bool AreHardLinksRefused();
// The errno that the folder-relative read of user.DOSATTRIB (getxattrat) is to fail with; 0: none.
int GetForcedXattrAtError();
// What a copy calls after each chunk; null: nothing.
CopyChunkHook GetCopyChunkHook();
// The fault forced on the kernel copy; inactive: none.
CCopyRangeFault GetCopyRangeFault();
// Called on the thread that reaches the point; the program's does nothing.
void ReachPoint(EStopPoint nPoint);

} // namespace hooks

} // namespace platform
