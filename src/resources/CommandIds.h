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
constexpr int ID_SCHEDULE = 32795;          // Schedule... (the open batch file's schedule)
constexpr int ID_PREVIEW = 32800;          // Preview (Shift+F8): the batch's decisions before a run
constexpr int ID_PREVIEW_ENTRY = 32801;    // Preview Entry: the selected entry's decisions
constexpr int ID_NEW_ENTRY = 32802;         // New Entry (Insert): the copy dialog on the tree's folder
constexpr int ID_ADD_ALL_TYPES_DEFAULT = 32790;   // the drop menu's "Add *.* with defaults"
constexpr int ID_ADD_SCRIPT = 145;          // add a script entry
constexpr int ID_KILL_PROGRESS = 101;       // Kill Progress (hidden menu)
constexpr int ID_EDIT_DELETE = 57635;       // Delete
constexpr int ID_VIEW_STYLE_FIRST = 110;    // 110 to 114: view styles of the file list
constexpr int ID_VIEW_STYLE_LAST = 114;

constexpr int HINT_FOLDER_SELECTED = 1124;
constexpr int HINT_OPEN_ITEM = 1125;
constexpr int HINT_DELETE_SELECTED = 1127;
constexpr int HINT_REFILL_ENTRIES = 1128;

// The standard document, window and help commands, numbered as the menus and accelerators expect.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_MRU_FIRST = 57616;    // 57616 to 57623: the 8 recent files
constexpr int ID_FILE_MRU_LAST = 57623;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_HELP_FINDER = 57667;       // Help Topics
constexpr int ID_CONTEXT_HELP = 57669;      // Shift+F1
constexpr int ID_HELP = 57670;              // F1
constexpr int ID_DEFAULT_HELP = 57671;
constexpr int ID_NEXT_PANE = 57680;         // F6
constexpr int ID_PREV_PANE = 57681;         // Shift+F6
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_VIEW_STATUS_BAR = 59393;

// wx takes menu and tool ids below 0x7FFF only, so the program's commands from 0x8000 (32771 and
// on) stand in the menus, the toolbar and the accelerators 0x1000 lower, and the standard commands
// (0xE000 to 0xEFFF) 0x8000 lower; the command route turns an event's id back into the command
// number. Numbers below 0x6000 are their own ids.
constexpr int ToMenuId(int nCommand)
{
    if (nCommand >= 0xE000 && nCommand < 0xF000)
        return nCommand - 0x8000;
    if (nCommand >= 0x8000 && nCommand < 0x8FFF)
        return nCommand - 0x1000;
    return nCommand;
}
constexpr int FromMenuId(int nId)
{
    if (nId >= 0x6000 && nId < 0x7000)
        return nId + 0x8000;
    if (nId >= 0x7000 && nId < 0x7FFF)
        return nId + 0x1000;
    return nId;
}
