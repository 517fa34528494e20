#pragma once
// The program's one top-level window: the caption strip, the toolbar, the three panes in two nested
// splitters (drive tree and file list side by side above, the entry list below), the status bar and
// the menus. It restores and saves its layout in the profile, routes every command through the
// active pane, the document, itself, the other panes and the application, and offers Options,
// View Log, the help commands and pane switching itself. User-interface thread only.
#include "app/LastRunSummary.h"
#include "app/ui/CPaneFactories.h"
#include "app/ui/ICommandTarget.h"
#include "model/ui/IViewFrame.h"

#include <wx/frame.h>

#include <functional>
#include <memory>

class CFrameCaption;
class CQMRDoc;
class CQMRView;
class wxSplitterEvent;
class wxSplitterWindow;
class wxHtmlHelpController;
class CFlatToolBar;
struct CAppContext;

class CMainFrame : public wxFrame, public IViewFrame, private ICommandTarget {
public:
    // Creates the window hidden, with its panes, at the profile's rectangle (maximised when the
    // profile says so). The document and the context must outlive the frame; pAppCommands (the
    // application's stage of the command route) may be none.
    CMainFrame(CAppContext& context, CQMRDoc& doc, ICommandTarget* pAppCommands,
               const CPaneFactories& factories = CPaneFactories::Default());
    // The frame's layout is written here, while the window is whole; then the panes go (and write
    // their sizes) while the frame can still tell whether it is minimised.
    ~CMainFrame() override;

    // Shows the window as start-up does: minimised and not activated after a switch (remembered,
    // since window managers may ignore it), else normally.
    void ShowAtStart(bool bMinimized);

    // IViewFrame
    wxWindow* GetFrameWindow() override { return this; }
    bool IsFrameMinimized() const override;
    bool IsFrameMaximized() const;

    // Requests are remembered until the window manager reports the state itself.
    void Iconize(bool bIconize = true) override;
    void Maximize(bool bMaximize = true) override;
    void Restore() override;
    // A disabled frame (a modal dialog above it) draws its caption inactive.
    bool Enable(bool bEnable = true) override;

    // "QMR", a blank, and the document's path or "Untitled".
    void UpdateTitle();

    // The whole command route, as a menu, toolbar, accelerator or posted command takes it.
    bool RouteCommand(int nId);

    CQMRView* GetActiveView() const { return m_pActiveView; }
    // The panes by kind (VIEW_FILE_LIST, VIEW_DRIVE_TREE, VIEW_ENTRY_LIST).
    CQMRView* GetPane(int nKind) const;
    wxSplitterWindow* GetOuterSplitter() const { return m_pOuterSplitter; }
    wxSplitterWindow* GetInnerSplitter() const { return m_pInnerSplitter; }
    CFrameCaption* GetCaption() const { return m_pCaption; }
    CFlatToolBar* GetFrameToolBar() const { return m_pToolBar; }
    CQMRDoc& GetDocument() const { return m_doc; }

    // The Schedule command's dialog (a test may install its own).
    void SetScheduleHandler(std::function<void(wxWindow*, const std::string&)> handler) { m_fnSchedule = std::move(handler); }
    // Shows the open batch file's last run in the status bar, read from its log.
    void UpdateLastRunStatus();

protected:
    bool TryBefore(wxEvent& event) override;

private:
    // CMainFrame.cpp: creation, states, closing.
    void OnClose(wxCloseEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnIconize(wxIconizeEvent& event);
    void OnMaximize(wxMaximizeEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnDocumentChanged();
    void CaptureCloseState();

    // CMainFrameLayout.cpp: the panes, the profile's rectangle, what closing writes.
    void CreateClient(const CPaneFactories& factories);
    void ApplyPlacement();
    void SavePlacement();
    void OnSashChanging(wxSplitterEvent& event);
    void OnOuterSplitterSize(wxSizeEvent& event);
    // The smallest size that shows the menu, the caption, every toolbar button, both rows of panes
    // and the status bar (again after the toolbar is shown or hidden).
    void UpdateMinimumSize();

    // CMainFrameCommands.cpp: the frame's own commands and pane switching.
    bool OnCommand(int nId) override;
    bool OnUpdateCommand(int nId, wxUpdateUIEvent& event) override;
    void MoveToPane(int nStep);
    // The help book at a page, or at its contents; the frame's message when the book is missing.
    void ShowHelp(wxWindow* pOwner = nullptr, const char* pszPage = nullptr);
    void ShowViewLog();
    // CMainFramePreview.cpp: the "Preview" window for the batch or the selected entry.
    void ShowPreview(bool bSelectedEntry);

    CAppContext& m_context;
    CQMRDoc& m_doc;
    ICommandTarget* m_pAppCommands;
    CFrameCaption* m_pCaption = nullptr;
    CFlatToolBar* m_pToolBar = nullptr;
    wxSplitterWindow* m_pOuterSplitter = nullptr;
    wxSplitterWindow* m_pInnerSplitter = nullptr;
    CQMRView* m_pFileView = nullptr;
    CQMRView* m_pDriveView = nullptr;
    CQMRView* m_pEditView = nullptr;
    CQMRView* m_pActiveView = nullptr;
    std::function<void(wxWindow*)> m_fnOptions;   // the Options dialog (32776), made at its first use
    std::function<void(wxWindow*, const std::string&)> m_fnSchedule;
    CLastRunWatch m_lastRun;
    std::unique_ptr<wxHtmlHelpController> m_pHelp;

    bool m_bStartedMinimized = false;    // a switch started the window minimised: kept until restored by us
    bool m_bRememberMinimized = false;   // asked to minimise; the window manager has not said otherwise
    bool m_bRememberMaximized = false;   // asked to maximise; the window manager has not said so
    bool m_bSeenIconized = false;        // the window manager reported the window minimised
    bool m_bCloseStateTaken = false;     // the state below was taken when closing began
    bool m_bMinimizedAtClose = false;
    bool m_bMaximizedAtClose = false;
    wxRect m_rectAtClose;
    bool m_bDestroying = false;
    int m_nRoutingCommand = 0;           // the command on its way through the route, 0 for none
    bool m_bRoutingUpdate = false;
};
