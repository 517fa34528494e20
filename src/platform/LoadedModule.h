#pragma once
// A shared module loaded into the process for good (dlopen), for code that only some starts need
// (the window): its libraries are then mapped only by the starts that use it. Any thread.
#include <string>

namespace platform {

// The address of `pszSymbol` in the module at `strPath`, loaded with every symbol bound at once and
// kept apart from the program's own; null with `strError` set (the loader's reason) otherwise.
void* LoadModuleSymbol(const std::string& strPath, const char* pszSymbol, std::string& strError);

} // namespace platform
