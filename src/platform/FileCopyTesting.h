#pragma once
// For tests only: makes CopyFile use a named temporary file from the start, as it does on file
// systems without O_TMPFILE, so that path can be tested on any file system.
namespace platform {

void ForceNamedTempFiles(bool bForce);

} // namespace platform
