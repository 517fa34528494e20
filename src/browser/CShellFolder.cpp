/*
 * Answers for the objects of one folder by switching on its kind: the desktop, the drives or a
 * file-system folder. Each object arrives as a one-item list whose payload is its whole identity,
 * so names and paths are worked out from the payload and the disk is asked only where existence or
 * attributes matter. GetPathOf is the common step: GetAttributesOf, BindToObject and the desktop's
 * parsing names go through it. EnumObjects makes the lists that the other methods take back.
 * Nothing is cached in the folder itself; drives, home and desktop paths come from the shared
 * CNameSpace.
 */
#include "browser/CShellFolder.h"

#include "browser/CDeepPath.h"
#include "browser/CNameSpace.h"
#include "browser/CShellPidl.h"
#include "browser/NameOrder.h"
#include "browser/ShellFlags.h"
#include "platform/CUniqueFd.h"
#include "platform/FolderEnum.h"
#include "platform/Paths.h"
#include "platform/SubFolderScan.h"

#include <climits>
#include <vector>

using platform::CFindData;
using platform::EFileKind;

namespace {

// What a payload of the desktop names.
enum class EDesktopObject { MY_COMPUTER, HOME, DESKTOP_FOLDER, NONE };

// The order of the tests matters: the empty payload must go before strPayload[0] is read, and a
// leading slash before the search for any slash. So "/home/u" is HOME, "Work" a desktop folder and
// "a/b" NONE.
EDesktopObject DesktopObjectOf(std::string_view strPayload)
{
    if (strPayload.empty())
        return EDesktopObject::MY_COMPUTER;
    if (strPayload[0] == '/')
        return EDesktopObject::HOME;
    if (strPayload.find('/') != std::string_view::npos || strPayload == "." || strPayload == "..")
        return EDesktopObject::NONE;
    return EDesktopObject::DESKTOP_FOLDER;
}

// A payload must be exactly one path component, or JoinPath would name something other than a
// direct child. A NUL byte would cut the name short where it is passed on as a C string.
bool IsPlainName(std::string_view strName)
{
    return !strName.empty() && strName != "." && strName != ".." && strName.find('/') == std::string_view::npos &&
           strName.find('\0') == std::string_view::npos;
}

// Tests the form only; whether a drive is mounted there now is not asked.
bool IsMountPath(std::string_view strPath)
{
    return !strPath.empty() && strPath[0] == '/' && strPath.find('\0') == std::string_view::npos;
}

// The last path component of a mount path ("/" for the root).
std::string LastComponent(const std::string& strPath)
{
    const size_t nSlash = strPath.find_last_of('/');
    if (nSlash == std::string::npos || nSlash + 1 >= strPath.size())
        return strPath;
    return strPath.substr(nSlash + 1);
}

// SFGAO bits of a file-system object found at `strPath` (with `data` from a look-up or a listing).
uint32_t FileSystemAttributes(const CFindData& data, int fdParent, const char* pszName, uint32_t dwMask)
{
    uint32_t dwAttributes = SFGAO_FILESYSTEM | SFGAO_CANRENAME;
    if (data.nKind == EFileKind::FOLDER) {
        dwAttributes |= SFGAO_FOLDER;
        // The scan for sub folders opens up disk work for each entry, so it runs only when the
        // mask asks for the bit. The name is relative to fdParent, or a full path when that is
        // WHOLE_PATH.
        if ((dwMask & SFGAO_HASSUBFOLDER) != 0 && platform::HasSubFolderAt(fdParent, pszName))
            dwAttributes |= SFGAO_HASSUBFOLDER;
    }
    if ((data.dwAttributes & platform::FILE_ATTRIBUTE_HIDDEN) != 0)
        dwAttributes |= SFGAO_HIDDEN;
    return dwAttributes & dwMask;
}

} // namespace

CShellFolder::CShellFolder(std::shared_ptr<CNameSpace> pNameSpace, EKind nKind, std::string strPath)
    : m_pNameSpace(std::move(pNameSpace)), m_nKind(nKind), m_strPath(std::move(strPath))
{
}

