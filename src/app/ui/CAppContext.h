#pragma once
// What the application object keeps for the rest of the window program: the settings, the run
// switches and the exit code, and the screen size the frame measured. The program has one, owned by
// CQMRApp; tests make their own over an in-memory hive. User-interface thread only.
#include <cstdint>

class CSettings;

// Bits of m_nRunSwitches.
constexpr uint32_t RUN_SWITCH_VS = 0x1;   // visible run; the dialog closes itself and the program ends
constexpr uint32_t RUN_SWITCH_VO = 0x2;   // visible run; the dialog waits for OK, then the program ends
constexpr uint32_t RUN_SWITCH_I = 0x4;    // invisible run (never reaches the window program)

struct CAppContext {
    CSettings* m_pSettings = nullptr;   // not owned; outlives the windows
    uint32_t m_nRunSwitches = 0;        // RUN_SWITCH_* bits; 0 for an interactive start
    int32_t m_nExitCode = 0;            // the process exit code; the run dialog sets 1 after errors
    int m_nScreenWidth = 0;             // the display's client area, stored by the main frame
    int m_nScreenHeight = 0;

    CSettings& GetSettings() const { return *m_pSettings; }
};
