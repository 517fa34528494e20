#pragma once
// Running a system tool (systemctl, crontab) with text in and text out, and waiting for it. Never
// through a shell: the arguments are an argument vector; the program is looked up on PATH.
#include <string>
#include <vector>

namespace platform {

struct CCommandResult {
    bool m_bStarted = false;   // false: the program could not be started (m_nStatus holds errno)
    int m_nStatus = 0;         // exit status; 128 + the signal's number when a signal ended it
    std::string m_strOut;
    std::string m_strErr;

    bool Succeeded() const { return m_bStarted && m_nStatus == 0; }
};

// Runs argv with `strInput` on its standard input and collects its standard output and error.
// Every signal is at its default in the program. Call it from any thread.
CCommandResult RunCommand(const std::vector<std::string>& argv, const std::string& strInput = {});

} // namespace platform
