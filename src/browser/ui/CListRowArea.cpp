#include "browser/ui/CListRowArea.h"

#include "browser/ui/CListViewEx.h"
#include "browser/ui/IListPresentation.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>

CListRowArea::CListRowArea(CListViewEx* pList)
    : wxWindow(pList, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxWANTS_CHARS | wxBORDER_NONE)
    , m_pList(pList)
{
    // Every pixel is painted by the list; no erase before.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CListRowArea::OnPaint, this);
    Bind(wxEVT_SIZE, &CListRowArea::OnSize, this);
    Bind(wxEVT_MOUSEWHEEL, &CListRowArea::OnMouseWheel, this);
    Bind(wxEVT_LEFT_DOWN, &CListRowArea::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CListRowArea::OnLeftDClick, this);
    Bind(wxEVT_RIGHT_DOWN, &CListRowArea::OnRightDown, this);
    Bind(wxEVT_LEFT_UP, &CListRowArea::OnButtonUp, this);
    Bind(wxEVT_RIGHT_UP, &CListRowArea::OnButtonUp, this);
    Bind(wxEVT_MOTION, &CListRowArea::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CListRowArea::OnCaptureLost, this);
    Bind(wxEVT_CONTEXT_MENU, &CListRowArea::OnContextMenu, this);
    Bind(wxEVT_KEY_DOWN, &CListRowArea::OnKeyDown, this);
    Bind(wxEVT_SET_FOCUS, &CListRowArea::OnSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CListRowArea::OnKillFocus, this);
}

void CListRowArea::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    m_pList->DrawRowArea(dc, GetUpdateRegion().GetBox());
}

void CListRowArea::OnSize(wxSizeEvent& event)
{
    // The list placed us; it keeps the width for stretching the rows.
    m_pList->m_nClientWidth = GetClientSize().GetWidth();
    event.Skip();
}

void CListRowArea::OnMouseWheel(wxMouseEvent& event)
{
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL) {
        m_pList->ScrollToX(m_pList->m_nScrollX + event.GetWheelRotation() / 4);
        return;
    }
    // Three rows a notch, as the platform's lists scroll.
    m_nWheelRest += event.GetWheelRotation();
    const int nDelta = std::max(event.GetWheelDelta(), 1);
    const int nNotches = m_nWheelRest / nDelta;
    m_nWheelRest -= nNotches * nDelta;
    if (nNotches != 0)
        m_pList->ScrollToRow(m_pList->m_nTopRow - 3 * nNotches);
}

void CListRowArea::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    const int nRow = m_pList->HitTest(event.GetPosition() + GetPosition());
    m_pList->OnBeforeClick(nRow, event.ControlDown());
    EndPress();
    m_bPressed = true;
    m_bPressRight = false;
    m_nPressRow = nRow;
    m_ptPress = event.GetPosition();
    if (nRow >= 0 && !event.ControlDown() && !event.ShiftDown() && m_pList->IsSelected(nRow) &&
        m_pList->GetSelectedCount() > 1) {
        // The selection may be dragged as it is; a release without a drag selects the row alone.
        m_nDeferredClick = nRow;
    } else if (m_pList->m_selection.Click(nRow, event.ControlDown(), event.ShiftDown())) {
        Refresh(false);
        m_pList->OnSelectionChanged();
    }
    // Not when the button is up already (a box shown before the click let it go).
    if (!HasCapture() && wxGetMouseState().LeftIsDown())
        CaptureMouse();
    event.Skip(); // the focus change and the window manager's handling
}

void CListRowArea::OnButtonUp(wxMouseEvent& event)
{
    const bool bWasRight = m_bPressed && m_bPressRight;
    const int nDeferred = m_nDeferredClick;
    EndPress();
    if (nDeferred >= 0 && m_pList->m_selection.Click(nDeferred, false, false)) {
        Refresh(false);
        m_pList->OnSelectionChanged();
    }
    if (bWasRight && event.RightUp())
        m_pList->OnItemContextMenu(ClientToScreen(event.GetPosition()));
    event.Skip();
}

