#include "runner/LogViewer.h"

#include "platform/Process.h"

namespace {

constexpr int OPENER_WATCH_MS = 1500;   // how long the desktop's opener is watched for a failure

} // namespace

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
    const std::string strNotepad = platform::FindProgramOnPath("notepad");
    if (!strNotepad.empty())
        return LogViewerMessage(platform::StartDetached(strNotepad, strLogPath));
    // The desktop's opener hands the file to the desktop's editor and ends at once; one that ends
    // with a failure found no editor (it says so on standard error only).
    int nExitStatus = -1;
    const int nResult = platform::StartDetachedWatched("xdg-open", strLogPath, OPENER_WATCH_MS, nExitStatus);
    if (nResult > 31 && nExitStatus > 0)
        return LogViewerMessage(2) + "\n\n" + strLogPath;
    return LogViewerMessage(nResult);
}

std::string DescribeLogViewer()
{
    const std::string strNotepad = platform::FindProgramOnPath("notepad");
    return strNotepad.empty() ? std::string("the desktop's default text editor (xdg-open)") : strNotepad;
}
