// The command route of the main window: a pane's command reaches it whichever pane has the focus,
// through the menu numbers, posted numbers and the toolbar alike.
#include "AppTestFixture.h"

#include "app/ui/CFrameMenus.h"
#include "runner/ui/CPreviewDlg.h"

#include <wx/choice.h>
#include <wx/menu.h>

#include "app/ui/CFlatToolBar.h"
#include "app/ui/CFrameMenus.h"
#include "app/ui/CMainFrame.h"
#include "browser/ui/CFileView.h"
#include "editing/ui/CQMREditView.h"
#include "model/ui/IProgressDialog.h"
#include "resources/CommandIds.h"
#include "runner/RunMode.h"

#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace {

void SendMenuCommand(wxWindow* pTarget, int nMenuId)
{
    wxCommandEvent event(wxEVT_MENU, nMenuId);
    event.SetEventObject(pTarget);
    pTarget->ProcessWindowEvent(event);
}

} // namespace

class CRoutingTest : public CAppTest {
protected:
    void SetUp() override
    {
        OpenFrame();
        std::string strError;
        ASSERT_TRUE(m_doc.OnOpenDocument(GetExampleBatchPath(), strError)) << strError;
        m_pEntries = dynamic_cast<CQMREditView*>(m_pFrame->GetPane(VIEW_ENTRY_LIST));
        ASSERT_NE(m_pEntries, nullptr);
        ASSERT_EQ(m_pEntries->GetItemCount(), 2);
    }

    void FocusPane(int nKind)
    {
        m_pFrame->GetPane(nKind)->GetViewWindow()->SetFocus();
        PumpEvents(std::chrono::milliseconds(30));
        ASSERT_EQ(m_pFrame->GetActiveView(), m_pFrame->GetPane(nKind));
    }

    CQMREditView* m_pEntries = nullptr;
};

TEST_F(CRoutingTest, EditReachesTheEntryListFromEveryPaneAndEveryPath)
{
    const int32_t nSecondId = m_doc.GetEntry(1).m_nId;
    m_pEntries->Select(1);
    FocusPane(VIEW_DRIVE_TREE);

    // The menu item and Ctrl+E (its menu id), a number posted by a pane, the toolbar button.
    SendMenuCommand(m_pFrame, ToMenuId(ID_EDIT_ENTRY));
    wxQueueEvent(m_pFrame, new wxCommandEvent(wxEVT_MENU, ID_EDIT_ENTRY));
    PumpEvents(std::chrono::milliseconds(20));
    FocusPane(VIEW_FILE_LIST);
    m_pFrame->GetFrameToolBar()->ClickButton(ID_EDIT_ENTRY);
    EXPECT_EQ(m_doc.m_lstEdited, (std::vector<int32_t>{nSecondId, nSecondId, nSecondId}));

    // The menu's enabled state comes from the entry list too: Edit needs one selected row.
    m_pEntries->Select(1, false);
    wxUpdateUIEvent update(ToMenuId(ID_EDIT_ENTRY));
    update.SetEventObject(m_pFrame);
    m_pFrame->ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetSetEnabled());
    EXPECT_FALSE(update.GetEnabled());
}

TEST_F(CRoutingTest, PaneCommandsReachTheirPanes)
{
    FocusPane(VIEW_ENTRY_LIST);
    auto* pFiles = dynamic_cast<CFileView*>(m_pFrame->GetPane(VIEW_FILE_LIST));
    ASSERT_NE(pFiles, nullptr);
    // A view style of the file list from the View menu while the entry list has the focus.
    SendMenuCommand(m_pFrame, ToMenuId(ID_VIEW_STYLE_FIRST + 2));
    EXPECT_EQ(pFiles->GetViewStyleCommand(), ID_VIEW_STYLE_FIRST + 2);
    // Refresh is the drive tree's; the document's own commands are the document's.
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_REFRESH));
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_KILL_PROGRESS));
    // The entry commands are the document's too; a number nobody takes is not handled.
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_ADD_FILE_TYPES));
    EXPECT_FALSE(m_pFrame->RouteCommand(9999));
}

