// The data of a copy go by the kernel's copy (copy_file_range) where it works, else through a
// buffer: the outcome is the same either way (content, mode, time, nothing left on failure), where
// the kernel copy refuses at the start or half-way, copies short, or the disk is full; and on a file
// system that clones (xfs made with reflink=1) the copy shares the source's blocks.
#include "CFileTestFolder.h"
#include "TestFiles.h"

#include "PlatformTestHooks.h"
#include "platform/FileCopy.h"
#include "platform/FolderEnum.h"
#include "platform/LastError.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

constexpr uint64_t MIB = uint64_t{1} << 20;

// Bytes that differ from place to place, quickly made.
std::string PatternBytes(size_t nLength, uint64_t qwSeed)
{
    std::string strBytes(nLength, '\0');
    uint64_t x = qwSeed * 0x9E3779B97F4A7C15ULL + 1;
    for (size_t i = 0; i < nLength; i += 8) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        for (size_t j = 0; j < 8 && i + j < nLength; ++j)
            strBytes[i + j] = static_cast<char>(x >> (8 * j));
    }
    return strBytes;
}

struct timespec WriteTimeOf(const std::string& strPath)
{
    struct stat st {};
    ::stat(strPath.c_str(), &st);
    return st.st_mtim;
}

// The names in a folder, sorted.
std::vector<std::string> ListNames(const std::string& strFolder)
{
    std::vector<std::string> lstNames;
    for (const auto& entry : std::filesystem::directory_iterator(strFolder))
        lstNames.push_back(entry.path().filename().string());
    std::sort(lstNames.begin(), lstNames.end());
    return lstNames;
}

bool Copy(const std::string& strFrom, const std::string& strTo)
{
    CFileStamp dest;
    const bool bFound = LookUpStampAt(WHOLE_PATH, strTo.c_str(), dest);
    return CopyFileAt(WHOLE_PATH, strFrom.c_str(), WHOLE_PATH, strTo.c_str(), bFound ? &dest : nullptr);
}

class KernelCopyTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ForceNamedTempFiles(GetParam()); }
    void TearDown() override
    {
        ForceNamedTempFiles(false);
        ClearCopyRangeFault();
    }
    CFileTestFolder m_folder;
};

// Makes a file system of its own for a test, in a mount name space of the test process's own, so
// that it goes when the process ends, however it ends. Needs root (and, for an image, loop
// devices and its mkfs): Why() says what was missing.
class CScratchMount {
public:
    explicit CScratchMount(const std::string& strPath) : m_strPath(strPath) { ::mkdir(strPath.c_str(), 0755); }
    ~CScratchMount()
    {
        if (m_bMounted)
            ::umount2(m_strPath.c_str(), MNT_DETACH);
    }
    // A tmpfs of `qwBytes`.
    bool MountTmpfs(uint64_t qwBytes)
    {
        if (!Isolate())
            return false;
        const std::string strOptions = "size=" + std::to_string(qwBytes);
        if (::mount("tvx-test", m_strPath.c_str(), "tmpfs", 0, strOptions.c_str()) != 0)
            return Fail(std::string("no tmpfs could be mounted: ") + ErrorText(errno));
        m_bMounted = true;
        return true;
    }
    // An xfs with reflink on an image file `strImage` of `qwBytes` (sparse), through a loop device.
    bool MountXfsReflink(const std::string& strImage, uint64_t qwBytes)
    {
        if (!Isolate())
            return false;
        if (std::system("command -v mkfs.xfs >/dev/null 2>&1") != 0)
            return Fail("mkfs.xfs is not installed (xfsprogs, scripts/install-deps.sh)");
        if (::truncate(strImage.c_str(), 0) != 0 && errno != ENOENT)
            return Fail("no image file");
        const std::string strMake = "truncate -s " + std::to_string(qwBytes) + " '" + strImage +
                                    "' && mkfs.xfs -q -f -m reflink=1 '" + strImage + "' >/dev/null 2>&1";
        if (std::system(strMake.c_str()) != 0)
            return Fail("mkfs.xfs -m reflink=1 failed");
        const std::string strMount = "mount -o loop '" + strImage + "' '" + m_strPath + "' >/dev/null 2>&1";
        if (std::system(strMount.c_str()) != 0)
            return Fail("the image could not be mounted (no loop device, or no xfs in this kernel)");
        m_bMounted = true;
        return true;
    }
    const std::string& Why() const { return m_strWhy; }

private:
    bool Isolate()
    {
        if (::geteuid() != 0)
            return Fail("needs root to mount a file system");
        if (::unshare(CLONE_NEWNS) != 0)
            return Fail(std::string("no mount name space of its own: ") + ErrorText(errno));
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return Fail(std::string("the mounts could not be made private: ") + ErrorText(errno));
        return true;
    }
    bool Fail(std::string strWhy)
    {
        m_strWhy = std::move(strWhy);
        return false;
    }

