/*
 * Converts between absolute item lists and file-system paths, and picks icon names, on top of a
 * drive table kept in m_lstDrives. ParseDisplayName goes from path to list and GetPathFromIDList
 * from list to path; both treat the first item as the choice of root. ReadDrives fills the table
 * from the mount text and disk labels, and GetDrives, FindDrive and ParseDisplayName work on what
 * it left there. Home and desktop paths are not kept here but asked from m_pSource at each call.
 */
#include "browser/CNameSpace.h"

#include "browser/CDeepPath.h"
#include "browser/CShellPidl.h"
#include "browser/CSystemNameSpaceSource.h"
#include "browser/INameSpaceSource.h"
#include "browser/NameOrder.h"
#include "browser/ShellFlags.h"
#include "platform/FolderEnum.h"
#include "platform/Mounts.h"

namespace {

// The first non-empty label of the mounted device wins, so a source labelled "MyDisk" at
// /media/usb gives "MyDisk (/media/usb)". Without a label the last path component serves:
// /mnt/data gives "data (/mnt/data)". The root has no such component, hence its fixed text.
std::string DriveText(const platform::CDriveMount& mount,
                      const std::vector<std::pair<std::string, std::string>>& lstLabels)
{
    std::string strLabel;
    if (mount.strMountPoint == "/") {
        strLabel = "File System";
    } else {
        for (const auto& [strDevice, strName] : lstLabels) {
            if (strDevice == mount.strSource && !strName.empty()) {
                strLabel = strName;
                break;
            }
        }
        if (strLabel.empty()) {
            const size_t nSlash = mount.strMountPoint.find_last_of('/');
            strLabel = mount.strMountPoint.substr(nSlash + 1);
        }
    }
    return strLabel + " (" + mount.strMountPoint + ")";
}

// Compares whole components only: "/a/../b" is caught at its third part, while "/a/..b" and
// "/a/..." pass.
bool HasDotComponent(std::string_view strPath)
{
    size_t nPos = 0;
    while (nPos <= strPath.size()) {
        const size_t nEnd = std::min(strPath.find('/', nPos), strPath.size());
        const std::string_view strPart = strPath.substr(nPos, nEnd - nPos);
        if (strPart == "." || strPart == "..")
            return true;
        nPos = nEnd + 1;
    }
    return false;
}

} // namespace

std::shared_ptr<CNameSpace> CNameSpace::Create(std::shared_ptr<INameSpaceSource> pSource)
{
    // The constructor is private, so make_shared cannot reach it. The object must be owned by a
    // shared_ptr before GetDesktopFolder calls shared_from_this.
    return std::shared_ptr<CNameSpace>(new CNameSpace(std::move(pSource)));
}

std::shared_ptr<CNameSpace> CNameSpace::CreateForSystem()
{
    return Create(std::make_shared<CSystemNameSpaceSource>());
}

CNameSpace::CNameSpace(std::shared_ptr<INameSpaceSource> pSource) : m_pSource(std::move(pSource)) {}

CNameSpace::~CNameSpace() = default;

CShellFolderRef CNameSpace::GetDesktopFolder()
{
    return std::make_shared<CShellFolder>(shared_from_this(), CShellFolder::EKind::DESKTOP, std::string());
}

// Builds the path from the payloads alone, without looking at the disk, and writes strPath only on
// success. The items "", "/mnt/data", "a" give "/mnt/data/a"; a first item "Work" is joined to the
// user's desktop folder.
bool CNameSpace::GetPathFromIDList(const uint8_t* pAbsolute, std::string& strPath)
{
    const size_t nItems = CShellPidl::ItemCount(pAbsolute);
    if (nItems == 0)
        return false;
    const std::string_view strFirst = CShellPidl::ItemPayload(pAbsolute);
    const uint8_t* p = CShellPidl::SkipItemId(pAbsolute);
    std::string strResult;
    if (strFirst.empty()) {
        // "My Computer": a path only from a drive down.
        if (nItems < 2)
            return false;
        strResult.assign(CShellPidl::ItemPayload(p));
        if (strResult.empty() || strResult[0] != '/')
            return false;
        p = CShellPidl::SkipItemId(p);
    } else if (strFirst[0] == '/') {
        strResult.assign(strFirst);
    } else {
        const std::string strDesktop = GetUserDesktopFolder();
        if (strDesktop.empty())
            return false;
        strResult = JoinPath(strDesktop, strFirst);
    }
    // A size of 2 is the bare terminator, so the loop ends there. A payload that is empty or holds
    // a slash is not one level's name and fails the whole list.
    for (; CShellPidl::ItemListSize(p) > 2; p = CShellPidl::SkipItemId(p)) {
        const std::string_view strName = CShellPidl::ItemPayload(p);
        if (strName.empty() || strName.find('/') != std::string_view::npos)
            return false;
        strResult = JoinPath(strResult, strName);
    }
    strPath = std::move(strResult);
    return true;
}

