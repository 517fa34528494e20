#pragma once
// "Select File": the platform's file-open picker over every file, for the script entry dialog.
#include <string>

class wxWindow;

class COpenDialog {
public:
    explicit COpenDialog(wxWindow* pParent);

    // Shows the picker; whatever the answer, strPath becomes the chosen path (empty when
    // cancelled). Returns wxID_OK or wxID_CANCEL.
    int DoModalGetPath(std::string& strPath);

private:
    wxWindow* m_pParent;
};
