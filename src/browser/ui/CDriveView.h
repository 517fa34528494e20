#pragma once
// The drive and folder tree pane: the name space's desktop ("My Computer" with the drives, "Home",
// the desktop's folders), filled level by level as nodes open or are selected. Selecting a node
// makes its folder the browser's current folder and tells the file list (HINT_FOLDER_SELECTED with
// the node's ShellNodeData); a double click in the file list moves the tree to that sub folder
// (HINT_OPEN_ITEM with a ShellItemRef); Refresh (32777) brings the open nodes up to date. Keeps the
// items the drag, drop and menu gestures name, and forgets each when its item is deleted. Writes
// its size when it closes. Empty for the whole run under "/VS", "/VO" and "/I".
// User-interface thread only.
#include "browser/CDragHover.h"
#include "browser/CNameSpace.h"
#include "model/IBrowserState.h"
#include "browser/TreeDropRules.h"
#include "browser/ui/CBrowserDragData.h"
#include "browser/ui/CBrowserPanes.h"
#include "browser/ui/CDiskWatch.h"
#include "browser/ui/CShellTreeBinding.h"
#include "browser/ui/CShellTreeCtrl.h"
#include "model/ui/CQMRView.h"

#include <wx/dnd.h>
#include <wx/timer.h>

#include <cstdint>
#include <memory>
#include <string>

class CDriveView : public CShellTreeCtrl, public CQMRView {
public:
    // Over this machine's name space unless one is given (tests give theirs). The first fill
    // happens once the pane is in the document (the next turn of the event loop).
    explicit CDriveView(wxWindow* pParent, std::shared_ptr<CNameSpace> pNameSpace = nullptr);
    // Writes "DriveViewSizeX" and "DriveViewSizeY" unless the frame is minimised.
    ~CDriveView() override;

    int GetViewKind() const override { return VIEW_DRIVE_TREE; }
    wxWindow* GetViewWindow() override { return this; }
    void OnUpdate(CQMRView* pSender, int nHint, void* pHint) override;
    bool OnCommand(int nId) override;
    bool AcceptsFocus() const override { return true; }

    // Fills the tree now (a no-op after the first time and under a run switch).
    void InitialFill();
    // Refresh: drives and open folders brought up to date, then the file list told again.
    void RefreshTree();
    // Follows the disk without F5 (CDiskWatch): the selected folder, the open ones and the mount
    // table. On by itself over this machine's name space; tests and benchmarks switch it.
    void SetDiskWatch(bool bOn);
    const CDiskWatch* GetDiskWatch() const { return m_pDiskWatch.get(); }
    // Ctrl+L: the path box, then the typed folder selected (SelectTypedPath).
    void ShowPathBox();
    // Selects the folder of a typed path ("~" for the home folder), opening the tree down to it;
    // a path that names no folder of the tree gets a message. True when it was selected.
    bool SelectTypedPath(const std::string& strTyped);
    // Selects the parent of the selected folder (none above the top level).
    void SelectParentFolder();
    // Broadcasts HINT_FOLDER_SELECTED with the selected item's record, if an item is selected.
    virtual void NotifySelection();

    // The selected item's record; false (and null) when nothing is selected.
    bool GetSelectedNode(const ShellNodeData*& pNode) const;
    bool GetSelectedItemText(std::string& strText) const;
    // The item's file-system path; false (string unchanged) when it has none.
    bool TreeItemPath(const wxTreeItemId& item, std::string& strPath) const;

    // The browser's current folder: "My Computer" or a path.
    const std::string& GetCurrentPath() const { return m_binding.GetTreeConst().GetCurrentPath(); }
    // The paths the setup dialogs take: of the source item, of the target item, of the right-click
    // menu's item or else the selected item (which forgets the menu item). Empty for none.
    const std::string& GetSourcePath();
    const std::string& GetTargetPath();
    const std::string& GetMenuOrSelectedPath();
    const std::string& GetDropText() const { return m_strDropText; }
    bool IsDeleteMode() const { return m_bDeleteMode; }
    bool HasTreeFocus() const { return m_bHasFocus; }

    // The items the gestures remember (drag source, drop target, menu item, selection when a drag
    // entered); a deleted item is forgotten (reads as not ok).
    wxTreeItemId GetSourceItem() const { return m_hSourceItem; }
    wxTreeItemId GetTargetItem() const { return m_hTargetItem; }
    wxTreeItemId GetMenuItem() const { return m_hMenuItem; }
    wxTreeItemId GetSelAtDragEnter() const { return m_hSelAtDragEnter; }
    void SetSourceItem(const wxTreeItemId& item)
    {
        m_hSourceItem = item;
        m_strSourceOverride.clear();
    }
    void SetTargetItem(const wxTreeItemId& item) { m_hTargetItem = item; }
    void SetMenuItem(const wxTreeItemId& item) { m_hMenuItem = item; }
    void SetSelAtDragEnter(const wxTreeItemId& item) { m_hSelAtDragEnter = item; }
    void SetDeleteMode(bool bDeleteMode) { m_bDeleteMode = bDeleteMode; }

