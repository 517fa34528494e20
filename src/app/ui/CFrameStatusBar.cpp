/*
 * Sets up two stretching panes and a fixed one per lock key, then keeps them current from a single
 * timer.
 */
#include "app/ui/CFrameStatusBar.h"

#include "resources/DisplayText.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

namespace {

struct CIndicator {
    wxKeyCode m_nKey;
    const char* m_pszText;
};

// Entry i is shown in field i + 2, after the message and last-run panes; a new entry gets its pane
// automatically.
constexpr CIndicator INDICATORS[] = {
    {WXK_CAPITAL, "CAP"},
    {WXK_NUMLOCK, "NUM"},
    {WXK_SCROLL, "SCRL"},
};

} // namespace

CFrameStatusBar::CFrameStatusBar(wxWindow* pParent)
    : wxStatusBar(pParent, wxID_ANY)
    , m_timer(this)
{
    int widths[2 + std::size(INDICATORS)] = {-1, -1};
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    for (size_t i = 0; i < std::size(INDICATORS); ++i)
        widths[i + 2] = dc.GetTextExtent(INDICATORS[i].m_pszText).x + 16;
    SetFieldsCount(static_cast<int>(std::size(widths)), widths);
    SetStatusText("Ready", 0);
    UpdateIndicators();
    Bind(wxEVT_TIMER, &CFrameStatusBar::OnTimer, this);
    m_timer.Start(250);
}

void CFrameStatusBar::UpdateIndicators()
{
    for (size_t i = 0; i < std::size(INDICATORS); ++i) {
        const wxString strText = wxGetKeyState(INDICATORS[i].m_nKey) ? INDICATORS[i].m_pszText : "";
        // Comparing first avoids redrawing an unchanged pane four times a second.
        if (GetStatusText(static_cast<int>(i + 2)) != strText)
            SetStatusText(strText, static_cast<int>(i + 2));
    }
}

void CFrameStatusBar::SetLastRun(const std::string& strText)
{
    const wxString strShown = ToDisplayText(strText);
    if (GetStatusText(LAST_RUN_FIELD) != strShown)
        SetStatusText(strShown, LAST_RUN_FIELD);
}

void CFrameStatusBar::OnTimer(wxTimerEvent&)
{
    UpdateIndicators();
    // Eight ticks of 250 ms make two seconds. Ticks are not counted until a poll function is set.
    if (m_fnPoll && ++m_nTicks % 8 == 0)
        m_fnPoll();
}
