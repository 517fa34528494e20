#pragma once
// The drive tree as a drop target: wx's drop-target calls turned into the tree's drag operations
// (CDriveView::DragEnter and the rest). The key and button state at the enter comes from the drag
// this program runs, else from the pointer (other programs' drags). User-interface thread only
// (inside the drag loop).
#include <wx/dnd.h>

class CDriveView;

class CTreeDropTarget : public wxDropTarget {
public:
    explicit CTreeDropTarget(CDriveView& tree);

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult nDefault) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult nDefault) override;
    void OnLeave() override;
    bool OnDrop(wxCoord x, wxCoord y) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult nDefault) override;

    // The key and button state now (CDriveView::DRAG_KEY_* bits) as the pointer reports it.
    static unsigned int PointerKeyState();

private:
    CDriveView& m_tree;
};

// The file list takes no drop: every drag over it answers no effect.
class CRefuseDropTarget : public wxDropTarget {
public:
    CRefuseDropTarget();
    wxDragResult OnDragOver(wxCoord, wxCoord, wxDragResult) override { return wxDragNone; }
    bool OnDrop(wxCoord, wxCoord) override { return false; }
    wxDragResult OnData(wxCoord, wxCoord, wxDragResult) override { return wxDragNone; }
};
