// CopyFileAt's options and its steps in between: the backup name given to the old file, the stop
// between chunks, a source that changes while it is copied, and the removal of stale temporary files.
#include "CFileTestFolder.h"
#include "TestFiles.h"

#include "PlatformTestHooks.h"
#include "platform/CRunRecord.h"
#include "platform/FolderEnum.h"
#include "platform/FileCopy.h"
#include "platform/TempNames.h"
#include "platform/LastError.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

constexpr uint64_t MIB = uint64_t{1} << 20;

// What the chunk hooks see and do; set by a test before its copy.
std::vector<uint64_t> g_lstChunks;
std::atomic<bool> g_bStop{false};
bool g_bStopAtFirstChunk = false;
std::string g_strChangeSource;
bool g_bAppend = false;

void RecordChunk(uint64_t qwDone)
{
    g_lstChunks.push_back(qwDone);
    if (g_bStopAtFirstChunk)
        g_bStop = true;
}

void ChangeSource(uint64_t)
{
    if (g_strChangeSource.empty())
        return;
    const int fd = ::open(g_strChangeSource.c_str(), O_WRONLY | (g_bAppend ? O_APPEND : 0) | O_CLOEXEC);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, "XXXX", 4, 0);
        if (!g_bAppend) {
            // The same size; only the time tells, a few nanoseconds on from the last change.
            static long s_nNanoseconds = 0;
            const struct timespec times[2] = {{0, UTIME_OMIT}, {1'700'000'000, ++s_nNanoseconds}};
            ::futimens(fd, times);
        }
        ::close(fd);
    }
    g_strChangeSource.clear();
}

void MakeSparseFile(const std::string& strPath, uint64_t qwSize)
{
    const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(qwSize)), 0);
    ::close(fd);
}

ino_t InodeOf(const std::string& strPath)
{
    struct stat st {};
    ::lstat(strPath.c_str(), &st);
    return st.st_ino;
}

class CopySafetyTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ForceNamedTempFiles(GetParam());
        g_lstChunks.clear();
        g_bStop = false;
        g_bStopAtFirstChunk = false;
    }
    void TearDown() override
    {
        ForceNamedTempFiles(false);
        ForceNoHardLinks(false);
        SetCopyChunkHook(nullptr);
    }
    bool Copy(const char* pszFrom, const char* pszTo, CCopyOptions options)
    {
        const std::string strFrom = m_folder / pszFrom;
        const std::string strTo = m_folder / pszTo;
        CFileStamp dest;
        if (!options.pDestFound && LookUpStampAt(WHOLE_PATH, strTo.c_str(), dest))
            options.pDestFound = &dest;
        return CopyFileAt(WHOLE_PATH, strFrom.c_str(), WHOLE_PATH, strTo.c_str(), options);
    }
    CFileTestFolder m_folder;
};

} // namespace

// The old file keeps the backup name (the same file, mode and all; a copy of it where the file
// system has no hard links) and the new one takes the current name; a taken backup name or a read-only destination changes nothing.
TEST_P(CopySafetyTest, BackupNameForTheOldFile)
{
    for (const bool bNoLinks : {false, true}) {
        SCOPED_TRACE(bNoLinks ? "copied" : "linked");
        ForceNoHardLinks(bNoLinks);
        WriteFile(m_folder / "source", "new");
        WriteFile(m_folder / "dest", "old", 0444);
        ::unlink((m_folder / "dest1").c_str());
        const ino_t nOldInode = InodeOf(m_folder / "dest");
        const std::string strBackup = m_folder / "dest1";
        CCopyOptions options;
        options.pszBackup = strBackup.c_str();

        SetLastError(0);
        EXPECT_FALSE(Copy("source", "dest", options));   // read-only, and not to be overwritten
        EXPECT_EQ(GetLastError(), EACCES);
        EXPECT_FALSE(Exists(strBackup));

        WriteFile(m_folder / "dest2", "taken");
        const std::string strTaken = m_folder / "dest2";
        CCopyOptions taken = options;
        taken.pszBackup = strTaken.c_str();
        taken.bOverwriteReadOnly = true;
        SetLastError(0);
        EXPECT_FALSE(Copy("source", "dest", taken));
        EXPECT_EQ(GetLastError(), EEXIST);
        EXPECT_EQ(ReadFile(m_folder / "dest2"), "taken");
        EXPECT_EQ(ReadFile(m_folder / "dest"), "old");
        EXPECT_EQ(InodeOf(m_folder / "dest"), nOldInode);
        ::unlink(strTaken.c_str());

        options.bOverwriteReadOnly = true;
        ASSERT_TRUE(Copy("source", "dest", options)) << GetLastError();
        EXPECT_EQ(ReadFile(m_folder / "dest"), "new");
        EXPECT_EQ(ReadFile(strBackup), "old");
        if (!bNoLinks) {
            EXPECT_EQ(InodeOf(strBackup), nOldInode);   // else a copy of it
        }
        EXPECT_EQ(GetMode(strBackup), 0444u);
        EXPECT_TRUE(m_folder.FindTempFiles().empty());
    }
}

