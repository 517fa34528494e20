#pragma once
// The tarvex-batch command line: "dump FILE.qmr", "build FILE.json FILE.qmr", "--help".
#include <ostream>
#include <string>
#include <vector>

class CBatchTool {
public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FAILED = 1;    // a file could not be read, parsed or written
    static constexpr int EXIT_USAGE = 2;     // the command line itself is wrong

    // Runs one command (`args` without the program name). Output goes to `out`; every failure is
    // one line on `err`. Returns the process exit code.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // The text of --help.
    static std::string UsageText();
};
