// The tarvex program as a user starts it: exit codes, where the log goes, what is printed (the
// kill -9 tests are in KillTest.cpp).
#include "RunTestSupport.h"

#include "model/EntryFlags.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;
constexpr char PREVIEW_FIRST_LINE[] = "PREVIEW: ";

// True while the process exists and has not ended (a zombie that nobody has reaped yet has ended).
bool IsRunning(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string strLine;
    if (!std::getline(stat, strLine))
        return false;
    const size_t nEnd = strLine.rfind(')');
    return nEnd != std::string::npos && nEnd + 2 < strLine.size() && strLine[nEnd + 2] != 'Z' && strLine[nEnd + 2] != 'X';
}

// Holds what one finished process left behind. The exit code is negative when a signal ended the
// process.
struct CProgramResult {
    int nExitCode = -1;
    std::string strOut;
    std::string strErr;
};

class ProgramTest : public RunTest {
protected:
    ProgramTest()
    {
        MakeFolder(P("config"));
        MakeFolder(P("state"));
    }
    void SaveBatch()
    {
        std::string strError;
        ASSERT_TRUE(m_batch.OnSaveDocument(m_batch.m_strFilePath, strError)) << strError;
    }
    // Starts tarvex with the arguments, settings isolated in the scratch folder; returns its pid.
    pid_t Start(const std::vector<std::string>& lstArgs, const std::string& strFolder = "/")
    {
        const std::string strOut = P("stdout.txt");
        const std::string strErr = P("stderr.txt");
        pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("XDG_CONFIG_HOME", P("config").c_str(), 1);
            ::setenv("XDG_STATE_HOME", P("state").c_str(), 1);
            // No display: a start that needs the window must say so and end, never hang or crash.
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            int fdOut = ::open(strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int fdErr = ::open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fdOut, 1);
            ::dup2(fdErr, 2);
            if (::chdir(strFolder.c_str()) != 0)
                ::_exit(126);
            if (m_fnInChild)
                m_fnInChild();
            std::vector<char*> argv{const_cast<char*>(m_strProgram.c_str())};
            for (const std::string& strArg : lstArgs)
                argv.push_back(const_cast<char*>(strArg.c_str()));
            argv.push_back(nullptr);
            ::execv(m_strProgram.c_str(), argv.data());
            ::_exit(127);
        }
        return pid;
    }
    CProgramResult Wait(pid_t pid)
    {
        CProgramResult result;
        int nStatus = 0;
        ::waitpid(pid, &nStatus, 0);
        result.nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -WTERMSIG(nStatus);
        result.strOut = ReadFile(P("stdout.txt"));
        result.strErr = ReadFile(P("stderr.txt"));
        return result;
    }
    CProgramResult Tarvex(const std::vector<std::string>& lstArgs, const std::string& strFolder = "/")
    {
        return Wait(Start(lstArgs, strFolder));
    }
    std::string m_strProgram = TARVEX_PROGRAM;
    // Called in the started child just before the program (a user and limits of its own).
    std::function<void()> m_fnInChild;
};

TEST_F(ProgramTest, UnattendedRunWritesTheLogAndPrintsNothing)
{
    WriteFile(P("src/a.txt"), std::string(3000, 'a'));
    // The destination exists beforehand, so the expected log has no Create Folder action.
    MakeFolder(P("dst"));
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
    SaveBatch();
    // A relative batch path, switch in lower case.
    CProgramResult result = Tarvex({"job.qmr", "/i"}, P(""));
    EXPECT_EQ(result.nExitCode, 0) << result.strErr;
    EXPECT_EQ(result.strOut, "");
    EXPECT_EQ(result.strErr, "");
    // The log takes its name from the batch, job.qmr giving job.log. Header holds the full batch
    // path, so the relative argument must have been made absolute.
    EXPECT_EQ(ReadFile(P("state/tarvex/job.log")), Header() + Action("Copying File.") +
                                                       FileLines(P("src/a.txt"), P("dst/a.txt"), "3 KB") +
                                                       Summary("1", 0, 0, 0, 1, 0, 0));
    EXPECT_NE(ReadFile(P("config/tarvex/machine.reg")).find("\"Log File\"=\"" + P("state/tarvex/job.log") + "\""),
              std::string::npos);
}

