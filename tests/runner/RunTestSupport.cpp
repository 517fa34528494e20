#include "RunTestSupport.h"

#include "runner/CRunDriver.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

CScratchFolder::CScratchFolder()
{
    std::string strTemplate = std::string(TARVEX_TEST_SCRATCH) + "/runXXXXXX";
    ::mkdir(TARVEX_TEST_SCRATCH, 0755);
    if (::mkdtemp(strTemplate.data()) == nullptr)
        throw std::runtime_error("cannot create a scratch folder");
    m_strPath = strTemplate;
}

CScratchFolder::~CScratchFolder() { RemoveTree(m_strPath); }

namespace {
int RemoveOne(const char* pszPath, const struct stat*, int nType, struct FTW*)
{
    if (nType == FTW_DP)
        ::rmdir(pszPath);
    else
        ::unlink(pszPath);
    return 0;
}
int MakeWritable(const char* pszPath, const struct stat* pStat, int nType, struct FTW*)
{
    if (nType == FTW_D || nType == FTW_DNR)
        ::chmod(pszPath, (pStat->st_mode & 07777) | 0700);
    return 0;
}
} // namespace

void RemoveTree(const std::string& strPath)
{
    ::nftw(strPath.c_str(), MakeWritable, 16, FTW_PHYS);
    ::nftw(strPath.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}

void MakeFolder(const std::string& strPath)
{
    std::string strPart;
    for (size_t nPos = 1; nPos <= strPath.size(); ++nPos) {
        if (nPos == strPath.size() || strPath[nPos] == '/')
            ::mkdir(strPath.substr(0, nPos).c_str(), 0755);
    }
}

void WriteFile(const std::string& strPath, const std::string& strContent, mode_t nMode)
{
    MakeFolder(strPath.substr(0, strPath.rfind('/')));
    ::unlink(strPath.c_str());
    int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, nMode);
    ASSERT_GE(fd, 0) << strPath;
    ASSERT_EQ(::write(fd, strContent.data(), strContent.size()), static_cast<ssize_t>(strContent.size()));
    ::close(fd);
    ::chmod(strPath.c_str(), nMode);
}

std::string ReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool Exists(const std::string& strPath)
{
    struct stat st;
    return ::lstat(strPath.c_str(), &st) == 0;
}

void SetWriteTime(const std::string& strPath, int64_t nSeconds)
{
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(nSeconds);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, strPath.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

void MakeReadOnly(const std::string& strPath) { ::chmod(strPath.c_str(), 0444); }

RunTest::RunTest()
{
    m_batch.m_strFilePath = m_dir / "job.qmr";
    m_options.m_strInstallPath = m_dir / "logs";
    MakeFolder(m_options.m_strInstallPath);
    m_options.m_fnStoreLogPath = [this](const std::string& strPath) { m_strLogPath = strPath; };
    // Errors are logged without questions unless a test asks for them.
    m_options.m_dwOptFlags = 1;
}

CDirCopy& RunTest::AddEntry(const std::string& strSource, const std::string& strDest, uint32_t dwFlags, int32_t nKind,
                            std::initializer_list<std::string> lstProcess,
                            std::initializer_list<std::string> lstFolderTypes)
{
    auto pEntry = std::make_unique<CDirCopy>(strSource, strDest, dwFlags, nKind, m_batch.GetEntryCount());
    pEntry->m_lstProcess.assign(lstProcess.begin(), lstProcess.end());
    pEntry->m_lstFolderTypes.assign(lstFolderTypes.begin(), lstFolderTypes.end());
    CDirCopy& entry = *pEntry;
    m_batch.AppendEntry(std::move(pEntry));
    return entry;
}

CRunResult RunTest::Run()
{
    CRunResult result;
    {
        CRunDriver driver(m_batch, m_display, m_options);
        if (driver.Start())
            driver.Join();
        driver.Close();
        result.m_nExitCode = driver.GetExitCode();
    }
    result.m_strLog = ReadFile(m_dir / "logs/job.log");
    return result;
}

std::string RunTest::Header() const
{
    return "Tarvex   File name: " + m_batch.m_strFilePath +
           "\r\n\r\nTo find file operations, search on these texts:\r\nCopying File.\r\nCreate Folder.\r\n"
           "Didn't Sync File.\r\nSync File.\r\nDelete File.\r\nDelete Folder.\r\nERROR.\r\n\r\n";
}

std::string RunTest::Summary(const std::string& strTotal, int nDelete, int nSync, int nDidntSync, int nCopy,
                             int nBackup, int nError)
{
    return "\r\n\r\nElapsed time: 0:0:0\r\nTotal Count: " + strTotal + "\r\nDelete Count: " + std::to_string(nDelete) +
           "\r\nSync Count: " + std::to_string(nSync) + "\r\nDidn't Sync Count: " + std::to_string(nDidntSync) +
           "\r\nCopy Count: " + std::to_string(nCopy) + "\r\nBackup Count: " + std::to_string(nBackup) +
           "\r\nError Count: " + std::to_string(nError) + "\r\n";
}

std::string RunTest::Action(const std::string& strAction) { return "\r\nAction: " + strAction + "\r\n"; }

std::string RunTest::Line(const std::string& strLabel, const std::string& strText)
{
    return strLabel + strText + "\r\n";
}

std::string RunTest::FileLines(const std::string& strSource, const std::string& strDest, const std::string& strSize)
{
    std::string strLines = Line("Current File: ", strSource);
    if (!strDest.empty())
        strLines += Line("Destination File: ", strDest);
    return strLines + Line("File Size: ", strSize);
}
