#pragma once
// The main window's menu bar (File, Edit, View, Help with their texts, numbers and accelerators),
// the Views menu of the toolbar's drop-down, the accelerators that no menu text carries, and the
// recent files in the File menu.
#include <wx/accel.h>

class CRecentFileList;
class wxMenu;
class wxMenuBar;

wxMenuBar* CreateFrameMenuBar();

// The Views menu: the file list's five view styles (110 to 114).
wxMenu* CreateViewsMenu();
// The Start button's drop-down: Start Batch File and Preview.
wxMenu* CreateStartMenu();

// Delete, F6 and Shift+F6, F1 and Shift+F1 (the other keys are in the menu texts).
wxAcceleratorTable CreateFrameAccelerators();

// Puts the recent files (57616 and on, "&1 path") in the File menu in place of the previous ones,
// or the disabled "Recent File" item when there are none.
void UpdateRecentFileMenu(wxMenuBar* pMenuBar, const CRecentFileList& files);
