// CopyFile: what it refuses, what it carries over, and that a failure leaves the old destination.
#include "CFileTestFolder.h"
#include "TestFiles.h"

#include "PlatformTestHooks.h"
#include "platform/FileCopy.h"
#include "platform/LastError.h"

#include <cerrno>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// The seed is fixed, so a given length yields the same bytes in every run and a failure can be
// repeated. Each byte is the low eight bits of one draw.
std::string RandomBytes(size_t nLength)
{
    std::mt19937 engine(12345);
    std::string strBytes(nLength, '\0');
    for (char& c : strBytes)
        c = static_cast<char>(engine());
    return strBytes;
}

// Follows links. If stat fails, the zeroed structure gives time 0, which doesn't match the time
// the test expects.
struct timespec GetWriteTime(const std::string& strPath)
{
    struct stat st {};
    stat(strPath.c_str(), &st);
    return st.st_mtim;
}

// Uses lstat, so a link reports its own inode and not that of its target.
ino_t GetInode(const std::string& strPath)
{
    struct stat st {};
    lstat(strPath.c_str(), &st);
    return st.st_ino;
}

// Runs the copy in a child process whose files may not grow past 1 MiB, and returns the child's
// exit status or signal. With `bIgnoreSignal` the child ignores SIGXFSZ, so the write fails with
// EFBIG and the copy reports it; without, the signal kills the child in the middle of the copy.
int CopyInLimitedChild(const std::string& strSource, const std::string& strDest, bool bIgnoreSignal)
{
    // Resource limits and signal dispositions belong to a process, so setting them in a child
    // leaves the test runner's own untouched.
    const pid_t pid = fork();
    if (pid == 0) {
        // 1 << 20 is 1048576 bytes. The callers copy 4 MiB, so the limit is hit about a quarter of
        // the way through.
        struct rlimit limit {1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        // SIGXFSZ dumps core by default; a limit of 0 keeps the deliberate kill from leaving a
        // core file.
        struct rlimit noCore {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        signal(SIGXFSZ, bIgnoreSignal ? SIG_IGN : SIG_DFL);
        const bool bCopied = CopyFile(strSource, strDest);
        // The error code lives in the child's memory, so it has to be turned into an exit status
        // here: 0 for the expected EFBIG, 1 for a copy that succeeded, 2 for another error. _exit
        // skips destructors and exit handlers, so the child neither removes the parent's scratch
        // folder nor flushes output buffers it inherited.
        _exit(bCopied ? 1 : GetLastError() == EFBIG ? 0 : 2);
    }
    int nStatus = 0;
    // The raw wait status is returned; callers test WIFEXITED or WIFSIGNALED before taking the
    // code or signal out of it.
    waitpid(pid, &nStatus, 0);
    return nStatus;
}

// Runs the copy tests with both kinds of temporary file: the parameter true forces named ones. The
// choice is made through a free function and would outlast the fixture, so TearDown resets it for
// tests that follow.
class CopyFileTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ForceNamedTempFiles(GetParam()); }
    void TearDown() override { ForceNamedTempFiles(false); }
    CFileTestFolder m_folder;
};

} // namespace

