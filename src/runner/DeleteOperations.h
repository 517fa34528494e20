#pragma once
// Deleting selected files and whole folder trees. A walk that deletes never follows a link: a link
// is deleted itself, and nothing outside the tree is touched. Run on the worker.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class RunContext;

// Deletes one file that passed the name and attribute tests ("Delete File.", delete count + 1).
void DeleteSelectedFile(RunContext& ctx, const std::string& strPath);

// Empties a folder (a path ending with "/"): its sub folders depth first (each removed with
// RemoveFolder), and its files that pass the attribute test. Files inside the tree are neither
// counted nor logged; failures are reported.
void DeleteFolderTree(RunContext& ctx, const std::string& strFolder, const std::vector<std::string>& lstNames,
                      int32_t nKind, uint32_t dwFlags, uint32_t dwMask);

// Removes one (emptied) folder, or a link to a folder, logged as "Delete Folder."; a failure is reported.
void RemoveFolder(RunContext& ctx, std::string_view strFolder);

// Deletes a top folder of a delete-folders entry: the tree, then the folder (a link to a folder is
// only removed itself).
void DeleteWholeFolder(RunContext& ctx, const std::string& strFolder, const std::vector<std::string>& lstNames,
                       int32_t nKind, uint32_t dwFlags, uint32_t dwMask);
