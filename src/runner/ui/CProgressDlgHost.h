#pragma once
// What the "Process Files" dialog asks of the program around it. Whoever makes the dialog fills it;
// an empty member takes the program's default, and tests put observers in.
#include "runner/ui/ViewRunLog.h"

#include <functional>

struct CProgressDlgHost {
    // Posts a command to the main window: Refresh (32777) after an interactive run, the application's
    // Exit (57665) after an unattended one. Called after the dialog's modal loop has ended. Empty: a
    // menu command (its menu id, ToMenuId) is queued to the dialog's top-level parent, else to the
    // application's top window, whose command route takes it.
    std::function<void(int nCommand)> m_fnPostCommand;
    // Starts the text editor for View Log. Empty: StartLogViewer.
    LogViewerStarter m_fnStartLogViewer;
    // The elapsed-time clock's period; tests shorten it.
    int m_nClockIntervalMs = 1000;
};
