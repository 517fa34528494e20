// Starting the window program as a user does, under the test's own X server: a start without a
// display or with a toolkit that cannot start says why on standard error and ends with 2 (never a
// box, never a crash), and first starts right after the display lost its last client all come up.
#include "CTestFolder.h"
#include "TestFiles.h"

#include "model/CBatch.h"
#include "model/CDirCopy.h"
#include "model/EntryFlags.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct CStart {
    bool bExited = false;     // ended by itself (not by a signal, not stopped for taking too long)
    int nExitCode = -1;
    int nSignal = 0;
    std::string strErr;
};

std::string ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs tarvex with the arguments and environment changes (an empty value unsets), settings in
// strHome; stops it after 30 s.
CStart RunTarvex(const std::vector<std::string>& lstArgs, const std::map<std::string, std::string>& env,
                 const std::string& strHome)
{
    const std::string strErr = strHome + "/stderr.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("XDG_CONFIG_HOME", (strHome + "/config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (strHome + "/state").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (strHome + "/data").c_str(), 1);
        for (const auto& [strName, strValue] : env) {
            if (strValue.empty())
                ::unsetenv(strName.c_str());
            else
                ::setenv(strName.c_str(), strValue.c_str(), 1);
        }
        const int fdErr = ::open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int fdNull = ::open("/dev/null", O_RDWR);
        ::dup2(fdNull, 0);
        ::dup2(fdNull, 1);
        ::dup2(fdErr, 2);
        std::vector<char*> argv{const_cast<char*>(TARVEX_PROGRAM)};
        for (const std::string& strArg : lstArgs)
            argv.push_back(const_cast<char*>(strArg.c_str()));
        argv.push_back(nullptr);
        ::execv(TARVEX_PROGRAM, argv.data());
        ::_exit(127);
    }
    CStart start;
    int nStatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (::waitpid(pid, &nStatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &nStatus, 0);
            start.strErr = ReadAll(strErr);
            return start;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    start.bExited = WIFEXITED(nStatus);
    start.nExitCode = start.bExited ? WEXITSTATUS(nStatus) : -1;
    start.nSignal = WIFSIGNALED(nStatus) ? WTERMSIG(nStatus) : 0;
    start.strErr = ReadAll(strErr);
    return start;
}

} // namespace

TEST(Startup, WithoutAUsableDisplayItSaysWhyAndEndsWithTwo)
{
    struct CCase {
        const char* pszName;
        std::map<std::string, std::string> env;
        const char* pszMessage;
    };
    CTestFolder folder;
    const CCase cases[] = {
        {"no display", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, "the window needs a display"},
        {"an X display that is not there", {{"DISPLAY", ":7361"}, {"WAYLAND_DISPLAY", ""}}, "the window needs a display"},
        // The check lets a named Wayland display pass; the toolkit then cannot connect to it.
        {"the toolkit cannot start",
         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "tarvex-test-none"}, {"XDG_RUNTIME_DIR", folder.GetPath()}},
         "the window could not start"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const CStart start = RunTarvex({}, c.env, folder.GetPath());
        EXPECT_TRUE(start.bExited) << "signal " << start.nSignal << "\n" << start.strErr;
        EXPECT_EQ(start.nExitCode, 2);
        EXPECT_NE(start.strErr.find(c.pszMessage), std::string::npos) << start.strErr;
    }
}

TEST(Startup, FirstStartsRightAfterTheDisplayLostItsLastClient)
{
    // Each run is the display's only client: when it ends, the server resets, and the next start
    // comes at once. A short job run with "/VS" ends the program by itself.
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    CTestFolder folder;
    MakeFolder(folder / "source");
    WriteFile(folder / "source/a.txt", "tarvex");
    CBatch batch;
    auto pEntry = std::make_unique<CDirCopy>(folder / "source", folder / "target",
                                             EF_SUBFOLDERS | EF_KEEP_STRUCTURE | EF_NO_ATTRIBUTES, 0, 0);
    pEntry->m_lstProcess.push_back("*.txt");
    batch.AppendEntry(std::move(pEntry));
    std::string strError;
    ASSERT_TRUE(batch.OnSaveDocument(folder / "job.qmr", strError)) << strError;

    constexpr int STARTS = 40;
    int nFailed = 0;
    for (int i = 0; i < STARTS; ++i) {
        // A fresh account each time: every start is a first start.
        const std::string strHome = folder / ("home" + std::to_string(i));
        MakeFolder(strHome);
        const CStart start = RunTarvex({folder / "job.qmr", "/VS"}, {}, strHome);
        if (!start.bExited || start.nExitCode != 0) {
            ++nFailed;
            ADD_FAILURE() << "start " << i << ": exit " << start.nExitCode << ", signal " << start.nSignal << "\n"
                          << start.strErr.substr(0, 600);
        }
    }
    EXPECT_EQ(nFailed, 0);
    EXPECT_EQ(ReadAll(folder / "target/a.txt"), "tarvex");
}
