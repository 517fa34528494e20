#pragma once
// Where the tests reach into the platform layer: they force the paths it takes on other file
// systems (no O_TMPFILE, no hard links, no getxattrat) and watch a copy between its chunks. The
// program links TestHooksOff.cpp, whose answers force nothing; the test programs link their own
// definitions with setters instead (tests/support/PlatformTestHooks.cpp), so nothing that forces a
// path is compiled into the program. Any thread.
#include <cstdint>

namespace platform {

// Called on the copying thread after each chunk of a copy's data, with the bytes copied so far.
using CopyChunkHook = void (*)(uint64_t qwDone);

namespace hooks {

// A copy names its temporary file from the start, as on file systems without O_TMPFILE.
bool AreNamedTempFilesForced();
// A copy's backup name is given as if hard links failed with EPERM.
bool AreHardLinksRefused();
// The errno that the folder-relative read of user.DOSATTRIB (getxattrat) is to fail with; 0: none.
int GetForcedXattrAtError();
// What a copy calls after each chunk; null: nothing.
CopyChunkHook GetCopyChunkHook();

} // namespace hooks

} // namespace platform
