#pragma once
// The one builder of the program's dialogs: creates the controls of a dialog template (settings/
// DlgTemplate.h) at their dialog-unit places in template (tab) order, finds them by template id, and
// sets them from a form's states (shown, enabled, checked, moved). Ids 1 and 2 become wxID_OK and
// wxID_CANCEL, and the OK button is the default one unless the template names another, so Enter
// presses it and Escape presses Cancel. GTK's controls often need more room than the template's
// rows give: each grows to its least size, centred on its row. User-interface thread only.
#include "settings/DlgTemplate.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class wxArrayString;
class wxDialog;
class wxListBox;
class wxWindow;

class CDlgBuilder {
public:
    // Makes a control the default kinds do not (the speed box); null: the default one.
    using Factory = std::function<wxWindow*(const CDlgItem& item, const wxPoint& pos, const wxSize& size)>;

    // Sets the dialog's title and client size from the template, then creates its controls.
    void Create(wxDialog* pDialog, const CDlgTemplate& dlg, const Factory& factory = {});
    // Creates the controls of the items in a window whose size is already set.
    void Create(wxWindow* pParent, std::span<const CDlgItem> items, const Factory& factory = {});

    static int ToWindowId(int nTemplateId);
    // Puts lstTexts in a list box in place of what it held. GTK measures every row of a list at its
    // first showing (20,000 names: 0.6 s before a dialog shows): a list of many rows gets rows of
    // one height and a column as wide as its widest texts instead.
    static void SetListRows(wxListBox* pList, const wxArrayString& lstTexts);
    wxWindow* Find(int nTemplateId) const;
    template <typename T>
    T* Get(int nTemplateId) const { return dynamic_cast<T*>(Find(nTemplateId)); }

    // Shows, enables, checks and places every control as the form says; the client size in dialog
    // units is nWidth by nHeight.
    void Apply(const std::vector<CControlState>& lstStates, int nWidth, int nHeight);
    // Moves a control to the top nY (dialog units), keeping its offset from its row.
    void PlaceAt(int nTemplateId, int nY);
    // Grows a control to its least size again (after its label changed).
    void FitToLeastSize(int nTemplateId);

    // Checks nChecked among a radio group's buttons (the first of lstIds is the group's first), or
    // none of them when nChecked is not one of them.
    void CheckRadio(std::initializer_list<int> lstIds, int nChecked) const;

    // An edit box's text as bytes: the form's own bytes while the box shows them unchanged, else the
    // UTF-8 of what the user typed.
    std::string ReadText(int nTemplateId, const std::string& strFormBytes) const;
    void SetText(int nTemplateId, const std::string& strBytes);

private:
    void FitAt(size_t nIndex);
    wxWindow* MakeControl(const CDlgItem& item, const wxPoint& pos, const wxSize& size, bool bDefault);

    wxWindow* m_pParent = nullptr;
    std::vector<const CDlgItem*> m_lstItems;
    std::vector<wxWindow*> m_lstWindows;
    std::vector<int> m_lstOffsets;          // pixels between a control's top and its row's
    std::vector<std::pair<int, wxWindow*>> m_lstRadioNone;   // first radio id -> the group's hidden "none"
    int m_nGroupRadio = 0;                  // the first radio id of the group being created
};

// Ends a modal dialog with the code; outside a modal loop (under the testing hook) only sets it.
void EndDialogWith(wxDialog* pDialog, int nCode);

// Shows a form's messages in order, each in a box with one OK button over the window.
void ShowDlgMessages(wxWindow* pParent, const std::vector<CDlgMessage>& lstMessages);
void ShowDlgMessage(wxWindow* pParent, const CDlgMessage& message);
