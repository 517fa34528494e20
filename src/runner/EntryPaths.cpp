/*
 * Turns an entry's lists, flags and paths into the folders a run works on, and tests whether a
 * path or list item may be used. The functions keep no state; only GetFolderId asks the file
 * system. BuildListedFolder does not check its item, so IsUsableListItem has to come first.
 */
#include "runner/EntryPaths.h"

#include "model/CDirCopy.h"
#include "platform/FolderEnum.h"

int32_t GetWalkKind(const CDirCopy& entry) { return entry.m_lstFolderTypes.empty() ? entry.m_nKind : 0; }

bool IsFolderList(const CDirCopy& entry)
{
    return !entry.m_lstFolderTypes.empty() || (entry.m_dwFlags & EF_FOLDERS) != 0;
}

bool DeletesFolders(const CDirCopy& entry)
{
    // For a plain list of file names (a kind other than 0 and no folder list) EF_DELETE_FOLDERS
    // has no effect here.
    return (entry.m_dwFlags & EF_DELETE_FOLDERS) != 0 && (IsFolderList(entry) || GetWalkKind(entry) == 0);
}

bool UsesDestination(const CDirCopy& entry)
{
    if (!IsFolderList(entry) && (entry.m_dwFlags & EF_SCRIPT_MASK) != 0)
        return false;
    return !DeletesFolders(entry) && (entry.m_dwFlags & EF_DELETE) == 0;
}

bool IsUsablePath(std::string_view strPath)
{
    return !strPath.empty() && strPath.front() == '/' && strPath.find('\0') == std::string_view::npos;
}

bool IsUsableListItem(const CDirCopy& entry, std::string_view strItem)
{
    if (entry.m_strSource == "My Computer")
        return IsUsablePath(strItem);
    return !strItem.empty() && strItem != "." && strItem != ".." && strItem.find('/') == std::string_view::npos &&
           strItem.find('\0') == std::string_view::npos;
}

std::string WithSeparator(std::string_view strPath)
{
    std::string strResult(strPath);
    if (!strResult.empty() && strResult.back() != '/')
        strResult += '/';
    return strResult;
}

std::string_view WithoutSeparator(std::string_view strPath)
{
    // Stopping at one character keeps the root: "/data//" becomes "/data", but "//" becomes "/".
    while (strPath.size() > 1 && strPath.back() == '/')
        strPath.remove_suffix(1);
    return strPath;
}

CListedFolder BuildListedFolder(const CDirCopy& entry, const std::string& strItem)
{
    CListedFolder folder;
    std::string strName;
    // With the destination "/backup", the item "/data/pics/" gives the source "/data/pics/", the
    // name "pics" and the destination "/backup/pics/".
    if (entry.m_strSource == "My Computer") {
        folder.m_strSource = WithSeparator(strItem);
        std::string_view strTrimmed = WithoutSeparator(strItem);
        // The root has no last component; the text after its slash would be an empty name.
        if (strTrimmed == "/") {
            strName = "root";
        } else {
            size_t nSlash = strTrimmed.rfind('/');
            strName = std::string(nSlash == std::string_view::npos ? strTrimmed : strTrimmed.substr(nSlash + 1));
        }
    } else {
        folder.m_strSource = WithSeparator(entry.m_strSource) + strItem + "/";
        strName = strItem;
    }
    folder.m_strDest = WithSeparator(entry.m_strDest) + strName + "/";
    folder.m_strDestName = std::move(strName);
    return folder;
}

bool GetFolderId(std::string_view strPath, platform::CFolderId& id)
{
    platform::CFindData data;
    // On failure `id` is left as it was.
    if (!platform::LookUpFile(std::string(strPath), data) || data.nKind != platform::EFileKind::FOLDER)
        return false;
    id = {data.nDevice, data.nInode};
    return true;
}
