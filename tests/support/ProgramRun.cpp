/*
 * Runs a program in a forked child that sends its output to two files, while the parent waits and
 * then reads them back. With files instead of pipes, a large output cannot block the child while
 * the parent sits in waitpid.
 */
#include "ProgramRun.h"

#include "TestFiles.h"

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

CProgramOutput RunProgram(const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& lstSet, const std::string& strScratch)
{
    const std::string strOut = strScratch + "/program-stdout.txt";
    const std::string strErr = strScratch + "/program-stderr.txt";
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    // The child starts as a copy of the test, so its failures leave through _exit, which skips the
    // test's exit handlers and buffered output. Status 126 means an output file did not open, 127
    // that execv failed.
    if (pid == 0) {
        for (const auto& [strName, strValue] : lstSet) {
            if (strValue.empty())
                ::unsetenv(strName.c_str());
            else
                ::setenv(strName.c_str(), strValue.c_str(), 1);
        }
        const int fdOut = ::open(strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int fdErr = ::open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fdOut < 0 || fdErr < 0)
            ::_exit(126);
        ::dup2(fdOut, 1);
        ::dup2(fdErr, 2);
        std::vector<char*> argv;
        for (const std::string& strArg : args)
            argv.push_back(const_cast<char*>(strArg.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int nStatus = 0;
    ::waitpid(pid, &nStatus, 0);
    CProgramOutput output;
    // An exit status of 3 gives 3, while death by SIGKILL (9) gives -9.
    output.m_nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -WTERMSIG(nStatus);
    output.m_strOut = ReadFile(strOut);
    output.m_strErr = ReadFile(strErr);
    return output;
}
