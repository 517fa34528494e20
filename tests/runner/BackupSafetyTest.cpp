// Old or new, always: a failed, stopped or raced copy keeps the old destination, its mode and its
// backups; stale temporary files of killed runs go; a file that changed while it was copied is
// reported.
#include "RunTestSupport.h"

#include "model/EntryFlags.h"
#include "PlatformTestHooks.h"
#include "platform/FolderEnum.h"
#include "runner/CRunDriver.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;
const int64_t OLD = 1'600'000'000;
const int64_t NEW = 1'700'000'000;

std::string RandomBytes(size_t nLength)
{
    std::mt19937 engine(777);
    std::string strBytes(nLength, '\0');
    for (char& c : strBytes)
        c = static_cast<char>(engine());
    return strBytes;
}

// What a chunk hook does: the tests set it before a run and the hook reads it on the worker.
std::atomic<CRunDriver*> g_pDriver{nullptr};
std::string g_strAppendTo;

void StopAfterFirstChunk(uint64_t)
{
    if (CRunDriver* pDriver = g_pDriver.load())
        pDriver->RequestStop();
}

void AppendToSource(uint64_t)
{
    if (g_strAppendTo.empty())
        return;
    const int fd = ::open(g_strAppendTo.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(fd, "more", 4);
        ::close(fd);
    }
    g_strAppendTo.clear();   // once
}

class BackupSafetyTest : public RunTest {
protected:
    ~BackupSafetyTest() override
    {
        platform::SetCopyChunkHook(nullptr);
        g_pDriver = nullptr;
    }
    void ClearEntries()
    {
        while (m_batch.GetEntryCount() > 0)
            m_batch.RemoveEntryAt(0);
    }
    // Runs the batch in a child process whose files may not grow past 1 MiB (SIGXFSZ ignored, so
    // writes fail with EFBIG as on a full disk); returns the log.
    std::string RunOnAFullDisk()
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            struct rlimit limit {1 << 20, 1 << 20};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN);
            _exit(Run().m_nExitCode);
        }
        int nStatus = 0;
        ::waitpid(pid, &nStatus, 0);
        EXPECT_TRUE(WIFEXITED(nStatus)) << "status " << nStatus;
        EXPECT_EQ(WEXITSTATUS(nStatus), 1);
        return ReadFile(P("logs/job.log"));
    }
    // Runs with the driver reachable from a chunk hook.
    CRunResult RunWithDriver()
    {
        CRunResult result;
        {
            CRunDriver driver(m_batch, m_display, m_options);
            g_pDriver = &driver;
            if (driver.Start())
                driver.Join();
            driver.Close();
            g_pDriver = nullptr;
            result.m_nExitCode = driver.GetExitCode();
        }
        result.m_strLog = ReadFile(P("logs/job.log"));
        return result;
    }
};

// A backup whose new copy cannot be written (full disk) keeps the current file under its name;
// the same for a plain overwrite of a read-only file, which also keeps its mode.
TEST_F(BackupSafetyTest, FullDiskKeepsTheCurrentFileAndItsMode)
{
    struct CCase {
        const char* pszWhat;
        uint32_t dwFlags;
        mode_t nOldMode;
    };
    const CCase CASES[] = {
        {"backup", PLAIN | EF_INCREMENTAL, 0644},
        {"backup, read-only", PLAIN | EF_INCREMENTAL | EF_OVERWRITE_READONLY, 0444},
        {"overwrite read-only", PLAIN | EF_OVERWRITE_READONLY, 0444},
        {"sync, read-only", PLAIN | EF_SYNC | EF_OVERWRITE_READONLY, 0444},
    };
    const std::string strNew = RandomBytes(3 << 20);
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszWhat);
        RemoveTree(P("src"));
        RemoveTree(P("dst"));
        ClearEntries();
        for (const char* pszName : {"a.txt", "b.txt", "c.txt"}) {
            WriteFile(P("src/") + pszName, strNew);
            SetWriteTime(P("src/") + pszName, NEW);
            WriteFile(P("dst/") + pszName, std::string("old ") + pszName, c.nOldMode);
            SetWriteTime(P("dst/") + pszName, OLD);
        }
        AddEntry(P("src"), P("dst"), c.dwFlags, 0, {"*.txt"});
        const std::string strLog = RunOnAFullDisk();
        EXPECT_NE(strLog.find("ERROR: File too large\r\n"), std::string::npos) << strLog;
        for (const char* pszName : {"a.txt", "b.txt", "c.txt"}) {
            EXPECT_EQ(ReadFile(P("dst/") + pszName), std::string("old ") + pszName);
            EXPECT_EQ(GetMode(P("dst/") + pszName), c.nOldMode) << pszName;
        }
        // No backup of a file that was not replaced, and no temporary file.
        EXPECT_EQ(ListFolder(P("dst")), "a.txt b.txt c.txt");
    }
}