TEST_F(ProgramTest, ErrorsGiveExitCodeOne)
{
    WriteFile(P("src/a.txt"), "new");
    // The existing destination is read-only, and the run must count one error for it. That error
    // goes to the log and turns the exit code to 1, while stderr stays empty.
    WriteFile(P("dst/a.txt"), "old", 0444);
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
    SaveBatch();
    CProgramResult result = Tarvex({m_batch.m_strFilePath, "/I"});
    EXPECT_EQ(result.nExitCode, 1);
    EXPECT_EQ(result.strErr, "");
    EXPECT_NE(ReadFile(P("state/tarvex/job.log")).find("Error Count: 1\r\n"), std::string::npos);
}

// The program's preview: its own log, the run's exit code, nothing deleted, and the settings'
// "Log File" still the last run's; --time-tolerance reaches the run.
TEST_F(ProgramTest, APreviewChangesNothingAndKeepsTheLastRunsLog)
{
    WriteFile(P("src/a.tmp"), "a");
    WriteFile(P("src/b.tmp"), "b");
    WriteFile(P("dst/c.txt"), "old", 0444);
    WriteFile(P("src/c.txt"), "new");
    SetWriteTime(P("dst/c.txt"), 1'700'000'000);
    SetWriteTime(P("src/c.txt"), 1'700'000'001);
    AddEntry(P("src"), "", PLAIN | EF_DELETE, 0, {"*.tmp"});
    AddEntry(P("src"), P("dst"), PLAIN | EF_SYNC, 0, {"*.txt"});
    SaveBatch();
    CProgramResult preview = Tarvex({m_batch.m_strFilePath, "/I", "--preview"});
    // The read-only destination that the sync would replace is the run's error too.
    EXPECT_EQ(preview.nExitCode, 1) << preview.strErr;
    EXPECT_EQ(preview.strErr, "");
    EXPECT_TRUE(Exists(P("src/a.tmp")) && Exists(P("src/b.tmp")));
    EXPECT_FALSE(Exists(P("state/tarvex/job.log")));
    const std::string strPreview = ReadFile(P("state/tarvex/job.preview.log"));
    EXPECT_EQ(strPreview.find(PREVIEW_FIRST_LINE), 0u) << strPreview;
    EXPECT_NE(strPreview.find("Delete Count: 2\r\nSync Count: 0\r\n"), std::string::npos) << strPreview;
    EXPECT_NE(strPreview.find("Error Count: 1\r\n"), std::string::npos) << strPreview;
    EXPECT_EQ(ReadFile(P("config/tarvex/machine.reg")).find("job.preview.log"), std::string::npos);

    // A tolerance of two seconds: the source one second newer is not synced.
    CProgramResult tolerant = Tarvex({m_batch.m_strFilePath, "/I", "--preview", "--time-tolerance=2"});
    EXPECT_EQ(tolerant.nExitCode, 0) << tolerant.strErr;
    EXPECT_NE(ReadFile(P("state/tarvex/job.preview.log")).find("Didn't Sync Count: 1\r\n"), std::string::npos);

    CProgramResult run = Tarvex({m_batch.m_strFilePath, "/I"});
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_FALSE(Exists(P("src/a.tmp")));
    EXPECT_NE(ReadFile(P("config/tarvex/machine.reg")).find("\"Log File\"=\"" + P("state/tarvex/job.log") + "\""),
              std::string::npos);
}

#ifdef TARVEX_WITH_WINDOW
// The window is a module beside the program (or in lib/tarvex/modules under its prefix): a start that needs
// it and cannot load it ends with exit code 2 and the loader's reason; an unattended run needs none.
TEST_F(ProgramTest, AWindowModuleThatCannotBeLoadedEndsTheStartWithTwo)
{
    struct CCase {
        const char* pszName;
        const char* pszModule;   // what lies where the module belongs (null: nothing)
        const char* pszReason;
    };
    const CCase CASES[] = {
        {"missing", nullptr, "cannot open shared object file"},
        {"damaged", "not a module\n", "tarvex-window.so"},
    };
    WriteFile(P("src/a.txt"), "a");
    MakeFolder(P("dst"));
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
    SaveBatch();
    for (const CCase& c : CASES) {
        const std::string strFolder = P(std::string("bin-") + c.pszName);
        MakeFolder(strFolder);
        m_strProgram = strFolder + "/tarvex";
        WriteFile(m_strProgram, ReadFile(TARVEX_PROGRAM), 0755);
        if (c.pszModule)
            WriteFile(strFolder + "/tarvex-window.so", c.pszModule);
        const CProgramResult window = Tarvex({});
        EXPECT_EQ(window.nExitCode, 2) << c.pszName;
        EXPECT_NE(window.strErr.find("tarvex: the window could not start: "), std::string::npos) << window.strErr;
        EXPECT_NE(window.strErr.find(c.pszReason), std::string::npos) << window.strErr;
        const CProgramResult unattended = Tarvex({m_batch.m_strFilePath, "/I"});
        EXPECT_EQ(unattended.nExitCode, 0) << c.pszName << unattended.strErr;
    }
}
#endif

TEST_F(ProgramTest, ExitCodesOfTheCommandLine)
{
    // What a start that needs the window says when it cannot have one (no display here, or no window built).
#ifdef TARVEX_WITH_WINDOW
    const char* const WINDOW_UNAVAILABLE = "the window needs a display";
#else
    const char* const WINDOW_UNAVAILABLE = "window is not built yet";
#endif
    // Both texts are searched for as parts of the output, not compared whole.
    struct CCase {
        std::vector<std::string> lstArgs;
        int nExitCode;
        const char* pszOut;
        const char* pszErr;
    };
    MakeFolder(P("I"));
    const CCase CASES[] = {
        {{"--help"}, 0, "Usage: tarvex", ""},
        {{"--version"}, 0, "tarvex 1.0.0\n", ""},
        {{"--bogus"}, 2, "", "tarvex: unknown option --bogus\n"},
        {{}, 2, "", WINDOW_UNAVAILABLE},
        {{P("job.qmr"), "/VS"}, 2, "", WINDOW_UNAVAILABLE},
        {{P("job.qmr"), "/vo"}, 2, "", WINDOW_UNAVAILABLE},
        // A path with "/I" in it does not start an invisible run.
        {{P("I/job.qmr")}, 2, "", WINDOW_UNAVAILABLE},
        {{P("missing.qmr"), "/I"}, 1, "", "tarvex: Cannot open the batch file"},
    };
    for (const CCase& c : CASES) {
        CProgramResult result = Tarvex(c.lstArgs);
        std::string strWhat = c.lstArgs.empty() ? "(none)" : c.lstArgs[0];
        EXPECT_EQ(result.nExitCode, c.nExitCode) << strWhat << result.strErr;
        EXPECT_NE(result.strOut.find(c.pszOut), std::string::npos) << strWhat << result.strOut;
        EXPECT_NE(result.strErr.find(c.pszErr), std::string::npos) << strWhat << result.strErr;
        // An empty text is found in any string, so the search above proves nothing in that case;
        // this check demands that stderr is really empty.
        if (!*c.pszErr) {
            EXPECT_EQ(result.strErr, "");
        }
        // None of these starts may get as far as creating a log, not even the /I run whose batch
        // is missing.
        EXPECT_FALSE(Exists(P("state/tarvex/job.log"))) << strWhat;
    }
}

TEST_F(ProgramTest, EmptyBatchWithoutAFile)
{
    // An empty batch is not an error: the message goes to stderr, yet the exit code is 0 and the
    // log holds a bare summary without the header.
    CProgramResult result = Tarvex({"/I"});
    EXPECT_EQ(result.nExitCode, 0);
    EXPECT_EQ(result.strErr, "tarvex: The Batch File is empty.\n");
    // A batch never saved: the install folder followed by ".log".
    EXPECT_EQ(ReadFile(P("state/tarvex.log")), Summary("0", 0, 0, 0, 0, 0, 0));
}

TEST_F(ProgramTest, LogThatCannotBeCreatedEndsWithOne)
{
    // The settings file is written before the start, and its Install Path moves the log away from
    // the state folder.
    WriteFile(P("config/tarvex/machine.reg"),
              "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Zellor Software\\Tarvex\\1.00]\n"
              "\"Install Path\"=\"" + P("not-a-folder") + "\"\n");
    // A plain file stands where the log's folder should be, so creating job.log below it fails
    // with "Not a directory".
    WriteFile(P("not-a-folder"), "a file");
    WriteFile(P("src/a.txt"), "a");
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
    SaveBatch();
    CProgramResult result = Tarvex({m_batch.m_strFilePath, "/I"});
    EXPECT_EQ(result.nExitCode, 1);
    EXPECT_EQ(result.strErr, "tarvex: The log file \"" + P("not-a-folder/job.log") +
                                 "\" cannot be created: Not a directory.\n");
    // The missing destination shows that the run ended before its first copy.
    EXPECT_FALSE(Exists(P("dst")));
}

// The log folder (and the folders above it) removed after the first start, as a cleaned state
// folder does: an unattended run makes them again, private (0700) as the first start makes them,
// and runs; only a folder that cannot be made fails the run.
TEST_F(ProgramTest, AnUnattendedRunMakesTheLogFolderAgain)
{
    WriteFile(P("src/a.txt"), std::string(3000, 'a'));
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
    SaveBatch();
    ASSERT_EQ(Tarvex({m_batch.m_strFilePath, "/I"}).nExitCode, 0);   // the first start
    const std::string CASES[] = {"state/tarvex", "state"};
    for (const std::string& strRemoved : CASES) {
        RemoveTree(P("dst"));
        MakeFolder(P("dst"));
        RemoveTree(P(strRemoved));
        const CProgramResult result = Tarvex({m_batch.m_strFilePath, "/I"});
        EXPECT_EQ(result.nExitCode, 0) << strRemoved << ": " << result.strErr;
        EXPECT_EQ(result.strErr, "") << strRemoved;
        EXPECT_EQ(ReadFile(P("state/tarvex/job.log")), Header() + Action("Copying File.") +
                                                           FileLines(P("src/a.txt"), P("dst/a.txt"), "3 KB") +
                                                           Summary("1", 0, 0, 0, 1, 0, 0))
            << strRemoved;
        EXPECT_EQ(ReadFile(P("dst/a.txt")), std::string(3000, 'a')) << strRemoved;
        for (const char* pszFolder : {"state/tarvex", "state"}) {
            struct stat st {};
            ASSERT_EQ(::stat(P(pszFolder).c_str(), &st), 0) << pszFolder;
            if (strRemoved == "state" || std::string(pszFolder) == "state/tarvex") {
                EXPECT_EQ(st.st_mode & 07777, 0700u) << strRemoved << ": " << pszFolder;
            }
        }
    }
    // A file where the folder would go: the run fails as before, copying nothing.
    RemoveTree(P("dst"));
    RemoveTree(P("state"));
    WriteFile(P("state"), "a file");
    const CProgramResult result = Tarvex({m_batch.m_strFilePath, "/I"});
    EXPECT_EQ(result.nExitCode, 1);
    EXPECT_EQ(result.strErr, "tarvex: The log file \"" + P("state/tarvex/job.log") +
                                 "\" cannot be created: Not a directory.\n");
    EXPECT_FALSE(Exists(P("dst")));
}

// A user id that no process on this machine has (the process limit counts them all).
uid_t UnusedUid()
{
    std::set<uid_t> used;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            used.insert(st.st_uid);
    }
    uid_t uid = static_cast<uid_t>(61000 + ::getpid() % 1000);
    while (used.count(uid) != 0)
        ++uid;
    return uid;
}

// Gives the tree (not following links) to `uid`.
void GiveTree(const std::string& strPath, uid_t uid)
{
    ::lchown(strPath.c_str(), uid, static_cast<gid_t>(uid));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(strPath))
        ::lchown(entry.path().c_str(), uid, static_cast<gid_t>(uid));
}

