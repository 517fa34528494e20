#pragma once
// The main window's status bar: the message pane ("Ready", or the highlighted menu item's help),
// the open batch file's last run, and the Caps Lock, Num Lock and Scroll Lock indicators, polled
// four times a second.
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <functional>
#include <string>

class CFrameStatusBar : public wxStatusBar {
public:
    explicit CFrameStatusBar(wxWindow* pParent);

    // Shows the lock keys' current states.
    void UpdateIndicators();

    // The last run's pane.
    static constexpr int LAST_RUN_FIELD = 1;
    void SetLastRun(const std::string& strText);
    // Called every two seconds, to look at the last run's log again.
    void SetLastRunPoll(std::function<void()> fnPoll) { m_fnPoll = std::move(fnPoll); }

private:
    void OnTimer(wxTimerEvent& event);

    wxTimer m_timer;
    std::function<void()> m_fnPoll;
    int m_nTicks = 0;
};
