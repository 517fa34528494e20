/*
 * Gives a test its own uniquely named folder, and creates, reads and stamps the files in it
 * through plain POSIX calls. The constructor makes the folder and tries out extended attributes
 * there; the destructor removes the tree and ignores errors. The helpers work on full paths, which
 * `operator/` builds from the folder's path.
 */
#include "CTestFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

CTestFolder::CTestFolder()
{
    std::filesystem::create_directories(TARVEX_TEST_SCRATCH);
    std::string strTemplate = std::string(TARVEX_TEST_SCRATCH) + "/t-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so the path is final only after this call.
    if (!mkdtemp(strTemplate.data()))
        throw std::runtime_error("mkdtemp failed");
    m_strPath = strTemplate;
    const std::string strProbe = m_strPath + "/.probe";
    WriteFile(strProbe, "");
    m_bXattrs = setxattr(strProbe.c_str(), "user.tvxprobe", "1", 1, 0) == 0;
    unlink(strProbe.c_str());
}

CTestFolder::~CTestFolder()
{
    // Give every folder its write bit back first, so that a normal user can remove the tree too.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(m_strPath, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // is_directory follows links, so the second test keeps chmod off folders that a link
        // points to. The chmod comes before the increment, which then has to open the folder to
        // descend.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            chmod(it->path().c_str(), 0755);
    }
    std::filesystem::remove_all(m_strPath, ec);
}

std::vector<std::string> CTestFolder::FindTempFiles() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_strPath)) {
        const std::string strName = entry.path().filename().string();
        if (strName.rfind(".tvx", 0) == 0)
            names.push_back(strName);
    }
    return names;
}

void WriteFile(const std::string& strPath, const std::string& strContent, mode_t nMode)
{
    const int fd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, nMode);
    ASSERT_GE(fd, 0) << strPath << ": " << strerror(errno);
    ASSERT_EQ(write(fd, strContent.data(), strContent.size()), static_cast<ssize_t>(strContent.size()));
    // The mode given to open is cut by the umask and ignored for an existing file; this sets it
    // exactly. A mode such as 0444 does not stop the write above, as the descriptor is already
    // open.
    fchmod(fd, nMode);
    close(fd);
}

std::string ReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void SetXattr(const std::string& strPath, const std::string& strValue)
{
    ASSERT_EQ(setxattr(strPath.c_str(), "user.DOSATTRIB", strValue.data(), strValue.size(), 0), 0)
        << strPath << ": " << strerror(errno);
}

std::string GetXattr(const std::string& strPath)
{
    char value[256];
    const ssize_t n = lgetxattr(strPath.c_str(), "user.DOSATTRIB", value, sizeof value);
    return n < 0 ? std::string("<none>") : std::string(value, static_cast<size_t>(n));
}

mode_t GetMode(const std::string& strPath)
{
    struct stat st {};
    lstat(strPath.c_str(), &st);
    return st.st_mode & 07777;
}

void SetWriteTime(const std::string& strPath, int64_t nSeconds, long nNanoseconds)
{
    // Leaves the access time alone, and sets a link's own time, not its target's.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(nSeconds), nNanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, strPath.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}
