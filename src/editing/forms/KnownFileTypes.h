#pragma once
// The file types known to the system, for the choose-from lists and the speed typing boxes: the
// "*.ext" globs of the shared MIME database (each folder's globs2), each read as the key name ".ext"
// and listed as "*" + name when the name holds a "." and is at most 5 characters long.
#include <string>
#include <string_view>
#include <vector>

struct CKnownFileTypes {
    std::vector<std::string> m_lstPatterns;   // "*.txt", ...; no two equal ignoring ASCII case
    bool m_bAnyRead = false;                  // at least one globs2 file could be read
};

// The MIME folders in their XDG order: the data home's "mime", then "mime" below each absolute
// folder of the data-dirs text (colon separated; "/usr/local/share:/usr/share" when it is empty).
std::vector<std::string> GetMimeFolders(const std::string& strDataHome, std::string_view strDataDirs);
// The same from $XDG_DATA_HOME (through the platform's data home) and $XDG_DATA_DIRS.
std::vector<std::string> GetMimeFoldersOfEnvironment();

// The key names (".txt") of the simple globs of one globs2 text, in file order: lines
// "weight:type:glob[:flags...]" whose glob is "*." followed by text without "*", "?", "[" or "/".
// Comment lines and malformed lines are skipped.
std::vector<std::string> ParseGlobs2(std::string_view strText);

// Whether a key name is listed: it holds a "." and is at most 5 characters long.
bool IsListedKeyName(std::string_view strName);

// Reads "globs2" of every folder, removes names equal ignoring ASCII case (the first stays) and
// keeps the listed ones, as "*" + name. A folder without a readable globs2 adds nothing.
CKnownFileTypes ReadKnownFileTypes(const std::vector<std::string>& lstMimeFolders);

// The message shown when no globs2 could be read at all.
inline constexpr char KNOWN_TYPES_ERROR_TEXT[] = "Ooopsie! Problem opening a registry key!";