TEST_P(CopyFileTest, RefusesAndChangesNothing)
{
    const std::string strSource = m_folder / "source";
    WriteFile(strSource, "new content");
    WriteFile(m_folder / "readonly", "old", 0444);
    // 0464 gives the group write permission but not the owner. The copy must still be refused, so
    // a write bit elsewhere doesn't count.
    WriteFile(m_folder / "readonly-group-writable", "old", 0464);
    mkdir((m_folder / "folder").c_str(), 0755);
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    mkfifo((m_folder / "pipe").c_str(), 0644);
    link(strSource.c_str(), (m_folder / "hard-link").c_str());
    // A relative target is resolved from the link's own folder, so this points to the source.
    symlink("source", (m_folder / "soft-link").c_str());

    struct Case {
        const char* pszWhat;
        std::string strFrom;
        std::string strTo;
        int nError;
    };
    const Case cases[] = {
        {"missing source", m_folder / "missing", m_folder / "out", ENOENT},
        {"folder as source", m_folder / "folder", m_folder / "out", EISDIR},
        {"pipe as source (must not hang)", m_folder / "pipe", m_folder / "out", EINVAL},
        {"device as source", "/dev/null", m_folder / "out", EINVAL},
        {"folder as destination", strSource, m_folder / "folder", EISDIR},
        {"read-only destination", strSource, m_folder / "readonly", EACCES},
        {"owner write bit clear", strSource, m_folder / "readonly-group-writable", EACCES},
        {"onto itself", strSource, strSource, ERROR_SAME_FILE},
        {"onto its hard link", strSource, m_folder / "hard-link", ERROR_SAME_FILE},
        {"onto a link to itself", strSource, m_folder / "soft-link", ERROR_SAME_FILE},
        {"missing destination folder", strSource, m_folder / "no-folder/out", ENOENT},
        {"a file as destination folder", strSource, m_folder / "source/out", ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Clears the code left by the previous case. Several neighbours expect the same error, and
        // a stale value would otherwise pass for a new one.
        SetLastError(0);
        EXPECT_FALSE(CopyFile(c.strFrom, c.strTo));
        EXPECT_EQ(GetLastError(), c.nError);
    }
    EXPECT_EQ(ReadFile(strSource), "new content");
    EXPECT_EQ(ReadFile(m_folder / "readonly"), "old");
    EXPECT_EQ(GetMode(m_folder / "readonly"), 0444u);
    // The cases with an unusable source all aim at "out", so this one check covers them.
    EXPECT_EQ(access((m_folder / "out").c_str(), F_OK), -1);
    EXPECT_TRUE(m_folder.FindTempFiles().empty());
}

TEST_P(CopyFileTest, CarriesContentModeTimeAndDosAttribute)
{
    const std::string strSource = m_folder / "source";
    // 3145745 bytes: the odd 17 make the last block a partial one for any power-of-two buffer
    // above 16 bytes.
    const std::string strContent = RandomBytes(3 * 1024 * 1024 + 17);
    WriteFile(strSource, strContent, 0640);
    // The length is passed explicitly because the value starts with a zero byte; built from the
    // bare literal, the string would be empty.
    const std::string strDos("\0\0\x05\0\x05\0\0\0\x11\0\0\0\x26\0\0\0", 16);
    if (m_folder.HasUserXattrs())
        SetXattr(strSource, strDos);
    // Must come after WriteFile, since writing the content sets the time to now. The nanoseconds
    // show that the copy doesn't round to whole seconds.
    SetWriteTime(strSource, 1600000000, 123456789);

    ASSERT_TRUE(CopyFile(strSource, m_folder / "copy")) << GetLastError();
    EXPECT_EQ(ReadFile(m_folder / "copy"), strContent);
    EXPECT_EQ(GetMode(m_folder / "copy"), 0640u);
    const struct timespec time = GetWriteTime(m_folder / "copy");
    EXPECT_EQ(time.tv_sec, 1600000000);
    EXPECT_EQ(time.tv_nsec, 123456789);
    if (m_folder.HasUserXattrs()) {
        EXPECT_EQ(GetXattr(m_folder / "copy"), strDos);
    }
    EXPECT_TRUE(m_folder.FindTempFiles().empty());
    EXPECT_EQ(ReadFile(strSource), strContent);
}

TEST_P(CopyFileTest, ReplacesTheDestinationWhole)
{
    const std::string strSource = m_folder / "source";
    WriteFile(strSource, "short");
    // The old content has 25 bytes and the new one 5, so overwriting without truncation would
    // leave a visible tail. The mode differs from the source's too, to show which one wins.
    WriteFile(m_folder / "dest", "a much longer old content", 0600);
    if (m_folder.HasUserXattrs())
        SetXattr(m_folder / "dest", "0x4");
    WriteFile(m_folder / "empty", "");
    WriteFile(m_folder / "link-target", "must stay");
    symlink("link-target", (m_folder / "dest-link").c_str());

    // Taken before the copy, because afterwards the name leads to another file.
    const ino_t nOldInode = GetInode(m_folder / "dest");
    ASSERT_TRUE(CopyFile(strSource, m_folder / "dest")) << GetLastError();
    EXPECT_EQ(ReadFile(m_folder / "dest"), "short");
    EXPECT_EQ(GetMode(m_folder / "dest"), 0644u);
    EXPECT_NE(GetInode(m_folder / "dest"), nOldInode);   // a new file took the name
    EXPECT_EQ(GetXattr(m_folder / "dest"), "<none>");

    ASSERT_TRUE(CopyFile(m_folder / "empty", m_folder / "dest")) << GetLastError();
    EXPECT_EQ(ReadFile(m_folder / "dest"), "");

    // A link as destination is replaced by the copy; what it pointed to is left alone.
    ASSERT_TRUE(CopyFile(strSource, m_folder / "dest-link")) << GetLastError();
    struct stat st {};
    // lstat looks at the name itself; stat would also report a regular file if the link were still
    // there.
    lstat((m_folder / "dest-link").c_str(), &st);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadFile(m_folder / "link-target"), "must stay");
    EXPECT_TRUE(m_folder.FindTempFiles().empty());
}

