#pragma once
// What the application object keeps for the rest of the window program: the settings, the run
// switches and the exit code, and the screen size the frame measured. The program has one, owned by
// CQMRApp; tests make their own over an in-memory hive. User-interface thread only.
#include <cstdint>
#include <string>

class CSettings;

struct CAppContext {
    CSettings* m_pSettings = nullptr;   // not owned; outlives the windows
    uint32_t m_nRunSwitches = 0;        // RUN_SWITCH_* bits of the command line; 0 when interactive
    int32_t m_nTimeTolerance = -1;      // "--time-tolerance=N"; -1: the profile's "Time Tolerance"
    int m_nThreads = -1;                // the command line's --threads, or -1
    int32_t m_nExitCode = 0;            // the process exit code; the run dialog sets 1 after errors
    int m_nScreenWidth = 0;             // the display's client area, stored by the main frame
    int m_nScreenHeight = 0;
    std::string m_strHelpFile;          // "Help File", read at start-up; empty when absent

    CSettings& GetSettings() const { return *m_pSettings; }
};
