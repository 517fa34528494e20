/*
 * Shows a settings message as a modal wx dialog with no parent window and returns once the user
 * has closed it.
 */
#include "app/ui/CWxMessageSink.h"

#include "resources/DisplayText.h"

#include <wx/msgdlg.h>

void CWxMessageSink::ShowMessage(const std::string& strText, const std::string& strCaption, EIcon nIcon)
{
    long nStyle = wxOK;
    switch (nIcon) {
    case EIcon::STOP:
        nStyle |= wxICON_ERROR;
        break;
    case EIcon::WARNING:
        nStyle |= wxICON_WARNING;
        break;
    case EIcon::INFORMATION:
        nStyle |= wxICON_INFORMATION;
        break;
    // Adds no icon flag, so the style stays plain wxOK.
    case EIcon::NONE:
        break;
    }
    wxMessageDialog dlg(nullptr, ToDisplayText(strText), ToDisplayText(strCaption), nStyle);
    dlg.ShowModal();
}
