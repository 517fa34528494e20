#pragma once
// A log file that one run writes at a time: opened for writing (created when missing), held under
// an exclusive advisory lock (flock) until it is closed, emptied only once the lock is held, and
// written sequentially. A second open of the same file, in this process or another, finds it in
// use and changes nothing. A log that is no regular file (/dev/null) is written as it is, unlocked.
// One object is used by one thread at a time.
#include "platform/CUniqueFd.h"

#include <string>
#include <string_view>

namespace platform {

class CLogFile {
public:
    enum class EOpen { OPENED, IN_USE, FAILED };

    // Opens the file. IN_USE when another open of it holds the lock; FAILED with the thread's last
    // error set when it cannot be opened or emptied. A file system without locks opens unlocked.
    EOpen Open(const std::string& strPath);
    bool IsOpen() const { return m_fd.IsOpen(); }

    // Appends all bytes. False with the thread's last error set.
    bool Write(std::string_view bytes);

    // Closes the file, which releases the lock. False with the last error set when close reports
    // a failure (a write that the file system could not complete).
    bool Close();

private:
    CUniqueFd m_fd;
};

} // namespace platform