// Says where the object would be, not that it is there. strPath is left alone on failure. In the
// file-system folder /mnt/data the payload "a" gives /mnt/data/a, while a drive's or the home's
// payload already is the path.
bool CShellFolder::GetPathOf(const uint8_t* pRelative, std::string& strPath) const
{
    const std::string_view strPayload = CShellPidl::ItemPayload(pRelative);
    if (CShellPidl::ItemCount(pRelative) != 1)
        return false;
    switch (m_nKind) {
    case EKind::DESKTOP:
        switch (DesktopObjectOf(strPayload)) {
        case EDesktopObject::HOME:
            strPath.assign(strPayload);
            return true;
        case EDesktopObject::DESKTOP_FOLDER: {
            const std::string strDesktop = m_pNameSpace->GetUserDesktopFolder();
            if (strDesktop.empty())
                return false;
            strPath = JoinPath(strDesktop, strPayload);
            return true;
        }
        case EDesktopObject::MY_COMPUTER:
        case EDesktopObject::NONE:
            return false;
        }
        return false;
    case EKind::MY_COMPUTER:
        if (!IsMountPath(strPayload))
            return false;
        strPath.assign(strPayload);
        return true;
    case EKind::FILE_FOLDER:
        if (!IsPlainName(strPayload))
            return false;
        strPath = JoinPath(m_strPath, strPayload);
        return true;
    }
    return false;
}

// False is returned only when a file-system folder cannot be opened or read. A callback that stops
// the listing still gets true, as does a request whose flags leave nothing to list.
bool CShellFolder::EnumObjects(uint32_t dwFlags, uint32_t dwAttributeMask, const EnumCallback& fnItem) const
{
    const bool bFolders = (dwFlags & SHCONTF_FOLDERS) != 0;
    const bool bFiles = (dwFlags & SHCONTF_NONFOLDERS) != 0;
    const bool bHidden = (dwFlags & SHCONTF_INCLUDEHIDDEN) != 0;
    CShellEnumItem item;

    if (m_nKind == EKind::MY_COMPUTER) {
        // Copied: a callback may read the mount table again.
        const std::vector<CDrive> lstDrives = m_pNameSpace->ReadDrives();
        // The mount table has been read again by now, so even a listing that asks for no folders
        // refreshes the drives.
        if (!bFolders)
            return true;
        for (const CDrive& drive : lstDrives) {
            const CItemIdList id = CShellPidl::MakeItem(drive.strPath);
            if (!id)
                continue;
            item.pRelativeId = id.Get();
            item.strName = drive.strText;
            item.dwAttributes = (SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_CANRENAME) & dwAttributeMask;
            if ((dwAttributeMask & SFGAO_HASSUBFOLDER) != 0 &&
                platform::HasSubFolderAt(platform::WHOLE_PATH, drive.strPath.c_str()))
                item.dwAttributes |= SFGAO_HASSUBFOLDER;
            item.pFindData = nullptr;
            if (!fnItem(item))
                break;
        }
        return true;
    }

    if (m_nKind == EKind::DESKTOP) {
        // The desktop lists folders only, so a request for files alone ends here with nothing
        // called.
        if (!bFolders)
            return true;
        const CItemIdList idComputer = CShellPidl::MakeItem("");
        item.pRelativeId = idComputer.Get();
        item.strName = MY_COMPUTER_TEXT;
        // SFGAO_HASSUBFOLDER is given here without a scan, whatever the number of drives.
        item.dwAttributes = (SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER) & dwAttributeMask;
        if (!fnItem(item))
            return true;

        const std::string strHome = m_pNameSpace->GetHomeFolder();
        CFindData data;
        // "Home" shows whatever its folder's name (a home such as /var/.home is not hidden here).
        if (!strHome.empty() && platform::LookUpFile(strHome, data) && data.nKind == EFileKind::FOLDER) {
            const CItemIdList idHome = CShellPidl::MakeItem(strHome);
            item.pRelativeId = idHome.Get();
            item.strName = HOME_TEXT;
            item.dwAttributes = FileSystemAttributes(data, platform::WHOLE_PATH, strHome.c_str(), dwAttributeMask);
            item.dwAttributes &= ~SFGAO_HIDDEN;
            item.pFindData = &data;
            if (!fnItem(item))
                return true;
        }

        const std::string strDesktop = m_pNameSpace->GetUserDesktopFolder();
        if (strDesktop.empty())
            return true;
        // The descriptor must stay open through the loop, because the sub folder scan looks up
        // each entry relative to it.
        platform::CUniqueFd fd(platform::OpenFolder(strDesktop));
        platform::CFolderListing listing;
        if (!fd || !platform::EnumerateFolderAt(fd.Get(), strDesktop, listing, true))
            return true;   // the other objects are there; an unreadable desktop folder only lacks its own
        for (size_t i = 0; i < listing.GetCount(); ++i) {
            const CFindData& entry = listing.Get(i);
            if (entry.nKind != EFileKind::FOLDER || !IsPlainName(entry.strName))
                continue;
            if (!bHidden && (entry.dwAttributes & platform::FILE_ATTRIBUTE_HIDDEN) != 0)
                continue;
            const CItemIdList id = CShellPidl::MakeItem(entry.strName);
            item.pRelativeId = id.Get();
            item.strName = entry.strName;
            item.dwAttributes = FileSystemAttributes(entry, fd.Get(), entry.strName.data(), dwAttributeMask);
            item.pFindData = &entry;
            if (!fnItem(item))
                break;
        }
        return true;
    }

    platform::CUniqueFd fd(OpenFolderDeep(m_strPath));
    if (!fd)
        return false;
    platform::CFolderListing listing;
    // Attributes are needed up front when they decide which entries are left out or when
    // SFGAO_HIDDEN is asked. Otherwise the listing may leave them pending, for ReadFileAttributes
    // to complete.
    const bool bReadDos = !bHidden || (dwAttributeMask & SFGAO_HIDDEN) != 0;
    // The folder's own path serves the extended attributes when the whole path can name it.
    const std::string strFolder = m_strPath.size() < PATH_MAX - 64 ? m_strPath : "/proc/self/fd/" + std::to_string(fd.Get());
    // With a PATH_MAX of 4096, paths shorter than 4032 bytes are passed as they are. A longer one
    // opened as descriptor 7 goes in as /proc/self/fd/7, which names the folder only while fd is
    // open.
    if (!platform::EnumerateFolderAt(fd.Get(), strFolder, listing, bReadDos))
        return false;
    std::vector<uint8_t> id;
    for (size_t i = 0; i < listing.GetCount(); ++i) {
        const CFindData& entry = listing.Get(i);
        // A longer name would overflow the 16-bit count written below, which includes its own two
        // bytes.
        if (!IsPlainName(entry.strName) || entry.strName.size() > 0xFFFF - 2)
            continue;
        const bool bFolder = entry.nKind == EFileKind::FOLDER;
        // Everything that is not a folder counts as a file here, whatever its kind.
        if (bFolder ? !bFolders : !bFiles)
            continue;
        if (!bHidden && (entry.dwAttributes & platform::FILE_ATTRIBUTE_HIDDEN) != 0)
            continue;
        // The one-item list in a reused buffer: count, name, terminator.
        const size_t nCount = entry.strName.size() + 2;
        // The name "abc" has count 5 and takes 7 bytes: 5, 0, the three letters, 0, 0. The next
        // entry overwrites or moves this buffer, so a callback that keeps the list must copy it.
        id.resize(nCount + 2);
        id[0] = static_cast<uint8_t>(nCount & 0xFF);
        id[1] = static_cast<uint8_t>(nCount >> 8);
        std::copy(entry.strName.begin(), entry.strName.end(), id.begin() + 2);
        id[nCount] = 0;
        id[nCount + 1] = 0;
        item.pRelativeId = id.data();
        item.strName = entry.strName;
        item.dwAttributes = FileSystemAttributes(entry, fd.Get(), entry.strName.data(), dwAttributeMask);
        item.pFindData = &entry;
        if (!fnItem(item))
            break;
    }
    return true;
}