// A set stop flag ends the copy at the next chunk: the old destination stays, nothing is left.
// Without it the data go in chunks of 8 to 64 MiB.
TEST_P(CopySafetyTest, StopBetweenChunks)
{
    MakeSparseFile(m_folder / "big", 200 * MIB);
    WriteFile(m_folder / "dest", "old");
    SetCopyChunkHook(RecordChunk);
    CCopyOptions options;
    options.pStop = &g_bStop;

    g_bStopAtFirstChunk = true;
    SetLastError(0);
    EXPECT_FALSE(Copy("big", "dest", options));
    EXPECT_EQ(GetLastError(), ECANCELED);
    ASSERT_EQ(g_lstChunks.size(), 1u);
    EXPECT_LE(g_lstChunks[0], 64 * MIB);
    EXPECT_EQ(ReadFile(m_folder / "dest"), "old");
    SetLastError(0);
    EXPECT_FALSE(Copy("big", "fresh", options));   // a set flag stops a copy to a new name too
    EXPECT_EQ(GetLastError(), ECANCELED);
    EXPECT_FALSE(Exists(m_folder / "fresh"));
    EXPECT_TRUE(m_folder.FindTempFiles().empty());

    g_bStopAtFirstChunk = false;
    g_bStop = false;
    g_lstChunks.clear();
    ASSERT_TRUE(Copy("big", "dest", options)) << GetLastError();
    ASSERT_GE(g_lstChunks.size(), 4u);
    uint64_t qwBefore = 0;
    for (size_t i = 0; i + 1 < g_lstChunks.size(); ++i) {
        EXPECT_GE(g_lstChunks[i] - qwBefore, 8 * MIB) << i;
        EXPECT_LE(g_lstChunks[i] - qwBefore, 64 * MIB) << i;
        qwBefore = g_lstChunks[i];
    }
    EXPECT_EQ(g_lstChunks.back(), 200 * MIB);
    struct stat st {};
    ::stat((m_folder / "dest").c_str(), &st);
    EXPECT_EQ(static_cast<uint64_t>(st.st_size), 200 * MIB);
}

