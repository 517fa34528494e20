/*
 * Links a shell-backed folder tree to the document, the disk watch and typed paths. A selection
 * goes out from the tree's callback to the document's other views, while hints, commands and disk
 * changes come in and end in a refresh, a navigation or a repeated selection. Each change of
 * selection or of open folders posts a rebuild of the watched set, so the watch follows what the
 * user can see. Work that needs the document waits for a posted first fill, since the constructor
 * runs before the document is attached. Teardown stops timers and the watch before the tree's
 * items go.
 */
#include "browser/ui/CDriveView.h"

#include "browser/ui/CPathBoxDlg.h"
#include "browser/ui/CWxTreeModel.h"
#include "model/ui/CQMRDoc.h"
#include "resources/DisplayText.h"
#include "settings/StringTable.h"
#include "resources/CommandIds.h"
#include "settings/CAppContext.h"
#include "settings/CSettings.h"
#include "settings/ProfileValues.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

namespace {

// A simple edge: with a sunken one GTK places the generic tree a pixel above the file list beside it.
constexpr long DRIVE_TREE_STYLE = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SIMPLE |
                                  wxWANTS_CHARS;

} // namespace

CDriveView::CDriveView(wxWindow* pParent, std::shared_ptr<CNameSpace> pNameSpace)
    : CShellTreeCtrl(pParent, wxID_ANY, DRIVE_TREE_STYLE)
    , m_binding(*this, pNameSpace != nullptr ? pNameSpace : CNameSpace::CreateForSystem())
{
    // This machine's disk is followed; an injected name space only when asked.
    if (pNameSpace == nullptr)
        SetDiskWatch(true);
    SetName("DriveView");
    CShellTree& tree = m_binding.GetTree();
    // The outer selection kind is reset before the broadcast, so a view that asks for it during
    // the update no longer sees the kind left by an earlier drop. The cast is there because the
    // hint travels as an untyped, non-const pointer.
    tree.m_fnFolderSelected = [this](const ShellNodeData& node) {
        m_nOuterSelKind = IBrowserState::SEL_NONE;
        if (CQMRDoc* pDoc = GetDocument())
            pDoc->UpdateAllViews(this, HINT_FOLDER_SELECTED, const_cast<ShellNodeData*>(&node));
    };
    tree.m_fnItemDeleted = [this](TreeItemId item) { OnItemDeleted(item); };
    Bind(wxEVT_LEFT_DCLICK, &CDriveView::OnDoubleClick, this);
    // Modifiers are compared for equality, so Ctrl+Shift+L passes on to the tree. The box is
    // posted, because a modal loop started here would run inside the key event.
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetModifiers() == wxMOD_CONTROL && (event.GetKeyCode() == 'L' || event.GetKeyCode() == 'l')) {
            CallAfter([this] { ShowPathBox(); });
            return;
        }
        event.Skip();
    });
    // Skipped so that the tree's other handlers still run, and posted so that the watched set is
    // read from the tree after the event has been handled.
    Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
        event.Skip();
        CallAfter([this] { UpdateWatchedFolders(); });
    });
    Bind(wxEVT_TREE_ITEM_EXPANDED, [this](wxTreeEvent& event) {
        event.Skip();
        CallAfter([this] { UpdateWatchedFolders(); });
    });
    Bind(wxEVT_TREE_ITEM_COLLAPSED, [this](wxTreeEvent& event) {
        event.Skip();
        CallAfter([this] { UpdateWatchedFolders(); });
    });
    Bind(wxEVT_SET_FOCUS, &CDriveView::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CDriveView::OnKillFocus, this);
    BindDragGestures();
    // The frame adds the pane to the document after making it; the run switches and the file
    // list are known then.
    CallAfter([this] { InitialFill(); });
}

CDriveView::~CDriveView()
{
    CQMRDoc* pDoc = GetDocument();
    if (pDoc != nullptr && pDoc->GetContext().m_pSettings != nullptr && !IsFrameMinimized()) {
        // The window's whole size: it is what the frame gives the pane back at the next start (the
        // client size would shrink the pane by its border at every start).
        const wxSize size = GetSize();
        pDoc->GetContext().GetSettings().WriteProfileInt(profile::DRIVE_VIEW_SIZE_X, size.x);
        pDoc->GetContext().GetSettings().WriteProfileInt(profile::DRIVE_VIEW_SIZE_Y, size.y);
    }
    m_hoverTimer.Stop();
    m_scrollTimer.Stop();
    // Its callback reads and refreshes the tree, so the watch has to end before the binding is
    // detached.
    m_pDiskWatch.reset();
    // The panes are a member of this view: left registered, the document would point into a
    // destroyed object. A state set by someone else stays.
    if (pDoc != nullptr && pDoc->GetBrowserState() == &m_browserPanes)
        pDoc->SetBrowserState(nullptr);
    // The items go now, while the records' owner and the remembered items are whole.
    m_binding.Detach();
}

