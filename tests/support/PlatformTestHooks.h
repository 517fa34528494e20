#pragma once
// For tests only: the setters of the platform's test hooks (platform/TestHooks.h), so that the
// paths of other file systems and the moments between two steps of a copy can be tested on any
// file system. A test program that uses them links tarvex_test_platform_hooks.
#include "platform/TestHooks.h"

namespace platform {

// Makes CopyFile use a named temporary file from the start, as it does on file systems without
// O_TMPFILE.
void ForceNamedTempFiles(bool bForce);

// Sets what a copy calls after each chunk of its data (null: nothing is called).
void SetCopyChunkHook(CopyChunkHook pHook);

// Makes the kernel copy (copy_file_range) fail with `nError` (0: copy nothing, a short copy) once
// a copy has `qwFrom` bytes done; Clear gives the real call back.
void ForceCopyRangeFault(uint64_t qwFrom, int nError);
void ClearCopyRangeFault();

// Makes hard links fail with EPERM for a copy's backup name, as on file systems without them.
void ForceNoHardLinks(bool bForce);

// Makes the folder-relative read of user.DOSATTRIB (getxattrat) fail with the given errno, as a
// kernel without the call (ENOSYS) or a sandbox that refuses it (EPERM) does; 0 gives the call back.
void ForceXattrAtError(int nError);

// Sets what a run calls at each stop point (null: nothing is called).
using StopPointHook = void (*)(EStopPoint nPoint);
void SetStopPointHook(StopPointHook pHook);

} // namespace platform
