#pragma once
// Starting a program of ours from a test as a user would: an argument vector, an environment of
// the test's choosing on top of the test's own, standard output and error collected.
#include <string>
#include <utility>
#include <vector>

struct CProgramOutput {
    int m_nExitCode = -1;   // the exit status, or minus the signal's number
    std::string m_strOut;
    std::string m_strErr;
};

// Runs argv (argv[0] a path) with the variables of `lstSet` set (an empty value unsets it) and waits.
// `strScratch` is a folder for the two output files. Throws std::runtime_error when it cannot start.
CProgramOutput RunProgram(const std::vector<std::string>& argv,
                          const std::vector<std::pair<std::string, std::string>>& lstSet, const std::string& strScratch);
