// The main frame's command route and its own commands: Options, View Log, help, the toolbar and
// status bar switches, the Views menu, and moving between the panes (F6, Shift+F6).
#include "settings/CSettings.h"
#include "settings/StringTable.h"
#include "settings/CAppContext.h"
#include "app/ui/CCommandRouter.h"
#include "app/ui/CFlatToolBar.h"
#include "app/ui/CFrameMenus.h"
#include "app/ui/CHelpController.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COptionsDlg.h"
#include "app/ui/CScheduleDlg.h"
#include "model/ui/CQMRDoc.h"
#include "model/ui/CQMRView.h"
#include "resources/CommandIds.h"
#include "resources/DisplayText.h"
#include "runner/ui/ViewRunLog.h"

#include <wx/html/helpctrl.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

#include <memory>

bool CMainFrame::TryBefore(wxEvent& event)
{
    const wxEventType nType = event.GetEventType();
    // Commands of our numbers (menus, toolbar, accelerators, posted by the panes) take the route.
    // While a command is on its way, a handler's own wx event for that same command takes wx's way,
    // so nothing loops; everything else is routed as usual, update requests above all: a command
    // that runs a modal loop (a run's dialog, a popup menu) must not leave the toolbar and the menus
    // without their states.
    if (!m_bDestroying && event.GetId() > 0) {
        const int nCommand = FromMenuId(event.GetId());
        if (nType == wxEVT_MENU && nCommand != m_nRoutingCommand) {
            const int nOuter = m_nRoutingCommand;
            m_nRoutingCommand = nCommand;
            const bool bHandled = RouteCommand(nCommand);
            m_nRoutingCommand = nOuter;
            if (bHandled)
                return true;
        } else if (nType == wxEVT_UPDATE_UI && !m_bRoutingUpdate) {
            m_bRoutingUpdate = true;
            const CCommandRoute route{m_pActiveView, &m_doc, this, m_pAppCommands};
            const bool bHandled = RouteUpdateCommand(route, nCommand, static_cast<wxUpdateUIEvent&>(event));
            m_bRoutingUpdate = false;
            if (bHandled)
                return true;
        }
    }
    return wxFrame::TryBefore(event);
}

bool CMainFrame::RouteCommand(int nId)
{
    const CCommandRoute route{m_pActiveView, &m_doc, this, m_pAppCommands};
    return ::RouteCommand(route, nId);
}

bool CMainFrame::OnCommand(int nId)
{
    switch (nId) {
    case ID_OPTIONS:
        // The frame keeps one options dialog through its handler (a test may install its own).
        if (!m_fnOptions)
            m_fnOptions = MakeOptionsHandler(m_context);
        m_fnOptions(this);
        return true;
    case ID_VIEW_LOG:
        ShowViewLog();
        return true;
    case ID_PREVIEW:
    case ID_PREVIEW_ENTRY:
        ShowPreview(nId == ID_PREVIEW_ENTRY);
        return true;
    case ID_SCHEDULE:
        // A batch file never saved has no path a schedule could run.
        if (m_doc.GetFilePath().empty())
            return true;
        if (!m_fnSchedule)
            m_fnSchedule = MakeScheduleHandler();
        m_fnSchedule(this, m_doc.GetFilePath());
        UpdateLastRunStatus();
        return true;
    case ID_HELP_FINDER:
    case ID_HELP:
    case ID_CONTEXT_HELP:
    case ID_DEFAULT_HELP:
        ShowHelp();
        return true;
    case ID_VIEW_TOOLBAR:
        m_pToolBar->Show(!m_pToolBar->IsShown());
        UpdateMinimumSize();
        Layout();
        return true;
    case ID_VIEW_STATUS_BAR:
        GetStatusBar()->Show(!GetStatusBar()->IsShown());
        UpdateMinimumSize();
        SendSizeEvent();
        return true;
    case ID_NEXT_PANE:
        MoveToPane(1);
        return true;
    case ID_PREV_PANE:
        MoveToPane(-1);
        return true;
    default:
        return false;
    }
}

bool CMainFrame::OnUpdateCommand(int nId, wxUpdateUIEvent& event)
{
    switch (nId) {
    case ID_VIEW_TOOLBAR:
        event.Check(m_pToolBar->IsShown());
        return true;
    case ID_VIEW_STATUS_BAR:
        event.Check(GetStatusBar() != nullptr && GetStatusBar()->IsShown());
        return true;
    case ID_SCHEDULE:
        event.Enable(!m_doc.GetFilePath().empty());
        return true;
    case ID_PREVIEW:
        event.Enable(true);
        return true;
    default:
        return false;
    }
}

void CMainFrame::MoveToPane(int nStep)
{
    // Pane order: the tree, the file list, the entry list.
    CQMRView* panes[] = {m_pDriveView, m_pFileView, m_pEditView};
    int nCurrent = 0;
    for (int i = 0; i < 3; ++i) {
        if (panes[i] == m_pActiveView)
            nCurrent = i;
    }
    CQMRView* pNext = panes[(nCurrent + nStep + 3) % 3];
    m_pActiveView = pNext;
    pNext->GetViewWindow()->SetFocus();
}

void CMainFrame::ShowHelp(wxWindow* pOwner, const char* pszPage)
{
    // The help book of the installation ("Help File"), in wx's HTML help viewer.
    const wxString strBook = ToDisplayText(m_context.m_strHelpFile);
    if (!m_pHelp && !strBook.empty()) {
        // The book's screenshots are PNG images.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        m_pHelp = std::make_unique<CHelpController>(this);
        if (!m_pHelp->AddBook(wxFileName(strBook)))
            m_pHelp.reset();
    }
    const bool bShown = m_pHelp && (pszPage ? m_pHelp->Display(wxString::FromUTF8(pszPage)) : m_pHelp->DisplayContents());
    if (!bShown) {
        wxMessageDialog dlg(pOwner ? pOwner : this, "Failed to launch help.", ToDisplayText(LoadString(IDS_APP_TITLE)),
                            wxOK | wxICON_ERROR);
        dlg.ShowModal();
    }
}

void CMainFrame::ShowViewLog()
{
    ViewRunLog(this, m_context.GetSettings());
}
