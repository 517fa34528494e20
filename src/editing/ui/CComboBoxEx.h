#pragma once
// The speed typing box: a combo box with an edit field whose text completes, as the user types, to
// the first drop-down item that begins with it (ignoring ASCII case), the completed part selected.
// Delete and Backspace switch completion off until the next other key. Our own completion
// (CSpeedBoxCompletion), not GTK's pop-up. User-interface thread only.
#include "editing/forms/CSpeedBoxCompletion.h"

#include <wx/combobox.h>

#include <string>
#include <vector>

class CComboBoxEx : public wxComboBox {
public:
    CComboBoxEx(wxWindow* pParent, wxWindowID nId, const wxPoint& pos, const wxSize& size);

    // The drop-down items, in list order; more than EAGER_ITEMS are put in when it first opens.
    static constexpr size_t EAGER_ITEMS = 500;
    void SetListItems(const std::vector<std::string>& lstItems);
    // The edit text as bytes (UTF-8 of what is shown).
    std::string GetTextBytes() const;
    // Sets the edit text without completing it.
    void SetTextBytes(const std::string& strText);

    bool IsCompleteOnEdit() const { return m_completion.IsCompleteOnEdit(); }

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);
    void Complete(const std::string& strTyped);
    void AppendItems(const std::vector<std::string>& lstItems);
    void OnDropDown(wxCommandEvent& event);

    CSpeedBoxCompletion m_completion;
    bool m_bSetting = false;   // our own change of the text: no completion
    std::vector<std::string> m_lstPending;   // items the drop-down has not been given yet
};
