#pragma once
// The name space's source on this machine: /proc/self/mountinfo, /dev/disk/by-label, $HOME (or the
// password database) and the desktop folder of user-dirs.dirs ($XDG_CONFIG_HOME, default
// ~/.config), "$HOME/Desktop" when that names none.
#include "browser/INameSpaceSource.h"

class CSystemNameSpaceSource : public INameSpaceSource {
public:
    bool ReadMountInfo(std::string& strText) override;
    std::vector<std::pair<std::string, std::string>> ReadDiskLabels() override;
    std::string GetHomeFolder() override;
    std::string GetDesktopFolder() override;
};

// The desktop folder that a user-dirs.dirs text names (XDG_DESKTOP_DIR="$HOME/..." or an absolute
// path), with $HOME replaced; empty when the text names none.
std::string DesktopFolderFromUserDirs(const std::string& strText, const std::string& strHome);
