#pragma once
// The program's command line. A switch is a whole argument equal to "/VS", "/VO" or "/I", ignoring
// case (so an absolute path that holds "/I" is never taken for one). An argument that begins with
// "-" is an option: "--help", "--version", "--preview" (with "/I", "/VS" or "/VO"),
// "--time-tolerance=N" (0 to 86400 seconds) and "--threads=N" (0, automatic, to 64); any other is
// an error. "--schedule=WORDS" (CSchedule's words), "--unschedule" and "--schedules" make, remove
// or list the batch file's schedule instead of running it. "--" ends the options. The
// first other argument is the batch file, made absolute lexically; an empty argument names none.
#include <cstdint>
#include <string>

class CCommandLine {
public:
    enum class EAction { RUN, HELP, VERSION, USAGE_ERROR, SCHEDULE, UNSCHEDULE, LIST_SCHEDULES };

    // argv[0] is the program and is skipped.
    void Parse(int argc, const char* const* argv);

    EAction m_nAction = EAction::RUN;
    uint32_t m_nRunSwitches = 0;      // RUN_SWITCH_* bits
    int32_t m_nTimeTolerance = -1;    // "--time-tolerance=N"; -1: the profile's "Time Tolerance"
    std::string m_strBatchFile;       // absolute, or empty when none was named
    std::string m_strError;           // for USAGE_ERROR: one line saying what is wrong
    int m_nThreads = -1;              // "--threads=N" (0 automatic), or -1 when not given
    std::string m_strScheduleWords;   // SCHEDULE: the words after "--schedule=", as checked

    bool IsInvisibleRun() const;

    static std::string GetUsage();
    static std::string GetVersion();
};
