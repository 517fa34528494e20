#pragma once
// Name and path bytes as text to show, in UTF-8. The bytes stay the truth: a shown text is never
// turned back into a path. Each path component (between "/") is read on its own: UTF-8 when its bytes
// are valid UTF-8, else Latin-1 (each byte one character), so one name that is not UTF-8 does not
// turn the others of the same text into mojibake. Pure functions, any thread.
#include <string>
#include <string_view>
#include <vector>

// The length of the valid UTF-8 sequence starting at nPos, or 0 when there is none (overlong forms,
// surrogates and values above U+10FFFF are not valid).
size_t Utf8SequenceLength(std::string_view str, size_t nPos);
bool IsValidUtf8(std::string_view str);

// The bytes of a name or a path as UTF-8 text, component by component.
std::string DisplayUtf8(std::string_view strBytes);
// The names of a list as UTF-8 text, each on its own, joined with the separator.
std::string DisplayUtf8List(const std::vector<std::string>& lstNames, std::string_view strSeparator);
