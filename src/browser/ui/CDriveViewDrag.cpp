// The drive tree's part in the selection and drag rules: dragging a folder, taking drops (the drop
// highlight, the two-second hover on timer 111, scrolling at the edges), the drop menu, the
// right-click menu and the Delete command.
#include "browser/CDeepPath.h"
#include "browser/DragText.h"
#include "browser/ui/BrowserCommands.h"
#include "browser/ui/CDriveView.h"
#include "browser/ui/CTreeDropTarget.h"
#include "browser/ui/DragImage.h"
#include "platform/FileSystem.h"
#include "platform/FolderEnum.h"
#include "resources/DisplayText.h"
#include "resources/CommandIds.h"
#include "settings/StringTable.h"

#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

constexpr int HOVER_TIMER_ID = 111;
constexpr int SCROLL_TIMER_ID = 112;
// While a drag is held in the top or bottom row the tree scrolls a line this often.
constexpr int SCROLL_PERIOD_MS = 120;
constexpr int HOVER_PERIOD_MS = 1000;
constexpr int SAME_FOLDER_MESSAGE = 147;
const char* const SEVERAL_FOLDERS_TEXT =
    "The dropped files lie in more than one folder. Drop the files of one folder at a time.";

bool IsFolderPath(const std::string& strPath)
{
    return platform::IsFolder(CDeepPath(strPath).Get());
}

bool IsOnItem(int nFlags)
{
    return (nFlags & (wxTREE_HITTEST_ONITEM | wxTREE_HITTEST_ONITEMINDENT | wxTREE_HITTEST_ONITEMRIGHT |
                      wxTREE_HITTEST_ONITEMBUTTON)) != 0;
}

} // namespace

void CDriveView::BindDragGestures()
{
    m_hoverTimer.SetOwner(this, HOVER_TIMER_ID);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnHoverTick(); }, HOVER_TIMER_ID);
    m_scrollTimer.SetOwner(this, SCROLL_TIMER_ID);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ScrollLineInZone(); }, SCROLL_TIMER_ID);
    Bind(wxEVT_TREE_BEGIN_DRAG, &CDriveView::OnBeginDragEvent, this);
    Bind(wxEVT_TREE_BEGIN_RDRAG, &CDriveView::OnBeginDragEvent, this);
    Bind(wxEVT_LEFT_DOWN, &CDriveView::OnLeftDownForDrag, this);
    Bind(wxEVT_LEFT_UP, &CDriveView::OnLeftUpForDrag, this);
    Bind(wxEVT_RIGHT_DOWN, &CDriveView::OnRightDown, this);
    Bind(wxEVT_RIGHT_UP, &CDriveView::OnRightUp, this);
    SetDropTarget(new CTreeDropTarget(*this));
}

wxTreeItemId CDriveView::GetRootItemShown() const
{
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return root;
    if (!HasFlag(wxTR_HIDE_ROOT))
        return root;
    wxTreeItemIdValue cookie;
    return GetFirstChild(root, cookie);
}

// ---- dragging a folder

void CDriveView::OnLeftDownForDrag(wxMouseEvent& event)
{
    m_ptPress = event.GetPosition();
    m_bPressInTree = true;
    m_hPendingSelect = wxTreeItemId();
    int nFlags = 0;
    const wxTreeItemId item = HitTest(m_ptPress, nFlags);
    const bool bOnLabel = (nFlags & (wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL)) != 0;
    if (item.IsOk() && bOnLabel && item != GetSelection() && !event.ShiftDown() && !event.ControlDown()) {
        // Not skipped: the tree would select the item at the press, and a drag must leave the
        // selection (and the file list) where it was. A release without a drag selects it.
        SetFocus();
        m_hPendingSelect = item;
        return;
    }
    event.Skip();
}

void CDriveView::OnLeftUpForDrag(wxMouseEvent& event)
{
    m_bPressInTree = false;
    const wxTreeItemId item = m_hPendingSelect;
    m_hPendingSelect = wxTreeItemId();
    if (item.IsOk())
        SelectItem(item);
    // Always on to the tree: its release resets its count of drag motions.
    event.Skip();
}

