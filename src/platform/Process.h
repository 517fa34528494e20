#pragma once
// Starting other programs: scripts that a run waits for, and the detached log viewer.
// Never through a shell: the arguments are an argument vector.
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class EProcessEnd { EXITED, SIGNALLED, START_FAILED, STOPPED };

struct CProcessResult {
    EProcessEnd nEnd = EProcessEnd::START_FAILED;
    int nStatus = 0;   // exit status (EXITED), signal number (SIGNALLED), errno (START_FAILED)
};

// Runs argv[0] (a path, or a name looked up on PATH) with the argument vector in `strFolder`, in a
// process group of its own, and waits for it. `shouldStop` is polled about every 50 ms while it
// runs; when it returns true the whole group is ended (SIGTERM, then SIGKILL after a grace period)
// and the result is STOPPED. A program that cannot be started gives START_FAILED with its errno
// (also recorded as the thread's last error). Standard input is /dev/null.
CProcessResult RunAndWait(const std::vector<std::string>& argv, const std::string& strFolder,
                          const std::function<bool()>& shouldStop);

// Starts a program detached with one argument and does not wait (the child is reaped). The result
// is in the manner of the Windows launcher: 33 started, 0 out of memory, 2 program not found,
// 3 a path component is not a folder, 11 the file cannot be executed.
int StartDetached(const std::string& strProgram, const std::string& strArgument);
// StartDetached, then waits up to nWatchMs for the program to end (a launcher that hands the file
// on ends at once). nExitStatus: its exit status when it ended in that time (128 + the signal when
// one ended it), -1 while it still runs (it is reaped when it ends).
int StartDetachedWatched(const std::string& strProgram, const std::string& strArgument, int nWatchMs, int& nExitStatus);

// The full path of a program found on PATH, or empty.
std::string FindProgramOnPath(const std::string& strName);

} // namespace platform
