#pragma once
// The main window's status bar: the message pane ("Ready", or the highlighted menu item's help)
// and the Caps Lock, Num Lock and Scroll Lock indicators, polled four times a second.
#include <wx/statusbr.h>
#include <wx/timer.h>

class CFrameStatusBar : public wxStatusBar {
public:
    explicit CFrameStatusBar(wxWindow* pParent);

    // Shows the lock keys' current states.
    void UpdateIndicators();

private:
    void OnTimer(wxTimerEvent& event);

    wxTimer m_timer;
};
