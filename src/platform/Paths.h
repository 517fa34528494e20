#pragma once
// Path helpers: lexical absolute paths and the per-user folders that settings and logs live in.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Joins a relative path to the current folder and folds "." and ".." lexically (links are not
// resolved); an absolute path is only folded. Empty input gives an empty result.
std::string MakeAbsolute(std::string_view strPath);

// Folds "." and ".." and repeated separators of an absolute path, lexically.
std::string NormalizeAbsolute(std::string_view strPath);

// The user's home folder ($HOME, else the password database); never empty ("/" at worst).
std::string GetHomeFolder();

// $XDG_CONFIG_HOME if set and absolute, else home + "/.config".
std::string GetConfigHome();

// $XDG_STATE_HOME if set and absolute, else home + "/.local/state".
std::string GetStateHome();

// $XDG_DATA_HOME if set and absolute, else home + "/.local/share".
std::string GetDataHome();

// The folders of $XDG_DATA_DIRS that are absolute, in order, each without a trailing "/"; the default
// "/usr/local/share:/usr/share" when the variable is unset or holds no absolute folder.
std::vector<std::string> GetDataDirs();

// Creates a folder and its missing parents (each made with `nMode` less the umask); true if it
// exists afterwards, else false with the thread's last error set (ENOTDIR where a file is in the way).
bool CreateFolderPath(const std::string& strPath, unsigned nMode = 0777);

// The full path of this program's executable (/proc/self/exe), or empty when it cannot be read.
std::string GetExecutablePath();

// True when something is at the path itself, a dangling link included (lstat). False with the
// thread's last error set otherwise (ENOENT or ENOTDIR when nothing is there).
bool PathEntryExists(const std::string& strPath);

// The path with every link and "." and ".." resolved (realpath), or empty with the thread's last
// error set when some part of it cannot be resolved.
std::string ResolvePath(const std::string& strPath);

// The folder part of a path ("/a/b" for "/a/b/c"; "/" for "/c"; "." for a bare name).
std::string GetFolderOf(std::string_view strPath);

} // namespace platform
