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
    void OnContextMenu(wxContextMenuEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    CListViewEx* m_pList;
    int m_nWheelRest = 0;
};
