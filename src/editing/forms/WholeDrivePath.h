#pragma once
// Whether a folder is a drive in the program's sense: "/" or a mount point. Whole-folder deletions
// of such folders are refused by the setup dialogs.
#include <string>
#include <string_view>
#include <vector>

// The mount points of /proc/self/mountinfo (through the platform's mount table reader); empty when
// unreadable.
std::vector<std::string> ReadMountPoints();
// The mount points of one mountinfo text.
std::vector<std::string> ParseMountPoints(std::string_view strMountInfo);

// True for "/" and for a folder that is one of the mount points, compared after folding "." and ".."
// and repeated or trailing "/" lexically, and after resolving links; also true for a folder whose
// device differs from its parent's. Relative and empty texts are no drives.
bool IsDriveOrMountPoint(const std::string& strPath, const std::vector<std::string>& lstMountPoints);
bool IsDriveOrMountPoint(const std::string& strPath);
