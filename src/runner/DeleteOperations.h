#pragma once
// Deleting selected files and whole folder trees, relative to the folder that holds them (never by
// whole path), so that a folder swapped for a link while the run goes never leads it elsewhere. A
// walk that deletes never follows a link (the link itself is deleted) and never enters another
// mounted file system (the mount point is reported). Run on the worker.
#include <string>
#include <string_view>

class CEntryPlan;
class RunContext;
struct CPlannedFolder;

// Deletes one file that passed the name and attribute tests, by its name in the open folder
// ("Delete File.", delete count + 1).
void DeleteSelectedFile(RunContext& ctx, int fdFolder, const char* pszName);

// Removes one (emptied) folder, or a link to a folder, by its name in the open folder `fdFolder`
// (-1 when that could not be opened: the last error says why), logged as "Delete Folder." with the
// path `strShown`; a failure is reported.
void RemoveFolder(RunContext& ctx, int fdFolder, const char* pszName, std::string_view strShown);

// Deletes a top folder of a plan that deletes whole folders: its tree depth first (sub folders
// removed with RemoveFolder, files that pass the attribute test deleted without a word), then the
// folder itself. A link there is only removed itself; a mount point is refused.
void DeleteWholeFolder(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder);

// Reports a mount point that a deleting walk passes over.
void ReportMountPoint(RunContext& ctx, std::string_view strFolder);

// The text of that report.
std::string MountPointText();
