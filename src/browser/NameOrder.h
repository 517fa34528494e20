#pragma once
// The order of names in the browser: by their ASCII upper-cased bytes, ties by raw bytes (the order
// the file-system listing gives), and path joining.
#include <string>
#include <string_view>

// Negative when a comes first, 0 for equal bytes, positive otherwise.
int CompareNames(std::string_view a, std::string_view b);

// `strFolder` + "/" + `strName`, without doubling the "/" of the root.
std::string JoinPath(std::string_view strFolder, std::string_view strName);
