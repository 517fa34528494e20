#include "app/ui/CMainFrame.h"

#include "settings/StringTable.h"
#include "settings/CAppContext.h"
#include "app/ui/CFlatToolBar.h"
#include "app/ui/CFrameCaption.h"
#include "app/ui/CFrameMenus.h"
#include "app/ui/CFrameStatusBar.h"
#include "app/ui/CFrameToolBar.h"
#include "model/ui/CQMRDoc.h"
#include "model/ui/CQMRView.h"
#include "resources/HelpPages.h"
#include "resources/AppImages.h"
#include "resources/CommandIds.h"
#include "resources/DisplayText.h"

#include <wx/display.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

// The frame's title: the first part of the document strings ("QMR").
wxString GetFrameTitle()
{
    const std::string strDoc = LoadString(IDS_DOC_STRINGS);
    return ToDisplayText(strDoc.substr(0, strDoc.find('\n')));
}

} // namespace

CMainFrame::CMainFrame(CAppContext& context, CQMRDoc& doc, ICommandTarget* pAppCommands,
                       const CPaneFactories& factories)
    : wxFrame(nullptr, wxID_ANY, GetFrameTitle(), wxDefaultPosition, wxSize(640, 480))
    , m_context(context)
    , m_doc(doc)
    , m_pAppCommands(pAppCommands)
{
    // The screen's client area (without panels and docks) keeps the restored window on the screen.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    m_context.m_nScreenWidth = screen.width;
    m_context.m_nScreenHeight = screen.height;

    SetIcons(CreateAppIcons());
    SetMenuBar(CreateFrameMenuBar());
    SetAcceleratorTable(CreateFrameAccelerators());
    auto* pStatusBar = new CFrameStatusBar(this);
    SetStatusBar(pStatusBar);
    // A run in the window or a scheduled one: the last run's pane follows its log.
    pStatusBar->SetLastRunPoll([this] { UpdateLastRunStatus(); });

    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    m_pCaption = new CFrameCaption(this);
    pSizer->Add(m_pCaption, 0, wxEXPAND);
    m_pToolBar = CreateFrameToolBar(this);
    pSizer->Add(m_pToolBar, 0, wxEXPAND);
    CreateClient(factories);
    pSizer->Add(m_pOuterSplitter, 1, wxEXPAND);
    SetSizer(pSizer);
    UpdateMinimumSize();

    m_doc.SetFrame(this);
    m_doc.SetChangeListener([this] { OnDocumentChanged(); });
    // The panes' first update: the entry list shows what the document already holds.
    if (m_pEditView != nullptr)
        m_pEditView->OnUpdate(nullptr, HINT_REFILL_ENTRIES, nullptr);
    OnDocumentChanged();
    ApplyPlacement();

    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_ACTIVATE, &CMainFrame::OnActivate, this);
    Bind(wxEVT_ICONIZE, &CMainFrame::OnIconize, this);
    Bind(wxEVT_MAXIMIZE, &CMainFrame::OnMaximize, this);
    Bind(wxEVT_SIZE, &CMainFrame::OnSize, this);
    Bind(wxEVT_CHILD_FOCUS, &CMainFrame::OnChildFocus, this);
    // F1 in the dialogs opens their pages in this frame's help viewer.
    SetHelpPageViewer([this](wxWindow* pOwner, const char* pszPage) { ShowHelp(pOwner, pszPage); });
}

CMainFrame::~CMainFrame()
{
    SetHelpPageViewer({});
    CaptureCloseState();
    SavePlacement();
    m_bDestroying = true;
    m_pActiveView = nullptr;
    // The panes now, while this is still the frame they ask, one by one with the others still in
    // place: a splitter that loses a pane gives the other its room, which would then be written
    // as that pane's size. The bars go with the base class.
    for (CQMRView* pView : {m_pDriveView, m_pEditView, m_pFileView}) {
        if (pView != nullptr)
            delete pView->GetViewWindow();
    }
    m_pFileView = m_pDriveView = m_pEditView = nullptr;
    delete m_pOuterSplitter;
    m_pOuterSplitter = m_pInnerSplitter = nullptr;
    m_doc.SetChangeListener({});
    m_doc.SetFrame(nullptr);
}

void CMainFrame::ShowAtStart(bool bMinimized)
{
    if (bMinimized) {
        // Window managers (and Xvfb without one) may ignore this, and GTK then reports the window
        // as not minimised: the switch's minimised start is remembered for the window's life.
        m_bStartedMinimized = true;
        Iconize(true);
        ShowWithoutActivating();
    } else {
        Show();
        Update();
    }
    m_pCaption->SetActive(IsActive());
    // The buttons' states before the first idle time: a switch's run starts before it.
    m_pToolBar->UpdateWindowUI();
    if (m_pActiveView != nullptr && !bMinimized)
        m_pActiveView->GetViewWindow()->SetFocus();
}

