/*
 * Turns the icon value into wx message box styles and shows the text modally, so the caller waits
 * until the box is closed.
 */
#include "app/ui/CWxMessageSink.h"

#include "app/ui/CentredMessageBox.h"
#include "resources/DisplayText.h"

#include <wx/defs.h>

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
    case EIcon::NONE:
        break;
    }
    // The finder is asked anew for each message, as the owner may change.
    ShowCentredMessage(m_fnOwner ? m_fnOwner() : nullptr, ToDisplayText(strText), ToDisplayText(strCaption), nStyle);
}
