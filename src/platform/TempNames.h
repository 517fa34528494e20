#pragma once
// The names of the temporary files and folders that copies make: ".tvx", this process's token (6
// of [a-z0-9], drawn at random once per process) and 6 random characters of [a-z0-9]; a folder adds
// ".d". The token tells a process's temporary files from any other file (CRunRecord.h).
#include <string>
#include <string_view>

namespace platform {

inline constexpr size_t TEMP_TOKEN_LENGTH = 6;

// This process's token.
const std::string& GetTempToken();
// Appends a fresh temporary file name to `strName`.
void AppendTempName(std::string& strName);
// True if `strName` is a temporary file name (`bFolder`: folder name) of the process of `strToken`.
bool IsTempNameOf(std::string_view strName, std::string_view strToken, bool bFolder);

} // namespace platform