void CDriveView::OnBeginDragEvent(wxTreeEvent& event)
{
    // Only a press in the tree drags from it: a button held down elsewhere (a list drag that did
    // not start) and pulled in here starts nothing.
    const bool bPressed = m_bPressInTree || m_bRightPending;
    m_hPendingSelect = wxTreeItemId();
    if (!bPressed)
        return;
    m_bPressInTree = false;
    // The item pressed, not the tree's current one.
    int nFlags = 0;
    wxTreeItemId item = HitTest(m_ptPress, nFlags);
    if (!item.IsOk() || !IsOnItem(nFlags))
        item = event.GetItem();
    m_bRightPending = false;
    BeginDragOf(item, event.GetEventType() == wxEVT_TREE_BEGIN_RDRAG);
}

void CDriveView::BeginDragOf(const wxTreeItemId& item, bool bRight)
{
    m_hSourceItem = item;
    m_strSourceOverride.clear();
    std::string strPath;
    if (!TreeItemPath(item, strPath)) {
        m_hSourceItem = wxTreeItemId();
        return;
    }
    IBrowserState::CDrop drop;
    drop.nKind = IBrowserState::EDropKind::FOLDER;
    drop.strFolder = strPath;
    std::unique_ptr<wxDataObject> pData = MakeBrowserDragData(drop, MakeFolderDragText(strPath));
    CBrowserDropSource source(*pData, this);
    const CDragImage image(this, source, GetItemImage(item), 1);
    m_bDragFromHere = true;
    SetOwnDragKeyState(bRight ? DRAG_KEY_RIGHT : DRAG_KEY_LEFT);
    source.DoDragDrop(wxDrag_AllowMove);
    SetOwnDragKeyState(0);
    m_bDragFromHere = false;
    // The drag loop took the button's release; without one the tree keeps counting the drag's
    // motion and starts no further drag with the right button (whose press it never sees).
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetEventObject(this);
    release.SetPosition(ScreenToClient(wxGetMousePosition()));
    GetEventHandler()->ProcessEvent(release);
}

// ---- the tree as drop target

void CDriveView::SetDropHighlightItem(const wxTreeItemId& item)
{
    if (m_hDropItem == item)
        return;
    // Drawn as a tint of the selection's colour behind the label, so that the item a drag is over
    // never looks like a second selection.
    if (m_hDropItem.IsOk())
        SetItemBackgroundColour(m_hDropItem, wxNullColour);
    m_hDropItem = item;
    if (m_hDropItem.IsOk())
        SetItemBackgroundColour(m_hDropItem, DropHighlightColour());
}

wxColour CDriveView::DropHighlightColour() const
{
    const wxColour selection = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour back = GetBackgroundColour();
    const auto mix = [](unsigned char a, unsigned char b) { return static_cast<unsigned char>((a * 35 + b * 65) / 100); };
    return wxColour(mix(selection.Red(), back.Red()), mix(selection.Green(), back.Green()),
                    mix(selection.Blue(), back.Blue()));
}

void CDriveView::RestoreSelection()
{
    if (m_hSelAtDragEnter.IsOk() && GetSelection() != m_hSelAtDragEnter)
        SelectItem(m_hSelAtDragEnter);
}

void CDriveView::StopHover()
{
    m_hoverTimer.Stop();
    m_hover.Reset();
}

void CDriveView::ShowOuterDropRefusal(bool bMixed)
{
    constexpr int SELECTION_WARNING_TEXT = 32774;
    const std::string strText = bMixed ? LoadString(SELECTION_WARNING_TEXT) : std::string(SEVERAL_FOLDERS_TEXT);
    const std::string strCaption = bMixed ? std::string("Selection Warning.") : LoadString(IDS_APP_TITLE);
    wxMessageDialog box(this, wxString::FromUTF8(strText), wxString::FromUTF8(strCaption), wxOK);
    box.ShowModal();
}

