#pragma once
// Building a dialog from a template table: every control created at its place in dialog units, in
// tab order, and the helpers the setup dialogs share for ending and for byte-exact text boxes.
#include "editing/forms/DlgTemplate.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDialog;
class wxTextEntry;
class wxWindow;

// The wx id of a template id: 1 and 2 (OK and Cancel) are wxID_OK and wxID_CANCEL.
int ToWxId(int nTemplateId);

// Makes a combo box of the dialog's own kind (the speed typing box) at the place given.
using ComboFactory = std::function<wxWindow*(const CDlgTemplateItem& item, const wxPoint& pos, const wxSize& size)>;

// Creates the controls, sets the dialog's client size and title from the template and returns the
// controls by template id. Hidden and disabled template states are applied. Without a factory a
// combo box is a plain wxComboBox.
std::map<int, wxWindow*> CreateTemplateControls(wxDialog* pDialog, const CDlgTemplate& dlg,
                                                const ComboFactory& fnMakeCombo = {});

// Grows a control to at least its best size (GTK's least size for check boxes and radio buttons).
void FitToLeastSize(wxWindow* pControl);

// Radio buttons one after another in the template form one group; after it comes a hidden button
// of the group, kept under this key, that stands for "none checked".
constexpr int RadioNoneKey(int nFirstRadioId) { return 100000 + nFirstRadioId; }
// Checks nChecked among the group's buttons (the first of lstIds is the group's first), or none of
// them when nChecked is not one of them.
void ShowRadioGroup(const std::map<int, wxWindow*>& mapControls, std::initializer_list<int> lstIds, int nChecked);

// Ends a modal dialog with the code; outside a modal loop (under the testing hook) only sets it.
void EndDialogWith(wxDialog* pDialog, int nCode);

// Shows a message box with one OK button over the dialog.
void ShowOkBox(wxWindow* pParent, const std::string& strText, const std::string& strCaption);

// A text box that shows bytes: reading it back gives the same bytes unless the user changed the
// text (then its UTF-8).
class CBytesBox {
public:
    explicit CBytesBox(wxTextEntry* pBox = nullptr) : m_pBox(pBox) {}
    void Set(const std::string& strBytes);
    std::string Get() const;

private:
    wxTextEntry* m_pBox;
    std::string m_strBytes;
    wxString m_strShown;
};
