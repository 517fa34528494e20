#pragma once
// The rows of the file list for the folder a tree node names: every object of the folder (hidden
// ones too) that the list shows, with its keys. Files carry what the folder's listing found (size,
// last-write time, attributes); a file the listing has no data for keeps size 0, time 0 and no
// attribute letters, and shows those cells empty; folders and drives show "0 bytes". An object
// whose name cannot be read is left out. Rows come in the name space's order (the list sorts
// them). Type names and images are left for the list to look up when a row is drawn.
#include "browser/FileRowData.h"

#include <vector>

struct ShellNodeData;

// False (rows untouched) when the node's folder cannot be bound; true otherwise, with `lstRows`
// replaced by the folder's rows (none when the folder cannot be listed).
// pstrWhy (may be null) gets why a folder that could be bound could not be listed (the system's
// message, "Permission denied"), else it is emptied.
bool ListFolderRows(const ShellNodeData& node, std::vector<FileRowData>& lstRows, std::string* pstrWhy = nullptr);