void CDriveView::DragEnter(uint32_t dwKeyState)
{
    m_nOuterSelKind = IBrowserState::SEL_NONE;
    m_hSelAtDragEnter = GetSelection();
    m_dwDragKeyState = dwKeyState;
    m_dwKeyStateAtLeave = 0;
    m_bLastOverAccepted = false;
}

EDragScroll CDriveView::DragScroll(const wxPoint& pt)
{
    const wxTreeItemId first = GetFirstVisibleItem();
    wxRect rcRow;
    if (!first.IsOk() || !GetBoundingRect(first, rcRow)) {
        StopScroll();
        return EDragScroll::NONE;
    }
    const EDragScroll nZone = DragScrollZone(pt.y, rcRow.GetHeight(), GetClientSize().GetHeight());
    if (nZone == EDragScroll::NONE) {
        StopScroll();
        return nZone;
    }
    // GTK asks again only when the pointer moves: a timer goes on scrolling while it stays.
    const bool bNewZone = nZone != m_nScrollZone;
    m_nScrollZone = nZone;
    if (bNewZone || !m_scrollTimer.IsRunning()) {
        // Posted: the first line scrolls after this drag-over has been answered.
        CallAfter([this] { ScrollLineInZone(); });
        m_scrollTimer.Start(SCROLL_PERIOD_MS);
    }
    return nZone;
}

void CDriveView::ScrollLineInZone()
{
    if (m_nScrollZone == EDragScroll::NONE)
        return;
    const wxTreeItemId first = GetFirstVisibleItem();
    wxRect rcRow;
    int nUnitX = 0;
    int nUnitY = 0;
    GetScrollPixelsPerUnit(&nUnitX, &nUnitY);
    if (!first.IsOk() || !GetBoundingRect(first, rcRow) || nUnitY <= 0)
        return;
    int nX = 0;
    int nY = 0;
    GetViewStart(&nX, &nY);
    const int nStep = std::max(1, (rcRow.GetHeight() + nUnitY - 1) / nUnitY);
    const int nTarget = m_nScrollZone == EDragScroll::LINE_UP ? nY - nStep : nY + nStep;
    Scroll(-1, std::max(0, nTarget));
}

void CDriveView::StopScroll()
{
    m_scrollTimer.Stop();
    m_nScrollZone = EDragScroll::NONE;
}

wxDragResult CDriveView::DragOver(const wxPoint& pt, bool bOffersData)
{
    int nFlags = 0;
    wxTreeItemId hit = HitTest(pt, nFlags);
    if (!IsOnItem(nFlags))
        hit = wxTreeItemId();
    const CDragHover::COver over = m_hover.Over(hit != m_hTargetItem, hit.IsOk());
    if (over.bStopTimer)
        m_hoverTimer.Stop();
    m_ptDrop = pt;
    // Over empty space the release drops nothing: no highlight there.
    if (!hit.IsOk())
        SetDropHighlightItem(wxTreeItemId());
    if (hit.IsOk()) {
        SetDropHighlightItem(hit);
        m_hTargetItem = hit;
        if (over.bStartTimer)
            m_hover.TimerStarted(m_hoverTimer.Start(HOVER_PERIOD_MS));
    }
    m_bLastOverAccepted = hit.IsOk() && hit != GetRootItemShown() && bOffersData;
    return m_bLastOverAccepted ? wxDragCopy : wxDragNone;
}

void CDriveView::OnHoverTick()
{
    if (!m_hover.Tick())
        return;
    m_hoverTimer.Stop();
    if (m_hDropItem.IsOk() && ItemHasChildren(m_hDropItem) && !IsExpanded(m_hDropItem))
        Expand(m_hDropItem);
}

void CDriveView::DragLeave()
{
    StopHover();
    StopScroll();
    SetDropHighlightItem(wxTreeItemId());
    RestoreSelection();
    m_dwKeyStateAtLeave = m_dwDragKeyState;
    m_dwDragKeyState = 0;
    m_bLastOverAccepted = false;
}

