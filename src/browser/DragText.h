#pragma once
// The texts that browser drags carry and what a drop makes of them. A drag offers the plain text
// "QMRD" + folder path or "QMRF" + row names joined with ", ", ended by a zero byte, and beside it a
// private block of ours with the exact bytes: "QMRD" + path, or "QMRF" + the rows' folder and each
// name, every field after the prefix ended by a zero byte, so a name holding ", " stays one name.
// A receiver takes text only when it starts with "QMR". No window code.
#include "model/IBrowserState.h"

#include <string>
#include <string_view>
#include <vector>

// The name a row contributes: the part after the last "/", or the whole path for "/".
std::string RowNameOfPath(std::string_view strPath);

// The names joined with ", " in order.
std::string BuildNames(const std::vector<std::string>& lstNames);

// The plain texts of the two drags.
std::string MakeFolderDragText(const std::string& strPath);
std::string MakeNamesDragText(const std::vector<std::string>& lstNames);

// The private block of a drag, and back. Decoding fails (false) for a block that is not one of ours.
std::string EncodePrivateDrag(const IBrowserState::CDrop& drop);
bool DecodePrivateDrag(std::string_view block, IBrowserState::CDrop& drop);

// A plain text block as received (it may lack its zero byte; it ends at the first zero byte or at
// its size): false unless it starts with "QMR"; else the text without those three characters
// ("D..." or "F...", the tree's drop text).
bool ParseDropText(std::string_view block, std::string& strDropText);

// The drop a drop text stands for: "D" + path a folder; "F" + names the rows, split at ", ", listed
// from strFolder. Anything else is no drop.
IBrowserState::CDrop DropFromText(const std::string& strDropText, const std::string& strFolder);
// The tree's drop text for a drop ("D" + path, "F" + BuildNames), empty for none.
std::string DropTextOf(const IBrowserState::CDrop& drop);

// A text/uri-list block naming exactly one local file (file:///path or file://localhost/path,
// percent escapes decoded; comment lines skipped): true and the path (its trailing "/" removed
// unless it is "/"). False for none, several, or another scheme or host.
bool ParseSingleLocalUri(std::string_view block, std::string& strPath);

// A text/uri-list block of local files only (each line as for ParseSingleLocalUri): true and their
// paths in order; false for an empty list or any line of another scheme or host.
bool ParseLocalUriList(std::string_view block, std::vector<std::string>& lstPaths);

// What the tree makes of local paths dropped from another program (the desktop's file manager):
// one folder is a folder of the tree; files or folders of one folder are rows of that folder, as a
// drag from the file list gives them; paths of several folders, or files and folders together, are
// refused.
struct COuterDrop {
    enum class EResult { NONE, FOLDER, NAMES, SEVERAL_FOLDERS, MIXED };
    EResult nResult = EResult::NONE;
    IBrowserState::CDrop drop;
    int nSelKind = IBrowserState::SEL_NONE;   // NAMES: files or folders
};
COuterDrop ClassifyDroppedPaths(const std::vector<std::string>& lstPaths, bool (*pfnIsFolder)(const std::string&));
