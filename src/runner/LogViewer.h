#pragma once
// View Log: opens the log of the last run in the text editor, "notepad" where a program of that name
// is on the search path, else the desktop's opener "xdg-open", started detached with the log path as
// its one argument (never through a shell). The opener is watched for a moment: one that ends with a
// failure gives the message "File not found ..." with the log's path. Runs on the user-interface
// thread.
#include <string>

// Starts the editor on the path. Returns the message to show (caption "Tarvex", stop icon, OK), or
// an empty text when there is none to show.
std::string StartLogViewer(const std::string& strLogPath);

// What StartLogViewer starts, to show: Notepad's path where it is on the search path, else the
// desktop's default text editor through its opener.
std::string DescribeLogViewer();

// The message for a launcher result: 0, 2, 3 and 11 have one; any other result none.
std::string LogViewerMessage(int nResult);