bool CDriveView::Drop(const CBrowserDropData::CReceived& received)
{
    const wxTreeItemId dropItem = m_hDropItem;
    SetDropHighlightItem(wxTreeItemId());
    RestoreSelection();
    StopHover();
    StopScroll();
    // GTK leaves the target just before it drops: the state of that leave is the drop's.
    const uint32_t dwKeyState = m_dwDragKeyState != 0 ? m_dwDragKeyState : m_dwKeyStateAtLeave;
    m_dwDragKeyState = 0;
    m_dwKeyStateAtLeave = 0;

    IBrowserState::CDrop drop;
    std::string strDropText;
    int nOuterSelKind = IBrowserState::SEL_NONE;
    m_nOuterSelKind = IBrowserState::SEL_NONE;
    if (!received.strPrivate.empty() && DecodePrivateDrag(received.strPrivate, drop)) {
        strDropText = DropTextOf(drop);
    } else if (!received.strUriList.empty()) {
        // From the desktop's file manager: one folder counts as a folder of the tree, files or
        // folders of one folder as rows of the list; others are refused, with a word why.
        std::vector<std::string> lstPaths;
        const COuterDrop outer = ParseLocalUriList(received.strUriList, lstPaths)
                                     ? ClassifyDroppedPaths(lstPaths, IsFolderPath)
                                     : COuterDrop();
        switch (outer.nResult) {
        case COuterDrop::EResult::FOLDER:
        case COuterDrop::EResult::NAMES:
            drop = outer.drop;
            strDropText = DropTextOf(drop);
            nOuterSelKind = outer.nSelKind;
            break;
        case COuterDrop::EResult::SEVERAL_FOLDERS:
        case COuterDrop::EResult::MIXED:
            if (dropItem.IsOk() && dropItem != GetRootItemShown()) {
                const bool bMixed = outer.nResult == COuterDrop::EResult::MIXED;
                CallAfter([this, bMixed] { ShowOuterDropRefusal(bMixed); });
            }
            break;
        case COuterDrop::EResult::NONE:
            break;
        }
    } else if (ParseDropText(received.strText, strDropText)) {
        drop = DropFromText(strDropText, GetCurrentPath());
    }
    if (drop.nKind == IBrowserState::EDropKind::NONE && strDropText.empty()) {
        m_strDropText.clear();
        m_drop = {};
        return false;
    }
    if (!dropItem.IsOk() || dropItem == GetRootItemShown())
        return false;
    m_strDropText = strDropText;
    m_drop = drop;
    m_hTargetItem = dropItem;
    // Rows dropped from another program: their kind and folder stand for the list's until the
    // selection or the next drag changes.
    m_nOuterSelKind = nOuterSelKind;
    // A folder dragged from elsewhere is the source of what the dialogs set up.
    if (drop.nKind == IBrowserState::EDropKind::FOLDER && !m_bDragFromHere)
        m_strSourceOverride = drop.strFolder;

    std::string strTarget;
    const EFolderDropWarning nWarning = drop.nKind == IBrowserState::EDropKind::FOLDER && TreeItemPath(dropItem, strTarget)
                                            ? FolderDropWarning(drop.strFolder, strTarget)
                                            : EFolderDropWarning::NONE;
    // A drop whose button is not known (no bit) is a left drop.
    const bool bRight = (dwKeyState & DRAG_KEY_RIGHT) != 0;
    const wxPoint ptScreen = ClientToScreen(m_ptDrop);
    // wx holds back its own events until the drag loop has returned: the box, the menu and the
    // command come after it.
    CallAfter([this, nWarning, strTarget, bRight, ptScreen] { AfterDrop(nWarning, strTarget, bRight, ptScreen); });
    return true;
}