// The old file keeps its backup name beside the current one until the new file replaces it;
// where the file system has no hard links it is copied. Either way the result is the same.
TEST_F(BackupSafetyTest, BackupWithAndWithoutHardLinks)
{
    for (const bool bNoLinks : {false, true}) {
        SCOPED_TRACE(bNoLinks ? "copied" : "linked");
        platform::ForceNoHardLinks(bNoLinks);
        RemoveTree(P("dst"));
        ClearEntries();
        WriteFile(P("src/report.txt"), "v3");
        SetWriteTime(P("src/report.txt"), NEW);
        WriteFile(P("dst/report.txt"), "v2", 0444);
        WriteFile(P("dst/report1.txt"), "v1");
        SetWriteTime(P("dst/report.txt"), OLD);
        AddEntry(P("src"), P("dst"), PLAIN | EF_INCREMENTAL | EF_OVERWRITE_READONLY, 0, {"*.txt"});
        CRunResult result = Run();
        platform::ForceNoHardLinks(false);
        EXPECT_EQ(result.m_nExitCode, 0) << result.m_strLog;
        EXPECT_NE(result.m_strLog.find(Summary("1", 0, 0, 0, 0, 1, 0)), std::string::npos) << result.m_strLog;
        EXPECT_EQ(ListFolder(P("dst")), "report.txt report1.txt report2.txt");
        EXPECT_EQ(ReadFile(P("dst/report.txt")), "v3");
        EXPECT_EQ(ReadFile(P("dst/report2.txt")), "v2");
        EXPECT_EQ(GetMode(P("dst/report2.txt")), 0444u);   // the backup is the old file, as it was
        struct stat st {};
        ::stat(P("dst/report2.txt").c_str(), &st);
        EXPECT_EQ(st.st_nlink, 1u);   // the link to the current name is gone with the replacement
    }
}

