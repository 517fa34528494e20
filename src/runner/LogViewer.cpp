/*
 * Starts a text editor on the log and turns the launcher's result into text for a message box.
 * StartLogViewer passes the launch result straight to LogViewerMessage, whose empty text means
 * there is nothing to report.
 */
#include "runner/LogViewer.h"

#include "platform/Process.h"

std::string LogViewerMessage(int nResult)
{
    switch (nResult) {
    case 0:
        return "System out of memory";
    case 2:
        return "File not found while attempting to open text editor.";
    case 3:
        return "Path not found while attempting to open text editor.";
    case 11:
        return "Bad format opening text editor.";
    default:
        return {};
    }
}

std::string StartLogViewer(const std::string& strLogPath)
{
    std::string strProgram = platform::FindProgramOnPath("notepad");
    if (strProgram.empty())
        strProgram = "xdg-open";
    return LogViewerMessage(platform::StartDetached(strProgram, strLogPath));
}
