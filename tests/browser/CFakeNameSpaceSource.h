#pragma once
// A name-space source for tests: a mount table made of lines the test adds and removes, labels,
// a home and a desktop folder given by the test.
#include "browser/INameSpaceSource.h"

#include <string>
#include <utility>
#include <vector>

class CFakeNameSpaceSource : public INameSpaceSource {
public:
    // The root file system as the first mount (device 8:1, /dev/sda1).
    CFakeNameSpaceSource();

    // Adds a mount line (paths escaped as the kernel does); returns its mount id.
    int AddMount(const std::string& strMountPoint, const std::string& strSource = "/dev/sdb1",
                 const std::string& strFsType = "ext4", const std::string& strDevice = "", const std::string& strRoot = "/");
    void RemoveMount(const std::string& strMountPoint);

    std::string m_strMountInfo;
    bool m_bMountInfoReadable = true;
    std::vector<std::pair<std::string, std::string>> m_lstLabels;
    std::string m_strHome;
    std::string m_strDesktop;
    int m_nMountInfoReads = 0;

    bool ReadMountInfo(std::string& strText) override;
    std::vector<std::pair<std::string, std::string>> ReadDiskLabels() override { return m_lstLabels; }
    std::string GetHomeFolder() override { return m_strHome; }
    std::string GetDesktopFolder() override { return m_strDesktop; }

private:
    int m_nNextId = 100;
};
