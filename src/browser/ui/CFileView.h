#pragma once
// The file list pane. For now an empty pane of the right kind: it is in the layout and the command
// route and takes the five view styles (110 to 114, checked in the menus); the list itself comes
// with the browser.
#include "model/ui/CQMRView.h"

#include <wx/window.h>

class CFileView : public wxWindow, public CQMRView {
public:
    explicit CFileView(wxWindow* pParent);

    int GetViewKind() const override { return VIEW_FILE_LIST; }
    wxWindow* GetViewWindow() override { return this; }
    bool OnCommand(int nId) override;
    bool OnUpdateCommand(int nId, wxUpdateUIEvent& event) override;
    bool AcceptsFocus() const override { return true; }

    int GetViewStyleCommand() const { return m_nStyleCommand; }

private:
    int m_nStyleCommand;   // the checked view style, 110 to 114
};
