#pragma once
// "Set File Processing Attributes": the attribute filter of a flags word. Opened from the setup
// dialogs' "Ad&vanced >>" button on the word they are building; OK rewrites the word (the caller
// sets its other bits again when it closes), Cancel leaves it.
#include "editing/forms/CSetAttributesForm.h"
#include "resources/CDlgBuilder.h"

#include <cstdint>

#include <wx/dialog.h>

class CSetAttributes : public wxDialog {
public:
    // The word is not owned and must outlive the dialog.
    CSetAttributes(wxWindow* pParent, uint32_t* pdwFlags);

    // Shows the dialog modally; returns its answer.
    int DoModal();

    const CSetAttributesForm& GetForm() const { return m_form; }
    const CDlgBuilder& GetControls() const { return m_controls; }

private:
    void ShowForm();
    void OnClick(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    uint32_t* m_pdwFlags;
    CSetAttributesForm m_form;
    CDlgBuilder m_controls;
};