void CDriveView::InitialFill()
{
    CQMRDoc* pDoc = GetDocument();
    if (m_bFilled || pDoc == nullptr)
        return;
    // Set only once a document exists, so a call made too early does not use up the single fill.
    m_bFilled = true;
    // The entry commands read the panes from now on (unless a test gave the document its own).
    if (pDoc->GetBrowserState() == nullptr)
        pDoc->SetBrowserState(&m_browserPanes);
    // Under a run switch the tree stays empty for the whole run.
    if (pDoc->GetContext().m_nRunSwitches != 0)
        return;
    wxBusyCursor busy;
    m_binding.GetTree().InitialFill();
}

void CDriveView::RefreshTree()
{
    wxBusyCursor busy;
    m_binding.GetTree().Refresh();
    // Last, because the refresh can change which folders are open.
    UpdateWatchedFolders();
}

void CDriveView::SetDiskWatch(bool bOn)
{
    if (bOn == (m_pDiskWatch != nullptr))
        return;
    if (!bOn) {
        m_pDiskWatch.reset();
        return;
    }
    m_pDiskWatch = std::make_unique<CDiskWatch>([this](const CDiskWatch::CChanges& changes) { OnDiskChanged(changes); });
    m_pDiskWatch->WatchMounts();
    UpdateWatchedFolders();
}

// Walks the tree with an explicit stack and hands over the complete new set. An open item without
// a path is not watched itself, but its children are still visited. In an unfilled tree the root
// is not ok and the loop ends at once. A folder both selected and open is in the set once.
void CDriveView::UpdateWatchedFolders()
{
    if (m_pDiskWatch == nullptr)
        return;
    std::set<std::string> lstPaths;
    std::string strPath;
    if (GetSelection().IsOk() && TreeItemPath(GetSelection(), strPath))
        lstPaths.insert(strPath);
    // Every open item, from the top level down through open items only.
    std::vector<wxTreeItemId> lstToVisit{GetRootItem()};
    while (!lstToVisit.empty()) {
        const wxTreeItemId item = lstToVisit.back();
        lstToVisit.pop_back();
        if (!item.IsOk())
            continue;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie)) {
            if (!IsExpanded(child))
                continue;
            strPath.clear();
            if (TreeItemPath(child, strPath))
                lstPaths.insert(strPath);
            lstToVisit.push_back(child);
        }
    }
    m_pDiskWatch->WatchFolders(lstPaths);
}

void CDriveView::OnDiskChanged(const CDiskWatch::CChanges& changes)
{
    // The shown folder alone: the file list reads it again (its selection kept); an open folder
    // or the mounts: the tree's Refresh, which tells the file list too.
    std::string strShown;
    const bool bHaveShown = GetSelection().IsOk() && TreeItemPath(GetSelection(), strShown);
    // With /a/b selected and closed, a change in /a/b alone repeats the selection. If /a/b is
    // open, its child items may be out of date too, so the tree is refreshed.
    const bool bOnlyShown =
        !changes.bMounts && bHaveShown && changes.lstFolders.size() == 1 && *changes.lstFolders.begin() == strShown &&
        !IsExpanded(GetSelection());
    const auto start = std::chrono::steady_clock::now();
    if (bOnlyShown)
        NotifySelection();
    else
        RefreshTree();
    // A slow refill (a folder of many files) waits three times as long before the next one.
    const auto nTook = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // A refill of 50 ms gives 150, raised to the default 300; one of 200 ms gives 600. Refilling
    // thus takes at most about a quarter of the thread's time.
    if (m_pDiskWatch != nullptr)
        m_pDiskWatch->SetQuietMs(std::max(CDiskWatch::DEFAULT_QUIET_MS, static_cast<int>(3 * nTook.count())));
}

void CDriveView::ShowPathBox()
{
    std::string strStart;
    if (!GetSelection().IsOk() || !TreeItemPath(GetSelection(), strStart))
        strStart.clear();
    CPathBoxDlg box(this, strStart);
    if (box.ShowModal() == wxID_OK)
        SelectTypedPath(box.GetPath());
}

// The order of the steps matters: trailing blanks go first because they would hide a trailing
// slash, and slashes go after "~" is expanded. With the home folder /home/u, "~/docs/ " becomes
// "~/docs/", then /home/u/docs/, then /home/u/docs. A lone "/" is kept, and "~name" is not
// expanded.
bool CDriveView::SelectTypedPath(const std::string& strTyped)
{
    std::string strPath = strTyped;
    while (!strPath.empty() && (strPath.back() == ' ' || strPath.back() == '\n'))
        strPath.pop_back();
    if (strPath == "~" || strPath.rfind("~/", 0) == 0)
        strPath = m_binding.GetTree().GetNameSpace().GetHomeFolder() + strPath.substr(1);
    while (strPath.size() > 1 && strPath.back() == '/')
        strPath.pop_back();
    const TreeItemId found = m_binding.GetTree().RevealPath(strPath);
    if (found == TREE_NONE) {
        wxMessageDialog box(this, ToDisplayText("There is no folder " + strPath + " in the tree."),
                            wxString::FromUTF8(LoadString(IDS_APP_TITLE)), wxOK);
        box.ShowModal();
        return false;
    }
    const wxTreeItemId item = CWxTreeModel::ToItem(found);
    EnsureVisible(item);
    SelectItem(item);
    SetFocus();
    return true;
}

