#pragma once
// The platform's file-open picker behind an interface: GTK's picker returns no path under wx's
// testing hook, so tests give a stub. One process-wide picker; none restores the real one.
#include <string>

class wxString;
class wxWindow;

class IFilePicker {
public:
    virtual ~IFilePicker() = default;
    // Shows a file-open picker titled strTitle in strFolder (may be empty) with a wx wildcard
    // ("QMR Files (*.qmr)|*.qmr|..."; empty: every file). True and the chosen path on OK.
    virtual bool ChooseOpenPath(wxWindow* pParent, const wxString& strTitle, const std::string& strFolder,
                                const wxString& strWildcard, std::string& strPath) = 0;
};

// The picker in use: the one set, else the platform's.
IFilePicker& GetFilePicker();
// Not owned; must outlive its use. None restores the platform's picker.
void SetFilePicker(IFilePicker* pPicker);
