#pragma once
// Whole-file and folder helpers for tests. Paths are bytes; links are never followed unless said.
// Helpers that set something up throw std::runtime_error (path and reason) when they cannot, so the
// test stops there instead of failing later for a reason it does not show.
#include <cstdint>
#include <string>
#include <sys/types.h>

// Replaces whatever file or link is at the path with a new file holding `strContent`, with exactly
// `nMode` (the umask does not apply); missing parent folders are made (0755).
void WriteFile(const std::string& strPath, const std::string& strContent, mode_t nMode = 0644);
// The whole file, or an empty string when it cannot be read (missing, a folder).
std::string ReadFile(const std::string& strPath);
// True if anything is at the path, a dangling link too (lstat).
bool Exists(const std::string& strPath);
// Makes the folder and its missing parents (0755); an existing folder is fine.
void MakeFolder(const std::string& strPath);
// The names in a folder other than "." and "..", sorted and separated by one space; empty when the
// folder cannot be read.
std::string ListFolder(const std::string& strPath);
// Sets the last-write time (the link itself for a link); the access time is left as it is.
void SetWriteTime(const std::string& strPath, int64_t nSeconds, long nNanoseconds = 0);
// Clears every write bit: mode 0444.
void MakeReadOnly(const std::string& strPath);
// The permission bits (07777) of the path itself (lstat), or 0 when nothing is there.
mode_t GetMode(const std::string& strPath);
// Removes a file, a link or a whole tree without following links, giving folders their owner's
// rwx bits back first so that read-only folders go too. Nothing there is fine.
void RemoveTree(const std::string& strPath);
