#include "app/ui/SplashScreen.h"

#include "resources/AppImages.h"

#include <wx/splash.h>

wxWindow* ShowSplashScreen(int nMilliseconds)
{
    const long nSplashStyle = wxSPLASH_CENTRE_ON_SCREEN | (nMilliseconds > 0 ? wxSPLASH_TIMEOUT : wxSPLASH_NO_TIMEOUT);
    auto* pSplash = new wxSplashScreen(CreateSplashBitmap(), nSplashStyle, nMilliseconds, nullptr, wxID_ANY,
                                       wxDefaultPosition, wxDefaultSize,
                                       wxBORDER_SIMPLE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
    // wx keeps a splash from owning dialogs; a start-up box is to stand on it (and, with a window
    // manager, above it, where a box of its own would go behind a splash that stays on top).
    pSplash->SetExtraStyle(pSplash->GetExtraStyle() & ~wxWS_EX_TRANSIENT);
    return pSplash;
}
