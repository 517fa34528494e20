#pragma once
// Command, hint and control numbers shared by menus, toolbar, accelerators, the document and views.

constexpr int ID_START_BATCH = 32771;       // Start Batch File (F8)
constexpr int ID_ADD_FILE_TYPES = 32772;    // add a file-type entry
constexpr int ID_OPTIONS = 32776;           // Options
constexpr int ID_REFRESH = 32777;           // Refresh the browser panes
constexpr int ID_ADD_DEFAULT = 32778;       // Add Default
constexpr int ID_ADD_COPY = 32779;          // add a file or folder entry
constexpr int ID_EDIT_ENTRY = 32783;        // Edit the selected entry
constexpr int ID_VIEW_LOG = 32784;          // Log File
constexpr int ID_VIEWS_DROPDOWN = 32789;    // the toolbar's Views drop-down
constexpr int ID_ADD_SCRIPT = 145;          // add a script entry
constexpr int ID_KILL_PROGRESS = 101;       // Kill Progress (hidden menu)
constexpr int ID_EDIT_DELETE = 57635;       // Delete
constexpr int ID_VIEW_STYLE_FIRST = 110;    // 110 to 114: view styles of the file list
constexpr int ID_VIEW_STYLE_LAST = 114;

constexpr int HINT_FOLDER_SELECTED = 1124;
constexpr int HINT_OPEN_ITEM = 1125;
constexpr int HINT_DELETE_SELECTED = 1127;
constexpr int HINT_REFILL_ENTRIES = 1128;
