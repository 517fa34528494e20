#include "app/ui/CentredMessageBox.h"

#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/window.h>

int ShowCentredMessage(wxWindow* pOwner, const wxString& strText, const wxString& strCaption, long nStyle)
{
    // wx's own box (not GTK's) centres itself on its owner or the screen when it is laid out.
    wxWindow* pParent = pOwner != nullptr && pOwner->IsShownOnScreen() ? pOwner : nullptr;
    wxGenericMessageDialog box(pParent, strText, strCaption, nStyle | wxCENTRE);
    return box.ShowModal();
}
