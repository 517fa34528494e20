#pragma once
// The row area of CListViewEx: the window below the header that is painted, scrolled, clicked and
// typed at. It keeps no state of its own; everything goes to its list.
#include <wx/window.h>

class CListViewEx;

class CListRowArea : public wxWindow {
public:
    CListRowArea(CListViewEx* pList);

    // Repaints at once the regions invalidated so far (used for focus changes).
    void PaintNow() { Update(); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnButtonUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void EndPress();
    void OnContextMenu(wxContextMenuEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    CListViewEx* m_pList;
    int m_nWheelRest = 0;
    // The press a drag may start from: the row (-1: none), the point, which button.
    int m_nPressRow = -1;
    wxPoint m_ptPress;
    bool m_bPressRight = false;
    bool m_bPressed = false;
    // A plain click on a row of a larger selection, done at the release unless a drag began.
    int m_nDeferredClick = -1;
};
