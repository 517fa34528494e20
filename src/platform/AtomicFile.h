#pragma once
// Whole-file replacement that never destroys the old file.
#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` to `strPath` through a temporary file in the same folder, flushed to disk and then
// renamed over the target. An existing target keeps its permission bits (and owner, where we may set
// it); a symlinked target is replaced at the end of its link chain, so the link stays a link.
// On failure the old file is byte-identical, no temporary file is left, the thread's last error is
// set, `strError` says what failed (without the path), and false is returned.
// The temporary file is held locked (flock) from its creation to its rename, so that a writer that
// is still going is told from a killed one (RemoveAtomicWriteLeftovers).
bool WriteFileAtomically(const std::string& strPath, std::string_view bytes, std::string& strError);

// Removes the temporary files that killed writes of `strPath` left beside it: this user's regular
// files of WriteFileAtomically's temporary name for that file that no living writer holds locked.
// Nothing else is touched, and what cannot be removed stays without a word. The number removed.
int RemoveAtomicWriteLeftovers(const std::string& strPath);

// Follows a chain of symbolic links from `strPath` to the name that is finally written (at most 40
// links). A path that is not a link, or does not exist, is returned as it is.
std::string ResolveLinkTarget(const std::string& strPath);

// The process's umask, read without changing it.
unsigned GetUmask();

} // namespace platform
