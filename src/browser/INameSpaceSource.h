#pragma once
// Where the name space reads the machine: the mount table, disk labels, the home folder and the
// user's desktop folder. The program uses CSystemNameSpaceSource; tests give their own.
#include <string>
#include <utility>
#include <vector>

class INameSpaceSource {
public:
    virtual ~INameSpaceSource() = default;
    // The text of /proc/self/mountinfo now; false when it cannot be read.
    virtual bool ReadMountInfo(std::string& strText) = 0;
    // Device path and label pairs (/dev/disk/by-label).
    virtual std::vector<std::pair<std::string, std::string>> ReadDiskLabels() = 0;
    // The user's home folder (absolute, without a trailing "/"); empty when unknown.
    virtual std::string GetHomeFolder() = 0;
    // The user's desktop folder; empty when there is none.
    virtual std::string GetDesktopFolder() = 0;
};
