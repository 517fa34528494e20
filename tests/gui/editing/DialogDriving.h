#pragma once
// Driving dialogs under wxTEST_DIALOG: an expectation that hands the dialog to a test function, and
// clicks, toggles and selections sent as the controls send them.
#include "GuiTest.h"

#include <functional>

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>

// Expects a dialog of class T; the function works it and returns the answer of ShowModal.
template <class T>
class CExpectDlg : public wxExpectModalBase<T, CExpectDlg<T>> {
public:
    using Handler = std::function<int(T*)>;
    explicit CExpectDlg(Handler handler)
        : m_handler(std::move(handler))
    {
    }

protected:
    int OnInvoked(T* pDialog) const override { return m_handler(pDialog); }

private:
    Handler m_handler;
};

inline void ClickButton(wxWindow* pControl)
{
    wxCommandEvent event(wxEVT_BUTTON, pControl->GetId());
    event.SetEventObject(pControl);
    pControl->GetEventHandler()->ProcessEvent(event);
}

inline void ToggleCheck(wxWindow* pControl)
{
    auto* pCheck = dynamic_cast<wxCheckBox*>(pControl);
    pCheck->SetValue(!pCheck->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, pCheck->GetId());
    event.SetInt(pCheck->GetValue() ? 1 : 0);
    event.SetEventObject(pCheck);
    pCheck->GetEventHandler()->ProcessEvent(event);
}

inline void ClickRadio(wxWindow* pControl)
{
    auto* pRadio = dynamic_cast<wxRadioButton*>(pControl);
    pRadio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, pRadio->GetId());
    event.SetInt(1);
    event.SetEventObject(pRadio);
    pRadio->GetEventHandler()->ProcessEvent(event);
}

// Toggles one item of a multiple-selection list box as a click does.
inline void ToggleListItem(wxWindow* pControl, int nIndex)
{
    auto* pList = dynamic_cast<wxListBox*>(pControl);
    if (pList->IsSelected(nIndex))
        pList->Deselect(nIndex);
    else
        pList->SetSelection(nIndex);
    wxCommandEvent event(wxEVT_LISTBOX, pList->GetId());
    event.SetInt(nIndex);
    event.SetEventObject(pList);
    pList->GetEventHandler()->ProcessEvent(event);
}

inline bool IsChecked(wxWindow* pControl)
{
    if (auto* pCheck = dynamic_cast<wxCheckBox*>(pControl))
        return pCheck->GetValue();
    if (auto* pRadio = dynamic_cast<wxRadioButton*>(pControl))
        return pRadio->GetValue();
    return false;
}
