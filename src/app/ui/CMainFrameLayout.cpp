// The main frame's layout: the two splitters and their panes, the profile's rectangle, and what
// closing writes (FrameLayout.h holds the rules).
#include "settings/CAppContext.h"
#include "app/ui/CFlatToolBar.h"
#include "app/ui/CFrameCaption.h"
#include "app/ui/CMainFrame.h"
#include "app/FrameLayout.h"
#include "model/ui/CQMRDoc.h"
#include "model/ui/CQMRView.h"

#include <wx/splitter.h>

void CMainFrame::CreateClient(const CPaneFactories& factories)
{
    const CPaneSizes sizes = ReadPaneSizes(m_context.GetSettings());

    m_pOuterSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                            wxSP_3DSASH | wxSP_LIVE_UPDATE | wxSP_NO_XP_THEME);
    m_pInnerSplitter = new wxSplitterWindow(m_pOuterSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                            wxSP_3DSASH | wxSP_LIVE_UPDATE | wxSP_NO_XP_THEME);
    // Panes are never closed by dragging a sash to the edge or double-clicking it.
    m_pOuterSplitter->SetMinimumPaneSize(1);
    m_pInnerSplitter->SetMinimumPaneSize(1);

    // The document's view order: file list, drive tree, entry list.
    m_pFileView = factories.m_fnFileList(m_pInnerSplitter, m_doc);
    m_doc.AddView(m_pFileView);
    m_pDriveView = factories.m_fnDriveTree(m_pInnerSplitter, m_doc);
    m_doc.AddView(m_pDriveView);
    m_pEditView = factories.m_fnEntryList(m_pOuterSplitter, m_doc);
    m_doc.AddView(m_pEditView);
    m_pDriveView->GetViewWindow()->SetSize(sizes.m_nTreeWidth, GetUpperRowHeight(sizes));
    m_pEditView->GetViewWindow()->SetSize(sizes.m_nEditWidth, sizes.m_nEditHeight);

    m_pInnerSplitter->SplitVertically(m_pDriveView->GetViewWindow(), m_pFileView->GetViewWindow(),
                                      sizes.m_nTreeWidth);
    m_pOuterSplitter->SplitHorizontally(m_pInnerSplitter, m_pEditView->GetViewWindow(), GetUpperRowHeight(sizes));
    m_pOuterSplitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, &CMainFrame::OnSashChanging, this);
    m_pOuterSplitter->Bind(wxEVT_SIZE, &CMainFrame::OnOuterSplitterSize, this);
    for (wxSplitterWindow* pSplitter : {m_pOuterSplitter, m_pInnerSplitter})
        pSplitter->Bind(wxEVT_SPLITTER_DOUBLECLICKED, [](wxSplitterEvent& event) { event.Veto(); });

    // The first pane (the drive tree) is the active view at start.
    m_pActiveView = m_pDriveView;
}

void CMainFrame::ApplyPlacement()
{
    const CFramePlacement placement =
        ReadFramePlacement(m_context.GetSettings(), m_context.m_nScreenWidth, m_context.m_nScreenHeight);
    SetSize(placement.m_nX, placement.m_nY, placement.m_nWidth, placement.m_nHeight);
    if (placement.m_bMaximized)
        Maximize(true);
}

void CMainFrame::SavePlacement()
{
    EFrameState nState = EFrameState::NORMAL;
    if (m_bMinimizedAtClose)
        nState = EFrameState::MINIMIZED;
    else if (m_bMaximizedAtClose)
        nState = EFrameState::MAXIMIZED;
    WriteFramePlacement(m_context.GetSettings(), nState, m_rectAtClose.x, m_rectAtClose.y, m_rectAtClose.width,
                        m_rectAtClose.height, m_context.m_nRunSwitches);
}

void CMainFrame::UpdateMinimumSize()
{
    CFrameParts parts;
    parts.m_nCaptionHeight = m_pCaption->IsShown() ? m_pCaption->GetMinSize().y : 0;
    if (m_pToolBar->IsShown()) {
        const wxSize toolBar = m_pToolBar->GetBestSize();
        parts.m_nToolBarWidth = toolBar.x;
        parts.m_nToolBarHeight = toolBar.y;
    }
    parts.m_nSashSize = m_pOuterSplitter->GetSashSize();
    const CClientSize size = GetMinimumClientSize(parts);
    // The menu bar and the status bar are outside the client area; wx adds them.
    SetMinClientSize(wxSize(size.m_nWidth, size.m_nHeight));
}

void CMainFrame::OnOuterSplitterSize(wxSizeEvent& event)
{
    event.Skip();
    // The splitter moves its sash only when its lower pane would vanish, and then only to 40 pixels
    // above the edge: once it has placed its panes, both rows get their minimum where there is room.
    CallAfter([this] {
        if (m_bDestroying || m_pOuterSplitter == nullptr || !m_pOuterSplitter->IsSplit())
            return;
        const int nSash = m_pOuterSplitter->GetSashPosition();
        const int nFit = FitUpperRow(nSash, m_pOuterSplitter->GetClientSize().y, m_pOuterSplitter->GetSashSize());
        if (nFit != nSash)
            m_pOuterSplitter->SetSashPosition(nFit);
    });
}

void CMainFrame::OnSashChanging(wxSplitterEvent& event)
{
    // The upper row keeps at least its minimum height (the inner splitter's events pass by here too).
    if (event.GetEventObject() == m_pOuterSplitter && event.GetSashPosition() != -1 && event.GetSashPosition() < UPPER_ROW_MINIMUM)
        event.SetSashPosition(UPPER_ROW_MINIMUM);
}
