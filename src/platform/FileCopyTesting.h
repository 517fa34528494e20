#pragma once
// For tests only: hooks into the fail-safe copy, so that the paths of other file systems and the
// moments between two steps of a copy can be tested on any file system.
#include <cstdint>

namespace platform {

// Makes CopyFile use a named temporary file from the start, as it does on file systems without
// O_TMPFILE.
void ForceNamedTempFiles(bool bForce);

// Called on the copying thread after each chunk of a copy's data, with the bytes copied so far
// (null: nothing is called).
using CopyChunkHook = void (*)(uint64_t qwDone);
void SetCopyChunkHook(CopyChunkHook pHook);

// Makes hard links fail with EPERM for a copy's backup name, as on file systems without them.
void ForceNoHardLinks(bool bForce);

} // namespace platform