void CDriveView::AfterDrop(EFolderDropWarning nWarning, const std::string& strTarget, bool bRight,
                           const wxPoint& ptScreen)
{
    if (nWarning != EFolderDropWarning::NONE) {
        const std::string strText = nWarning == EFolderDropWarning::SAME_FOLDER ? LoadString(SAME_FOLDER_MESSAGE)
                                                                                : SubFolderDropWarningText(strTarget);
        wxMessageDialog box(this, ToDisplayText(strText), wxString::FromUTF8(LoadString(IDS_APP_TITLE)), wxOK);
        box.ShowModal();
    }
    if (bRight) {
        const int nChosen = ShowBrowserPopup(GetMainWindow(*this),
                                             {ID_DROP_ADD_FILE_TYPES, ID_DROP_ADD_DEFAULT, ID_DROP_ADD_ALL_DEFAULTS},
                                             ptScreen);
        if (nChosen != 0)
            OnMenuCommand(nChosen);
        return;
    }
    RunDropCommand(LeftDropCommand(m_strDropText));
}

void CDriveView::RunDropCommand(EDropCommand nCommand)
{
    switch (nCommand) {
    case EDropCommand::FILE_TYPES_TO_TREE:
        PostBrowserCommand(this, ID_ADD_FILE_TYPES);
        break;
    case EDropCommand::FILE_TYPES:
        PostBrowserCommand(GetMainWindow(*this), ID_ADD_FILE_TYPES);
        break;
    case EDropCommand::COPY:
        PostBrowserCommand(GetMainWindow(*this), ID_ADD_COPY);
        break;
    case EDropCommand::DEFAULT:
        PostBrowserCommand(GetMainWindow(*this), ID_ADD_DEFAULT);
        break;
    case EDropCommand::ALL_TYPES_DEFAULT:
        PostBrowserCommand(GetMainWindow(*this), ID_ADD_ALL_TYPES_DEFAULT);
        break;
    case EDropCommand::NONE:
        break;
    }
}

// ---- menus and Delete

void CDriveView::OnMenuCommand(int nId)
{
    if (nId == ID_TREE_DELETE_SETUP) {
        m_bDeleteMode = true;
        SendBrowserCommand(GetMainWindow(*this), ID_ADD_FILE_TYPES);
        m_bDeleteMode = false;
        return;
    }
    RunDropCommand(DropMenuCommand(nId, m_strDropText));
}

void CDriveView::OnRightDown(wxMouseEvent& event)
{
    // Not skipped: the tree would select the item and GTK would show the context menu at the
    // press, leaving no right-button drag. The click is handled at the release.
    SetFocus();
    m_ptPress = event.GetPosition();
    m_bRightPending = true;
    m_hPendingSelect = wxTreeItemId();
}

void CDriveView::OnRightUp(wxMouseEvent& event)
{
    if (!m_bRightPending) {
        event.Skip();
        return;
    }
    m_bRightPending = false;
    RightClickAt(event.GetPosition());
}

void CDriveView::RightClickAt(const wxPoint& pt)
{
    int nFlags = 0;
    const wxTreeItemId item = HitTest(pt, nFlags);
    m_hSourceItem = item.IsOk() && IsOnItem(nFlags) ? item : wxTreeItemId();
    m_strSourceOverride.clear();
    if (!m_hSourceItem.IsOk() || m_hSourceItem == GetRootItemShown())
        return;
    m_hMenuItem = m_hSourceItem;
    // The item the menu is for is marked while the menu is open.
    SetDropHighlightItem(m_hSourceItem);
    Update();
    const int nChosen = ShowBrowserPopup(GetMainWindow(*this), {ID_TREE_DELETE_SETUP}, ClientToScreen(pt));
    SetDropHighlightItem(wxTreeItemId());
    if (nChosen == 0) {
        // Dismissed: a later Delete acts on the selected folder, not on this one.
        m_hMenuItem = wxTreeItemId();
        return;
    }
    OnMenuCommand(nChosen);
}

void CDriveView::OnDeleteSelected()
{
    if (!m_bHasFocus || !GetSelection().IsOk())
        return;
    // "My Computer" and other items without a folder of their own have nothing to delete: no
    // dialog (it would open on whatever folder its previous use left in it).
    std::string strPath;
    if (GetSelection() == GetRootItemShown() || !TreeItemPath(GetSelection(), strPath) || strPath.empty())
        return;
    m_bDeleteMode = true;
    SendBrowserCommand(GetMainWindow(*this), ID_ADD_FILE_TYPES);
    m_bDeleteMode = false;
}
