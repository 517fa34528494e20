/*
 * Starts a program with three pipes as its standard streams, then runs one poll loop that writes
 * the input and collects output and error until all three parent ends are closed. After that it
 * waits for the process and turns its wait status into one number. SIGPIPE stays blocked in the
 * calling thread for the whole call, so a write to a program that stopped reading fails with an
 * error instead.
 */
#include "platform/CommandCapture.h"

#include "platform/CUniqueFd.h"

#include <cerrno>
#include <pthread.h>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// A pipe's two ends: m_end[0] is read, m_end[1] written.
struct CPipe {
    CUniqueFd m_end[2];
    bool Open()
    {
        int fd[2];
        // Close-on-exec keeps the pipe ends themselves out of the program; the copies made by dup2
        // do not carry the flag. A program that inherited the write end of its own input would
        // never see that input end.
        if (pipe2(fd, O_CLOEXEC) != 0)
            return false;
        m_end[0].Reset(fd[0]);
        m_end[1].Reset(fd[1]);
        return true;
    }
    int Fd(int i) const { return m_end[i].Get(); }
    void Close(int i) { m_end[i].Reset(); }
};

// Blocks SIGPIPE on this thread while it lives (a tool that ends before it read its input must not
// end us), and takes a SIGPIPE that came meanwhile.
class CPipeSignalBlock {
public:
    CPipeSignalBlock()
    {
        sigemptyset(&m_set);
        sigaddset(&m_set, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_set, &m_old);
    }
    ~CPipeSignalBlock()
    {
        const timespec zero{};
        // With a zero timeout this takes what is pending and returns at once. It has to come
        // before the mask is restored, or a pending SIGPIPE would be delivered then.
        while (sigtimedwait(&m_set, nullptr, &zero) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    CPipeSignalBlock(const CPipeSignalBlock&) = delete;
    CPipeSignalBlock& operator=(const CPipeSignalBlock&) = delete;

private:
    sigset_t m_set;
    sigset_t m_old;
};

} // namespace

CCommandResult RunCommand(const std::vector<std::string>& args, const std::string& strInput)
{
    CCommandResult result;
    if (args.empty()) {
        result.m_nStatus = EINVAL;
        return result;
    }
    CPipeSignalBlock block;
    CPipe in, out, err;
    if (!in.Open() || !out.Open() || !err.Open()) {
        result.m_nStatus = errno;
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_adddup2(&actions, in.Fd(0), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.Fd(1), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.Fd(1), STDERR_FILENO);
    sigset_t empty, all;
    sigemptyset(&empty);
    sigfillset(&all);
    // A spawned program inherits the caller's mask, including the SIGPIPE blocked above, so it is
    // given an empty one.
    posix_spawnattr_setsigmask(&attr, &empty);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv;
    for (const std::string& strArg : args)
        argv.push_back(const_cast<char*>(strArg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int nError = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The program has its own copies of these ends. If the write ends of output and error stayed
    // open here, read would never return 0 and the loop below would not finish.
    in.Close(0);
    out.Close(1);
    err.Close(1);
    if (nError != 0) {
        // posix_spawnp returns the error number itself, so errno is not consulted.
        result.m_nStatus = nError;
        return result;
    }
    result.m_bStarted = true;

    // Feed the input and drain both outputs together, so that neither side blocks the other.
    size_t nWritten = 0;
    // Without input the pipe is closed at once, so the program reads end of file. Otherwise writes
    // must not block: a large input could fill the pipe while the program is itself stuck on a
    // full output pipe.
    if (strInput.empty())
        in.Close(1);
    else
        fcntl(in.Fd(1), F_SETFL, O_NONBLOCK);
    while (out.Fd(0) >= 0 || err.Fd(0) >= 0 || in.Fd(1) >= 0) {
        pollfd fds[3];
        int nCount = 0;
        // Positions in fds, or -1 for a closed pipe. Once the input is done, for example, nOut is
        // 0 and nErr is 1.
        int nIn = -1, nOut = -1, nErr = -1;
        if (in.Fd(1) >= 0) {
            nIn = nCount;
            fds[nCount++] = {in.Fd(1), POLLOUT, 0};
        }
        if (out.Fd(0) >= 0) {
            nOut = nCount;
            fds[nCount++] = {out.Fd(0), POLLIN, 0};
        }
        if (err.Fd(0) >= 0) {
            nErr = nCount;
            fds[nCount++] = {err.Fd(0), POLLIN, 0};
        }
        if (poll(fds, static_cast<nfds_t>(nCount), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (nIn >= 0 && fds[nIn].revents) {
            const ssize_t n = (fds[nIn].revents & POLLOUT)
                ? write(in.Fd(1), strInput.data() + nWritten, strInput.size() - nWritten) : -1;
            if (n > 0)
                nWritten += static_cast<size_t>(n);
            // A write that fails for good, such as with EPIPE, counts the input as finished, so
            // the end is closed below and the outputs are still drained.
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                nWritten = strInput.size();
            if (nWritten >= strInput.size())
                in.Close(1);
        }
        const std::pair<int, std::string*> outputs[2] = {{nOut, &result.m_strOut}, {nErr, &result.m_strErr}};
        for (const auto& [nIndex, pText] : outputs) {
            if (nIndex < 0 || !fds[nIndex].revents)
                continue;
            char buf[4096];
            // At most 4096 bytes per pipe and round; poll reports the rest again. A hang-up does
            // not close the pipe by itself: reading goes on until it returns 0, so text still
            // buffered is kept.
            const ssize_t n = read(fds[nIndex].fd, buf, sizeof buf);
            if (n > 0)
                pText->append(buf, static_cast<size_t>(n));
            else if (n == 0 || (errno != EINTR && errno != EAGAIN))
                (nIndex == nOut ? out : err).Close(0);
        }
    }
    int nWait = 0;
    while (waitpid(pid, &nWait, 0) < 0 && errno == EINTR) {
    }
    // Exit status 3 gives 3; an end by signal 9 gives 128 + 9 = 137.
    result.m_nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : 128 + WTERMSIG(nWait);
    return result;
}

} // namespace platform