// What merely looks like a temporary file or folder of a killed run is the user's: a run that
// writes into its folder leaves it as it is (only what a killed run is known to have made goes,
// KillTest). A source folder of such a name is copied, and synced again, like any other.
TEST_F(BackupSafetyTest, NamesAloneRemoveNothing)
{
    WriteFile(P("src/a.txt"), "new");
    const char* const FILES[] = {
        "dst/.tvx1a2b3c", "dst/.tvx9z8y7x.d/notes.txt", "dst/.tvxab12cd", "dst/.tvxab12cd.d/x.txt",
        "dst/.tvxab12c", "dst/.tvxab12cde", "dst/.tvxAB12CD", "dst/x.tvxab12cd", "dst/sub/.tvx000000",
        "dst/.tvxab12cd0123456", "dst/.tvxab12cd0123456.d/x.txt", "dst/.tvxmixed0.d/x.txt",
    };
    for (const char* pszFile : FILES)
        WriteFile(P(pszFile), "the user's");
    MakeFolder(P("dst/.tvxmixed0.d/inner"));
    MakeFolder(P("dst/.tvxfolder"));
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"a.txt"}).m_nKind = 1;
    CRunResult result = Run();
    EXPECT_EQ(result.m_nExitCode, 0) << result.m_strLog;
    for (const char* pszFile : FILES)
        EXPECT_EQ(ReadFile(P(pszFile)), "the user's") << pszFile;
    EXPECT_TRUE(platform::IsFolder(P("dst/.tvxmixed0.d/inner")));
    EXPECT_TRUE(platform::IsFolder(P("dst/.tvxfolder")));

    // A source folder named like a folder filled ahead: copied, then left alone by the next sync.
    RemoveTree(P("dst"));
    ClearEntries();
    WriteFile(P("src/.tvxabcdef.d/notes.txt"), "notes");
    SetWriteTime(P("src/.tvxabcdef.d/notes.txt"), OLD);
    AddEntry(P("src"), P("dst"), PLAIN | EF_SYNC | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.*"});
    for (const char* pszRun : {"first", "second"}) {
        CRunResult sync = Run();
        EXPECT_EQ(sync.m_nExitCode, 0) << pszRun << "\n" << sync.m_strLog;
        EXPECT_EQ(ReadFile(P("dst/.tvxabcdef.d/notes.txt")), "notes") << pszRun;
        EXPECT_EQ(ReadFile(P("src/.tvxabcdef.d/notes.txt")), "notes") << pszRun;
    }
    EXPECT_NE(Run().m_strLog.find(Action("Didn't Sync File.") + Line("Current File: ", P("src/.tvxabcdef.d/notes.txt"))),
              std::string::npos);
}

// A source that grows while it is copied is reported and the old destination stays.
TEST_F(BackupSafetyTest, FileThatChangesWhileCopiedIsReported)
{
    WriteFile(P("src/log.txt"), std::string(100000, 'n'));
    WriteFile(P("dst/log.txt"), "old");
    SetWriteTime(P("dst/log.txt"), OLD);
    g_strAppendTo = P("src/log.txt");
    platform::SetCopyChunkHook(AppendToSource);
    AddEntry(P("src"), P("dst"), PLAIN | EF_SYNC, 0, {"*.txt"});
    CRunResult result = Run();
    EXPECT_EQ(result.m_strLog, Header() + Action("Sync File.") +
                                   "ERROR: The file changed while it was being copied.\r\n\r\n" +
                                   FileLines(P("src/log.txt"), P("dst/log.txt"), "98 KB") +
                                   Summary("1", 0, 0, 0, 0, 0, 1));
    EXPECT_EQ(ReadFile(P("dst/log.txt")), "old");
    EXPECT_EQ(result.m_nExitCode, 1);
    EXPECT_EQ(ListFolder(P("dst")), "log.txt");
}

// Cancel during the copy of a large file stops it within a chunk and keeps the old file.
TEST_F(BackupSafetyTest, CancelStopsALargeCopyAndKeepsTheOldFile)
{
    MakeFolder(P("src"));
    {
        const int fd = ::open(P("src/big.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);   // 1 GiB, sparse
        ::close(fd);
    }
    WriteFile(P("dst/big.bin"), "old");
    WriteFile(P("src/later.bin"), "never copied");
    platform::SetCopyChunkHook(StopAfterFirstChunk);
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.bin"});
    CRunResult result = RunWithDriver();
    struct stat st {};
    ASSERT_EQ(::stat(P("dst/big.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 3);
    EXPECT_EQ(ReadFile(P("dst/big.bin")).substr(0, 3), "old");
    EXPECT_EQ(ListFolder(P("dst")), "big.bin");
    EXPECT_NE(result.m_strLog.find("**** Stopped by user. ****"), std::string::npos) << result.m_strLog;
    EXPECT_NE(result.m_strLog.find("Error Count: 0\r\n"), std::string::npos) << result.m_strLog;
    EXPECT_EQ(result.m_strLog.find("ERROR: "), std::string::npos) << result.m_strLog;
}

} // namespace
