#pragma once
// The name space of the browser: the desktop with "My Computer" (its drives are the mount points
// the mount table shows, see platform/Mounts.h), "Home" and the folders of the user's desktop
// folder; below them folders and files. Objects are named by item identifier lists whose items
// carry the name bytes of one level: "My Computer" an empty payload, "Home" the home path, a
// desktop folder its name, a drive its mount path, a folder or file its name. The machine comes in
// through an INameSpaceSource. Made with Create (handles keep it alive). One thread.
#include "browser/CItemIdList.h"
#include "browser/CShellFolder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class INameSpaceSource;

// The shown names of the fixed desktop objects.
inline constexpr const char* MY_COMPUTER_TEXT = "My Computer";
inline constexpr const char* HOME_TEXT = "Home";

// A drive as "My Computer" shows it.
struct CDrive {
    std::string strPath;   // the mount path
    std::string strText;   // "File System (/)", "data (/mnt/data)", "MyDisk (/media/usb)"
};

class CNameSpace : public std::enable_shared_from_this<CNameSpace> {
public:
    static std::shared_ptr<CNameSpace> Create(std::shared_ptr<INameSpaceSource> pSource);
    // Over this machine (CSystemNameSpaceSource).
    static std::shared_ptr<CNameSpace> CreateForSystem();

    CNameSpace(const CNameSpace&) = delete;
    CNameSpace& operator=(const CNameSpace&) = delete;
    ~CNameSpace();

    // The root of the name space.
    CShellFolderRef GetDesktopFolder();
    // The file-system path an absolute list names; false for the desktop, "My Computer" and lists
    // that name nothing.
    bool GetPathFromIDList(const uint8_t* pAbsolute, std::string& strPath);
    // The absolute list of an absolute path: under the drive whose mount path is the path's
    // longest leading path, the rest split at "/". Null for a path that is not absolute or lies on
    // no drive. The path need not exist.
    CItemIdList ParseDisplayName(const std::string& strPath);
    // The icon theme name of the object an absolute list names (`dwFlags` as SHGFI_*):
    // "computer", "drive-harddisk", "user-home", "user-desktop" (the desktop itself), "folder" or
    // "folder-open", "text-x-generic" for files.
    std::string GetIconName(const uint8_t* pAbsolute, uint32_t dwFlags);

    // The drives now: reads the mount table again. Keeps the last good table when it cannot be read.
    const std::vector<CDrive>& ReadDrives();
    // The drives of the last reading (reads once if none was made).
    const std::vector<CDrive>& GetDrives();
    // The drive with that mount path among the last reading, or null.
    const CDrive* FindDrive(const std::string& strMountPath);

    std::string GetHomeFolder();
    std::string GetUserDesktopFolder();

private:
    explicit CNameSpace(std::shared_ptr<INameSpaceSource> pSource);

    std::shared_ptr<INameSpaceSource> m_pSource;
    std::vector<CDrive> m_lstDrives;
    bool m_bDrivesRead = false;
};
