// Starting other programs: RunAndWait for script entries, StartDetached for the log viewer.
#include "platform/Process.h"

#include "platform/CUniqueFd.h"
#include "platform/LastError.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <future>
#include <memory>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

constexpr int POLL_MS = 50;
constexpr int GRACE_MS = 2000;

// The spawn attributes and actions of both starters, released with the object.
class CSpawnSetup {
public:
    CSpawnSetup() : m_bAttrOk(posix_spawnattr_init(&m_attr) == 0), m_bActionsOk(posix_spawn_file_actions_init(&m_actions) == 0) {}
    ~CSpawnSetup()
    {
        if (m_bAttrOk)
            posix_spawnattr_destroy(&m_attr);
        if (m_bActionsOk)
            posix_spawn_file_actions_destroy(&m_actions);
    }
    CSpawnSetup(const CSpawnSetup&) = delete;
    CSpawnSetup& operator=(const CSpawnSetup&) = delete;

    // Standard input from /dev/null, every signal at its default and unblocked (an ignored
    // SIGPIPE or SIGXFSZ of ours would otherwise reach the program), plus `nExtraFlags`.
    int Prepare(short nExtraFlags, const std::string& strFolder)
    {
        if (!m_bAttrOk || !m_bActionsOk)
            return ENOMEM;
        sigset_t empty;
        sigset_t all;
        sigemptyset(&empty);
        sigfillset(&all);
        int nError = posix_spawnattr_setsigmask(&m_attr, &empty);
        if (nError == 0)
            nError = posix_spawnattr_setsigdefault(&m_attr, &all);
        if (nError == 0)
            nError = posix_spawnattr_setflags(&m_attr, static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | nExtraFlags));
        if (nError == 0)
            nError = posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (nError == 0 && !strFolder.empty())
            nError = posix_spawn_file_actions_addchdir_np(&m_actions, strFolder.c_str());
        return nError;
    }

    posix_spawnattr_t m_attr;
    posix_spawn_file_actions_t m_actions;

private:
    bool m_bAttrOk;
    bool m_bActionsOk;
};

