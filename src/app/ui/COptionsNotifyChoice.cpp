#include "app/ui/COptionsNotifyChoice.h"

#include "app/ui/OptionsDlgTemplate.h"
#include "resources/CDlgBuilder.h"

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

namespace {

constexpr int ROW_HEIGHT = 24;   // dialog units: room for GTK's choice and a gap

} // namespace

wxChoice* AddNotifyChoice(wxDialog* pDialog, CDlgBuilder& controls)
{
    // The buttons move down one row; the new row goes where they were.
    const wxPoint moved = wxDLG_UNIT(pDialog, wxPoint(0, ROW_HEIGHT));
    int nButtonsTop = 0;
    for (const int nId : {IDC_OPT_OK, IDC_OPT_CANCEL}) {
        if (wxWindow* pButton = controls.Find(nId)) {
            nButtonsTop = pButton->GetPosition().y;
            pButton->Move(pButton->GetPosition() + wxPoint(0, moved.y));
        }
    }
    const wxSize client = pDialog->GetClientSize();
    pDialog->SetClientSize(client.x, client.y + moved.y);

    const wxPoint labelAt(wxDLG_UNIT(pDialog, wxPoint(15, 0)).x, nButtonsTop + wxDLG_UNIT(pDialog, wxPoint(0, 2)).y);
    auto* pLabel = new wxStaticText(pDialog, wxID_ANY, "Notify after unattended runs:", labelAt);
    auto* pChoice = new wxChoice(pDialog, wxID_ANY, wxPoint(wxDLG_UNIT(pDialog, wxPoint(130, 0)).x, nButtonsTop));
    pChoice->Append("On failure");
    pChoice->Append("Always");
    pChoice->Append("Never");
    pChoice->SetSelection(0);
    // Tab order: after the check boxes, before OK.
    if (wxWindow* pOk = controls.Find(IDC_OPT_OK)) {
        pLabel->MoveBeforeInTabOrder(pOk);
        pChoice->MoveBeforeInTabOrder(pOk);
    }
    return pChoice;
}
