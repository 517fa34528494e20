#pragma once
// A FAT image mounted for one test: by the kernel (a loop device) where it can, else with fusefat.
// IsMounted() is false where neither works (no root, no loop devices or FUSE, the tools missing).
#include <string>

class CFatMount {
public:
    // Makes a 16 MiB image in `strFolder` and mounts it at `strFolder`/fat.
    explicit CFatMount(const std::string& strFolder);
    ~CFatMount();
    CFatMount(const CFatMount&) = delete;
    CFatMount& operator=(const CFatMount&) = delete;

    bool IsMounted() const { return m_bMounted; }
    const std::string& GetPath() const { return m_strMountPoint; }

private:
    bool IsOtherFileSystem() const;

    const std::string m_strImage;
    const std::string m_strMountPoint;
    bool m_bMounted = false;
};