TEST_F(CRoutingTest, DeleteActsInThePaneThatHasTheFocus)
{
    // With the focus on the tree nothing is removed.
    FocusPane(VIEW_DRIVE_TREE);
    SendMenuCommand(m_pFrame, ToMenuId(ID_EDIT_DELETE));
    PumpEvents(std::chrono::milliseconds(20));
    EXPECT_EQ(m_doc.GetEntryCount(), 2);

    // In the entry list the selected entry goes after the question.
    FocusPane(VIEW_ENTRY_LIST);
    m_pEntries->Select(0);
    wxTEST_DIALOG(SendMenuCommand(m_pFrame, ToMenuId(ID_EDIT_DELETE)), wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_EQ(m_doc.GetEntryCount(), 1);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(CRoutingTest, NextPaneCyclesTreeFilesEntries)
{
    FocusPane(VIEW_DRIVE_TREE);
    const int order[] = {VIEW_FILE_LIST, VIEW_ENTRY_LIST, VIEW_DRIVE_TREE};
    for (int nKind : order) {
        SendMenuCommand(m_pFrame, ToMenuId(ID_NEXT_PANE));
        PumpEvents(std::chrono::milliseconds(20));
        EXPECT_EQ(m_pFrame->GetActiveView(), m_pFrame->GetPane(nKind));
    }
    SendMenuCommand(m_pFrame, ToMenuId(ID_PREV_PANE));
    PumpEvents(std::chrono::milliseconds(20));
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pFrame->GetPane(VIEW_ENTRY_LIST));
}

TEST_F(CRoutingTest, KeysReachTheirCommands)
{
    // Real keys: F6 from the accelerator table, Ctrl+E from the Edit menu's text.
    FocusPane(VIEW_DRIVE_TREE);
    wxUIActionSimulator sim;
    // Without a window manager the keyboard follows the pointer.
    sim.MouseMove(m_pFrame->GetPane(VIEW_DRIVE_TREE)->GetViewWindow()->GetScreenRect().GetPosition() + wxPoint(20, 20));
    PumpEvents(std::chrono::milliseconds(50));
    sim.Char(WXK_F6);
    EXPECT_TRUE(PumpUntil([&] { return m_pFrame->GetActiveView() == m_pFrame->GetPane(VIEW_FILE_LIST); },
                          std::chrono::milliseconds(1000)));
    m_pEntries->Select(0);
    sim.Char('E', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return !m_doc.m_lstEdited.empty(); }, std::chrono::milliseconds(1000)));
    EXPECT_EQ(m_doc.m_lstEdited, std::vector<int32_t>{m_doc.GetEntry(0).m_nId});

    // Insert is "New Entry" from the accelerator table.
    class CMenuFilter : public wxEventFilter {
    public:
        int FilterEvent(wxEvent& event) override
        {
            if (event.GetEventType() == wxEVT_MENU)
                m_lstIds.push_back(event.GetId());
            return Event_Skip;
        }
        std::vector<int> m_lstIds;
    };
    CMenuFilter filter;
    wxEvtHandler::AddFilter(&filter);
    sim.Char(WXK_INSERT);
    PumpUntil([&] { return !filter.m_lstIds.empty(); }, std::chrono::milliseconds(1000));
    wxEvtHandler::RemoveFilter(&filter);
    EXPECT_EQ(filter.m_lstIds, std::vector<int>{ToMenuId(ID_NEW_ENTRY)});
}

namespace {

// wxGTK keeps the GtkMenu of a wxMenu public; closing a popup from inside its loop needs it.
extern "C" void gtk_menu_popdown(void* pMenu);

} // namespace

