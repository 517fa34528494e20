#pragma once
// What the tree does with a drag over it and a drop on it, decided without a window: the scroll
// zones at its top and bottom rows, the command a left drop sends, and the commands of the drop
// menu. No window code.
#include <string>

enum class EDragScroll { NONE, LINE_UP, LINE_DOWN };

// y: the drag's position in the tree's client area; nRowHeight: one row; nBottom: the client
// area's bottom. Within a row of the top edge the tree scrolls up, within a row of the bottom down.
EDragScroll DragScrollZone(int y, int nRowHeight, int nBottom);

// The entry command a drop leads to, and where it goes: the file-type setup (to the tree's own
// window after a left drop, to the main frame from the menu), the file or folder setup, Add Default.
enum class EDropCommand { NONE, FILE_TYPES_TO_TREE, FILE_TYPES, COPY, DEFAULT, ALL_TYPES_DEFAULT };

// A left drop of the drop text ("F..." rows, "D..." a folder).
EDropCommand LeftDropCommand(const std::string& strDropText);
// A choice of the drop menu: 1000 "Add File Types", 1001 "Add Default File Configuration", 1002
// "Add *.* with defaults" (a "*.*" entry with the default flags). Any other id: nothing.
EDropCommand DropMenuCommand(int nMenuId, const std::string& strDropText);

// A folder dropped onto a folder of the tree: onto itself, or into one of its own sub folders
// (its path followed by "/"), which the tree warns of before it goes on.
enum class EFolderDropWarning { NONE, SAME_FOLDER, SUB_FOLDER };
EFolderDropWarning FolderDropWarning(const std::string& strDragged, const std::string& strTarget);
// The warning for a sub folder, naming it (the same folder has message 147).
std::string SubFolderDropWarningText(const std::string& strTarget);

// The menu ids and their texts.
constexpr int ID_DROP_ADD_FILE_TYPES = 1000;
constexpr int ID_DROP_ADD_DEFAULT = 1001;
constexpr int ID_DROP_ADD_ALL_DEFAULTS = 1002;
constexpr int ID_TREE_DELETE_SETUP = 1003;
constexpr int ID_LIST_DELETE_SETUP = 1004;
const char* BrowserMenuText(int nMenuId);
