#include "runner/CEntryPlan.h"

#include "model/CDirCopy.h"
#include "model/EntryFlags.h"
#include "platform/FolderAt.h"
#include "runner/EntryPaths.h"
#include "runner/FileSelection.h"

CEntryPlan::CEntryPlan(const CDirCopy& entry) : m_entry(entry), m_dwFlags(entry.m_dwFlags), m_nKind(GetWalkKind(entry))
{
    m_bFolderList = ::IsFolderList(entry);
    if (!m_bFolderList && (m_dwFlags & EF_SCRIPT_MASK)) {
        m_bScript = true;
        return;
    }
    if (UsesDestination(entry) && !IsUsablePath(entry.m_strDest)) {
        m_bInvalidDest = true;
        return;
    }
    if (!m_bFolderList) {
        CPlannedFolder& folder = m_lstFolders.emplace_back();
        folder.m_strSource = WithSeparator(entry.m_strSource);
        folder.m_strDest = WithSeparator(entry.m_strDest);
        folder.m_bValid = IsUsablePath(folder.m_strSource);
        folder.m_bDeleteWhole = m_nKind == 0 && (m_dwFlags & EF_DELETE_FOLDERS);
        folder.m_bEnsureDest = m_nKind == 0 && !(m_dwFlags & EF_DELETE);
        if (folder.m_bValid && folder.m_bDeleteWhole)
            folder.m_bValid = !IsRefusedWholeFolder(folder.m_strSource);
        else if (folder.m_bValid)
            folder.m_bValid = !IsRefusedFileDeletion(folder.m_strSource, m_dwFlags);
        return;
    }
    for (const std::string& strItem : entry.m_lstProcess) {
        CListedFolder listed = BuildListedFolder(entry, strItem);
        CPlannedFolder& folder = m_lstFolders.emplace_back();
        folder.m_bValid = IsUsableListItem(entry, strItem) && IsUsablePath(listed.m_strSource) &&
                          listed.m_strDestName != "." && listed.m_strDestName != "..";
        folder.m_strSource = std::move(listed.m_strSource);
        folder.m_strDest = std::move(listed.m_strDest);
        folder.m_strDestName = std::move(listed.m_strDestName);
        folder.m_bDeleteWhole = (m_dwFlags & EF_DELETE_FOLDERS) != 0;
        folder.m_bEnsureDest = !(m_dwFlags & EF_DELETE);
        if (folder.m_bValid && folder.m_bDeleteWhole)
            folder.m_bValid = !IsRefusedWholeFolder(folder.m_strSource);
        else if (folder.m_bValid)
            folder.m_bValid = !IsRefusedFileDeletion(folder.m_strSource, m_dwFlags);
    }
}

bool CEntryPlan::DeletesFiles() const { return (m_dwFlags & EF_DELETE) != 0; }

bool CEntryPlan::KeepsStructure() const { return (m_dwFlags & EF_KEEP_STRUCTURE) != 0; }

const std::vector<std::string>& CEntryPlan::GetNames() const
{
    return m_bFolderList ? m_entry.m_lstFolderTypes : m_entry.m_lstProcess;
}

bool CEntryPlan::SelectsFile(const CPlannedFolder& folder, std::string_view strName) const
{
    if (folder.m_bDeleteWhole)
        return MatchName(GetNames(), strName, m_bFolderList ? m_nKind : 0, m_dwFlags);
    return (m_dwFlags & EF_ALL_TYPES) || MatchName(GetNames(), strName, m_nKind, m_dwFlags);
}

platform::CWalkOptions CEntryPlan::GetWalkOptions(const CPlannedFolder& folder, platform::EListing nListing) const
{
    platform::CWalkOptions options;
    options.m_nListing = nListing;
    if (folder.m_bDeleteWhole) {
        // A tree deleted whole: every sub folder, never through a link, never into another mount.
        options.m_bFollowLinks = false;
        options.m_bOneFileSystem = true;
        return options;
    }
    options.m_bSubFolders = (m_dwFlags & EF_SUBFOLDERS) != 0;
    if (DeletesFiles()) {
        options.m_bFollowLinks = false;
        options.m_bOneFileSystem = true;
    } else {
        // A copy never walks into what it writes: its destination (for a folder list the entry's,
        // which holds every item's), also where the walk makes it only on the way.
        options.m_strSkipFolder = m_bFolderList ? WithSeparator(m_entry.m_strDest) : folder.m_strDest;
    }
    return options;
}

bool IsRefusedWholeFolder(std::string_view strFolder)
{
    const std::string strPath(WithoutSeparator(strFolder));
    const size_t nSlash = strPath.rfind('/');
    const std::string_view strName = std::string_view(strPath).substr(nSlash == std::string::npos ? 0 : nSlash + 1);
    if (strPath == "/" || strName.empty() || strName == "." || strName == "..")
        return true;
    // The folder itself, not what a link there points to (a link is removed as a link).
    const platform::CUniqueFd fd = platform::OpenTrustedFolder(strPath.c_str(), false);
    if (!fd)
        return false;   // missing, or a link: reported or removed by the deletion itself
    bool bMountRoot = false;
    return !platform::IsMountRoot(fd.Get(), bMountRoot) || bMountRoot;
}

bool IsRefusedFileDeletion(std::string_view strFolder, uint32_t dwFlags)
{
    if (!(dwFlags & EF_DELETE) || (dwFlags & EF_DELETE_FOLDERS) || !(dwFlags & EF_SUBFOLDERS))
        return false;
    // "/" by any name: its text, a dot name, a link to it (the walk opens its top through links).
    platform::CFolderId idFolder;
    platform::CFolderId idRoot;
    return WithoutSeparator(strFolder) == "/" ||
           (GetFolderId(strFolder, idFolder) && GetFolderId("/", idRoot) && idFolder == idRoot);
}