// Threads that cannot be made (the user's process limit, RLIMIT_NPROC, reached) never abort the
// run: it works with the threads it gets, down to its one worker (which has the first one), and
// copies what one thread copies; when not even the worker can be made it ends with one error and exit code 1, its log
// saying so. The limit binds a user other than root only, so the program runs as an unused one.
TEST_F(ProgramTest, ThreadsThatCannotBeMadeNeverAbortTheRun)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "runs the program as another user, which only root can";
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    // They make threads of their own (the leak check at exit too), which the process limit counts.
    GTEST_SKIP() << "the sanitizers' own threads count toward the process limit";
#endif
    for (int i = 0; i < 40; ++i)
        WriteFile(P("src/f" + std::to_string(i) + ".txt"), std::string(100 + i, 'a'));
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.txt"});
    SaveBatch();
    const CProgramResult reference = Tarvex({m_batch.m_strFilePath, "/I", "--threads=1"});
    ASSERT_EQ(reference.nExitCode, 0) << reference.strErr;
    const std::string strReferenceLog = ReadFile(P("state/tarvex/job.log"));
    const uid_t uid = UnusedUid();
    struct CCase {
        rlim_t nProcesses;   // the program itself and this many - 1 threads
        const char* pszThreads;
        bool bRuns;
    };
    const CCase CASES[] = {
        {1, "--threads=1", false}, {1, "--threads=8", false},
        // One thread or two to be had: the worker's first, before the log's flusher and the
        // signal watch.
        {2, "--threads=8", true},  {3, "--threads=1", true},
        // The signal watch, the log's flusher and the worker, then no copying thread.
        {4, "--threads=1", true},  {4, "--threads=8", true},
        {6, "--threads=8", true},
    };
    for (const CCase& c : CASES) {
        RemoveTree(P("dst"));
        RemoveTree(P("state/tarvex/job.log"));
        GiveTree(P(""), uid);
        m_fnInChild = [uid, nProcesses = c.nProcesses] {
            const rlimit limit{nProcesses, nProcesses};
            if (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(uid)) != 0 || ::setuid(uid) != 0 ||
                ::setrlimit(RLIMIT_NPROC, &limit) != 0)
                ::_exit(125);
        };
        const CProgramResult result = Tarvex({m_batch.m_strFilePath, "/I", c.pszThreads});
        m_fnInChild = nullptr;
        const std::string strCase = std::to_string(c.nProcesses) + " processes, " + c.pszThreads;
        const std::string strLog = ReadFile(P("state/tarvex/job.log"));
        if (c.bRuns) {
            EXPECT_EQ(result.nExitCode, 0) << strCase << ": " << result.strErr;
            EXPECT_EQ(result.strErr, "") << strCase;
            EXPECT_EQ(strLog, strReferenceLog) << strCase;
            EXPECT_EQ(ReadFile(P("dst/f39.txt")), std::string(139, 'a')) << strCase;
        } else {
            EXPECT_EQ(result.nExitCode, 1) << strCase << ": " << result.strErr;
            EXPECT_EQ(result.strErr, "tarvex: The run cannot be started: no thread can be made for it "
                                     "(Resource temporarily unavailable).\n")
                << strCase;
            EXPECT_EQ(strLog, Header() + "ERROR: Resource temporarily unavailable\r\n\r\n" +
                                  Summary("0", 0, 0, 0, 0, 0, 1))
                << strCase;
            EXPECT_FALSE(Exists(P("dst"))) << strCase;
        }
    }
}

