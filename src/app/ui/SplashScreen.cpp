#include "app/ui/SplashScreen.h"

#include "resources/AppImages.h"

#include <wx/dialog.h>
#include <wx/splash.h>
#include <wx/timer.h>

namespace {

constexpr int RETRY_MILLISECONDS = 200;

bool HasModalBox(wxWindow* pWindow)
{
    for (wxWindow* pChild : pWindow->GetChildren()) {
        auto* pDialog = dynamic_cast<wxDialog*>(pChild);
        if (pDialog != nullptr && pDialog->IsModal())
            return true;
    }
    return false;
}

} // namespace

wxWindow* ShowSplashScreen(int nMilliseconds)
{
    const long nSplashStyle = wxSPLASH_CENTRE_ON_SCREEN | (nMilliseconds > 0 ? wxSPLASH_TIMEOUT : wxSPLASH_NO_TIMEOUT);
    auto* pSplash = new wxSplashScreen(CreateSplashBitmap(), nSplashStyle, nMilliseconds, nullptr, wxID_ANY,
                                       wxDefaultPosition, wxDefaultSize,
                                       wxBORDER_SIMPLE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
    // wx keeps a splash from owning dialogs; a start-up box is to stand on it (and, with a window
    // manager, above it, where a box of its own would go behind a splash that stays on top).
    pSplash->SetExtraStyle(pSplash->GetExtraStyle() & ~wxWS_EX_TRANSIENT);
    // A box that stands on the splash would go with it: the splash's time ends only once the box
    // is answered.
    auto* pRetry = new wxTimer(pSplash);
    pSplash->Bind(wxEVT_TIMER, [pSplash](wxTimerEvent&) { pSplash->Close(true); }, pRetry->GetId());
    pSplash->Bind(wxEVT_CLOSE_WINDOW, [pSplash, pRetry](wxCloseEvent& event) {
        if (HasModalBox(pSplash)) {
            pRetry->StartOnce(RETRY_MILLISECONDS);
            return;
        }
        pRetry->Stop();
        event.Skip();
    });
    pSplash->Bind(wxEVT_DESTROY, [pSplash, pRetry](wxWindowDestroyEvent& event) {
        if (event.GetWindow() == pSplash)
            delete pRetry;
        event.Skip();
    });
    return pSplash;
}
