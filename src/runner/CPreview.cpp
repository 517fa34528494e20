/*
 * Decides each mkdir, write or delete by combining lookups on the real file system with three sets
 * of what earlier calls pretended to change. Created and deleted items are keyed by path text,
 * writable folders by device and inode. A tree has to be taken from the bottom up:
 * MakeFolderWritable before the deletes that depend on it, then DeleteFile and RemoveFolder for
 * the contents before RemoveFolder for the folder itself. The sets are read and changed under
 * m_mutex.
 */
#include "runner/CPreview.h"

#include "platform/FolderEnum.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"
#include "platform/PreviewChecks.h"
#include "runner/EntryPaths.h"

#include <cerrno>

namespace {

void Fail(int nError) { platform::SetLastError(nError); }

// The folder above a path without trailing "/" ("/a/b" gives "/a", "/a" gives "/").
std::string_view ParentOf(std::string_view strPath)
{
    const size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string_view::npos)
        return {};
    return nSlash == 0 ? std::string_view("/") : strPath.substr(0, nSlash);
}

} // namespace

// The caller holds m_mutex, which is not recursive, so this must not lock it. A folder recorded by
// MakeFolderWritable counts as changeable although nothing changed on disk; otherwise the real
// check decides.
bool CPreview::CanChange(int fdFolder) const
{
    platform::CFolderId id;
    if (platform::GetFolderId(fdFolder, id) && m_setWritable.count({id.m_nDevice, id.m_nInode}) != 0)
        return true;
    return platform::CanChangeFolder(fdFolder, ".");
}

bool CPreview::CreateFolder(int fdParent, const char* pszName, std::string_view strPath)
{
    const std::string strKey(WithoutSeparator(strPath));
    std::lock_guard lock(m_mutex);
    // A folder made by this preview is not on disk, so the lookups below cannot find it; a second
    // mkdir of it has to be refused from the set.
    if (m_setCreated.count(strKey) != 0) {
        Fail(EEXIST);
        return false;
    }
    platform::EFileKind nKind;
    bool bLink = false;
    if (fdParent >= 0) {
        if (platform::LookUpNameAt(fdParent, pszName, nKind, bLink)) {
            Fail(EEXIST);
            return false;
        }
        if (!CanChange(fdParent))
            return false;
    } else {
        if (platform::LookUpNameAt(platform::WHOLE_PATH, strKey.c_str(), nKind, bLink)) {
            Fail(EEXIST);
            return false;
        }
        // For "/a/b/c" the parent is "/a/b". If this preview made it, the real check has nothing
        // to look at, so the set is asked first.
        const std::string strParent(ParentOf(strKey));
        if (m_setCreated.count(strParent) == 0 && !platform::CanChangeFolder(platform::WHOLE_PATH, strParent.c_str()))
            return false;
    }
    m_setCreated.insert(strKey);
    return true;
}

bool CPreview::IsFolderCreated(std::string_view strPath) const
{
    std::lock_guard lock(m_mutex);
    return m_setCreated.find(WithoutSeparator(strPath)) != m_setCreated.end();
}

bool CPreview::CanWriteInto(int fdFolder, std::string_view strFolder) const
{
    std::lock_guard lock(m_mutex);
    if (fdFolder >= 0)
        return CanChange(fdFolder);
    const std::string strKey(WithoutSeparator(strFolder));
    return m_setCreated.count(strKey) != 0 || platform::CanChangeFolder(platform::WHOLE_PATH, strKey.c_str());
}

bool CPreview::MakeFolderWritable(int fdFolder)
{
    platform::CFolderId id;
    // Without the id CanChange could not recognise the folder later, so failing to get it fails
    // the step.
    if (!platform::CanMakeFolderWritable(fdFolder) || !platform::GetFolderId(fdFolder, id))
        return false;
    std::lock_guard lock(m_mutex);
    m_setWritable.insert({id.m_nDevice, id.m_nInode});
    return true;
}

bool CPreview::DeleteFile(int fdFolder, const char* pszName, std::string_view strPath, bool bInTree)
{
    platform::EFileKind nKind;
    bool bLink = false;
    if (!platform::LookUpNameAt(fdFolder, pszName, nKind, bLink))
        return false;
    if (nKind == platform::EFileKind::FOLDER) {
        Fail(EISDIR);
        return false;
    }
    std::lock_guard lock(m_mutex);
    if (!CanChange(fdFolder))
        return false;
    if (bInTree)
        m_setDeleted.emplace(strPath);
    return true;
}

bool CPreview::RemoveFolder(int fdFolder, const char* pszName, std::string_view strPath)
{
    platform::EFileKind nKind;
    bool bLink = false;
    if (!platform::LookUpNameAt(fdFolder, pszName, nKind, bLink))
        return false;
    if (!bLink && nKind != platform::EFileKind::FOLDER) {
        Fail(ENOTDIR);
        return false;
    }
    // The "/" at the end keeps the erasing below inside the folder: "/t/" takes in "/t/a" but not
    // "/tmp". Paths with one prefix stand together in the ordered set.
    const std::string strKey = WithSeparator(strPath);
    std::lock_guard lock(m_mutex);
    // A link is removed itself, whatever its target holds, so only a real folder is listed.
    if (!bLink) {
        // Empty once what this preview deleted in it is gone.
        const platform::CUniqueFd fd = platform::OpenSubFolder(fdFolder, pszName, false);
        platform::CFolderListing listing;
        if (!fd || !platform::EnumerateKindsAt(fd.Get(), listing))
            return false;
        std::string strChild;
        for (size_t i = 0; i < listing.GetCount(); ++i) {
            const std::string_view strName = listing.Get(i).strName;
            if (strName == "." || strName == "..")
                continue;
            // With the key "/t/" and the name "a", "/t/a" is tried first, as DeleteFile records
            // it, then "/t/a/", as RemoveFolder does. A name found in neither form is still there.
            strChild.assign(strKey).append(strName);
            if (m_setDeleted.count(strChild) != 0)
                continue;
            strChild.push_back('/');
            if (m_setDeleted.count(strChild) == 0) {
                Fail(ENOTEMPTY);
                return false;
            }
        }
    }
    if (!CanChange(fdFolder))
        return false;
    // What was inside is not needed any more: the folder stands for it.
    for (auto it = m_setDeleted.lower_bound(strKey); it != m_setDeleted.end() && it->starts_with(strKey);)
        it = m_setDeleted.erase(it);
    m_setDeleted.insert(strKey);
    return true;
}