    // --- the selection and drag rules (CDriveViewDrag.cpp) ---
    // The drop target's operations (points in the tree's client area). DragEnter takes the key and
    // button state (DRAG_KEY_* bits); DragOver answers copy when the hovered item may take a drop
    // the data offers; DragScroll scrolls a line in the top and bottom rows; Drop takes what
    // arrived, keeps it as the drop and hands it on after the drag has ended (CallAfter).
    static constexpr uint32_t DRAG_KEY_LEFT = 0x0001;
    static constexpr uint32_t DRAG_KEY_RIGHT = 0x0002;
    static constexpr uint32_t DRAG_KEY_SHIFT = 0x0004;
    static constexpr uint32_t DRAG_KEY_CTRL = 0x0008;
    void DragEnter(uint32_t dwKeyState);
    wxDragResult DragOver(const wxPoint& pt, bool bOffersData);
    EDragScroll DragScroll(const wxPoint& pt);
    void DragLeave();
    bool Drop(const CBrowserDropData::CReceived& received);
    // Timer 111: the drag-hover count.
    void OnHoverTick();
    // The tree's menu commands 1000 to 1003.
    void OnMenuCommand(int nId);
    // The right click at a point: the source item, and the menu of a folder that is not the root.
    void RightClickAt(const wxPoint& pt);
    // Starts a drag of the item (left or right button); returns when the drag has ended.
    void BeginDragOf(const wxTreeItemId& item, bool bRight);

    // The last accepted drop, kept until the next drop.
    const IBrowserState::CDrop& GetDrop() const { return m_drop; }
    uint32_t GetDragKeyState() const { return m_dwDragKeyState; }
    // The kind of the rows another program dropped last (files or folders), SEL_NONE when the last
    // drop was not of such rows or the selection has changed since: it stands for the file list's
    // selection kind for the entry the drop sets up.
    int GetOuterSelKind() const { return m_nOuterSelKind; }
    wxTreeItemId GetDropHighlightItem() const { return m_hDropItem; }
    const CDragHover& GetHover() const { return m_hover; }
    bool IsHoverTimerRunning() const { return m_hoverTimer.IsRunning(); }
    IBrowserState& GetBrowserState() { return m_browserPanes; }
    // The first item at the top level ("My Computer"), which takes no drop.
    wxTreeItemId GetRootItemShown() const;

    CShellTree& GetShellTree() { return m_binding.GetTree(); }

private:
    void OnItemDeleted(TreeItemId item);
    // The folders the disk watch follows now: the selected one and every open one.
    void UpdateWatchedFolders();
    void OnDiskChanged(const CDiskWatch::CChanges& changes);
    void OnDoubleClick(wxMouseEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // CDriveViewDrag.cpp
    void BindDragGestures();
    void OnBeginDragEvent(wxTreeEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnLeftDownForDrag(wxMouseEvent& event);
    void OnLeftUpForDrag(wxMouseEvent& event);
    void OnDeleteSelected();
    void SetDropHighlightItem(const wxTreeItemId& item);
    void RestoreSelection();
    void StopHover();
    void AfterDrop(EFolderDropWarning nWarning, const std::string& strTarget, bool bRight, const wxPoint& ptScreen);
    wxColour DropHighlightColour() const;
    void ScrollLineInZone();
    void StopScroll();
    void ShowOuterDropRefusal(bool bMixed);
    void RunDropCommand(EDropCommand nCommand);

    // CShellTreeBinding with const access to its tree.
    class CBinding : public CShellTreeBinding {
    public:
        using CShellTreeBinding::CShellTreeBinding;
        const CShellTree& GetTreeConst() const { return const_cast<CBinding*>(this)->GetTree(); }
    };

    CBinding m_binding;
    bool m_bFilled = false;
    bool m_bHasFocus = false;
    bool m_bDeleteMode = false;
    std::string m_strSourcePath;
    std::string m_strTargetPath;
    std::string m_strDropText;
    wxTreeItemId m_hSourceItem;
    wxTreeItemId m_hTargetItem;
    wxTreeItemId m_hMenuItem;
    wxTreeItemId m_hSelAtDragEnter;

    // The drag and drop state.
    CBrowserPanes m_browserPanes{*this};
    IBrowserState::CDrop m_drop;
    // The source of the last drop of a folder that came from elsewhere (another window, the desktop);
    // GetSourcePath gives it until the tree names a source item again.
    std::string m_strSourceOverride;
    uint32_t m_dwDragKeyState = 0;
    int m_nOuterSelKind = IBrowserState::SEL_NONE;
    uint32_t m_dwKeyStateAtLeave = 0;
    wxTreeItemId m_hDropItem;
    wxTimer m_hoverTimer;
    wxTimer m_scrollTimer;
    EDragScroll m_nScrollZone = EDragScroll::NONE;
    CDragHover m_hover;
    bool m_bDragFromHere = false;
    bool m_bLastOverAccepted = false;
    wxPoint m_ptDrop;
    wxPoint m_ptPress;
    bool m_bRightPending = false;
    // A left press in the tree not yet released; the item it selects at the release (none when
    // the press went to the tree as it is).
    bool m_bPressInTree = false;
    std::unique_ptr<CDiskWatch> m_pDiskWatch;
    wxTreeItemId m_hPendingSelect;
};