uint32_t CShellFolder::GetAttributesOf(const uint8_t* pRelative, uint32_t dwMask) const
{
    // "My Computer" has no path, so it must be answered before GetPathOf, whose failure means 0.
    if (m_nKind == EKind::DESKTOP && CShellPidl::ItemCount(pRelative) == 1 &&
        DesktopObjectOf(CShellPidl::ItemPayload(pRelative)) == EDesktopObject::MY_COMPUTER)
        return (SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER) & dwMask;
    std::string strPath;
    if (!GetPathOf(pRelative, strPath))
        return 0;
    CFindData data;
    const CDeepPath deep(strPath);
    if (!platform::LookUpFile(deep.Get(), data)) {
        // A dangling link is still a file-system object (the listing shows it as one).
        if (m_nKind != EKind::FILE_FOLDER || !platform::PathEntryExists(deep.Get()))
            return 0;
        data = CFindData();
    }
    const std::string_view strPayload = CShellPidl::ItemPayload(pRelative);
    // Reading the first byte needs no length test, since GetPathOf has already refused an empty
    // name in a file-system folder. The dot rule is limited to this kind, so a home such as
    // /var/.home does not turn hidden by its name.
    if (m_nKind == EKind::FILE_FOLDER && strPayload[0] == '.')
        data.dwAttributes |= platform::FILE_ATTRIBUTE_HIDDEN;
    uint32_t dwAttributes = FileSystemAttributes(data, platform::WHOLE_PATH, deep.Get().c_str(), dwMask);
    if (m_nKind != EKind::FILE_FOLDER && data.nKind != EFileKind::FOLDER)
        return 0;   // a desktop object or a drive that is no longer a folder is not there
    return dwAttributes;
}