void CListRowArea::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (!m_bPressed || m_nPressRow < 0 || !event.Dragging())
        return;
    const wxPoint ptDelta = event.GetPosition() - m_ptPress;
    int nDragX = wxSystemSettings::GetMetric(wxSYS_DRAG_X, this);
    int nDragY = wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this);
    nDragX = nDragX > 0 ? nDragX : 4;
    nDragY = nDragY > 0 ? nDragY : 4;
    if (std::abs(ptDelta.x) < nDragX && std::abs(ptDelta.y) < nDragY)
        return;
    const int nRow = m_nPressRow;
    const bool bRight = m_bPressRight;
    // The drag takes the selection as it is: the deferred click is dropped.
    m_nDeferredClick = -1;
    EndPress();
    m_pList->OnBeginDrag(nRow, bRight);
    // No drag ran (the selection may not be dragged) and the button is still down: the list keeps
    // the pointer until the release, so that no other window takes the held button for a drag.
    const wxMouseState state = wxGetMouseState();
    if ((bRight ? state.RightIsDown() : state.LeftIsDown()) && !HasCapture()) {
        m_bPressed = true;
        m_bPressRight = bRight;
        CaptureMouse();
    }
}

void CListRowArea::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_bPressed = false;
    m_nPressRow = -1;
    m_nDeferredClick = -1;
}

void CListRowArea::EndPress()
{
    m_bPressed = false;
    m_nPressRow = -1;
    m_nDeferredClick = -1;
    if (HasCapture())
        ReleaseMouse();
}

void CListRowArea::OnLeftDClick(wxMouseEvent& event)
{
    const int nRow = m_pList->HitTest(event.GetPosition() + GetPosition());
    m_pList->OnItemDoubleClick(nRow);
}

void CListRowArea::OnRightDown(wxMouseEvent& event)
{
    SetFocus();
    const int nRow = m_pList->HitTest(event.GetPosition() + GetPosition());
    const bool bChanged = nRow >= 0 ? m_pList->m_selection.RightClick(nRow) : false;
    if (bChanged) {
        Refresh(false);
        m_pList->OnSelectionChanged();
    }
    EndPress();
    m_bPressed = true;
    m_bPressRight = true;
    m_nPressRow = nRow;
    m_ptPress = event.GetPosition();
    if (!HasCapture() && wxGetMouseState().RightIsDown())
        CaptureMouse();
    // Not skipped: GTK would make the context-menu event at the press, which leaves no right-button
    // drag; the menu comes at the release (OnButtonUp), as the platform's lists show it.
}

void CListRowArea::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint ptScreen = event.GetPosition();
    if (ptScreen == wxDefaultPosition) {
        // From the keyboard: at the focus row, or the top left corner.
        const int nFocus = m_pList->GetFocusedItem();
        wxPoint pt(4, 4);
        if (nFocus >= 0)
            pt = m_pList->GetRowRect(nFocus).GetBottomLeft() - GetPosition() + wxPoint(8, 0);
        ptScreen = ClientToScreen(pt);
    }
    m_pList->OnItemContextMenu(ptScreen);
}

void CListRowArea::OnKeyDown(wxKeyEvent& event)
{
    if (m_pList->OnListKey(event))
        return;
    const int nCount = m_pList->GetItemCount();
    const int nFocus = m_pList->GetFocusedItem();
    const bool bCtrl = event.ControlDown();
    const bool bShift = event.ShiftDown();
    if (event.GetKeyCode() == WXK_SPACE) {
        if (!bCtrl && !bShift) {
            // A plain space may be a shortcut of the frame; the list selects the focus row and passes it on.
            if (m_pList->m_selection.SpaceOnFocus(false)) {
                m_pList->RefreshItem(nFocus);
                m_pList->OnSelectionChanged();
            }
            event.Skip();
            return;
        }
        if (bCtrl && m_pList->m_selection.SpaceOnFocus(true)) {
            m_pList->RefreshItem(nFocus);
            m_pList->OnSelectionChanged();
        }
        return;
    }
    // The arrows, pages, Home and End, as the presentation lays the items out; Delete, Ctrl+E and
    // the rest belong to the frame's accelerators.
    int nTarget = m_pList->m_pPresentation->GetKeyTarget(event.GetKeyCode(), nFocus);
    if (nTarget == -2) {
        event.Skip();
        return;
    }
    if (nCount == 0)
        return;
    nTarget = std::clamp(nTarget, 0, nCount - 1);
    if (m_pList->m_selection.MoveFocus(nTarget, bCtrl, bShift)) {
        Refresh(false);
        m_pList->OnSelectionChanged();
    }
    m_pList->EnsureVisible(nTarget);
}

void CListRowArea::OnSetFocus(wxFocusEvent& event)
{
    event.Skip();
    m_pList->HandleFocusChange(true, event.GetWindow());
}

void CListRowArea::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    m_pList->HandleFocusChange(false, event.GetWindow());
}
