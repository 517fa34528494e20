#pragma once
// The error report of a run. Runs on the worker, right after the failed call, so that the thread's
// last error is still that of the failed operation.
#include <string>
#include <string_view>

class RunContext;

// Reports the thread's last error: the question "...  Do you want to CANCEL file processing?" unless
// error boxes are suppressed or the run is invisible (the clock is paused meanwhile; Yes stops the
// run), the log line "ERROR: " + the system text, error count + 1, and in an invisible run the stop
// at the sixth error; an invisible run that reached its maximum reports nothing more (it is winding
// up). The caller carries on; a stop takes effect at its next check.
void ReportError(RunContext& ctx);

// The same with a text of our own instead of the system's (it ends with CR LF as those do).
void ReportErrorText(RunContext& ctx, const std::string& strText);

// A path that cannot be used: "Source path is invalid. " (or the destination's text). The question
// names the path and does not pause the clock, the log line does not; error count + 1; the error
// maximum is not tested here (nothing is reported once an unattended run reached it).
void ReportInvalidPath(RunContext& ctx, const std::string& strText, std::string_view strPath);

// The texts.
std::string SourceInvalidText();
std::string DestinationInvalidText();
