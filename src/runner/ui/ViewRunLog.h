#pragma once
// View Log, the same for the dialog's "&View Error/Copy Log" button and the main window's Log File
// command (32784): reads the "Log File" setting, starts the text editor on it, and shows the
// launcher's message, if any, in a box owned by the given window ("Tarvex", stop icon, OK). Before
// any run (no "Log File" yet) or when that file is gone, a box says so and no editor starts.
// User-interface thread.
#include <functional>
#include <string>

class CSettings;
class wxWindow;

// Starts the editor on a path and returns the message to show (empty: none). StartLogViewer by default.
using LogViewerStarter = std::function<std::string(const std::string& strLogPath)>;

// What to say instead of starting the editor: no log yet (empty path), or the log is gone; empty
// when the log is there.
std::string GetMissingLogMessage(const std::string& strLogPath);

void ViewRunLog(wxWindow* pOwner, CSettings& settings, const LogViewerStarter& fnStart = {});
// The same for a log named by its path (a preview's).
void ViewLogFile(wxWindow* pOwner, const std::string& strLogPath, const LogViewerStarter& fnStart = {});
