#pragma once
// The order of the file list's rows for a column: folders before files whatever the column, then
// the column's key: 0 the name, 1 the kilobyte size (unsigned), 2 the type name, 3 the last-write
// time (signed), 4 the attribute letters. Texts compare byte by byte as unsigned bytes
// (case-sensitive). Negative: `a` first; 0: equal (also for a column above 4).
#include "browser/FileRowData.h"

int CompareRows(const FileRowData& a, const FileRowData& b, int nColumn);
