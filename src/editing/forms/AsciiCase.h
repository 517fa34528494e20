#pragma once
// Text comparisons of the setup dialogs: "ignoring case" folds ASCII letters only, byte by byte, and
// sorted lists order by the folded bytes, ties by the raw bytes.
#include <string_view>

// Equal ignoring ASCII case.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b);
// `strText` begins with `strPrefix`, ignoring ASCII case.
bool StartsWithAsciiNoCase(std::string_view strText, std::string_view strPrefix);
// The order of the sorted list boxes: negative, 0 or positive.
int CompareListOrder(std::string_view a, std::string_view b);