TEST_F(CRoutingTest, ViewsButtonMenuMarksTheViewChosenElsewhere)
{
    // The view is chosen from the View menu, then stepped on by the button's body (the file list
    // takes it from any pane); the arrow's menu marks the view the list shows, each time.
    FocusPane(VIEW_ENTRY_LIST);
    auto* pFiles = dynamic_cast<CFileView*>(m_pFrame->GetPane(VIEW_FILE_LIST));
    ASSERT_NE(pFiles, nullptr);
    CFlatToolBar* pBar = m_pFrame->GetFrameToolBar();
    wxMenu* pShown = nullptr;
    pBar->SetDropDown(ID_VIEWS_DROPDOWN, [&] { return pShown = CreateViewsMenu(); });
    auto markedInMenu = [&] {
        pShown = nullptr;
        std::vector<int> lstChecked;
        bool bLooked = false;
        // Looks at the open menu from inside its loop (a timer: the loop must reach the menu), then closes it.
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (pShown == nullptr || !pShown->m_popupShown)
                return;
            timer.Stop();
            for (int nId = ID_VIEW_STYLE_FIRST; nId <= ID_VIEW_STYLE_LAST; ++nId) {
                if (pShown->IsChecked(ToMenuId(nId)))
                    lstChecked.push_back(nId);
            }
            bLooked = true;
            gtk_menu_popdown(pShown->m_menu);
        });
        timer.Start(20);
        pBar->ShowDropDown(ID_VIEWS_DROPDOWN);
        EXPECT_TRUE(PumpUntil([&] { return bLooked; }, std::chrono::milliseconds(3000)));
        timer.Stop();
        PumpEvents(std::chrono::milliseconds(30));
        return lstChecked;
    };
    SendMenuCommand(m_pFrame, ToMenuId(ID_VIEW_STYLE_FIRST + 3));
    EXPECT_EQ(markedInMenu(), std::vector<int>{ID_VIEW_STYLE_FIRST + 3});
    pBar->ClickButton(ID_VIEWS_DROPDOWN);
    EXPECT_EQ(pFiles->GetViewStyleCommand(), ID_VIEW_STYLE_LAST);
    EXPECT_EQ(markedInMenu(), std::vector<int>{ID_VIEW_STYLE_LAST});
    pBar->ClickButton(ID_VIEWS_DROPDOWN);
    EXPECT_EQ(pFiles->GetViewStyleCommand(), ID_VIEW_STYLE_FIRST);
    EXPECT_EQ(markedInMenu(), std::vector<int>{ID_VIEW_STYLE_FIRST});
}

TEST_F(CRoutingTest, ToolbarStatesDuringASwitchedRun)
{
    // Start-up with "/VS" or "/VO": the frame shown minimised, the run posted before the first idle time,
    // no entry selected. Edit needs one selected entry, during the run too.
    for (const uint32_t nSwitch : {RUN_SWITCH_VS, RUN_SWITCH_VO}) {
        SCOPED_TRACE(nSwitch == RUN_SWITCH_VS ? "/VS" : "/VO");
        DestroyTopLevel(m_pFrame);
        m_context.m_nRunSwitches = nSwitch;
        bool bEditDuringRun = true;
        bool bRan = false;
        m_doc.SetProgressDialogFactory([&](wxWindow*, CQMRDoc&) -> std::unique_ptr<IProgressDialog> {
            class CLookingDialog : public IProgressDialog {
            public:
                CLookingDialog(std::function<void()> fnLook) : m_fnLook(std::move(fnLook)) {}
                int RunModal() override
                {
                    m_fnLook();
                    return wxID_OK;
                }
                bool IsBusy() const override { return false; }
                std::function<void()> m_fnLook;
            };
            return std::make_unique<CLookingDialog>([&] {
                // What idle time does while the run's dialog is up.
                m_pFrame->GetFrameToolBar()->UpdateWindowUI();
                bEditDuringRun = m_pFrame->GetFrameToolBar()->IsButtonEnabled(ID_EDIT_ENTRY);
                bRan = true;
            });
        });
        m_pFrame = new CMainFrame(m_context, m_doc, nullptr);
        m_pFrame->ShowAtStart(true);
        wxQueueEvent(m_pFrame, new wxCommandEvent(wxEVT_MENU, ID_START_BATCH));
        ASSERT_TRUE(PumpUntil([&] { return bRan; }, std::chrono::milliseconds(2000)));
        EXPECT_FALSE(bEditDuringRun);
    }
}