void CDriveView::SelectParentFolder()
{
    const wxTreeItemId selected = GetSelection();
    if (!selected.IsOk())
        return;
    const wxTreeItemId parent = GetItemParent(selected);
    // The parent of a top-level item is the hidden root, which must not become the selection.
    if (!parent.IsOk() || parent == GetRootItem())
        return;
    EnsureVisible(parent);
    SelectItem(parent);
}

void CDriveView::NotifySelection() { m_binding.GetTree().NotifySelection(); }

// The hint number decides the type behind pHint: a sender of HINT_OPEN_ITEM must pass a
// ShellItemRef. The base class gets every hint, including those handled here.
void CDriveView::OnUpdate(CQMRView* pSender, int nHint, void* pHint)
{
    if (nHint == HINT_DELETE_SELECTED)
        OnDeleteSelected();
    if (nHint == HINT_OPEN_ITEM && pHint != nullptr)
        m_binding.GetTree().Navigate(*static_cast<const ShellItemRef*>(pHint));
    CQMRView::OnUpdate(pSender, nHint, pHint);
}

bool CDriveView::OnCommand(int nId)
{
    if (nId != ID_REFRESH)
        return false;
    RefreshTree();
    return true;
}

// Gives out a pointer to the model's record, not a copy, so a caller should copy what it needs
// beyond the item's life, as GetSelectedItemText does.
bool CDriveView::GetSelectedNode(const ShellNodeData*& pNode) const
{
    const wxTreeItemId item = GetSelection();
    pNode = item.IsOk() ? m_binding.GetTreeConst().GetModel().GetNode(CWxTreeModel::ToId(item)) : nullptr;
    return pNode != nullptr;
}

bool CDriveView::GetSelectedItemText(std::string& strText) const
{
    const ShellNodeData* pNode = nullptr;
    if (!GetSelectedNode(pNode))
        return false;
    strText = pNode->strText;
    return true;
}

bool CDriveView::TreeItemPath(const wxTreeItemId& item, std::string& strPath) const
{
    return item.IsOk() && m_binding.GetTreeConst().TreeItemPath(CWxTreeModel::ToId(item), strPath);
}

const std::string& CDriveView::GetSourcePath()
{
    // Cleared first because TreeItemPath leaves the string alone when it fails, and the previous
    // path would be returned. GetMenuOrSelectedPath writes the same member, so a reference from
    // either call changes with the next.
    m_strSourcePath.clear();
    if (!m_strSourceOverride.empty())
        m_strSourcePath = m_strSourceOverride;
    else
        TreeItemPath(m_hSourceItem, m_strSourcePath);
    return m_strSourcePath;
}

const std::string& CDriveView::GetTargetPath()
{
    m_strTargetPath.clear();
    TreeItemPath(m_hTargetItem, m_strTargetPath);
    return m_strTargetPath;
}

const std::string& CDriveView::GetMenuOrSelectedPath()
{
    m_strSourcePath.clear();
    TreeItemPath(m_hMenuItem.IsOk() ? m_hMenuItem : GetSelection(), m_strSourcePath);
    // The menu item counts for one call: asking again gives the selected folder.
    m_hMenuItem = wxTreeItemId();
    return m_strSourcePath;
}

// A wxTreeItemId is only a pointer to the item, so a kept one would still read as ok after the
// deletion and lead to freed memory.
void CDriveView::OnItemDeleted(TreeItemId item)
{
    const wxTreeItemId deleted = CWxTreeModel::ToItem(item);
    for (wxTreeItemId* pKept : {&m_hSourceItem, &m_hTargetItem, &m_hMenuItem, &m_hSelAtDragEnter, &m_hDropItem}) {
        if (*pKept == deleted)
            *pKept = wxTreeItemId();
    }
}

void CDriveView::OnDoubleClick(wxMouseEvent& event)
{
    int nFlags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), nFlags);
    // The expand button is not among these flags, so a double click on it, or on empty space,
    // clears the source item.
    m_hSourceItem = (nFlags & (wxTREE_HITTEST_ONITEM | wxTREE_HITTEST_ONITEMINDENT | wxTREE_HITTEST_ONITEMRIGHT)) != 0
                        ? item
                        : wxTreeItemId();
    m_strSourceOverride.clear();
    event.Skip();
}

void CDriveView::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    // OnDeleteSelected reads this flag, so the Delete hint acts on the tree only while the tree
    // has the focus.
    m_bHasFocus = true;
}

void CDriveView::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    m_bHasFocus = false;
}
