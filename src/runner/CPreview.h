#pragma once
// What a preview run does in place of each step that would change the file system: it looks at
// what the step would meet, fails it as the step would most likely fail, and remembers what the
// step would have made or removed, so that the rest of the walk decides as the run would (a folder
// "created" is there for the files that follow, a tree "emptied" may be removed). Nothing is
// written. Holds a lock of its own, so that any number of workers of one run may share it.
#include "platform/FolderAt.h"

#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

class CPreview {
public:
    // mkdir of `strPath`: by name in the open folder `fdParent`, or by the whole path when
    // `fdParent` is -1 (then the parent may be a folder this preview made).
    bool CreateFolder(int fdParent, const char* pszName, std::string_view strPath);
    // True if this preview made the folder (with or without a trailing "/").
    bool IsFolderCreated(std::string_view strPath) const;

    // A copy's temporary file in the destination folder of the file in hand: the open folder
    // `fdFolder`, or the folder at `strFolder` (-1), which may be one this preview made.
    bool CanWriteInto(int fdFolder, std::string_view strFolder) const;

    // The read-only attribute of a folder of a tree being deleted cleared (MakeFolderWritable).
    bool MakeFolderWritable(int fdFolder);

    // Deletes a file by name in the open folder; `strPath` is its whole path. Inside a tree
    // being deleted (`bInTree`) it is remembered, for the removal of its folder.
    bool DeleteFile(int fdFolder, const char* pszName, std::string_view strPath, bool bInTree);
    // Removes a folder (or a link to one) by name in the open folder; `strPath` is its path
    // ending with "/". Fails with ENOTEMPTY unless everything in it was deleted by this preview.
    bool RemoveFolder(int fdFolder, const char* pszName, std::string_view strPath);

private:
    bool CanChange(int fdFolder) const;

    mutable std::mutex m_mutex;
    std::set<std::string, std::less<>> m_setCreated;    // folders made, without a trailing "/"
    std::set<std::string, std::less<>> m_setDeleted;    // files and links deleted, folders removed ("/" at the end)
    std::set<std::pair<dev_t, ino_t>> m_setWritable;   // folders made writable
};