TEST_P(CopyFileTest, ReadOnlySourceGivesAReadOnlyCopy)
{
    WriteFile(m_folder / "source", "x", 0444);
    ASSERT_TRUE(CopyFile(m_folder / "source", m_folder / "copy")) << GetLastError();
    EXPECT_EQ(GetMode(m_folder / "copy"), 0444u);
    // The first copy took over mode 0444, so the same copy a second time meets a read-only
    // destination and is refused.
    SetLastError(0);
    EXPECT_FALSE(CopyFile(m_folder / "source", m_folder / "copy"));
    EXPECT_EQ(GetLastError(), EACCES);
}

TEST_P(CopyFileTest, CopiesFromPseudoFilesAndOtherFileSystems)
{
    // /proc files report size 0 yet have content; /dev/shm is another file system, where the
    // kernel copy does not reach.
    ASSERT_TRUE(CopyFile("/proc/version", m_folder / "version")) << GetLastError();
    EXPECT_EQ(ReadFile(m_folder / "version"), ReadFile("/proc/version"));
    // Two empty strings would pass the comparison above, so the content is also required to be
    // there.
    EXPECT_FALSE(ReadFile(m_folder / "version").empty());

    // A writable array, because mkstemp puts the generated name in place of the X's.
    char szShm[] = "/dev/shm/tvx-test-XXXXXX";
    const int fd = mkstemp(szShm);
    if (fd < 0)
        GTEST_SKIP() << "no /dev/shm";
    close(fd);
    const std::string strContent = RandomBytes(300000);
    WriteFile(szShm, strContent);
    const bool bCopied = CopyFile(szShm, m_folder / "from-shm");
    // Removed before the assertion, which returns from the test on failure; the scratch folder's
    // cleanup doesn't reach /dev/shm.
    unlink(szShm);
    ASSERT_TRUE(bCopied) << GetLastError();
    EXPECT_EQ(ReadFile(m_folder / "from-shm"), strContent);
}

TEST_P(CopyFileTest, AFailedCopyLeavesTheOldDestination)
{
    WriteFile(m_folder / "big", RandomBytes(4 * 1024 * 1024));
    WriteFile(m_folder / "dest", "old content");
    // With the signal ignored, the write past 1 MiB fails and CopyFile gets the chance to clean up
    // and report.
    const int nStatus = CopyInLimitedChild(m_folder / "big", m_folder / "dest", true);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "1: copy succeeded, 2: another error than EFBIG";
    EXPECT_EQ(ReadFile(m_folder / "dest"), "old content");
    // Nor does a failed copy to a new name leave anything under that name.
    const int nNewStatus = CopyInLimitedChild(m_folder / "big", m_folder / "fresh", true);
    ASSERT_TRUE(WIFEXITED(nNewStatus));
    EXPECT_EQ(WEXITSTATUS(nNewStatus), 0);
    EXPECT_EQ(access((m_folder / "fresh").c_str(), F_OK), -1);
    EXPECT_TRUE(m_folder.FindTempFiles().empty());
}

TEST_P(CopyFileTest, AKilledCopyNeverLeavesAPartialFileUnderTheRealName)
{
    WriteFile(m_folder / "big", RandomBytes(4 * 1024 * 1024));
    WriteFile(m_folder / "dest", "old content");
    const int nStatus = CopyInLimitedChild(m_folder / "big", m_folder / "dest", false);
    // The child must have died from the signal; a normal exit would mean that the copy wasn't
    // interrupted.
    ASSERT_TRUE(WIFSIGNALED(nStatus));
    EXPECT_EQ(WTERMSIG(nStatus), SIGXFSZ);
    EXPECT_EQ(ReadFile(m_folder / "dest"), "old content");
    // An unnamed temporary file vanishes with the process; a named one stays behind.
    EXPECT_EQ(m_folder.FindTempFiles().size(), GetParam() ? 1u : 0u);
}

// Runs each test of the fixture twice, with the suffix Unnamed for false and Named for true.
INSTANTIATE_TEST_SUITE_P(TempFile, CopyFileTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Named" : "Unnamed"; });
