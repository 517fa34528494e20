#pragma once
// The cell texts of a file-list row, made from its keys when the row is drawn: Size ("%lluKB" of
// the row's kilobyte key, "0 bytes" for folders and drives), Modified (local time,
// "%m/%d/%y %I:%M %p" with the C locale's AM/PM) and Attributes (the letters R, H, S, A).
// Files whose directory entry could not be looked up show all three empty.
#include "browser/FileRowData.h"

#include <cstdint>
#include <string>

// The texts of columns 1, 3 and 4 (others: empty; column 2 is the type name, column 0 the name).
std::string FileRowCellText(const FileRowData& row, int nColumn);

std::string FormatRowSize(const FileRowData& row);
// Local time of the process's time zone (TZ), in the C locale whatever the program's locale is.
// Empty if the time cannot be converted.
std::string FormatRowTime(int64_t nTime);
// "R" read-only, "H" hidden, "S" system, "A" archive, in that order; empty when none is set.
std::string AttributeLetters(uint32_t dwAttributes);

// The status bar's words for the file list: "N items", then ", M selected" and, when files are
// among them, their total size in parentheses ("512 bytes", "1.5 KB", "2.0 MB", "3.1 GB").
std::string ListStatusText(int nItems, int nSelected, uint64_t qwSelectedBytes, bool bSelectedFiles);
