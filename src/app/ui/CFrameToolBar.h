#pragma once
// The main window's toolbar: New, Open, Save | Edit, Delete | Start | Refresh, View Log | Views,
// with text labels under the theme's icons and a drop-down arrow on Views (the file list's styles).
class CFlatToolBar;
class wxWindow;

CFlatToolBar* CreateFrameToolBar(wxWindow* pParent);
