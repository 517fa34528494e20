// RunAndWait, StartDetached, FindProgramOnPath, the watch for ending signals.
#include "CTestFolder.h"
#include "TestFiles.h"

#include "platform/LastError.h"
#include "platform/CSignalWatch.h"
#include "platform/Process.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// Passed as the stop condition of RunAndWait. It stays false, so a run ends only through the
// program itself or a failed start.
const std::function<bool()> NEVER = [] { return false; };

// True once the process is gone (or only a zombie that nobody reaps, as under some containers' init).
bool IsGone(pid_t pid)
{
    // Signal 0 delivers nothing and only checks that the pid exists. ESRCH means there is no such
    // process; another error, such as EPERM, means it is there, so the answer is false.
    if (kill(pid, 0) != 0)
        return errno == ESRCH;
    // The line starts with pid, name and state, as in "4711 (sleep) Z". Splitting at blanks finds
    // the state only while the name holds no blank, which is true of the sleep checked here. A
    // process that vanishes after the kill leaves a failed stream and counts as gone.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string strPid, strName, strState;
    in >> strPid >> strName >> strState;
    return !in || strState == "Z";
}

bool WaitForFile(const std::string& strPath)
{
    // 500 tries 10 ms apart give the writer about five seconds.
    for (int i = 0; i < 500; ++i) {
        // A shell redirection creates the file before anything is written, so existence alone
        // would be too early; the wait is for content.
        if (!ReadFile(strPath).empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Restores PATH when the test ends.
class CPathGuard {
public:
    CPathGuard() : m_bHad(std::getenv("PATH") != nullptr), m_strOld(m_bHad ? std::getenv("PATH") : "") {}
    ~CPathGuard()
    {
        if (m_bHad)
            setenv("PATH", m_strOld.c_str(), 1);
        else
            unsetenv("PATH");
    }

private:
    // Must stay declared before m_strOld, whose initialiser reads it: members are initialised in
    // order of declaration.
    bool m_bHad;
    std::string m_strOld;
};

} // namespace

TEST(RunAndWait, ReportsHowTheProgramEnded)
{
    CTestFolder folder;
    struct Case {
        std::vector<std::string> argv;
        EProcessEnd nEnd;
        // An exit code for EXITED, a signal number for SIGNALLED.
        int nStatus;
    };
    // In the last two rows the shell signals itself. If it had inherited an ignored SIGPIPE, the
    // kill would do nothing and the run would end as EXITED.
    const Case cases[] = {
        {{"/bin/sh", "-c", "exit 7"}, EProcessEnd::EXITED, 7},
        {{"sh", "-c", "exit 0"}, EProcessEnd::EXITED, 0},   // looked up on PATH
        {{"/bin/sh", "-c", "kill -TERM $$"}, EProcessEnd::SIGNALLED, SIGTERM},
        {{"/bin/sh", "-c", "kill -PIPE $$"}, EProcessEnd::SIGNALLED, SIGPIPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv.back());
        const CProcessResult result = RunAndWait(c.argv, folder.GetPath(), NEVER);
        EXPECT_EQ(result.nEnd, c.nEnd);
        EXPECT_EQ(result.nStatus, c.nStatus);
    }
}

TEST(RunAndWait, RunsInTheFolderWithoutStandardInput)
{
    CTestFolder folder;
    char szReal[PATH_MAX];
    // pwd -P prints the path with links resolved, so the expected text needs the same treatment
    // where the scratch folder is reached through a link.
    ASSERT_TRUE(realpath(folder.GetPath().c_str(), szReal));
    // cat ends only at end of input, so on an inherited terminal it would hang. An empty "input"
    // together with "finished" shows that it met the end at once and the script went on.
    const CProcessResult result =
        RunAndWait({"/bin/sh", "-c", "pwd -P > where; cat > input; echo done > finished"}, folder.GetPath(), NEVER);
    EXPECT_EQ(result.nEnd, EProcessEnd::EXITED);
    EXPECT_EQ(ReadFile(folder / "where"), std::string(szReal) + "\n");
    EXPECT_EQ(ReadFile(folder / "input"), "");
    EXPECT_EQ(ReadFile(folder / "finished"), "done\n");
}

TEST(RunAndWait, ReportsWhatCannotBeStarted)
{
    CTestFolder folder;
    WriteFile(folder / "not-executable", "#!/bin/sh\n", 0644);
    // It has the execute bit but no format the kernel knows. ENOEXEC is expected below, so the
    // file must not be handed to a shell, as execvp would do.
    WriteFile(folder / "no-format", "\x01\x02\x03 not a program", 0755);
    struct Case {
        const char* pszWhat;
        std::vector<std::string> argv;
        std::string strFolder;
        int nError;
    };
    const Case cases[] = {
        {"missing program", {folder / "missing"}, folder.GetPath(), ENOENT},
        {"not on PATH", {"tvx-no-such-program"}, folder.GetPath(), ENOENT},
        {"empty vector", {}, folder.GetPath(), ENOENT},
        {"no execute bit", {folder / "not-executable"}, folder.GetPath(), EACCES},
        {"not a program", {folder / "no-format"}, folder.GetPath(), ENOEXEC},
        {"missing folder", {"/bin/sh", "-c", "exit 0"}, folder / "missing", ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Cleared so that an error left by the row before can't satisfy the GetLastError check.
        SetLastError(0);
        const CProcessResult result = RunAndWait(c.argv, c.strFolder, NEVER);
        EXPECT_EQ(result.nEnd, EProcessEnd::START_FAILED);
        EXPECT_EQ(result.nStatus, c.nError);
        EXPECT_EQ(GetLastError(), c.nError);
    }
}

TEST(RunAndWait, StopEndsTheWholeGroup)
{
    // The second case's children ignore SIGTERM, so only the SIGKILL after the grace period ends them.
    for (const char* pszTrap : {"", "trap '' TERM; "}) {
        SCOPED_TRACE(pszTrap);
        CTestFolder folder;
        std::atomic<int> nPolls{0};
        // $! is the pid of the background sleep, and wait keeps the shell alive until the stop. An
        // ignored signal stays ignored across fork and exec, so the trap covers sleep too.
        const std::string strScript = std::string(pszTrap) + "sleep 60 & echo $! > grandchild; wait";
        const CProcessResult result = RunAndWait({"/bin/sh", "-c", strScript}, folder.GetPath(), [&] {
            // The first poll returns false, so the program is seen running at least once. After
            // that the stop waits for the pid to be written, since the checks below need it.
            return ++nPolls > 1 && !ReadFile(folder / "grandchild").empty();
        });
        EXPECT_EQ(result.nEnd, EProcessEnd::STOPPED);
        const pid_t grandchild = static_cast<pid_t>(std::atoi(ReadFile(folder / "grandchild").c_str()));
        // atoi gives 0 for text without a number, and kill(0, 0) would ask about the test's own
        // process group, which always exists.
        ASSERT_GT(grandchild, 0);
        bool bGone = false;
        // A killed orphan remains until its new parent reaps it, so it gets up to 200 × 10 ms,
        // about two seconds, to go.
        for (int i = 0; i < 200 && !bGone; ++i) {
            bGone = IsGone(grandchild);
            if (!bGone)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(bGone) << "grandchild " << grandchild << " still runs";
    }
}

TEST(StartDetached, ResultsInTheLaunchersManner)
{
    CTestFolder folder;
    // Writes its first argument to "shown" beside itself. If the path were split at its blanks,
    // only "the" would arrive.
    WriteFile(folder / "viewer", "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/shown\"\n", 0755);
    WriteFile(folder / "not-executable", "#!/bin/sh\n", 0644);
    WriteFile(folder / "no-format", "\x01\x02\x03 not a program", 0755);
    // A plain file used as a folder in "file/viewer", which must give 3 and not the 2 of a missing
    // program.
    WriteFile(folder / "file", "");
    struct Case {
        const char* pszWhat;
        std::string strProgram;
        int nResult;
    };
    const Case cases[] = {
        {"missing program", folder / "missing", 2},
        {"not on PATH", "tvx-no-such-program", 2},
        {"a file as folder", folder / "file/viewer", 3},
        {"no execute bit", folder / "not-executable", 11},
        {"not a program", folder / "no-format", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(StartDetached(c.strProgram, "arg"), c.nResult);
    }
    ASSERT_EQ(StartDetached(folder / "viewer", "the log path with spaces"), 33);
    // The script runs on its own after the start has returned, so its output has to be waited for.
    ASSERT_TRUE(WaitForFile(folder / "shown"));
    EXPECT_EQ(ReadFile(folder / "shown"), "the log path with spaces\n");
}

TEST(FindProgramOnPath, SearchesAbsoluteFoldersOfPath)
{
    CTestFolder folder;
    mkdir((folder / "bin").c_str(), 0755);
    WriteFile(folder / "bin/tool", "#!/bin/sh\n", 0755);
    WriteFile(folder / "bin/plain", "", 0644);
    mkdir((folder / "bin/dir").c_str(), 0755);
    CPathGuard guard;
    // Two empty entries, which POSIX reads as the current folder, and a relative one come first;
    // only the last entry may give a hit.
    setenv("PATH", ("::relative:" + folder / "bin").c_str(), 1);
    EXPECT_EQ(FindProgramOnPath("tool"), folder / "bin/tool");
    EXPECT_EQ(FindProgramOnPath("plain"), "");
    EXPECT_EQ(FindProgramOnPath("dir"), "");
    EXPECT_EQ(FindProgramOnPath(""), "");
    EXPECT_EQ(FindProgramOnPath(folder / "bin/tool"), folder / "bin/tool");
    // The current folder is never searched, whatever PATH says.
    ASSERT_EQ(chdir((folder / "bin").c_str()), 0);
    // Both entries, the empty one and the dot, mean the current folder, which now does hold
    // "tool".
    setenv("PATH", ":.", 1);
    EXPECT_EQ(FindProgramOnPath("tool"), "");
    // The working folder belongs to the whole process, so later tests must not be left in the
    // scratch folder.
    ASSERT_EQ(chdir("/"), 0);
}

namespace {

// SIGTERM, SIGINT and SIGHUP become calls on the watching thread instead of ending the process,
// and a program started meanwhile still gets the default actions. In a child process of its own,
// where no other thread runs (one that did not block the signals would take them).
int WatchSignalsInThisProcess()
{
    // Declared before the watch, so that the mutex and the list outlive the callback that uses
    // them.
    std::mutex mutex;
    std::vector<int> lstSeen;
    {
        CSignalWatch watch([&](int nSignal) {
            std::lock_guard lock(mutex);
            lstSeen.push_back(nSignal);
        });
        if (!watch.IsWatching())
            return 10;
        // Each signal is sent only after the one before has been seen. With several pending at
        // once their order of delivery is not assured, and the comparison at the end depends on
        // it.
        for (int nSignal : {SIGTERM, SIGINT, SIGHUP}) {
            if (::kill(::getpid(), nSignal) != 0)
                return 11;
            const auto tmLimit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            for (;;) {
                {
                    // The lock is held for the look only and not during the sleep, or the callback
                    // would have to wait to add its signal.
                    std::lock_guard lock(mutex);
                    if (!lstSeen.empty() && lstSeen.back() == nSignal)
                        break;
                }
                if (std::chrono::steady_clock::now() > tmLimit)
                    return 12;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        // If SIGTERM were still blocked in the child, the shell would go on to the sleep and then
        // exit normally, which gives 13.
        const CProcessResult result = RunAndWait({"/bin/sh", "-c", "kill -TERM $$; sleep 5"}, "/", NEVER);
        if (result.nEnd != EProcessEnd::SIGNALLED || result.nStatus != SIGTERM)
            return 13;
    }
    // Read without the lock, after the block has ended the watch. The exact comparison also fails
    // on a signal reported twice.
    return lstSeen == std::vector<int>{SIGTERM, SIGINT, SIGHUP} ? 0 : 14;
}

TEST(SignalWatch, TurnsEndingSignalsIntoCallsAndLeavesChildrenTheirSignals)
{
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // _exit skips the exit handlers and stream buffers copied from the test program by the fork.
    if (pid == 0)
        ::_exit(WatchSignalsInThisProcess());
    int nStatus = 0;
    ASSERT_EQ(::waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatus)) << "ended by signal " << WTERMSIG(nStatus);
    // 10 no watch, 11 kill failed, 12 a signal never seen, 13 the child kept our mask, 14 wrong order.
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
    EXPECT_EQ(CSignalWatch::GetName(SIGHUP), "SIGHUP");
    EXPECT_EQ(CSignalWatch::GetName(SIGUSR1), "signal " + std::to_string(SIGUSR1));
}

} // namespace