    std::string m_strPath;
    bool m_bMounted = false;
    std::string m_strWhy;
};

} // namespace

// Where the kernel copy refuses (at the start or half-way) or copies short, the rest goes through
// the buffer: the copy is whole, with its mode and time, over an old destination and to a new name.
// Where it fails for a reason of the file's (a full disk, a read error), the copy fails with that
// error and leaves the old destination and no temporary file.
TEST_P(KernelCopyTest, FallsBackToTheBufferWithTheSameOutcome)
{
    struct CCase {
        const char* pszWhat;
        uint64_t qwFrom;
        int nError;
        bool bCopies;
    };
    const CCase CASES[] = {
        {"other file systems (EXDEV)", 0, EXDEV, true},
        {"not for these files (EINVAL)", 0, EINVAL, true},
        {"no such call (ENOSYS)", 0, ENOSYS, true},
        {"not supported (EOPNOTSUPP)", 0, EOPNOTSUPP, true},
        {"refused half-way (EXDEV)", 32 * MIB, EXDEV, true},
        {"refused half-way (EINVAL)", 32 * MIB, EINVAL, true},
        {"nothing copied at the start", 0, 0, true},
        {"short half-way", 32 * MIB, 0, true},
        {"full disk half-way", 32 * MIB, ENOSPC, false},
        {"read error", 0, EIO, false},
    };
    const std::string strSource = m_folder / "source";
    const std::string strContent = PatternBytes(40 * MIB + 12345, 7);
    WriteFile(strSource, strContent, 0640);
    SetWriteTime(strSource, 1'700'000'000, 123456789);
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszWhat);
        WriteFile(m_folder / "dest", "old");
        ::unlink((m_folder / "fresh").c_str());
        ForceCopyRangeFault(c.qwFrom, c.nError);
        SetLastError(0);
        EXPECT_EQ(Copy(strSource, m_folder / "dest"), c.bCopies) << GetLastError();
        SetLastError(0);
        EXPECT_EQ(Copy(strSource, m_folder / "fresh"), c.bCopies) << GetLastError();
        ClearCopyRangeFault();
        if (c.bCopies) {
            for (const char* pszName : {"dest", "fresh"}) {
                SCOPED_TRACE(pszName);
                EXPECT_TRUE(ReadFile(m_folder / pszName) == strContent);
                EXPECT_EQ(GetMode(m_folder / pszName), 0640u);
                EXPECT_EQ(WriteTimeOf(m_folder / pszName).tv_sec, 1'700'000'000);
                EXPECT_EQ(WriteTimeOf(m_folder / pszName).tv_nsec, 123456789);
            }
        } else {
            EXPECT_EQ(GetLastError(), c.nError);
            EXPECT_EQ(ReadFile(m_folder / "dest"), "old");
            EXPECT_FALSE(Exists(m_folder / "fresh"));
        }
        EXPECT_TRUE(m_folder.FindTempFiles().empty());
    }
}

