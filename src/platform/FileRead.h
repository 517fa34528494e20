#pragma once
// Reading a whole file into memory, for the program's own small files (batch files, hives, JSON).
#include <string>
#include <sys/stat.h>

namespace platform {

class CUniqueFd;

// Opens a regular file for reading (from its start) into `fd`. Returns 0, or the errno value of the
// failure (EISDIR for a folder, EINVAL for a device, pipe or socket), also recorded as the thread's
// last error. `pStat` receives the file's status when given.
int OpenFileForReading(const std::string& strPath, CUniqueFd& fd, struct stat* pStat = nullptr);

// Reads a whole regular file into `strBytes`. Returns 0, or the errno value of the failure (EISDIR
// for a folder, EINVAL for a device, pipe or socket, which could block or never end), also recorded
// as the thread's last error. `pStat` receives the file's status when given.
int ReadWholeFile(const std::string& strPath, std::string& strBytes, struct stat* pStat = nullptr);

// True if the two names in an open folder (or whole paths with WHOLE_PATH) are regular files of
// the same bytes, read in pieces; false if they differ or either cannot be read.
bool HaveSameContentAt(int fdFolder, const char* pszFirst, const char* pszSecond);

} // namespace platform
