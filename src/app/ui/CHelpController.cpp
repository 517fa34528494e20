#include "app/ui/CHelpController.h"

#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/notebook.h>

namespace {

// The pages of the viewer's notebook that are not shown yet keep wx's first 20 by 20 pixels until
// GTK sizes them; their lists' scroll bars then get less than nothing, and GTK complains. Sized to
// the notebook and laid out first, they never do.
void LayOutPages(wxWindow* pWindow)
{
    for (wxWindow* pChild : pWindow->GetChildren()) {
        if (auto* pBook = dynamic_cast<wxNotebook*>(pChild)) {
            for (size_t n = 0; n < pBook->GetPageCount(); ++n) {
                wxWindow* pPage = pBook->GetPage(n);
                pPage->SetSize(pBook->GetClientSize());
                pPage->Layout();
            }
        }
        LayOutPages(pChild);
    }
}

} // namespace

wxHtmlHelpFrame* CHelpController::CreateHelpFrame(wxHtmlHelpData* pData)
{
    wxHtmlHelpFrame* pFrame = wxHtmlHelpController::CreateHelpFrame(pData);
    // Laid out at the frame's size before it is first shown.
    pFrame->Layout();
    if (wxHtmlHelpWindow* pWindow = pFrame->GetHelpWindow()) {
        pWindow->Layout();
        LayOutPages(pWindow);
    }
    return pFrame;
}
