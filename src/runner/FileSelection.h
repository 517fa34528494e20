#pragma once
// The two tests that decide which files of a walked folder an entry touches. They read only their
// arguments. "Ignoring case" folds ASCII letters only, byte by byte.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Tests a file name against the entry's list: file names (nKind != 0, whole names) or file-type
// patterns (nKind == 0, "*.txt" tests the suffix ".txt"; "*.*" selects every file). EF_ALL_BUT turns
// a match into a rejection; EF_DELETE_FOLDERS selects every file.
bool MatchName(const std::vector<std::string>& lstNames, std::string_view strName, int32_t nKind, uint32_t dwFlags);

// Tests a file's attribute word (FILE_ATTRIBUTE_* bits) against the entry's attribute filter:
// EF_NO_ATTRIBUTES selects all; AND wants the mask exactly; OR wants one shared bit; neither selects none.
bool MatchAttributes(uint32_t dwAttributes, uint32_t dwFlags, uint32_t dwMask);

// ASCII case-insensitive equality and suffix test.
bool EqualsNoCase(std::string_view a, std::string_view b);
