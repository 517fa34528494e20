#include "resources/HelpPages.h"

#include "resources/HelpTopics.h"

#include <wx/event.h>
#include <wx/window.h>

#include <utility>

namespace {

HelpPageViewer& Viewer()
{
    static HelpPageViewer s_fnViewer;
    return s_fnViewer;
}

} // namespace

void SetHelpPageViewer(HelpPageViewer fnViewer)
{
    Viewer() = std::move(fnViewer);
}

void ShowHelpPage(wxWindow* pOwner, int nTemplateId)
{
    const char* pszPage = GetHelpPage(nTemplateId);
    if (pszPage && Viewer())
        Viewer()(pOwner, pszPage);
}

void BindHelpKey(wxWindow* pWindow, int nTemplateId)
{
    // The hook sees the key before any control does, so F1 works whichever control has the focus.
    pWindow->Bind(wxEVT_CHAR_HOOK, [pWindow, nTemplateId](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_F1 && event.GetModifiers() == wxMOD_NONE) {
            ShowHelpPage(pWindow, nTemplateId);
            return;
        }
        event.Skip();
    });
}
