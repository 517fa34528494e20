#pragma once
// The About box: the icon, the product and version, the company, and OK.
#include <wx/dialog.h>

class CAboutDlg : public wxDialog {
public:
    explicit CAboutDlg(wxWindow* pParent);
};