// A log that cannot be written: one line with the reason, exit code 1; the run itself goes on.
TEST_F(ProgramTest, ALogThatCannotBeWrittenIsOneLineAndExitCodeOne)
{
    MakeFolder(P("state/tarvex"));
    ASSERT_EQ(::symlink("/dev/full", P("state/tarvex/job.log").c_str()), 0);
    for (int i = 0; i < 30; ++i)
        WriteFile(P("src/f" + std::to_string(i)), "data");
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.*"});
    SaveBatch();
    CProgramResult result = Tarvex({m_batch.m_strFilePath, "/I"});
    EXPECT_EQ(result.nExitCode, 1);
    EXPECT_EQ(result.strErr, "tarvex: Error writing to the logfile. \"" + P("state/tarvex/job.log") +
                                 "\": No space left on device.\n");
    EXPECT_EQ(ReadFile(P("dst/f29")), "data");
}

// Ended by SIGTERM, SIGINT or SIGHUP, an unattended run ends the script it waits for (with what
// the script started), writes the stop line and the summary, and exits with 1.
TEST_F(ProgramTest, ASignalEndsTheRunWithItsScriptAndAWholeLog)
{
    WriteFile(P("src/a.txt"), "a");
    WriteFile(P("scripts/long.sh"), "sleep 60 &\necho $! > sleeper.pid\nwait\n");
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
    AddEntry(P("scripts/long.sh"), "", EF_DOS_BATCH, 1, {});
    AddEntry(P("src"), P("dst2"), PLAIN, 0, {"*.txt"});
    SaveBatch();
    const std::pair<int, const char*> SIGNALS[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& [nSignal, pszName] : SIGNALS) {
        RemoveTree(P("scripts/sleeper.pid"));
        RemoveTree(P("dst"));
        const pid_t pid = Start({m_batch.m_strFilePath, "/I"});
        const auto tmLimit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (ReadFile(P("scripts/sleeper.pid")).empty() && std::chrono::steady_clock::now() < tmLimit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string strSleeper = ReadFile(P("scripts/sleeper.pid"));
        ASSERT_FALSE(strSleeper.empty()) << pszName << ": the script never started";
        const pid_t pidSleeper = std::stoi(strSleeper);
        ::kill(pid, nSignal);
        const CProgramResult result = Wait(pid);
        EXPECT_EQ(result.nExitCode, 1) << pszName << result.strErr;
        // The script's own child went with it.
        bool bGone = false;
        for (int i = 0; i < 200 && !bGone; ++i) {
            bGone = !IsRunning(pidSleeper);
            if (!bGone)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(bGone) << pszName << ": the script's child is still running";
        if (!bGone)
            ::kill(pidSleeper, SIGKILL);
        const std::string strLog = ReadFile(P("state/tarvex/job.log"));
        const std::string strStop = std::string("\r\n**** Stopped by signal ") + pszName + ". ****\r\n";
        EXPECT_NE(strLog.find(Line("Current File: ", P("scripts/long.sh")) + strStop + "\r\n\r\nElapsed time: "),
                  std::string::npos)
            << pszName << "\n" << strLog;
        EXPECT_NE(strLog.find("Error Count: 0\r\n"), std::string::npos) << strLog;
        EXPECT_FALSE(Exists(P("dst2/a.txt"))) << pszName;
    }
}

// A damaged settings file is kept aside and the run says so; the run itself goes on.
TEST_F(ProgramTest, ADamagedUserHiveIsReportedOnStandardError)
{
    WriteFile(P("config/tarvex/user.reg"), "this is not a registry file\n");
    WriteFile(P("src/a.txt"), "a");
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
    SaveBatch();
    CProgramResult result = Tarvex({m_batch.m_strFilePath, "/I"});
    EXPECT_EQ(result.nExitCode, 0) << result.strErr;
    EXPECT_EQ(ReadFile(P("config/tarvex/user.reg.bad")), "this is not a registry file\n");
    EXPECT_NE(result.strErr.find("tarvex: The settings file " + P("config/tarvex/user.reg") + " could not be read"),
              std::string::npos)
        << result.strErr;
    EXPECT_NE(result.strErr.find("it was kept as " + P("config/tarvex/user.reg.bad")), std::string::npos)
        << result.strErr;
    EXPECT_EQ(std::count(result.strErr.begin(), result.strErr.end(), '\n'), 1) << result.strErr;
    EXPECT_EQ(ReadFile(P("dst/a.txt")), "a");
}

// A machine.reg that refuses runs says which file it is and what to do about it.
TEST_F(ProgramTest, AnUnusableMachineHiveNamesTheFileAndWhatToDo)
{
    struct CCase {
        const char* pszName;
        std::string strContent;
        std::vector<std::string> lstSaid;
    };
    const std::string strMachine = P("config/tarvex/machine.reg");
    const CCase CASES[] = {
        {"empty", "", {strMachine, "Software\\Zellor Software\\Tarvex", "delete " + strMachine}},
        {"no sub key",
         "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Zellor Software\\Tarvex]\n",
         {strMachine, "delete " + strMachine}},
        {"damaged", "garbage\n", {strMachine + ".bad", "start again"}},
    };
    WriteFile(P("src/a.txt"), "a");
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
    SaveBatch();
    for (const CCase& c : CASES) {
        RemoveTree(P("config"));
        WriteFile(strMachine, c.strContent);
        CProgramResult result = Tarvex({m_batch.m_strFilePath, "/I"});
        EXPECT_EQ(result.nExitCode, 1) << c.pszName;
        EXPECT_NE(result.strErr.find("Error reading or writing from the registy."), std::string::npos)
            << c.pszName << result.strErr;
        for (const std::string& strSaid : c.lstSaid)
            EXPECT_NE(result.strErr.find(strSaid), std::string::npos) << c.pszName << ": " << strSaid << "\n"
                                                                     << result.strErr;
        EXPECT_FALSE(Exists(P("dst"))) << c.pszName;
    }
    // What the message says to do works: the next start writes a new installation key.
    RemoveTree(P("config"));
    WriteFile(strMachine, "garbage\n");
    Tarvex({m_batch.m_strFilePath, "/I"});
    CProgramResult result = Tarvex({m_batch.m_strFilePath, "/I"});
    EXPECT_EQ(result.nExitCode, 0) << result.strErr;
    EXPECT_EQ(ReadFile(P("dst/a.txt")), "a");
}

} // namespace
