#pragma once
// Whether a folder holds at least one sub folder, for the expand buttons of the browser's tree: a
// scan of the folder's records that stops at the first folder (a link to a folder counts).
#include <string>

namespace platform {

// `pszName` inside the open folder `fdParent` (WHOLE_PATH: a whole path). False when it holds no
// folder or cannot be read.
bool HasSubFolderAt(int fdParent, const char* pszName);

} // namespace platform