// Works from the payload without checking that the object exists, so a name can still be given for
// something deleted since. For a desktop folder the parsing name also needs the user's desktop
// folder and fails without one.
bool CShellFolder::GetDisplayNameOf(const uint8_t* pRelative, uint32_t dwFlags, std::string& strName) const
{
    if (CShellPidl::ItemCount(pRelative) != 1)
        return false;
    const std::string_view strPayload = CShellPidl::ItemPayload(pRelative);
    const bool bParsing = (dwFlags & SHGDN_FORPARSING) != 0;
    switch (m_nKind) {
    case EKind::DESKTOP:
        switch (DesktopObjectOf(strPayload)) {
        case EDesktopObject::MY_COMPUTER:
            strName = MY_COMPUTER_TEXT;
            return true;
        case EDesktopObject::HOME:
            if (bParsing)
                strName.assign(strPayload);
            else
                strName = HOME_TEXT;
            return true;
        case EDesktopObject::DESKTOP_FOLDER:
            if (bParsing)
                return GetPathOf(pRelative, strName);
            strName.assign(strPayload);
            return true;
        case EDesktopObject::NONE:
            return false;
        }
        return false;
    case EKind::MY_COMPUTER: {
        if (!IsMountPath(strPayload))
            return false;
        if (bParsing) {
            strName.assign(strPayload);
            return true;
        }
        const std::string strMount(strPayload);
        // FindDrive searches the last reading. A drive missing from it gets a text of the same
        // form without its disk label: /mnt/data gives "data (/mnt/data)". The pointer is into the
        // name space's table, so it is used at once and not kept.
        const CDrive* pDrive = m_pNameSpace->FindDrive(strMount);
        strName = pDrive != nullptr ? pDrive->strText
                                    : (strMount == "/" ? std::string("File System") : LastComponent(strMount)) + " (" +
                                          strMount + ")";
        return true;
    }
    case EKind::FILE_FOLDER:
        if (!IsPlainName(strPayload))
            return false;
        if (bParsing)
            strName = JoinPath(m_strPath, strPayload);
        else
            strName.assign(strPayload);
        return true;
    }
    return false;
}

// The disk is asked at the time of the call, so an object that was a folder when listed can give
// null now. The new handle shares this folder's name space.
CShellFolderRef CShellFolder::BindToObject(const uint8_t* pRelative) const
{
    if (CShellPidl::ItemCount(pRelative) != 1)
        return nullptr;
    // Handled apart because GetPathOf has no path for "My Computer" and would make the result
    // null.
    if (m_nKind == EKind::DESKTOP && DesktopObjectOf(CShellPidl::ItemPayload(pRelative)) == EDesktopObject::MY_COMPUTER)
        return std::make_shared<CShellFolder>(m_pNameSpace, EKind::MY_COMPUTER, std::string());
    std::string strPath;
    if (!GetPathOf(pRelative, strPath) || !platform::IsFolder(CDeepPath(strPath).Get()))
        return nullptr;
    return std::make_shared<CShellFolder>(m_pNameSpace, EKind::FILE_FOLDER, std::move(strPath));
}

int CShellFolder::CompareIDs(const uint8_t* pRelativeA, const uint8_t* pRelativeB) const
{
    const std::string_view a = CShellPidl::ItemPayload(pRelativeA);
    const std::string_view b = CShellPidl::ItemPayload(pRelativeB);
    switch (m_nKind) {
    case EKind::DESKTOP: {
        // The rank is the position in EDesktopObject, so reordering that enum reorders the
        // desktop: "My Computer", then "Home", then the folders by CompareNames.
        const auto nRankA = static_cast<int>(DesktopObjectOf(a));
        const auto nRankB = static_cast<int>(DesktopObjectOf(b));
        if (nRankA != nRankB)
            return nRankA < nRankB ? -1 : 1;
        return nRankA == static_cast<int>(EDesktopObject::DESKTOP_FOLDER) ? CompareNames(a, b) : a.compare(b);
    }
    case EKind::MY_COMPUTER:
        if ((a == "/") != (b == "/"))
            return a == "/" ? -1 : 1;
        return a < b ? -1 : (a == b ? 0 : 1);
    case EKind::FILE_FOLDER:
        return CompareNames(a, b);
    }
    return 0;
}

// The call gets this folder's path together with the listed entry, so data must come from a
// listing of this same folder.
uint32_t CShellFolder::ReadFileAttributes(const CFindData& data) const
{
    const CDeepPath deep(m_strPath);
    return platform::ReadAttributesAt(platform::WHOLE_PATH, deep.Get(), data);
}
