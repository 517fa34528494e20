/*
 * Drives dialogs for tests by sending wx events straight to a control's handlers, with no
 * simulated mouse, and captures the screen on request. The click helpers look the control up by
 * identifier under the given parent and fail the test when it is absent or disabled.
 */
#include "SetupDlgTestSupport.h"

#include <wx/window.h>

#include <cstdlib>

void ClickButton(wxWindow* pParent, int nId)
{
    wxWindow* pButton = pParent->FindWindow(nId);
    ASSERT_NE(pButton, nullptr) << nId;
    ASSERT_TRUE(pButton->IsEnabled()) << nId;
    wxCommandEvent event(wxEVT_BUTTON, nId);
    event.SetEventObject(pButton);
    pButton->GetEventHandler()->ProcessEvent(event);
}

void ClickCheck(wxWindow* pParent, int nId)
{
    auto* pCheck = dynamic_cast<wxCheckBox*>(pParent->FindWindow(nId));
    ASSERT_NE(pCheck, nullptr) << nId;
    ASSERT_TRUE(pCheck->IsEnabled()) << nId;
    // A hand-made event does not change the box itself, so the value is flipped first; the box and
    // the event's int then agree.
    pCheck->SetValue(!pCheck->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, nId);
    event.SetEventObject(pCheck);
    event.SetInt(pCheck->GetValue() ? 1 : 0);
    pCheck->GetEventHandler()->ProcessEvent(event);
}

void TakeScreenshot(wxWindow* pWindow, const std::string& strName)
{
    const char* pszDir = std::getenv("TARVEX_SCREENSHOT_DIR");
    if (pszDir == nullptr || *pszDir == 0)
        return;
    const bool bWasShown = pWindow->IsShown();
    pWindow->Show();
    pWindow->Raise();
    PumpEvents(std::chrono::milliseconds(400));
    const std::string strCommand = "import -window root '" + std::string(pszDir) + "/" + strName + ".png'";
    if (std::system(strCommand.c_str()) != 0)
        ADD_FAILURE() << "screenshot failed: " << strCommand;
    if (!bWasShown)
        pWindow->Hide();
}
