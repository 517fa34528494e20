// Trees deeper than the process may hold descriptors for, and paths longer than the kernel takes
// in one call: the counting pass and the processing pass must walk them alike.
#include "RunTestSupport.h"

#include "model/EntryFlags.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;

// Descriptor-relative helpers: whole paths of these trees are too long for the kernel.
int OpenChain(const std::string& strTop, const std::vector<std::string>& lstNames, size_t nDepth, bool bCreate)
{
    int fd = ::open(strTop.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (size_t i = 0; i < nDepth && fd >= 0; ++i) {
        if (bCreate && ::mkdirat(fd, lstNames[i].c_str(), 0755) != 0 && errno != EEXIST)
            throw std::runtime_error("mkdirat failed");
        const int fdNext = ::openat(fd, lstNames[i].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = fdNext;
    }
    return fd;
}

void WriteAt(int fdFolder, const std::string& strName, const std::string& strContent)
{
    const int fd = ::openat(fdFolder, strName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, strContent.data(), strContent.size()) != static_cast<ssize_t>(strContent.size()))
        throw std::runtime_error("write failed");
    ::close(fd);
}

std::string ReadAt(int fdFolder, const std::string& strName)
{
    const int fd = ::openat(fdFolder, strName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<missing>";
    char buffer[256];
    const ssize_t nRead = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return std::string(buffer, nRead > 0 ? static_cast<size_t>(nRead) : 0);
}

// Empties and removes a folder's contents relative to its descriptor (no depth limit in paths).
void RemoveContentsAt(int fdFolder)
{
    for (;;) {
        const int fdList = ::dup(fdFolder);
        DIR* pDir = ::fdopendir(fdList);
        ::rewinddir(pDir);
        std::vector<std::pair<std::string, bool>> lstEntries;
        while (const dirent* pEntry = ::readdir(pDir)) {
            const std::string strName = pEntry->d_name;
            if (strName != "." && strName != "..")
                lstEntries.emplace_back(strName, pEntry->d_type == DT_DIR);
        }
        ::closedir(pDir);
        if (lstEntries.empty())
            return;
        for (const auto& [strName, bFolder] : lstEntries) {
            if (bFolder) {
                const int fdSub = ::openat(fdFolder, strName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (fdSub >= 0) {
                    RemoveContentsAt(fdSub);
                    ::close(fdSub);
                }
                ::unlinkat(fdFolder, strName.c_str(), AT_REMOVEDIR);
            } else {
                ::unlinkat(fdFolder, strName.c_str(), 0);
            }
        }
    }
}

// Removes deep trees before the fixture's own removal, which goes by whole paths.
class CDeepCleanup {
public:
    explicit CDeepCleanup(std::string strTop) : m_strTop(std::move(strTop)) {}
    ~CDeepCleanup()
    {
        const int fd = ::open(m_strTop.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            RemoveContentsAt(fd);
            ::close(fd);
        }
    }

private:
    std::string m_strTop;
};

class DeepTreeTest : public RunTest {
protected:
    // Starts tarvex /I on the saved batch with at most `nDescriptors` open descriptors; its exit code.
    int RunProgramWithDescriptorLimit(rlim_t nDescriptors)
    {
        MakeFolder(P("config"));
        MakeFolder(P("state"));
        std::string strError;
        EXPECT_TRUE(m_batch.OnSaveDocument(m_batch.m_strFilePath, strError)) << strError;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("XDG_CONFIG_HOME", P("config").c_str(), 1);
            ::setenv("XDG_STATE_HOME", P("state").c_str(), 1);
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            const rlimit limit{nDescriptors, nDescriptors};
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
                ::_exit(126);
            ::execl(TARVEX_PROGRAM, TARVEX_PROGRAM, m_batch.m_strFilePath.c_str(), "/I", nullptr);
            ::_exit(127);
        }
        int nStatus = 0;
        ::waitpid(pid, &nStatus, 0);
        return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    }
};

// Mend: a tree deeper than the descriptor limit is counted and copied whole, and the counts agree.
TEST_F(DeepTreeTest, TreeDeeperThanTheDescriptorLimit)
{
    constexpr size_t DEPTH = 1100;
    CDeepCleanup cleanup(m_dir.GetPath());
    const std::vector<std::string> lstNames(DEPTH, "d");
    MakeFolder(P("src"));
    int fd = ::open(P("src").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (size_t i = 0; i < DEPTH; ++i) {
        ASSERT_EQ(::mkdirat(fd, "d", 0755), 0);
        const int fdNext = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = fdNext;
        WriteAt(fd, "f.txt", std::to_string(i + 1));
    }
    ::close(fd);
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.txt"});
    EXPECT_EQ(RunProgramWithDescriptorLimit(1024), 0);
    const std::string strLog = ReadFile(P("state/tarvex/job.log"));
    EXPECT_NE(strLog.find("Total Count: 1100\r\nDelete Count: 0\r\nSync Count: 0\r\nDidn't Sync Count: 0\r\n"
                          "Copy Count: 1100\r\nBackup Count: 0\r\nError Count: 0\r\n"),
              std::string::npos)
        << strLog.substr(strLog.size() > 400 ? strLog.size() - 400 : 0);
    for (size_t nDepth : {size_t{1}, size_t{700}, DEPTH}) {
        const int fdFolder = OpenChain(P("dst"), lstNames, nDepth, false);
        EXPECT_EQ(ReadAt(fdFolder, "f.txt"), std::to_string(nDepth));
        ::close(fdFolder);
    }
}

// Mend: files below paths longer than 4,096 bytes are counted, copied and deleted, all of them.
TEST_F(DeepTreeTest, PathsLongerThanTheKernelTakes)
{
    CDeepCleanup cleanup(m_dir.GetPath());
    // 30 folders of 200-byte names: the files lie below a path of some 6,000 bytes.
    const std::vector<std::string> lstNames(30, std::string(200, 'n'));
    MakeFolder(P("src"));
    const int fdBottom = OpenChain(P("src"), lstNames, lstNames.size(), true);
    ASSERT_GE(fdBottom, 0);
    for (int i = 0; i < 100; ++i)
        WriteAt(fdBottom, "file" + std::to_string(i) + ".txt", std::to_string(i));
    ::close(fdBottom);
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.txt"});
    CRunResult result = Run();
    EXPECT_NE(result.m_strLog.find(Summary("100", 0, 0, 0, 100, 0, 0)), std::string::npos)
        << result.m_strLog.substr(result.m_strLog.size() > 400 ? result.m_strLog.size() - 400 : 0);
    const int fdCopy = OpenChain(P("dst"), lstNames, lstNames.size(), false);
    ASSERT_GE(fdCopy, 0);
    EXPECT_EQ(ReadAt(fdCopy, "file42.txt"), "42");
    ::close(fdCopy);

    // Deleting the files of the copy, then the whole copy.
    m_batch.DeleteContents();
    AddEntry(P("dst"), "", PLAIN | EF_DELETE | EF_SUBFOLDERS, 0, {"*.txt"});
    result = Run();
    EXPECT_NE(result.m_strLog.find(Summary("100", 100, 0, 0, 0, 0, 0)), std::string::npos)
        << result.m_strLog.substr(result.m_strLog.size() > 400 ? result.m_strLog.size() - 400 : 0);
    m_batch.DeleteContents();
    AddEntry(P("src"), "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, {"*.*"});
    result = Run();
    EXPECT_NE(result.m_strLog.find(Summary("1", 1, 0, 0, 0, 0, 0)), std::string::npos)
        << result.m_strLog.substr(result.m_strLog.size() > 400 ? result.m_strLog.size() - 400 : 0);
    EXPECT_FALSE(Exists(P("src")));
    EXPECT_EQ(m_display.GetFilesLeft(), 0);
}

// Mend: incremental backups below a path longer than 4,096 bytes find the next free number (the
// second backup took the first one's name and failed with "File exists").
TEST_F(DeepTreeTest, IncrementalBackupsBelowALongPath)
{
    CDeepCleanup cleanup(m_dir.GetPath());
    const std::vector<std::string> lstNames(30, std::string(200, 'n'));
    MakeFolder(P("src"));
    MakeFolder(P("dst"));
    const int fdSource = OpenChain(P("src"), lstNames, lstNames.size(), true);
    const int fdDest = OpenChain(P("dst"), lstNames, lstNames.size(), true);
    ASSERT_GE(fdSource, 0);
    ASSERT_GE(fdDest, 0);
    const auto SetTimeAt = [](int fdFolder, const char* pszName, time_t nTime) {
        const timespec times[2] = {{nTime, 0}, {nTime, 0}};
        ASSERT_EQ(::utimensat(fdFolder, pszName, times, 0), 0);
    };
    WriteAt(fdDest, "report.txt", "v1");
    SetTimeAt(fdDest, "report.txt", 1'600'000'000);
    AddEntry(P("src"), P("dst"), PLAIN | EF_INCREMENTAL | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.txt"});
    for (int nVersion = 2; nVersion <= 3; ++nVersion) {
        WriteAt(fdSource, "report.txt", "v" + std::to_string(nVersion));
        SetTimeAt(fdSource, "report.txt", 1'600'000'000 + nVersion * 1000);
        const CRunResult result = Run();
        EXPECT_NE(result.m_strLog.find(Summary("1", 0, 0, 0, 0, 1, 0)), std::string::npos)
            << "version " << nVersion << ": "
            << result.m_strLog.substr(result.m_strLog.size() > 400 ? result.m_strLog.size() - 400 : 0);
    }
    EXPECT_EQ(ReadAt(fdDest, "report.txt"), "v3");
    EXPECT_EQ(ReadAt(fdDest, "report1.txt"), "v1");
    EXPECT_EQ(ReadAt(fdDest, "report2.txt"), "v2");
    ::close(fdSource);
    ::close(fdDest);
}

} // namespace
