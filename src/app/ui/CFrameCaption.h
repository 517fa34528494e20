#pragma once
// The caption strip across the top of the main window's client area: the window manager owns the
// real title bar on Linux, so the frame shows its caption image here. It repaints when the frame's
// activation, title, path, maximised state or the system colours change; its buttons close,
// maximise or restore, and minimise the frame, and a double click maximises or restores it.
#include "app/ui/CCaptionPainter.h"

#include <wx/window.h>

class wxFrame;

class CFrameCaption : public wxWindow {
public:
    CFrameCaption(wxFrame* pFrame);

    // The title ("QMR") and the path ("Untitled" for none); a change forces new images.
    void SetTexts(const wxString& strTitle, const wxString& strPath);
    // The maximised state drawn on the middle button.
    void SetMaximized(bool bMaximized);
    // The requested activation; inactive whenever the frame is disabled. A state equal to the last
    // painted one changes nothing.
    void SetActive(bool bActive);
    // The frame was enabled or disabled (a modal dialog came or went): the last requested state again.
    void OnFrameEnabled() { SetActive(m_bRequestedActive); }
    // Fonts and images are made again at the next paint.
    void ResetColours();

    bool IsDrawnActive() const { return m_nActiveState == 1; }
    CCaptionPainter& GetPainter() { return m_painter; }
    const CCaptionContent& GetContent() const { return m_content; }

    // Draws the current image into a DC (the paint handler and tests).
    void PaintTo(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    void ToggleMaximized();

    wxFrame* m_pFrame;
    CCaptionPainter m_painter;
    CCaptionContent m_content;
    int m_nActiveState = -1;   // -1 until first set, then 0 inactive or 1 active
    bool m_bRequestedActive = false;
};
