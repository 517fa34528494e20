/*
 * Turns a template table into live wx controls and returns them in a map keyed by template id.
 * Items are created in table order, which also decides how radio buttons are grouped; each group
 * gets an extra hidden button in the same map, which ShowRadioGroup uses to show "none checked".
 * CBytesBox keeps the original bytes beside the text shown for them, so that text left alone reads
 * back as those bytes.
 */
#include "editing/ui/DlgTemplateControls.h"

#include "resources/DisplayText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

int ToWxId(int nTemplateId)
{
    if (nTemplateId == 1)
        return wxID_OK;
    if (nTemplateId == 2)
        return wxID_CANCEL;
    return nTemplateId;
}

void FitToLeastSize(wxWindow* pControl)
{
    wxSize size = pControl->GetSize();
    // IncTo raises width and height separately: a 50 by 10 control with a best size of 40 by 17
    // becomes 50 by 17.
    size.IncTo(pControl->GetBestSize());
    if (size != pControl->GetSize())
        pControl->SetSize(size);
}

std::map<int, wxWindow*> CreateTemplateControls(wxDialog* pDialog, const CDlgTemplate& dlg,
                                                const ComboFactory& fnMakeCombo)
{
    std::map<int, wxWindow*> mapControls;
    pDialog->SetTitle(dlg.m_pszTitle);
    int nGroupRadio = 0;   // the first radio button of the run being created, 0 outside a run
    auto endRadioGroup = [&] {
        if (nGroupRadio == 0)
            return;
        // GTK cannot uncheck a radio button by itself: a hidden button of the same group is checked
        // instead when the form wants none of them.
        auto* pNone = new wxRadioButton(pDialog, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(1, 1));
        pNone->Hide();
        mapControls[RadioNoneKey(nGroupRadio)] = pNone;
        nGroupRadio = 0;
    };
    for (const CDlgTemplateItem& item : dlg.m_items) {
        // The run is closed before the next control is made, so the hidden button directly follows
        // the run's last radio button and joins its group.
        if (item.m_nKind != EDlgItemKind::RADIO)
            endRadioGroup();
        const wxPoint pos = wxDLG_UNIT(pDialog, wxPoint(item.m_nX, item.m_nY));
        const wxSize size = wxDLG_UNIT(pDialog, wxSize(item.m_nWidth, item.m_nHeight));
        const int nId = ToWxId(item.m_nId);
        wxWindow* pControl = nullptr;
        switch (item.m_nKind) {
        case EDlgItemKind::LABEL:
            pControl = new wxStaticText(pDialog, nId, item.m_pszText, pos, size, wxST_NO_AUTORESIZE);
            break;
        case EDlgItemKind::EDIT:
            pControl = new wxTextCtrl(pDialog, nId, wxString(), pos, size);
            break;
        case EDlgItemKind::BUTTON:
            pControl = new wxButton(pDialog, nId, item.m_pszText, pos, size);
            break;
        case EDlgItemKind::CHECK:
            pControl = new wxCheckBox(pDialog, nId, item.m_pszText, pos, size);
            break;
        case EDlgItemKind::RADIO:
            // wxRB_GROUP on the first button starts a new group; those that follow without it join
            // that group.
            pControl = new wxRadioButton(pDialog, nId, item.m_pszText, pos, size, nGroupRadio == 0 ? wxRB_GROUP : 0);
            // The template id is kept, not the wx id, because ShowRadioGroup builds the same key
            // from template ids.
            if (nGroupRadio == 0)
                nGroupRadio = item.m_nId;
            break;
        case EDlgItemKind::GROUP:
            pControl = new wxStaticBox(pDialog, nId, item.m_pszText, pos, size);
            break;
        case EDlgItemKind::COMBO: {
            // The template's height is the dropped-down list's; the box itself is one line high.
            const wxSize boxSize(size.x, -1);
            if (fnMakeCombo) {
                // The factory gets the template's full size, including the height of the
                // dropped-down list, and not the one-line box size.
                pControl = fnMakeCombo(item, pos, size);
                break;
            }
            pControl = new wxComboBox(pDialog, nId, wxString(), pos, boxSize, 0, nullptr, wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
            break;
        }
        case EDlgItemKind::LISTBOX:
            pControl = new wxListBox(pDialog, nId, pos, size, 0, nullptr, wxLB_MULTIPLE | wxLB_NEEDED_SB);
            break;
        }
        // GTK needs a few pixels more for some check boxes and radio buttons than the template's
        // size gives (it complains when it must allocate less than their least size).
        if (item.m_nKind == EDlgItemKind::CHECK || item.m_nKind == EDlgItemKind::RADIO)
            FitToLeastSize(pControl);
        if (item.m_bHidden)
            pControl->Hide();
        if (item.m_bDisabled)
            pControl->Disable();
        // The key is the template id, so a Cancel button is found under 2 although its wx id is
        // wxID_CANCEL. Where items share an id, the last one stays in the map.
        mapControls[item.m_nId] = pControl;
    }
    // A run at the very end of the template has no later item to close it.
    endRadioGroup();
    pDialog->SetClientSize(wxDLG_UNIT(pDialog, wxSize(dlg.m_nWidth, dlg.m_nHeight)));
    return mapControls;
}

void ShowRadioGroup(const std::map<int, wxWindow*>& mapControls, std::initializer_list<int> lstIds, int nChecked)
{
    // The list must not be empty, and the id to check must be in the map, as at() throws
    // otherwise.
    for (int nId : lstIds) {
        if (nId == nChecked) {
            dynamic_cast<wxRadioButton*>(mapControls.at(nId))->SetValue(true);
            return;
        }
    }
    // For the ids 10 and 11 with nChecked 0, this looks up key 100010. Checking that hidden button
    // unchecks the visible ones; if the map has no such key, the group stays as it is.
    auto it = mapControls.find(RadioNoneKey(*lstIds.begin()));
    if (it != mapControls.end())
        dynamic_cast<wxRadioButton*>(it->second)->SetValue(true);
}

void EndDialogWith(wxDialog* pDialog, int nCode)
{
    // EndModal may be called only while the modal loop runs.
    if (pDialog->IsModal())
        pDialog->EndModal(nCode);
    else
        pDialog->SetReturnCode(nCode);
}

void ShowOkBox(wxWindow* pParent, const std::string& strText, const std::string& strCaption)
{
    wxMessageDialog box(pParent, wxString::FromUTF8(strText), wxString::FromUTF8(strCaption), wxOK | wxICON_NONE);
    box.ShowModal();
}

void CBytesBox::Set(const std::string& strBytes)
{
    m_strBytes = strBytes;
    m_strShown = ToDisplayText(strBytes);
    // ChangeValue, unlike SetValue, sends no text event, so filling the box does not look like
    // typing.
    if (m_pBox != nullptr)
        m_pBox->ChangeValue(m_strShown);
}

std::string CBytesBox::Get() const
{
    // Without a box the object simply stores the bytes.
    if (m_pBox == nullptr)
        return m_strBytes;
    const wxString strNow = m_pBox->GetValue();
    // The comparison is with the shown text, not with a "changed" flag, so an edit that the user
    // takes back also returns the original bytes.
    if (strNow == m_strShown)
        return m_strBytes;
    const wxScopedCharBuffer utf8 = strNow.utf8_str();
    return std::string(utf8.data(), utf8.length());
}