bool CMainFrame::IsFrameMinimized() const
{
    if (m_bCloseStateTaken)
        return m_bMinimizedAtClose;
    return m_bStartedMinimized || m_bRememberMinimized || IsIconized();
}

bool CMainFrame::IsFrameMaximized() const
{
    if (m_bCloseStateTaken)
        return m_bMaximizedAtClose;
    return !IsFrameMinimized() && (m_bRememberMaximized || IsMaximized());
}

void CMainFrame::Iconize(bool bIconize)
{
    m_bRememberMinimized = bIconize;
    if (!bIconize)
        m_bStartedMinimized = false;
    m_bSeenIconized = false;
    wxFrame::Iconize(bIconize);
}

void CMainFrame::Maximize(bool bMaximize)
{
    m_bRememberMaximized = bMaximize;
    if (bMaximize) {
        m_bStartedMinimized = false;
        m_bRememberMinimized = false;
        m_bSeenIconized = false;
    }
    wxFrame::Maximize(bMaximize);
    m_pCaption->SetMaximized(IsFrameMaximized());
}

void CMainFrame::Restore()
{
    m_bStartedMinimized = false;
    m_bRememberMinimized = false;
    m_bRememberMaximized = false;
    m_bSeenIconized = false;
    wxFrame::Restore();
    m_pCaption->SetMaximized(false);
}

bool CMainFrame::Enable(bool bEnable)
{
    const bool bChanged = wxFrame::Enable(bEnable);
    if (m_pCaption != nullptr && !m_bDestroying)
        m_pCaption->OnFrameEnabled();
    return bChanged;
}

void CMainFrame::UpdateTitle()
{
    const wxString strTitle = GetFrameTitle();
    const wxString strPath = m_doc.GetFilePath().empty() ? wxString("Untitled") : ToDisplayText(m_doc.GetFilePath());
    SetTitle(strTitle + " " + strPath);
    m_pCaption->SetTexts(strTitle, strPath);
    UpdateLastRunStatus();
}

CQMRView* CMainFrame::GetPane(int nKind) const
{
    for (CQMRView* pView : {m_pFileView, m_pDriveView, m_pEditView}) {
        if (pView != nullptr && pView->GetViewKind() == nKind)
            return pView;
    }
    return nullptr;
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // The save question comes first; Cancel keeps the program running.
    if (event.CanVeto() && !m_doc.SaveModified()) {
        event.Veto();
        return;
    }
    CaptureCloseState();
    // The panes' own close handlers (their sizes) run next, then wx destroys the window.
    event.Skip();
}

void CMainFrame::CaptureCloseState()
{
    if (m_bCloseStateTaken)
        return;
    m_bMinimizedAtClose = IsFrameMinimized();
    m_bMaximizedAtClose = IsFrameMaximized();
    m_rectAtClose = GetRect();
    m_bCloseStateTaken = true;
}

void CMainFrame::OnActivate(wxActivateEvent& event)
{
    if (!m_bDestroying)
        m_pCaption->SetActive(event.GetActive());
    event.Skip();
}

void CMainFrame::OnIconize(wxIconizeEvent& event)
{
    // Only a window manager that has minimised the window can restore it: GTK also reports "not
    // minimised" when it maps a window whose minimising nobody carried out.
    if (event.IsIconized())
        m_bSeenIconized = true;
    else if (m_bSeenIconized)
        m_bRememberMinimized = m_bSeenIconized = false;
    event.Skip();
}

void CMainFrame::OnMaximize(wxMaximizeEvent& event)
{
    m_bRememberMaximized = false;
    m_pCaption->SetMaximized(IsFrameMaximized());
    event.Skip();
}

void CMainFrame::OnSize(wxSizeEvent& event)
{
    if (!m_bDestroying && m_pCaption != nullptr)
        m_pCaption->SetMaximized(IsFrameMaximized());
    event.Skip();
}

void CMainFrame::OnChildFocus(wxChildFocusEvent& event)
{
    // The active view is the pane that holds the focus (or held it last).
    for (wxWindow* pWindow = event.GetWindow(); pWindow != nullptr && pWindow != this; pWindow = pWindow->GetParent()) {
        for (CQMRView* pView : {m_pFileView, m_pDriveView, m_pEditView}) {
            if (pView != nullptr && pView->GetViewWindow() == pWindow) {
                m_pActiveView = pView;
                event.Skip();
                return;
            }
        }
    }
    event.Skip();
}

void CMainFrame::OnDocumentChanged()
{
    UpdateTitle();
    UpdateRecentFileMenu(GetMenuBar(), m_doc.GetRecentFiles());
}
