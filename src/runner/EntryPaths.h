#pragma once
// How an entry's folders are derived, shared by the counting pass and the processing pass so that
// both walk the same folders: the list kind, folder lists and the "My Computer" rule, the separator
// rules, and which paths a run may use at all (absolute ones only; an empty text never becomes "/").
#include "platform/FolderAt.h"

#include <cstdint>
#include <string>
#include <string_view>

class CDirCopy;

// The list kind the walk uses: the entry's m_nKind, but 0 (file types) when the second list is not empty.
int32_t GetWalkKind(const CDirCopy& entry);
// The first list names folders: the second list is not empty, or EF_FOLDERS is set.
bool IsFolderList(const CDirCopy& entry);
// The entry deletes whole folders: its source folder (file types) or each listed folder.
bool DeletesFolders(const CDirCopy& entry);
// The entry copies (it neither deletes files nor folders, and is no script entry): it needs a destination.
bool UsesDestination(const CDirCopy& entry);

// A path the runner may touch: it begins with "/" and holds no zero byte (which would cut it short
// in every system call).
bool IsUsablePath(std::string_view strPath);
// A folder-list item that names one folder inside the entry's source: not empty, not "." or "..",
// no "/" and no zero byte. Under "My Computer" an item is a full path instead (IsUsablePath).
bool IsUsableListItem(const CDirCopy& entry, std::string_view strItem);
// The text with a "/" appended unless it is empty or ends with one.
std::string WithSeparator(std::string_view strPath);
// The path without trailing "/" (but "/" stays "/"), for calls that must not follow a link at the end.
std::string_view WithoutSeparator(std::string_view strPath);

// One folder of a folder list: its source folder and its destination folder, both ending with "/".
struct CListedFolder {
    std::string m_strSource;
    std::string m_strDest;
    std::string m_strDestName;   // the folder's name inside the entry's destination
};
// Builds the folders of a list item. Under the source "My Computer" the item is a full path, and the
// folder below the destination is named by its last component ("root" for "/").
CListedFolder BuildListedFolder(const CDirCopy& entry, const std::string& strItem);

// The device and inode of a folder (following links), for the walk rules; false if it is none.
bool GetFolderId(std::string_view strPath, platform::CFolderId& id);