std::vector<char*> MakeArgv(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& strArg : args)
        argv.push_back(const_cast<char*>(strArg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// The program to execute: a name without "/" is looked up on PATH. Empty if not found.
std::string ResolveProgram(const std::string& strProgram)
{
    if (strProgram.find('/') != std::string::npos)
        return strProgram;
    return FindProgramOnPath(strProgram);
}

bool IsExecutableFile(const std::string& strPath)
{
    struct stat st;
    return ::stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::faccessat(AT_FDCWD, strPath.c_str(), X_OK, AT_EACCESS) == 0;
}

// Waits up to `nMs` for the child to end, without reaping it (its id, which is also the group's,
// stays reserved while it is a zombie). True if it has ended.
bool WaitForEnd(pid_t pid, int fdPid, int nMs)
{
    if (fdPid >= 0) {
        pollfd pfd{fdPid, POLLIN, 0};
        int nResult;
        do
            nResult = ::poll(&pfd, 1, nMs);
        while (nResult < 0 && errno == EINTR);
        return nResult > 0;
    }
    // No pidfd: look every few milliseconds.
    for (int nWaited = 0;; nWaited += 5) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return true;
        if (nWaited >= nMs)
            return false;
        const timespec pause{0, 5 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

int Reap(pid_t pid)
{
    int nStatus = 0;
    while (::waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) {
    }
    return nStatus;
}

} // namespace

CProcessResult RunAndWait(const std::vector<std::string>& argv, const std::string& strFolder,
                          const std::function<bool()>& shouldStop)
{
    CProcessResult result;
    auto startFailed = [&](int nError) {
        result.nEnd = EProcessEnd::START_FAILED;
        result.nStatus = nError;
        SetLastError(nError);
        return result;
    };
    if (argv.empty() || argv[0].empty())
        return startFailed(ENOENT);
    const std::string strProgram = ResolveProgram(argv[0]);
    if (strProgram.empty())
        return startFailed(ENOENT);

    CSpawnSetup setup;
    int nError = setup.Prepare(POSIX_SPAWN_SETPGROUP, strFolder);
    if (nError == 0)
        nError = posix_spawnattr_setpgroup(&setup.m_attr, 0);   // a group of its own
    if (nError != 0)
        return startFailed(nError);
    std::vector<char*> args = MakeArgv(argv);
    pid_t pid = 0;
    // glibc reports a failed chdir or exec of the child here.
    nError = posix_spawn(&pid, strProgram.c_str(), &setup.m_actions, &setup.m_attr, args.data(), environ);
    if (nError != 0)
        return startFailed(nError);

    const CUniqueFd pidFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
    const int fdPid = pidFd.Get();
    bool bStopped = false;
    for (;;) {
        if (WaitForEnd(pid, fdPid, POLL_MS))
            break;
        if (shouldStop && shouldStop()) {
            bStopped = true;
            break;
        }
    }
    if (bStopped) {
        // The whole group: the program and whatever it started. The leader is not reaped before
        // the last signal, so the group's id cannot have been reused by then.
        ::kill(-pid, SIGTERM);
        WaitForEnd(pid, fdPid, GRACE_MS);
        ::kill(-pid, SIGKILL);
    }
    const int nStatus = Reap(pid);
    if (bStopped) {
        result.nEnd = EProcessEnd::STOPPED;
        result.nStatus = 0;
    } else if (WIFSIGNALED(nStatus)) {
        result.nEnd = EProcessEnd::SIGNALLED;
        result.nStatus = WTERMSIG(nStatus);
    } else {
        result.nEnd = EProcessEnd::EXITED;
        result.nStatus = WEXITSTATUS(nStatus);
    }
    return result;
}

int StartDetached(const std::string& strProgram, const std::string& strArgument)
{
    int nExitStatus = -1;
    return StartDetachedWatched(strProgram, strArgument, 0, nExitStatus);
}

int StartDetachedWatched(const std::string& strProgram, const std::string& strArgument, int nWatchMs, int& nExitStatus)
{
    nExitStatus = -1;
    auto code = [](int nError) {
        SetLastError(nError);
        switch (nError) {
        case ENOMEM:
        case EAGAIN:
            return 0;
        case ENOENT:
            return 2;
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG:
            return 3;
        default:
            return 11;   // EACCES, ENOEXEC and the rest: the file cannot be executed
        }
    };
    if (strProgram.empty())
        return code(ENOENT);
    const std::string strPath = ResolveProgram(strProgram);
    if (strPath.empty())
        return code(ENOENT);

    CSpawnSetup setup;
    // A session of its own: closing our terminal or stopping our group leaves the viewer alone.
    int nError = setup.Prepare(POSIX_SPAWN_SETSID, std::string());
    if (nError != 0)
        return code(nError);
    const std::vector<std::string> argList{strProgram, strArgument};
    std::vector<char*> args = MakeArgv(argList);
    pid_t pid = 0;
    nError = posix_spawn(&pid, strPath.c_str(), &setup.m_actions, &setup.m_attr, args.data(), environ);
    if (nError != 0)
        return code(nError);
    // Reaped by a thread of its own, which ends with the child and tells its status to a watcher
    // that still waits.
    auto pStatus = std::make_shared<std::promise<int>>();
    std::future<int> status = pStatus->get_future();
    try {
        std::thread([pid, pStatus] {
            const int nStatus = Reap(pid);
            pStatus->set_value(WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus));
        }).detach();
    } catch (...) {
        // No thread: the child stays a zombie until we end, which harms nothing else.
        return 33;
    }
    if (nWatchMs > 0 && status.wait_for(std::chrono::milliseconds(nWatchMs)) == std::future_status::ready)
        nExitStatus = status.get();
    return 33;
}

std::string FindProgramOnPath(const std::string& strName)
{
    if (strName.empty())
        return {};
    if (strName.find('/') != std::string::npos)
        return IsExecutableFile(strName) ? strName : std::string();
    const char* pszPath = std::getenv("PATH");
    const std::string strSearch = pszPath ? pszPath : "/usr/local/bin:/usr/bin:/bin";
    size_t nBegin = 0;
    while (nBegin <= strSearch.size()) {
        size_t nEnd = strSearch.find(':', nBegin);
        if (nEnd == std::string::npos)
            nEnd = strSearch.size();
        // An empty element would mean the current folder, which is never searched.
        if (nEnd > nBegin && strSearch[nBegin] == '/') {
            std::string strCandidate = strSearch.substr(nBegin, nEnd - nBegin);
            if (strCandidate.back() != '/')
                strCandidate.push_back('/');
            strCandidate += strName;
            if (IsExecutableFile(strCandidate))
                return strCandidate;
        }
        nBegin = nEnd + 1;
    }
    return {};
}

} // namespace platform
