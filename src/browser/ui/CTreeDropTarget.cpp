#include "browser/ui/CTreeDropTarget.h"

#include "browser/ui/CBrowserDragData.h"
#include "browser/ui/CDriveView.h"

#include <wx/utils.h>

CTreeDropTarget::CTreeDropTarget(CDriveView& tree)
    : wxDropTarget(new CBrowserDropData)
    , m_tree(tree)
{
}

unsigned int CTreeDropTarget::PointerKeyState()
{
    const wxMouseState state = wxGetMouseState();
    unsigned int dwState = 0;
    if (state.LeftIsDown())
        dwState |= CDriveView::DRAG_KEY_LEFT;
    if (state.RightIsDown())
        dwState |= CDriveView::DRAG_KEY_RIGHT;
    if (state.ShiftDown())
        dwState |= CDriveView::DRAG_KEY_SHIFT;
    if (state.ControlDown())
        dwState |= CDriveView::DRAG_KEY_CTRL;
    return dwState;
}

wxDragResult CTreeDropTarget::OnEnter(wxCoord, wxCoord, wxDragResult)
{
    // GTK reports the held button at the enter of another program's drag too (left or right,
    // though that program holds the grab); at the leave and the drop the button is already up,
    // so the enter's state is the drop's.
    const unsigned int dwOwn = GetOwnDragKeyState();
    m_tree.DragEnter(dwOwn != 0 ? dwOwn : PointerKeyState());
    return wxDragNone;
}

wxDragResult CTreeDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult)
{
    const wxPoint pt(x, y);
    m_tree.DragScroll(pt);
    return m_tree.DragOver(pt, GetMatchingPair() != wxDF_INVALID);
}

void CTreeDropTarget::OnLeave()
{
    m_tree.DragLeave();
}

bool CTreeDropTarget::OnDrop(wxCoord x, wxCoord y)
{
    // Only where the last drag-over answered an effect; otherwise the drag ends as a leave.
    if (m_tree.DragOver(wxPoint(x, y), GetMatchingPair() != wxDF_INVALID) != wxDragNone)
        return true;
    m_tree.DragLeave();
    return false;
}

wxDragResult CTreeDropTarget::OnData(wxCoord, wxCoord, wxDragResult nDefault)
{
    CBrowserDropData::CReceived received;
    if (GetData())
        received = static_cast<CBrowserDropData*>(GetDataObject())->TakeReceived();
    return m_tree.Drop(received) ? (nDefault == wxDragNone ? wxDragCopy : nDefault) : wxDragNone;
}

CRefuseDropTarget::CRefuseDropTarget()
    : wxDropTarget(new wxTextDataObject)
{
}
