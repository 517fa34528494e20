#pragma once
// The mount table: /proc/self/mountinfo parsed into records, and the rule that picks the mounts the
// browser shows as drives (block devices, network and FUSE file systems; no pseudo file systems, no
// second mount of a device and root already listed). Paths are bytes, unescaped.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One line of /proc/self/mountinfo.
struct CMountInfoEntry {
    int nMountId = 0;
    int nParentId = 0;
    std::string strDevice;        // "major:minor"
    std::string strRoot;          // the root of the mount inside its file system ("/" for a whole one)
    std::string strMountPoint;    // where it is mounted
    std::string strFsType;        // "ext4", "nfs4", "fuse.sshfs", ...
    std::string strSource;        // "/dev/sda1", "server:/export", ...
};

// A mount that the browser shows as a drive.
struct CDriveMount {
    std::string strMountPoint;
    std::string strSource;
    std::string strFsType;
};

// Parses the text of a mountinfo file. Lines that do not have the kernel's form are skipped; the
// octal escapes of the kernel (\040 for a blank, \011, \012, \134) are undone.
std::vector<CMountInfoEntry> ParseMountInfo(std::string_view strText);

// The drives among the mounts, in the order the browser shows them: "/" first, then by mount path
// (bytes). Keeps block devices (a source beginning with "/dev/"), nfs, nfs4, cifs, smb3 and fuse.*
// file systems; leaves out mounts at or below /proc, /sys, /dev, /run (but keeps /run/media/...),
// /boot and /snap, and a mount whose device and root are those of a drive already kept (a bind
// mount of it). When a mount point is mounted over, the last mount there counts.
std::vector<CDriveMount> SelectDriveMounts(const std::vector<CMountInfoEntry>& lstMounts);

// The labels of /dev/disk/by-label (or another folder of that form): pairs of the device path a
// link resolves to and the label, with the udev escapes (\x20) undone. Empty when the folder is
// missing.
std::vector<std::pair<std::string, std::string>> ReadDiskLabels(const std::string& strFolder);

// Reads a whole mountinfo file (its size is not known in advance); false with the last error set.
bool ReadMountInfoFile(const std::string& strPath, std::string& strText);

} // namespace platform