// A source that grows or is rewritten while it is copied fails the copy with its own error; the
// old destination stays, a new name gets nothing.
TEST_P(CopySafetyTest, SourceThatChangesWhileCopied)
{
    for (const bool bAppend : {true, false}) {
        SCOPED_TRACE(bAppend ? "appended" : "rewritten, same size");
        WriteFile(m_folder / "source", std::string(50000, 's'));
        SetWriteTime(m_folder / "source", 1'700'000'000, 0);
        WriteFile(m_folder / "dest", "old");
        for (const char* pszTo : {"dest", "fresh"}) {
            g_strChangeSource = m_folder / "source";
            g_bAppend = bAppend;
            SetCopyChunkHook(ChangeSource);
            SetLastError(0);
            EXPECT_FALSE(Copy("source", pszTo, {})) << pszTo;
            EXPECT_EQ(GetLastError(), ERROR_SOURCE_CHANGED) << pszTo;
        }
        EXPECT_EQ(ReadFile(m_folder / "dest"), "old");
        EXPECT_FALSE(Exists(m_folder / "fresh"));
        EXPECT_TRUE(m_folder.FindTempFiles().empty());
        // Once it holds still, it copies.
        SetCopyChunkHook(nullptr);
        EXPECT_TRUE(Copy("source", "dest", {})) << GetLastError();
    }
}

INSTANTIATE_TEST_SUITE_P(TempFile, CopySafetyTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Named" : "Unnamed"; });

// The record of a run that died (its process ended without closing it) is swept: its temporary
// files and folders go from the folders it names, the time it did not get to set is set. What a
// living run's record names, what it does not name, and what only looks like a temporary name stay.
TEST(CRunRecord, AKilledRunsLeftoversGoAndNothingElse)
{
    CFileTestFolder folder;
    const std::string strRecords = folder / "runs";
    const std::string strDest = folder / "dst";
    const std::string strOther = folder / "other";
    const std::string strLive = folder / "live";
    for (const std::string& strFolder : {strDest, strOther, strLive})
        MakeFolder(strFolder);
    std::string strTemp, strTempFolder, strUnnoted, strLiveTemp;
    AppendTempName(strTemp);
    AppendTempName(strTempFolder);
    strTempFolder += ".d";
    AppendTempName(strUnnoted);
    AppendTempName(strLiveTemp);
    const struct timespec wanted {1'600'000'000, 5};
    // The killed run: its record names dst and a time to set on dst/renamed.
    const pid_t pidKilled = ::fork();
    ASSERT_GE(pidKilled, 0);
    if (pidKilled == 0) {
        CRunRecord record;
        if (!record.Open(strRecords))
            ::_exit(1);
        record.NoteFolder(strDest);
        record.NoteTimeFix(strDest, "renamed", wanted);
        record.NoteTimeFix(strDest, "not-renamed", wanted);   // killed before its rename
        record.NoteTimeFix(strDest, "edited", wanted);        // changed after the kill
        WriteFile(strDest + "/" + strTemp, "copied");
        WriteFile(strDest + "/" + strTempFolder + "/x.txt", "filled ahead");
        WriteFile(strDest + "/renamed", "its time is the rename's");
        WriteFile(strDest + "/not-renamed", "the old file");
        SetWriteTime(strDest + "/not-renamed", 1'500'000'000);
        WriteFile(strOther + "/" + strUnnoted, "in a folder it did not name");
        ::_exit(0);   // as a kill: the record stays
    }
    int nStatus = 0;
    ASSERT_EQ(::waitpid(pidKilled, &nStatus, 0), pidKilled);
    ASSERT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
    // A living run, held while the sweep runs.
    int fdsPipe[2];
    ASSERT_EQ(::pipe(fdsPipe), 0);
    const pid_t pidLive = ::fork();
    ASSERT_GE(pidLive, 0);
    if (pidLive == 0) {
        ::close(fdsPipe[1]);
        CRunRecord record;
        record.Open(strRecords);
        record.NoteFolder(strLive);
        WriteFile(strLive + "/" + strLiveTemp, "still copying");
        char c;
        [[maybe_unused]] const ssize_t n = ::read(fdsPipe[0], &c, 1);
        ::_exit(0);
    }
    ::close(fdsPipe[0]);
    for (int i = 0; i < 500 && !Exists(strLive + "/" + strLiveTemp); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    WriteFile(strDest + "/edited", "edited later");
    SetWriteTime(strDest + "/edited", std::time(nullptr) + 60);
    const char* const LOOK_ALIKES[] = {".tvx1a2b3c", ".tvxzzzzzz123456", ".tvxzzzzzz123456.d"};
    for (const char* pszName : LOOK_ALIKES)
        WriteFile(strDest + "/" + pszName, "the user's");

    EXPECT_EQ(CRunRecord::SweepKilledRuns(strRecords), 3);   // the file, the folder's file, the folder
    ::close(fdsPipe[1]);
    ASSERT_EQ(::waitpid(pidLive, &nStatus, 0), pidLive);
    EXPECT_EQ(ListFolder(strDest), ".tvx1a2b3c .tvxzzzzzz123456 .tvxzzzzzz123456.d edited not-renamed renamed");
    struct stat st {};
    ASSERT_EQ(::stat((strDest + "/renamed").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, wanted.tv_sec);
    EXPECT_EQ(st.st_mtim.tv_nsec, wanted.tv_nsec);
    ASSERT_EQ(::stat((strDest + "/not-renamed").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1'500'000'000);
    ASSERT_EQ(::stat((strDest + "/edited").c_str(), &st), 0);
    EXPECT_GT(st.st_mtim.tv_sec, std::time(nullptr));
    EXPECT_EQ(ListFolder(strOther), strUnnoted);
    EXPECT_EQ(ListFolder(strLive), strLiveTemp);
    // The killed run's record is gone, the living one's went with its end... of its process only:
    // it was never closed, so the next sweep takes it for a killed run's.
    EXPECT_EQ(CRunRecord::SweepKilledRuns(strRecords), 1);
    EXPECT_EQ(ListFolder(strRecords), "");
    EXPECT_EQ(CRunRecord::SweepKilledRuns(folder / "missing"), 0);
}
