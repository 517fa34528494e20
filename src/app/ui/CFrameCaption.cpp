/*
 * Shows a caption image obtained from m_painter and turns mouse releases on it into frame actions.
 * The setters store texts and states and ask for a repaint only when something differs; PaintTo
 * then fetches the image for the current size, activity and system colours. Painting and hit
 * testing share m_content, so clicks follow the buttons that are drawn. Maximising does not update
 * m_content here: SetMaximized has to be told of the new state, or the next toggle repeats the
 * same request.
 */
#include "app/ui/CFrameCaption.h"

#include "resources/AppImages.h"

#include <wx/dcbuffer.h>
#include <wx/frame.h>

CFrameCaption::CFrameCaption(wxFrame* pFrame)
    : wxWindow(pFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)
    , m_pFrame(pFrame)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_content.m_icon = CreateAppIconBitmap(16);
    m_content.m_bHasMaximize = true;
    m_content.m_bHasMinimize = true;
    SetMinSize(wxSize(-1, m_painter.GetCaptionHeight()));
    Bind(wxEVT_PAINT, &CFrameCaption::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &CFrameCaption::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &CFrameCaption::OnLeftDoubleClick, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &CFrameCaption::OnSysColourChanged, this);
}

void CFrameCaption::SetTexts(const wxString& strTitle, const wxString& strPath)
{
    if (strTitle == m_content.m_strTitle && strPath == m_content.m_strPath)
        return;
    m_content.m_strTitle = strTitle;
    m_content.m_strPath = strPath;
    m_painter.Invalidate();
    Refresh(false);
}

void CFrameCaption::SetMaximized(bool bMaximized)
{
    if (bMaximized == m_content.m_bMaximized)
        return;
    m_content.m_bMaximized = bMaximized;
    m_painter.Invalidate();
    Refresh(false);
}

void CFrameCaption::SetActive(bool bActive)
{
    // The request is kept even when the disabled frame overrules it. SetActive(true) on a disabled
    // frame gives state 0, and OnFrameEnabled turns it into 1 once the frame is enabled again.
    m_bRequestedActive = bActive;
    const int nState = bActive && m_pFrame->IsEnabled() ? 1 : 0;
    if (nState == m_nActiveState)
        return;
    m_nActiveState = nState;
    // No Invalidate is needed, because the activity is an argument of GetImage.
    Refresh(false);
}

void CFrameCaption::ResetColours()
{
    m_painter.ResetFonts();
    // The caption's height is asked for again once the fonts are reset, so the strip can follow
    // it.
    SetMinSize(wxSize(-1, m_painter.GetCaptionHeight()));
    Refresh(false);
}

void CFrameCaption::PaintTo(wxDC& dc)
{
    const wxSize size = GetClientSize();
    // The starting state of -1 is drawn as inactive.
    const wxBitmap& image = m_painter.GetImage(m_nActiveState == 1, size, m_content, CCaptionColours::FromSystem());
    if (image.IsOk())
        dc.DrawBitmap(image, 0, 0);
}

void CFrameCaption::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintTo(dc);
}

void CFrameCaption::OnLeftUp(wxMouseEvent& event)
{
    // Buttons act on the release, wherever the press began.
    switch (CCaptionPainter::HitTest(wxRect(GetClientSize()), event.GetPosition(), m_content)) {
    case ECaptionButton::CLOSE:
        m_pFrame->Close();
        break;
    case ECaptionButton::MAXIMIZE:
        ToggleMaximized();
        break;
    case ECaptionButton::MINIMIZE:
        m_pFrame->Iconize(true);
        break;
    case ECaptionButton::NONE:
        event.Skip();
        break;
    }
}

void CFrameCaption::OnLeftDoubleClick(wxMouseEvent& event)
{
    // A double click on a button is ignored here, since both of its releases already reach
    // OnLeftUp.
    if (CCaptionPainter::HitTest(wxRect(GetClientSize()), event.GetPosition(), m_content) == ECaptionButton::NONE)
        ToggleMaximized();
}

void CFrameCaption::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    ResetColours();
    event.Skip();
}

void CFrameCaption::ToggleMaximized()
{
    m_pFrame->Maximize(!m_content.m_bMaximized);
}
