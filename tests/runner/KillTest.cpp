// The real program, with eight threads, killed (kill -9) at chosen points of its run (it stops
// itself there through its test hooks, so every kill lands mid-run), and started under a
// file-size limit: every destination file is the old version or the complete new
// one, an old version is never lost to a backup, and what a kill leaves behind the next run removes.
#include "RunTestSupport.h"

#include "CFatMount.h"

#include "model/EntryFlags.h"

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;
const int64_t OLD = 1'600'000'000;
const int64_t NEW = 1'700'000'000;

std::string Name(int nIndex, const char* pszSuffix = "")
{
    char szName[32];
    std::snprintf(szName, sizeof szName, "f%03d%s", nIndex, pszSuffix);
    return szName;
}

// ".tvx", the process's token and 6 more of [a-z0-9].
bool IsTempName(const std::string& strName)
{
    if (strName.size() != 16 || strName.compare(0, 4, ".tvx") != 0)
        return false;
    for (size_t i = 4; i < strName.size(); ++i) {
        const char c = strName[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

std::vector<std::string> Names(const std::string& strFolder)
{
    std::vector<std::string> lstNames;
    const std::string strList = ListFolder(strFolder);
    size_t nStart = 0;
    while (nStart < strList.size()) {
        size_t nEnd = strList.find(' ', nStart);
        if (nEnd == std::string::npos)
            nEnd = strList.size();
        lstNames.push_back(strList.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return lstNames;
}

class KillTest : public RunTest {
protected:
    KillTest()
    {
        MakeFolder(P("config"));
        MakeFolder(P("state"));
    }
    void SaveBatch()
    {
        std::string strError;
        ASSERT_TRUE(m_batch.OnSaveDocument(m_batch.m_strFilePath, strError)) << strError;
    }
    // Starts tarvex (the stoppable program) on the batch, unattended, settings isolated in the
    // scratch folder; with `nFileSizeLimit` its files may not grow past that many bytes; with
    // `strStopAt` ("POINT:K", ProgramTestHooks.cpp) it stops itself at that point.
    pid_t Start(rlim_t nFileSizeLimit = RLIM_INFINITY, const std::string& strStopAt = {},
                const std::vector<std::string>& lstEnv = {})
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("XDG_CONFIG_HOME", P("config").c_str(), 1);
            ::setenv("XDG_STATE_HOME", P("state").c_str(), 1);
            if (!strStopAt.empty())
                ::setenv("TARVEX_TEST_STOP_AT", strStopAt.c_str(), 1);
            for (const std::string& strEnv : lstEnv)
                ::putenv(const_cast<char*>(strEnv.c_str()));
            const int fdNull = ::open("/dev/null", O_WRONLY);
            ::dup2(fdNull, 1);
            ::dup2(fdNull, 2);
            struct rlimit limit {nFileSizeLimit, nFileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            struct rlimit noCore {0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::signal(SIGXFSZ, SIG_DFL);   // as a shell leaves it
            // Eight threads: work ahead of the committer is in flight when the kill lands.
            const char* argv[] = {TARVEX_STOPPABLE_PROGRAM, m_batch.m_strFilePath.c_str(), "/I", "--threads=8",
                                  nullptr};
            ::execv(TARVEX_STOPPABLE_PROGRAM, const_cast<char**>(argv));
            ::_exit(127);
        }
        return pid;
    }
    // The exit code, or minus the signal that ended the process.
    static int Wait(pid_t pid)
    {
        int nStatus = 0;
        ::waitpid(pid, &nStatus, 0);
        return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -WTERMSIG(nStatus);
    }
    // Starts a run that stops itself at `strStopAt` ("POINT:K") and kills it there (kill -9), so the
    // kill lands mid-run by construction. False, with a failure added, when the run ended before it
    // reached the point.
    bool StartAndKillAt(const std::string& strStopAt, const std::vector<std::string>& lstEnv = {})
    {
        const pid_t pid = Start(RLIM_INFINITY, strStopAt, lstEnv);
        int nStatus = 0;
        if (::waitpid(pid, &nStatus, WUNTRACED) != pid || !WIFSTOPPED(nStatus)) {
            ADD_FAILURE() << "the run ended before " << strStopAt << " ("
                          << (WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -WTERMSIG(nStatus)) << ")";
            return false;
        }
        ::kill(pid, SIGKILL);
        return Wait(pid) == -SIGKILL;
    }
    // A run to its end, as the next cron run would be.
    void RunToTheEnd(const std::vector<std::string>& lstEnv = {})
    {
        EXPECT_EQ(Wait(Start(RLIM_INFINITY, {}, lstEnv)), 0) << ReadFile(P("state/tarvex/job.log"));
    }
};

// Killed at any point while it replaces files, a run leaves each destination file either the old
// version or the complete new one, and nothing under another name but a temporary file, which the
// next run removes.
TEST_F(KillTest, KilledRunLeavesOldOrNewFiles)
{
    constexpr int FILES = 120;
    constexpr int KILLS = 12;
    const std::string strOld(300 * 1024, 'o');
    const std::string strNew(700 * 1024, 'n');
    for (int i = 0; i < FILES; ++i) {
        WriteFile(P("src/" + Name(i)), strNew);
        SetWriteTime(P("src/" + Name(i)), NEW);
    }
    AddEntry(P("src"), P("dst"), PLAIN | EF_SYNC, 0, {"*.*"});
    SaveBatch();
    for (int nKill = 0; nKill < KILLS; ++nKill) {
        RemoveTree(P("dst"));
        for (int i = 0; i < FILES; i += 2) {   // every other file exists in its old version
            WriteFile(P("dst/" + Name(i)), strOld);
            SetWriteTime(P("dst/" + Name(i)), OLD);
        }
        // Killed after the nAfter-th file has its new version, or once the nAfter-th replacement
        // (of the old files, every other one) is complete under its temporary name.
        const int nAfter = nKill % 2 ? 1 + (nKill * 9) % (FILES / 2) : 1 + (nKill * 9) % 100;
        ASSERT_TRUE(StartAndKillAt((nKill % 2 ? "temp-ready:" : "committed:") + std::to_string(nAfter)));
        int nNew = 0;
        for (const std::string& strName : Names(P("dst"))) {
            if (IsTempName(strName))
                continue;
            ASSERT_EQ(strName[0], 'f') << "stray file " << strName << " after file " << nAfter;
            const int nIndex = std::stoi(strName.substr(1));
            const std::string strContent = ReadFile(P("dst/" + strName));
            if (strContent == strNew)
                ++nNew;
            else
                ASSERT_TRUE(nIndex % 2 == 0 && strContent == strOld)
                    << strName << " is neither old nor new after file " << nAfter << " (" << strContent.size()
                    << " bytes)";
        }
        for (int i = 0; i < FILES; i += 2)
            ASSERT_TRUE(Exists(P("dst/" + Name(i)))) << "lost " << Name(i);
        EXPECT_GE(nNew, nKill % 2 ? nAfter - 1 : nAfter);
        EXPECT_LT(nNew, FILES);
        RunToTheEnd();
        const std::vector<std::string> lstNames = Names(P("dst"));
        ASSERT_EQ(lstNames.size(), static_cast<size_t>(FILES)) << ListFolder(P("dst"));
        for (const std::string& strName : lstNames)
            ASSERT_EQ(ReadFile(P("dst/" + strName)), strNew) << strName;
    }
}

// A temporary folder's name: a temporary file's name and ".d" (a folder filled ahead of the walk).
bool IsTempFolderName(const std::string& strName)
{
    return strName.size() == 18 && strName.compare(16, 2, ".d") == 0 && IsTempName(strName.substr(0, 16));
}

// Killed at any point while it copies a tree into new folders, a run leaves under real names
// only complete files and folders; what it made out of sight (temporary files and folders) the
// next run removes, and that run completes the tree.
TEST_F(KillTest, KilledRunIntoNewFoldersLeavesOnlyCompleteFiles)
{
    constexpr int FOLDERS = 12;
    constexpr int FILES = 20;
    constexpr int KILLS = 10;
    const std::string strNew(100 * 1024, 'n');
    for (int f = 0; f < FOLDERS; ++f) {
        for (int i = 0; i < FILES; ++i) {
            WriteFile(P("src/" + Name(f) + "/" + Name(i)), strNew);
            SetWriteTime(P("src/" + Name(f) + "/" + Name(i)), NEW);
        }
    }
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.*"});
    SaveBatch();
    // Every name under dst is a real one with complete content, or a temporary one (only while
    // `bTempsAllowed`); the number of complete files.
    auto check = [&](bool bTempsAllowed) {
        int nComplete = 0;
        for (const std::string& strFolder : Names(P("dst"))) {
            if (IsTempFolderName(strFolder) || IsTempName(strFolder)) {
                EXPECT_TRUE(bTempsAllowed) << "left " << strFolder;
                continue;
            }
            EXPECT_EQ(strFolder[0], 'f') << "stray " << strFolder;
            for (const std::string& strName : Names(P("dst/" + strFolder))) {
                if (strName.empty())
                    continue;
                if (IsTempName(strName)) {
                    EXPECT_TRUE(bTempsAllowed) << "left " << strFolder << "/" << strName;
                    continue;
                }
                EXPECT_EQ(ReadFile(P("dst/" + strFolder + "/" + strName)), strNew) << strFolder << "/" << strName;
                ++nComplete;
            }
        }
        return nComplete;
    };
    for (int nKill = 0; nKill < KILLS; ++nKill) {
        RemoveTree(P("dst"));
        // Killed after the first file of a folder, or a few files into it.
        const int nFolder = 1 + (nKill * 5) % (FOLDERS - 2);
        ASSERT_TRUE(StartAndKillAt("committed:" + std::to_string(nFolder * FILES + 1 + (nKill * 7) % FILES)));
        const int nComplete = check(true);
        if (HasFailure())
            return;
        EXPECT_LT(nComplete, FOLDERS * FILES);
        RunToTheEnd();
        EXPECT_EQ(check(false), FOLDERS * FILES);
        if (HasFailure())
            return;
    }
}

// Killed while sub folders at several depths are filled ahead (folders ahead inside folders
// ahead, some already in place under their names), a run leaves under real names only complete
// files; the next run removes every temporary name at any depth and completes the tree.
TEST_F(KillTest, KilledRunIntoADeepTreeLeavesNoTemporaryNameAtAnyDepth)
{
    constexpr int FANOUT = 3;
    constexpr int DEPTH = 3;
    constexpr int FILES = 6;
    constexpr int KILLS = 8;
    const std::string strNew(20 * 1024, 'n');
    // Each folder: its sub folders d0.. first in the listing, then its files f000...
    int nTotal = 0;
    std::function<void(const std::string&, int)> make = [&](const std::string& strFolder, int nDepth) {
        for (int i = 0; i < FILES; ++i, ++nTotal) {
            WriteFile(P(strFolder + "/" + Name(i)), strNew);
            SetWriteTime(P(strFolder + "/" + Name(i)), NEW);
        }
        for (int d = 0; nDepth < DEPTH && d < FANOUT; ++d)
            make(strFolder + "/d" + std::to_string(d), nDepth + 1);
    };
    make("src", 0);
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.*"});
    SaveBatch();
    // Every name below dst is a real one (a folder, or a file with complete content) or, only
    // while `bTempsAllowed`, a temporary one; the number of complete files.
    std::function<int(const std::string&, bool)> check = [&](const std::string& strFolder, bool bTempsAllowed) {
        int nComplete = 0;
        for (const std::string& strName : Names(P(strFolder))) {
            if (strName.empty())
                continue;
            if (IsTempFolderName(strName) || IsTempName(strName)) {
                EXPECT_TRUE(bTempsAllowed) << "left " << strFolder << "/" << strName;
                continue;
            }
            if (strName[0] == 'd') {
                nComplete += check(strFolder + "/" + strName, bTempsAllowed);
                continue;
            }
            EXPECT_EQ(ReadFile(P(strFolder + "/" + strName)), strNew) << strFolder << "/" << strName;
            ++nComplete;
        }
        return nComplete;
    };
    for (int nKill = 0; nKill < KILLS; ++nKill) {
        RemoveTree(P("dst"));
        ASSERT_TRUE(StartAndKillAt("committed:" + std::to_string(2 + nKill * nTotal / (KILLS + 1))));
        const int nComplete = check("dst", true);
        if (HasFailure())
            return;
        EXPECT_LT(nComplete, nTotal);
        RunToTheEnd();
        EXPECT_EQ(check("dst", false), nTotal);
        if (HasFailure())
            return;
    }
}

// Killed at any point of an incremental backup, a run keeps every old version: under the current
// name, or under its backup name when the current name has the new one. The next run finishes
// the job and backs no old version up twice.
TEST_F(KillTest, KilledBackupRunKeepsEveryOldVersion)
{
    constexpr int FILES = 60;
    constexpr int KILLS = 10;
    const std::string strNew(600 * 1024, 'n');
    for (int i = 0; i < FILES; ++i) {
        WriteFile(P("src/" + Name(i, ".dat")), strNew);
        SetWriteTime(P("src/" + Name(i, ".dat")), NEW);
    }
    AddEntry(P("src"), P("dst"), PLAIN | EF_INCREMENTAL, 0, {"*.dat"});
    SaveBatch();
    for (int nKill = 0; nKill < KILLS; ++nKill) {
        RemoveTree(P("dst"));
        for (int i = 0; i < FILES; ++i) {
            WriteFile(P("dst/" + Name(i, ".dat")), "old " + std::to_string(i));
            SetWriteTime(P("dst/" + Name(i, ".dat")), OLD);
        }
        // Killed after the nAfter-th backup, or in the next one between its two names.
        const int nAfter = 1 + (nKill * 5) % 50;
        ASSERT_TRUE(StartAndKillAt((nKill % 2 ? "backup-linked:" : "committed:") + std::to_string(nAfter)));
        int nNew = 0;
        for (int i = 0; i < FILES; ++i) {
            const std::string strOld = "old " + std::to_string(i);
            const std::string strCurrent = ReadFile(P("dst/" + Name(i, ".dat")));
            ASSERT_TRUE(Exists(P("dst/" + Name(i, ".dat")))) << "lost " << Name(i, ".dat") << " after file " << nAfter;
            if (strCurrent == strNew) {
                ++nNew;
                ASSERT_EQ(ReadFile(P("dst/" + Name(i, "1.dat"))), strOld) << "old version of " << i << " lost";
            } else {
                ASSERT_EQ(strCurrent, strOld) << Name(i, ".dat") << " after file " << nAfter;
                if (Exists(P("dst/" + Name(i, "1.dat")))) {
                    ASSERT_EQ(ReadFile(P("dst/" + Name(i, "1.dat"))), strOld);
                }
            }
        }
        for (const std::string& strName : Names(P("dst")))
            ASSERT_TRUE(IsTempName(strName) || strName[0] == 'f') << "stray file " << strName;
        EXPECT_GE(nNew, nKill % 2 ? nAfter - 1 : nAfter);
        EXPECT_LT(nNew, FILES);
        RunToTheEnd();
        for (int i = 0; i < FILES; ++i) {
            const std::string strOld = "old " + std::to_string(i);
            EXPECT_EQ(ReadFile(P("dst/" + Name(i, ".dat"))), strNew);
            EXPECT_EQ(ReadFile(P("dst/" + Name(i, "1.dat"))), strOld);
            EXPECT_FALSE(Exists(P("dst/" + Name(i, "2.dat")))) << "backed up twice: " << Name(i, ".dat");
        }
        for (const std::string& strName : Names(P("dst")))
            ASSERT_FALSE(IsTempName(strName)) << "the next run left " << strName;
    }
}

// Killed between a backup's two steps (the old file has its backup name, the new one has not yet
// replaced it), a run leaves the current name with the old version, and the next run backs that
// version up no second time; also where the file system refuses hard links, whose way round must
// never leave the current name missing.
TEST_F(KillTest, AKillBetweenTheBackupNameAndTheReplacementBacksUpOnce)
{
    constexpr int FILES = 6;
    const std::string strNew(200 * 1024, 'n');
    for (int i = 0; i < FILES; ++i) {
        WriteFile(P("src/" + Name(i, ".dat")), strNew);
        SetWriteTime(P("src/" + Name(i, ".dat")), NEW);
    }
    AddEntry(P("src"), P("dst"), PLAIN | EF_INCREMENTAL, 0, {"*.dat"});
    SaveBatch();
    for (const char* pszEnv : {"TARVEX_TEST_NO_HARD_LINKS=0", "TARVEX_TEST_NO_HARD_LINKS=1"}) {
        RemoveTree(P("dst"));
        for (int i = 0; i < FILES; ++i) {
            WriteFile(P("dst/" + Name(i, ".dat")), "old " + std::to_string(i));
            SetWriteTime(P("dst/" + Name(i, ".dat")), OLD);
        }
        ASSERT_TRUE(StartAndKillAt("backup-linked:3", {pszEnv}));
        for (int i = 0; i < FILES; ++i)
            ASSERT_TRUE(Exists(P("dst/" + Name(i, ".dat")))) << pszEnv << ": lost " << Name(i, ".dat");
        RunToTheEnd({pszEnv});
        for (int i = 0; i < FILES; ++i) {
            EXPECT_EQ(ReadFile(P("dst/" + Name(i, ".dat"))), strNew) << pszEnv << " " << i;
            EXPECT_EQ(ReadFile(P("dst/" + Name(i, "1.dat"))), "old " + std::to_string(i)) << pszEnv << " " << i;
            EXPECT_FALSE(Exists(P("dst/" + Name(i, "2.dat")))) << pszEnv << ": backed up twice: " << Name(i, ".dat");
        }
    }
}

// On FAT (no hard links; a renamed file takes the present time until its time is set again) a
// kill between the steps of a backup, the backup's own copy included, leaves the current name, and
// the next run backs that version up no second time.
TEST_F(KillTest, OnFatAKillInABackupBacksUpOnce)
{
    CFatMount fat(m_dir.GetPath());
    if (!fat.IsMounted())
        GTEST_SKIP() << "no FAT image can be mounted here (needs root and a loop device, or fusefat)";
    constexpr int FILES = 4;
    const std::string strDest = fat.GetPath() + "/dst";
    for (int i = 0; i < FILES; ++i) {
        WriteFile(P("src/" + Name(i, ".dat")), "new " + std::to_string(i));
        SetWriteTime(P("src/" + Name(i, ".dat")), NEW);
    }
    AddEntry(P("src"), strDest, PLAIN | EF_INCREMENTAL, 0, {"*.dat"});
    SaveBatch();
    // Each backup renames twice: the old file's copy to its backup name, then the new file.
    for (const char* pszStopAt : {"backup-linked:2", "renamed:3", "renamed:4"}) {
        SCOPED_TRACE(pszStopAt);
        RemoveTree(strDest);
        MakeFolder(strDest);
        for (int i = 0; i < FILES; ++i) {
            const std::string strFile = strDest + "/" + Name(i, ".dat");
            std::FILE* pFile = std::fopen(strFile.c_str(), "w");   // no mode to set on FAT
            ASSERT_TRUE(pFile && std::fputs(("old " + std::to_string(i)).c_str(), pFile) >= 0 && std::fclose(pFile) == 0);
            const struct timespec times[2] = {{OLD, 0}, {OLD, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, strFile.c_str(), times, 0), 0);
        }
        ASSERT_TRUE(StartAndKillAt(pszStopAt));
        for (int i = 0; i < FILES; ++i)
            ASSERT_TRUE(Exists(strDest + "/" + Name(i, ".dat"))) << "lost " << Name(i, ".dat");
        RunToTheEnd();
        for (int i = 0; i < FILES; ++i) {
            EXPECT_EQ(ReadFile(strDest + "/" + Name(i, ".dat")), "new " + std::to_string(i)) << i;
            EXPECT_EQ(ReadFile(strDest + "/" + Name(i, "1.dat")), "old " + std::to_string(i)) << i;
            EXPECT_FALSE(Exists(strDest + "/" + Name(i, "2.dat"))) << "backed up twice: " << Name(i, ".dat");
        }
    }
}

// The log is written as the run goes (at least every tenth of a second): killed a moment after
// its fifth copy, a run leaves a log that holds the files it had copied by then.
TEST_F(KillTest, TheLogHoldsWhatWasDoneBeforeAKill)
{
    for (int i = 0; i < 20; ++i)
        WriteFile(P("src/" + Name(i)), "new");
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.*"});
    SaveBatch();
    ASSERT_TRUE(StartAndKillAt("committed:5:400"));
    const std::string strLog = ReadFile(P("state/tarvex/job.log"));
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(strLog.find("Current File: " + P("src/" + Name(i)) + "\r\n"), std::string::npos)
            << Name(i) << " is copied but not in the log:\n" << strLog;
}

// Two runs into one folder where temporary files are named from the start (FAT, FUSE, and
// here also forced on this file system): a run that starts while another has a copy complete
// under its temporary name leaves that file alone, and both runs end without an error.
TEST_F(KillTest, TwoRunsIntoOneFolderKeepEachOthersTemporaryFiles)
{
    CFatMount fat(m_dir.GetPath());
    for (const bool bFat : {false, true}) {
        SCOPED_TRACE(bFat ? "FAT" : "named temporary files");
        if (bFat && !fat.IsMounted()) {
            std::cout << "no FAT image can be mounted here: only named temporary files are tried\n";
            continue;
        }
        const std::string strDest = bFat ? fat.GetPath() + "/dst" : P("dst");
        RemoveTree(strDest);
        while (m_batch.GetEntryCount() > 0)
            m_batch.RemoveEntryAt(0);
        for (int i = 0; i < 8; ++i)
            WriteFile(P("src/" + Name(i)), std::string(100 * 1024, 'n'));
        AddEntry(P("src"), strDest, PLAIN, 0, {"*.*"});
        const std::vector<std::string> lstEnv = {"TARVEX_TEST_NAMED_TEMPS=1"};
        m_batch.m_strFilePath = P("first.qmr");
        SaveBatch();
        const pid_t pidFirst = Start(RLIM_INFINITY, "temp-ready:3", lstEnv);
        int nStatus = 0;
        ASSERT_EQ(::waitpid(pidFirst, &nStatus, WUNTRACED), pidFirst);
        ASSERT_TRUE(WIFSTOPPED(nStatus));
        // The second run, to its end, while the first holds its copy under the temporary name.
        m_batch.m_strFilePath = P("second.qmr");
        SaveBatch();
        RunToTheEnd(lstEnv);
        EXPECT_NE(ReadFile(P("state/tarvex/second.log")).find("Error Count: 0\r\n"), std::string::npos)
            << ReadFile(P("state/tarvex/second.log"));
        ::kill(pidFirst, SIGCONT);
        EXPECT_EQ(Wait(pidFirst), 0) << ReadFile(P("state/tarvex/first.log"));
        for (const std::string& strName : Names(strDest))
            EXPECT_FALSE(IsTempName(strName)) << "left " << strName;
    }
}

// Where a file's time does not last its rename (fusefat gives a renamed file the present time),
// a sync killed between the rename and the time set after it leaves a file that the next run
// gives the source's time: later syncs do not take it for newer than its source for ever.
TEST_F(KillTest, AKillBetweenTheRenameAndTheTimeFixIsMadeGoodByTheNextRun)
{
    CFatMount fat(m_dir.GetPath());
    if (!fat.IsMounted())
        GTEST_SKIP() << "no FAT image can be mounted here (needs root and a loop device, or fusefat)";
    const std::string strDest = fat.GetPath() + "/dst";
    for (int i = 0; i < 6; ++i) {
        WriteFile(P("src/" + Name(i)), "new " + std::to_string(i));
        SetWriteTime(P("src/" + Name(i)), NEW);
        MakeFolder(strDest);
        std::FILE* pFile = std::fopen((strDest + "/" + Name(i)).c_str(), "w");   // no mode to set on FAT
        ASSERT_TRUE(pFile && std::fputs("old", pFile) >= 0 && std::fclose(pFile) == 0) << Name(i);
        // Both times: fusefat takes a change of the write time alone for one to the present time.
        const struct timespec times[2] = {{OLD, 0}, {OLD, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (strDest + "/" + Name(i)).c_str(), times, 0), 0);
    }
    AddEntry(P("src"), strDest, PLAIN | EF_SYNC, 0, {"*.*"});
    SaveBatch();
    ASSERT_TRUE(StartAndKillAt("renamed:3")) << ReadFile(P("state/tarvex/job.log"));
    RunToTheEnd();
    for (int i = 0; i < 6; ++i) {
        struct stat st {};
        ASSERT_EQ(::stat((strDest + "/" + Name(i)).c_str(), &st), 0) << Name(i);
        EXPECT_LE(std::abs(static_cast<int64_t>(st.st_mtime) - NEW), 2) << Name(i) << " keeps the time of the kill";
        EXPECT_EQ(ReadFile(strDest + "/" + Name(i)), "new " + std::to_string(i));
    }
}

// Under a file-size limit (ulimit -f) a write past it fails like any other: the run reports the
// error, goes on with the next file and ends with exit code 1, instead of dying of SIGXFSZ.
TEST_F(KillTest, FileSizeLimitIsAnErrorNotADeath)
{
    WriteFile(P("src/a-big.bin"), std::string(3 << 20, 'b'));
    WriteFile(P("src/b-small.bin"), "small");
    WriteFile(P("dst/a-big.bin"), "old");
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.bin"});
    SaveBatch();
    EXPECT_EQ(Wait(Start(1 << 20)), 1);
    const std::string strLog = ReadFile(P("state/tarvex/job.log"));
    EXPECT_NE(strLog.find("ERROR: File too large\r\n"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("Error Count: 1\r\n"), std::string::npos) << strLog;
    EXPECT_EQ(ReadFile(P("dst/a-big.bin")), "old");
    EXPECT_EQ(ReadFile(P("dst/b-small.bin")), "small");
}

} // namespace