// A disk that is really full (a small tmpfs): the copy fails with "No space left on device" and
// leaves the old file and nothing else, over an old destination and to a new name.
TEST_P(KernelCopyTest, AFullDiskFailsTheCopyAndLeavesNothing)
{
    CScratchMount mount(m_folder / "small");
    if (!mount.MountTmpfs(4 * MIB))
        GTEST_SKIP() << mount.Why();
    const std::string strSource = m_folder / "source";
    WriteFile(strSource, PatternBytes(6 * MIB, 3));
    const std::string strSmall = m_folder / "small";
    // The source on the same file system too, where the kernel copies within it.
    WriteFile(strSmall + "/near", PatternBytes(MIB, 4));
    WriteFile(strSmall + "/dest", "old");
    for (const std::string& strFrom : {strSource, strSmall + "/near"}) {
        SCOPED_TRACE(strFrom);
        const bool bBig = strFrom == strSource;
        SetLastError(0);
        EXPECT_EQ(Copy(strFrom, strSmall + "/dest"), !bBig);
        if (bBig) {
            EXPECT_EQ(GetLastError(), ENOSPC);
            EXPECT_EQ(ErrorText(GetLastError()), "No space left on device");
            EXPECT_EQ(ReadFile(strSmall + "/dest"), "old");
            SetLastError(0);
            EXPECT_FALSE(Copy(strFrom, strSmall + "/fresh"));
            EXPECT_EQ(GetLastError(), ENOSPC);
            EXPECT_FALSE(Exists(strSmall + "/fresh"));
        } else {
            EXPECT_TRUE(ReadFile(strSmall + "/dest") == ReadFile(strFrom));
        }
    }
    std::string strNames;
    for (const std::string& strName : ListNames(strSmall))
        strNames += strName + " ";
    EXPECT_EQ(strNames, "dest near ");
}

// On a file system that clones (xfs with reflink=1), a copy from the same file system writes no
// data: the free space stays, and the content is the source's.
TEST_P(KernelCopyTest, ACopyOnAFileSystemThatClonesWritesNoData)
{
    CScratchMount mount(m_folder / "xfs");
    if (!mount.MountXfsReflink(m_folder / "xfs.img", 400 * MIB))
        GTEST_SKIP() << mount.Why();
    const std::string strXfs = m_folder / "xfs";
    const std::string strContent = PatternBytes(64 * MIB + 4096, 5);
    WriteFile(strXfs + "/source", strContent, 0600);
    SetWriteTime(strXfs + "/source", 1'600'000'000, 5);
    WriteFile(strXfs + "/dest", "old");
    auto freeBytes = [&strXfs] {
        const int fd = ::open(strXfs.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::syncfs(fd);
        struct statvfs st {};
        ::fstatvfs(fd, &st);
        ::close(fd);
        return static_cast<uint64_t>(st.f_bfree) * st.f_frsize;
    };
    const uint64_t qwBefore = freeBytes();
    ASSERT_TRUE(Copy(strXfs + "/source", strXfs + "/dest")) << GetLastError();
    ASSERT_TRUE(Copy(strXfs + "/source", strXfs + "/fresh")) << GetLastError();
    const uint64_t qwAfter = freeBytes();
    EXPECT_LT(qwBefore - std::min(qwBefore, qwAfter), 2 * MIB) << "bytes taken by two copies of 64 MiB";
    for (const char* pszName : {"/dest", "/fresh"}) {
        SCOPED_TRACE(pszName);
        EXPECT_TRUE(ReadFile(strXfs + pszName) == strContent);
        EXPECT_EQ(GetMode(strXfs + pszName), 0600u);
        EXPECT_EQ(WriteTimeOf(strXfs + pszName).tv_sec, 1'600'000'000);
        EXPECT_EQ(WriteTimeOf(strXfs + pszName).tv_nsec, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(TempFile, KernelCopyTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Named" : "Unnamed"; });
