/*
 * Edits the attribute part of a caller's flags word through a form that starts from the word's
 * value. Each click goes to the form, and ShowForm then sets the controls from the form's answers,
 * so the rules that tie them together stay in the form. OnOk stores the form's word through the
 * caller's pointer.
 */
#include "editing/ui/CSetAttributes.h"

#include "resources/HelpPages.h"
#include "resources/HelpTopics.h"

#include <wx/checkbox.h>

namespace {
using F = CSetAttributesForm;
// These ids get both the click binding and the refresh in ShowForm; one left out would get
// neither.
constexpr int CLICKABLE[] = {F::IDC_READONLY, F::IDC_SYSTEM, F::IDC_HIDDEN, F::IDC_ARCHIVE,
                             F::IDC_AND, F::IDC_OR, F::IDC_NO_ATTRIBUTES};
} // namespace

CSetAttributes::CSetAttributes(wxWindow* pParent, uint32_t* pdwFlags)
    : wxDialog(pParent, wxID_ANY, wxString())
    , m_pdwFlags(pdwFlags)
    , m_form(*pdwFlags)
{
    BindHelpKey(this, help::IDD_ATTRIBUTES);
    m_controls.Create(this, CSetAttributesForm::GetTemplate());
    for (int nId : CLICKABLE) {
        Bind(nId == F::IDC_AND || nId == F::IDC_OR ? wxEVT_RADIOBUTTON : wxEVT_CHECKBOX, &CSetAttributes::OnClick,
             this, nId);
    }
    Bind(wxEVT_BUTTON, &CSetAttributes::OnOk, this, wxID_OK);
    ShowForm();
    CentreOnParent();
}

int CSetAttributes::DoModal() { return ShowModal(); }

void CSetAttributes::ShowForm()
{
    for (int nId : CLICKABLE) {
        wxWindow* pControl = m_controls.Find(nId);
        pControl->Enable(m_form.IsEnabled(nId));
        // The radio buttons fail this cast and are set together below.
        if (auto* pCheck = dynamic_cast<wxCheckBox*>(pControl))
            pCheck->SetValue(m_form.IsChecked(nId));
    }
    // 0 is neither id; it is passed when the form has neither AND nor OR checked.
    m_controls.CheckRadio({F::IDC_AND, F::IDC_OR},
                          m_form.IsChecked(F::IDC_AND) ? F::IDC_AND : m_form.IsChecked(F::IDC_OR) ? F::IDC_OR : 0);
    for (int nId : {F::IDC_LOGICAL, F::IDC_RELATIONSHIP})
        m_controls.Find(nId)->Enable(m_form.IsEnabled(nId));
}

void CSetAttributes::OnClick(wxCommandEvent& event)
{
    m_form.Click(event.GetId());
    ShowForm();
}

void CSetAttributes::OnOk(wxCommandEvent&)
{
    *m_pdwFlags = m_form.GetOkWord();
    EndDialogWith(this, wxID_OK);
}
