/*
 * Carries menu commands to windows as wx events and brings popup choices back. A posted command is
 * queued and handled later by the event loop, a sent one is handled before the call returns, and a
 * popup holds its caller until there is an answer.
 */
#include "browser/ui/BrowserCommands.h"

#include "browser/TreeDropRules.h"
#include "model/ui/CQMRDoc.h"
#include "model/ui/CQMRView.h"

#include <wx/event.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace {

// Built on first use, so the hook does not depend on the order in which globals are set up.
BrowserPopupHook& PopupHook()
{
    static BrowserPopupHook hook;
    return hook;
}

} // namespace

wxWindow* GetMainWindow(CQMRView& view)
{
    wxWindow* pMain = view.GetDocument() != nullptr ? view.GetDocument()->GetFrameWindow() : nullptr;
    if (pMain == nullptr && view.GetViewWindow() != nullptr)
        pMain = wxGetTopLevelParent(view.GetViewWindow());
    return pMain;
}

void PostBrowserCommand(wxWindow* pTarget, int nCommand)
{
    // The queue takes over the event and deletes it, so it must come from the heap.
    if (pTarget != nullptr)
        wxQueueEvent(pTarget->GetEventHandler(), new wxCommandEvent(wxEVT_MENU, nCommand));
}

void SendBrowserCommand(wxWindow* pTarget, int nCommand)
{
    if (pTarget == nullptr)
        return;
    wxCommandEvent event(wxEVT_MENU, nCommand);
    event.SetEventObject(pTarget);
    pTarget->GetEventHandler()->ProcessEvent(event);
}

int ShowBrowserPopup(wxWindow* pOwner, const std::vector<int>& lstIds, const wxPoint& ptScreen)
{
    // Asked before the owner is checked, so a hook also answers without a window.
    if (PopupHook())
        return PopupHook()(lstIds);
    if (pOwner == nullptr)
        return 0;
    wxMenu menu;
    for (int nId : lstIds)
        menu.Append(nId, wxString::FromUTF8(BrowserMenuText(nId)));
    const int nChosen = pOwner->GetPopupMenuSelectionFromUser(menu, pOwner->ScreenToClient(ptScreen));
    // wx reports a dismissed menu as wxID_NONE, which is not 0, so it is mapped here; no menu id
    // may be 0.
    return nChosen == wxID_NONE ? 0 : nChosen;
}

void SetBrowserPopupHook(BrowserPopupHook hook)
{
    PopupHook() = std::move(hook);
}