CItemIdList CNameSpace::ParseDisplayName(const std::string& strPath)
{
    // Dot components are refused, not resolved, because each component becomes an item payload as
    // it stands.
    if (strPath.empty() || strPath[0] != '/' || HasDotComponent(strPath) ||
        strPath.find('\0') != std::string::npos)
        return {};
    const CDrive* pBest = nullptr;
    for (const CDrive& drive : GetDrives()) {
        const std::string& strMount = drive.strPath;
        // The byte after the mount path must be a slash or the end of the path, so a drive at
        // /data does not claim /database. The root leads every absolute path and wins only when no
        // longer mount path fits.
        const bool bLeads = strMount == "/" ||
                            (strPath.compare(0, strMount.size(), strMount) == 0 &&
                             (strPath.size() == strMount.size() || strPath[strMount.size()] == '/'));
        if (bLeads && (pBest == nullptr || strMount.size() > pBest->strPath.size()))
            pBest = &drive;
    }
    if (pBest == nullptr)
        return {};
    std::string strBytes;
    auto AddItem = [&strBytes](std::string_view strPayload) -> bool {
        // The 16-bit count includes its own two bytes, low byte first, which leaves 65533 bytes
        // for the payload.
        if (strPayload.size() > 0xFFFF - 2)
            return false;
        const size_t nCount = strPayload.size() + 2;
        strBytes.push_back(static_cast<char>(nCount & 0xFF));
        strBytes.push_back(static_cast<char>(nCount >> 8));
        strBytes.append(strPayload);
        return true;
    };
    AddItem("");
    if (!AddItem(pBest->strPath))
        return {};
    // The root's mount path is itself the leading slash, so the rest starts at 1. For
    // /mnt/data/a//b on the drive /mnt/data it starts at 9; repeated slashes are skipped and the
    // items are "", "/mnt/data", "a" and "b".
    const size_t nStart = pBest->strPath == "/" ? 1 : pBest->strPath.size();
    size_t nPos = nStart;
    while (nPos < strPath.size()) {
        if (strPath[nPos] == '/') {
            ++nPos;
            continue;
        }
        const size_t nEnd = std::min(strPath.find('/', nPos), strPath.size());
        if (!AddItem(std::string_view(strPath).substr(nPos, nEnd - nPos)))
            return {};
        nPos = nEnd;
    }
    strBytes.append(2, '\0');
    CItemIdList list = CShellPidl::AllocItemList(strBytes.size());
    if (list)
        std::copy(strBytes.begin(), strBytes.end(), list.Get());
    return list;
}

// The number of items and the first payload settle the fixed objects; only deeper lists touch the
// disk. A list whose path cannot be built gets a folder icon.
std::string CNameSpace::GetIconName(const uint8_t* pAbsolute, uint32_t dwFlags)
{
    const bool bOpen = (dwFlags & SHGFI_OPENICON) != 0;
    const size_t nItems = CShellPidl::ItemCount(pAbsolute);
    if (nItems == 0)
        return "user-desktop";
    const std::string_view strFirst = CShellPidl::ItemPayload(pAbsolute);
    if (strFirst.empty() && nItems == 1)
        return "computer";
    if (strFirst.empty() && nItems == 2)
        return "drive-harddisk";
    if (!strFirst.empty() && strFirst[0] == '/' && nItems == 1)
        return "user-home";
    std::string strPath;
    if (nItems > 1 && GetPathFromIDList(pAbsolute, strPath) && !platform::IsFolder(CDeepPath(strPath).Get()))
        return "text-x-generic";
    return bOpen ? "folder-open" : "folder";
}

const std::vector<CDrive>& CNameSpace::ReadDrives()
{
    std::string strText;
    // Once a table has been made, a failed read leaves it as it is. The first reading goes on even
    // when it fails and sets m_bDrivesRead, so GetDrives does not try again by itself; a further
    // ReadDrives does.
    if (!m_pSource->ReadMountInfo(strText) && m_bDrivesRead)
        return m_lstDrives;
    const std::vector<platform::CDriveMount> lstMounts = platform::SelectDriveMounts(platform::ParseMountInfo(strText));
    const auto lstLabels = m_pSource->ReadDiskLabels();
    // Refills the vector that callers hold by reference, so drive pointers from FindDrive and
    // loops over GetDrives must not outlive a new reading.
    m_lstDrives.clear();
    for (const platform::CDriveMount& mount : lstMounts)
        m_lstDrives.push_back({mount.strMountPoint, DriveText(mount, lstLabels)});
    m_bDrivesRead = true;
    return m_lstDrives;
}

const std::vector<CDrive>& CNameSpace::GetDrives()
{
    if (!m_bDrivesRead)
        ReadDrives();
    return m_lstDrives;
}

const CDrive* CNameSpace::FindDrive(const std::string& strMountPath)
{
    for (const CDrive& drive : GetDrives()) {
        if (drive.strPath == strMountPath)
            return &drive;
    }
    return nullptr;
}

std::string CNameSpace::GetHomeFolder()
{
    std::string strHome = m_pSource->GetHomeFolder();
    while (strHome.size() > 1 && strHome.back() == '/')
        strHome.pop_back();
    return strHome;
}

std::string CNameSpace::GetUserDesktopFolder()
{
    // Trailing slashes go here as in GetHomeFolder, so that "/home/u/" and "/home/u" compare equal
    // below; "/" alone stays.
    std::string strDesktop = m_pSource->GetDesktopFolder();
    while (strDesktop.size() > 1 && strDesktop.back() == '/')
        strDesktop.pop_back();
    // A desktop folder that is the home folder itself (no Desktop folder) is no desktop folder:
    // every folder of the home would show on the desktop twice.
    if (strDesktop == GetHomeFolder())
        return {};
    return strDesktop;
}
