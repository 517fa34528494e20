/*
 * Probes a scratch folder for user extended attributes, finds leftover temporary files in it, and
 * reads and writes the DOS attribute value. The probe runs once, in the constructor, and its
 * result lets tests skip attribute checks where the file system can't store them.
 */
#include "CFileTestFolder.h"

#include "TestFiles.h"

#include "platform/LastError.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <unistd.h>

CFileTestFolder::CFileTestFolder()
{
    const std::string strProbe = *this / ".probe";
    WriteFile(strProbe, "");
    m_bXattrs = setxattr(strProbe.c_str(), "user.tvxprobe", "1", 1, 0) == 0;
    // The probe goes at once, so tests start with an empty folder.
    unlink(strProbe.c_str());
}

std::vector<std::string> CFileTestFolder::FindTempFiles() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(GetPath())) {
        const std::string strName = entry.path().filename().string();
        // Position 0 means the name starts with ".tvx".
        if (strName.rfind(".tvx", 0) == 0)
            names.push_back(strName);
    }
    return names;
}

void SetXattr(const std::string& strPath, const std::string& strValue)
{
    ASSERT_EQ(setxattr(strPath.c_str(), "user.DOSATTRIB", strValue.data(), strValue.size(), 0), 0)
        << strPath << ": " << platform::ErrorText(errno);
}

std::string GetXattr(const std::string& strPath)
{
    char value[256];
    // Reads a link's own attribute, not its target's.
    const ssize_t n = lgetxattr(strPath.c_str(), "user.DOSATTRIB", value, sizeof value);
    return n < 0 ? std::string("<none>") : std::string(value, static_cast<size_t>(n));
}
