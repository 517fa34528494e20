#pragma once
// The drive and folder tree pane. For now an empty pane of the right kind: it is in the layout and
// the command route, takes Refresh, and writes its size when it closes, so the frame's layout rules
// are real; the tree itself comes with the browser.
#include "model/ui/CQMRView.h"

#include <wx/window.h>

class CDriveView : public wxWindow, public CQMRView {
public:
    explicit CDriveView(wxWindow* pParent);
    // Writes "DriveViewSizeX" and "DriveViewSizeY" (the window size) unless the frame is minimised.
    ~CDriveView() override;

    int GetViewKind() const override { return VIEW_DRIVE_TREE; }
    wxWindow* GetViewWindow() override { return this; }
    bool OnCommand(int nId) override;
    bool AcceptsFocus() const override { return true; }
};
