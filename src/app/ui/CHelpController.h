#pragma once
// The help viewer: wx's HTML help controller, its window laid out before GTK first sizes it.
// User-interface thread only.
#include <wx/html/helpctrl.h>

class CHelpController : public wxHtmlHelpController {
public:
    explicit CHelpController(wxWindow* pParent) : wxHtmlHelpController(wxHF_DEFAULT_STYLE, pParent) {}

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* pData) override;
};
