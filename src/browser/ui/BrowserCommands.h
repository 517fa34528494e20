#pragma once
// How the browser panes hand a gesture on: commands posted (queued, run after the gesture) or sent
// (run at once) to a window, and the panes' popup menus (ids from browser/TreeDropRules.h), shown
// owned by the main frame. Tests replace the menu with a hook that picks an item.
// User-interface thread only.
#include <functional>
#include <vector>

class CQMRView;
class wxPoint;
class wxWindow;

// The main frame of a view's document, else the view window's top-level window.
wxWindow* GetMainWindow(CQMRView& view);

void PostBrowserCommand(wxWindow* pTarget, int nCommand);
void SendBrowserCommand(wxWindow* pTarget, int nCommand);

// Shows a popup of the given menu ids at a screen point, owned by pOwner; the chosen id, or 0 when
// it was dismissed.
int ShowBrowserPopup(wxWindow* pOwner, const std::vector<int>& lstIds, const wxPoint& ptScreen);

// Tests: answers the popups instead of showing them (none restores the real menus).
using BrowserPopupHook = std::function<int(const std::vector<int>& lstIds)>;
void SetBrowserPopupHook(BrowserPopupHook hook);