// Preview (File menu, Shift+F8, the Start button's arrow) opens the "Preview" window for the whole
// batch, Preview Entry for the selected entry alone; Start there starts the run.
TEST_F(CRoutingTest, PreviewOpensItsWindowAndStartRunsTheBatch)
{
    wxMenuBar* pMenuBar = m_pFrame->GetMenuBar();
    wxMenuItem* pItem = pMenuBar->FindItem(ToMenuId(ID_PREVIEW));
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetItemLabel(), "Pre&view\tShift+F8");
    wxMenu* pFile = pMenuBar->GetMenu(0);
    const int nStart = pFile->GetMenuItems().IndexOf(pFile->FindItem(ToMenuId(ID_START_BATCH)));
    EXPECT_EQ(pFile->GetMenuItems().IndexOf(pItem), nStart + 1) << "beside Start Batch File";
    std::unique_ptr<wxMenu> pStartMenu(CreateStartMenu());
    EXPECT_NE(pStartMenu->FindItem(ToMenuId(ID_PREVIEW)), nullptr);

    std::vector<std::string> lstTitles;
    std::vector<int> lstEntryCounts;
    CLastingModalHook hook;
    auto answer = [&](int nResult) {
        return [&, nResult](wxDialog* pDialog) {
            auto* pPreview = dynamic_cast<CPreviewDlg*>(pDialog);
            EXPECT_NE(pPreview, nullptr);
            lstTitles.push_back(pDialog->GetTitle().utf8_string());
            auto* pChoice = dynamic_cast<wxChoice*>(pDialog->FindWindow(CPreviewDlg::ID_PREVIEW_ENTRY_FILTER));
            lstEntryCounts.push_back(pChoice != nullptr ? static_cast<int>(pChoice->GetCount()) : -1);
            return nResult;
        };
    };
    hook.Expect(answer(wxID_CLOSE));
    hook.Expect(answer(wxID_CLOSE));
    hook.Expect(answer(wxID_CLOSE));
    hook.Expect(answer(wxID_OK));
    // The run's dialog as the document makes it for Start Batch File: recorded, none shown.
    std::vector<int> lstStarted;
    m_doc.SetProgressDialogFactory([&](wxWindow*, CQMRDoc&) -> std::unique_ptr<IProgressDialog> {
        lstStarted.push_back(ID_START_BATCH);
        return nullptr;
    });

    // The real key, from the File menu's text (the keyboard follows the pointer without a window manager).
    FocusPane(VIEW_DRIVE_TREE);
    wxUIActionSimulator sim;
    sim.MouseMove(m_pFrame->GetPane(VIEW_DRIVE_TREE)->GetViewWindow()->GetScreenRect().GetPosition() + wxPoint(20, 20));
    PumpEvents(std::chrono::milliseconds(50));
    sim.Char(WXK_F8, wxMOD_SHIFT);
    EXPECT_TRUE(PumpUntil([&] { return lstTitles.size() >= 1; }, std::chrono::milliseconds(2000))) << "Shift+F8";
    EXPECT_TRUE(lstStarted.empty()) << "Shift+F8 started the run";
    SendMenuCommand(m_pFrame, ToMenuId(ID_PREVIEW));
    // Preview Entry needs exactly one selected row.
    m_pEntries->Select(1);
    wxQueueEvent(m_pFrame, new wxCommandEvent(wxEVT_MENU, ID_PREVIEW_ENTRY));
    PumpUntil([&] { return lstTitles.size() >= 3; }, std::chrono::milliseconds(2000));
    m_pEntries->SelectAll(false);
    SendMenuCommand(m_pFrame, ID_PREVIEW_ENTRY);   // none selected: nothing
    EXPECT_TRUE(lstStarted.empty()) << "Close started the run";
    SendMenuCommand(m_pFrame, ToMenuId(ID_PREVIEW));
    PumpUntil([&] { return !lstStarted.empty(); }, std::chrono::milliseconds(2000));
    EXPECT_EQ(lstTitles, (std::vector<std::string>{"Preview", "Preview", "Preview of Entry 2", "Preview"}));
    EXPECT_EQ(lstEntryCounts, (std::vector<int>{3, 3, 1, 3}));
    EXPECT_EQ(lstStarted.size(), 1u) << "Start runs the batch";
    EXPECT_TRUE(hook.AllMet());
}
