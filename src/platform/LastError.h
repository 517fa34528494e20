#pragma once
// The thread's last error, as the callers of the platform layer expect it: every platform call that
// fails records errno here right at the call, and the caller reports it with no call in between.
#include <string>

namespace platform {

// Returns the last error recorded on this thread (an errno value; 0 = none).
int GetLastError();

// Records an error code for this thread.
void SetLastError(int nError);

// Records the current errno for this thread; returns false so that a failing call can end with
// `return RecordErrno();`.
bool RecordErrno();

// The system's message text for a code, without a line end ("No such file or directory"); a code
// of 0 gives an empty text. Thread-safe (never strerror's shared buffer).
std::string ErrorText(int nError);

// The system's message text for a code followed by CR LF ("No such file or directory\r\n");
// a code of 0 gives an empty text.
std::string FormatMessage(int nError);

} // namespace platform
