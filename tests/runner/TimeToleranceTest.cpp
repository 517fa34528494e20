// The time compare of a sync and a backup: whole seconds where the destination keeps them, the
// two-second steps of FAT (tried on a FAT image mounted for the test), and the tolerance by hand.
#include "RunTestSupport.h"

#include "CFatMount.h"

#include "model/EntryFlags.h"
#include "platform/CMemoryHive.h"
#include "PlatformTestHooks.h"
#include "platform/TimeGranularity.h"
#include "runner/RunSettings.h"
#include "settings/CSettings.h"
#include "settings/ProfileValues.h"

#include <atomic>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;

class TimeToleranceTest : public RunTest {};

// On the test folder's file system (ext4 or the like, whole seconds or finer).
TEST_F(TimeToleranceTest, TheCompareByTolerance)
{
    struct CCase {
        uint32_t dwFlags;
        int32_t nTolerance;   // the run's option; 0 automatic
        int nLater;           // seconds the source is later than its destination
        const char* pszAction;
    };
    const CCase CASES[] = {
        // A file changed by one second is copied.
        {EF_SYNC, 0, 1, "Sync File."},
        {EF_SYNC, 0, 0, "Didn't Sync File."},
        {EF_SYNC, 0, -1, "Didn't Sync File."},
        {EF_INCREMENTAL, 0, 1, "Incrementing backup."},
        // By hand: at least that many seconds later.
        {EF_SYNC, 1, 1, "Sync File."},
        {EF_SYNC, 2, 1, "Didn't Sync File."},
        {EF_SYNC, 2, 2, "Sync File."},
        {EF_SYNC, 3600, 3599, "Didn't Sync File."},
        {EF_INCREMENTAL, 2, 1, "Didn't backup file. No change detected."},
        {EF_INCREMENTAL, 2, 3, "Incrementing backup."},
    };
    for (const CCase& c : CASES) {
        const std::string strWhat = std::string(c.pszAction) + " tolerance " + std::to_string(c.nTolerance) +
                                    " later " + std::to_string(c.nLater);
        RemoveTree(P("src"));
        RemoveTree(P("dst"));
        WriteFile(P("src/a.txt"), "new");
        WriteFile(P("dst/a.txt"), "old");
        SetWriteTime(P("dst/a.txt"), 1'700'000'000);
        SetWriteTime(P("src/a.txt"), 1'700'000'000 + c.nLater);
        while (m_batch.GetEntryCount() > 0)
            m_batch.RemoveEntryAt(0);
        AddEntry(P("src"), P("dst"), PLAIN | c.dwFlags, 0, {"*.txt"});
        m_options.m_nTimeTolerance = c.nTolerance;
        const CRunResult result = Run();
        EXPECT_NE(result.m_strLog.find(Action(c.pszAction)), std::string::npos) << strWhat << "\n" << result.m_strLog;
        EXPECT_EQ(ReadFile(P("dst/a.txt")), std::string(c.pszAction).find("Didn't") == 0 ? "old" : "new") << strWhat;
    }
}

// The threads that work ahead make no copy the compare then throws away: files a second later
// than their destinations under a tolerance of two seconds are read by no copy at all.
std::atomic<int> g_nChunks{0};
void CountChunk(uint64_t) { g_nChunks.fetch_add(1); }

TEST_F(TimeToleranceTest, ThreadsMakeNoCopyTheCompareSkips)
{
    constexpr int FILES = 40;
    for (int i = 0; i < FILES; ++i) {
        const std::string strName = "/f" + std::to_string(i) + ".txt";
        WriteFile(P("src" + strName), "new content");
        WriteFile(P("dst" + strName), "old");
        SetWriteTime(P("dst" + strName), 1'700'000'000);
        SetWriteTime(P("src" + strName), 1'700'000'001);
    }
    AddEntry(P("src"), P("dst"), PLAIN | EF_SYNC, 0, {"*.txt"});
    m_options.m_nTimeTolerance = 2;
    m_options.m_nThreads = 8;
    g_nChunks.store(0);
    platform::SetCopyChunkHook(CountChunk);
    const CRunResult result = Run();
    platform::SetCopyChunkHook(nullptr);
    EXPECT_EQ(result.m_nExitCode, 0) << result.m_strLog;
    EXPECT_EQ(g_nChunks.load(), 0);
    for (int i = 0; i < FILES; ++i)
        EXPECT_EQ(ReadFile(P("dst/f" + std::to_string(i) + ".txt")), "old") << i;
}

class FatSyncTest : public RunTest {
protected:
    // Sources of odd and even seconds and of several modes, in a tree.
    void WriteSources()
    {
        WriteFile(P("src/odd.txt"), "odd", 0644);
        WriteFile(P("src/even.txt"), "even", 0600);
        WriteFile(P("src/readonly.txt"), "readonly", 0444);
        WriteFile(P("src/script.sh"), "#!/bin/sh\n", 0755);
        WriteFile(P("src/sub/deep.txt"), std::string(5000, 'd'), 0640);
        SetWriteTime(P("src/odd.txt"), 1'700'000'001, 500'000'000);
        SetWriteTime(P("src/even.txt"), 1'700'000'000);
        SetWriteTime(P("src/readonly.txt"), 1'700'000'003);
        SetWriteTime(P("src/script.sh"), 1'700'000'005);
        SetWriteTime(P("src/sub/deep.txt"), 1'700'000'007);
    }
};

TEST_F(FatSyncTest, ASecondSyncCopiesNothing)
{
    CFatMount fat(m_dir.GetPath());
    if (!fat.IsMounted())
        GTEST_SKIP() << "no FAT image can be mounted here (needs root and a loop device, or fusefat)";
    WriteSources();
    const std::string strDest = fat.GetPath() + "/backup";
    AddEntry(P("src"), strDest, PLAIN | EF_SYNC | EF_SUBFOLDERS | EF_KEEP_STRUCTURE | EF_OVERWRITE_READONLY, 0,
             {"*.*"});

    // The first run copies every file: modes and times the file system cannot keep fail nothing.
    CRunResult first = Run();
    EXPECT_EQ(first.m_nExitCode, 0) << first.m_strLog;
    EXPECT_NE(first.m_strLog.find(Summary("5", 0, 0, 0, 5, 0, 0)), std::string::npos) << first.m_strLog;
    // The copies keep the source's time, to the two seconds FAT keeps.
    for (const auto& [pszName, nSeconds] : {std::pair{"odd.txt", 1'700'000'001}, {"even.txt", 1'700'000'000},
                                            {"readonly.txt", 1'700'000'003}, {"script.sh", 1'700'000'005},
                                            {"sub/deep.txt", 1'700'000'007}}) {
        struct stat st;
        ASSERT_EQ(::stat((strDest + "/" + pszName).c_str(), &st), 0) << pszName;
        EXPECT_LE(st.st_mtim.tv_sec, nSeconds + 1) << pszName;
        EXPECT_GE(st.st_mtim.tv_sec, nSeconds - 1) << pszName;
    }
    EXPECT_EQ(ReadFile(strDest + "/sub/deep.txt"), std::string(5000, 'd'));

    // The second copies nothing.
    CRunResult second = Run();
    EXPECT_EQ(second.m_nExitCode, 0) << second.m_strLog;
    EXPECT_NE(second.m_strLog.find(Summary("5", 0, 0, 5, 0, 0, 0)), std::string::npos) << second.m_strLog;

    // With the plain whole-second compare forced, the files of odd seconds go again: the step is
    // what keeps them.
    m_options.m_nTimeTolerance = 1;
    CRunResult forced = Run();
    EXPECT_NE(forced.m_strLog.find(Summary("5", 0, 4, 1, 0, 0, 0)), std::string::npos) << forced.m_strLog;

    // A source changed by two seconds is copied on FAT too.
    m_options.m_nTimeTolerance = 0;
    SetWriteTime(P("src/even.txt"), 1'700'000'002);
    CRunResult changed = Run();
    EXPECT_NE(changed.m_strLog.find(Summary("5", 0, 1, 4, 0, 0, 0)), std::string::npos) << changed.m_strLog;
}

} // namespace

namespace {

// The step of each kind of file system, by its statfs type and mount table type.
TEST(TimeGranularityTest, FatAndExfatKeepTwoSeconds)
{
    struct CCase {
        int64_t nType;
        const char* pszMountType;
        int32_t nSeconds;
    };
    constexpr int64_t FUSE = 0x65735546;
    const CCase CASES[] = {
        {0x4d44, "vfat", 2},           {0x2011bab0, "exfat", 2},       {FUSE, "fuse.fusefat", 2},
        {FUSE, "fuseblk.exfat", 2},    {FUSE, "fuse.sshfs", 1},        {FUSE, "fuseblk", 1},
        {FUSE, "fuseblk.ntfs-3g", 1},  {0xef53, "ext4", 1},            {0x6969, "nfs4", 1},
        {0xfe534d42, "smb3", 1},
    };
    for (const CCase& c : CASES)
        EXPECT_EQ(platform::TimeGranularityOf(c.nType, c.pszMountType), c.nSeconds) << c.pszMountType;
}

} // namespace

namespace {

// "Time Tolerance" of the "Options" section, and the command line's value over it.
TEST(TimeToleranceSettingTest, TheProfileValueAndTheCommandLine)
{
    CMemoryHive user("HKEY_CURRENT_USER");
    CMemoryHive machine("HKEY_LOCAL_MACHINE");
    std::string strError;
    ASSERT_TRUE(machine.LoadText("Windows Registry Editor Version 5.00\n\n"
                                 "[HKEY_LOCAL_MACHINE\\Software\\Zellor Software\\Tarvex\\1.00]\n"
                                 "\"Install Path\"=\"/var/tmp\"\n",
                                 strError))
        << strError;
    CSettings settings(user, machine, nullptr);
    struct CCase {
        int nProfile;            // -100: not in the profile
        int32_t nCommandLine;    // -1: not given
        int32_t nExpected;
    };
    const CCase CASES[] = {
        {-100, -1, 0}, {3, -1, 3}, {3, 0, 0}, {3, 5, 5}, {-4, -1, 0}, {0, 2, 2},
    };
    for (const CCase& c : CASES) {
        if (c.nProfile != -100) {
            ASSERT_TRUE(settings.WriteProfileInt(profile::TIME_TOLERANCE, c.nProfile));
        }
        const CRunOptions options = ReadRunOptions(settings, RUN_SWITCH_I, c.nCommandLine);
        EXPECT_EQ(options.m_nTimeTolerance, c.nExpected) << c.nProfile << " " << c.nCommandLine;
    }
}

} // namespace
