// The entry list in a window over a real document: columns and their stored widths, filling from the
// batch, deleting exactly the selected entries after the question, Edit, and the context menu.
#include "GuiTest.h"

#include "settings/CSettings.h"
#include "settings/StringTable.h"
#include "settings/CAppContext.h"
#include "editing/ui/CQMREditView.h"
#include "model/ui/CQMRDoc.h"
#include "model/ui/IViewFrame.h"
#include "platform/CMemoryHive.h"
#include "resources/CommandIds.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Replaces the edit step with a record of it, so that a test can compare which entries were asked
// for and in what order.
class CRecordingDoc : public CQMRDoc {
public:
    using CQMRDoc::CQMRDoc;
    // Keeps the entry's identifier, not its index: after FillFive, editing row 3 records 9. Rows 1
    // and 2 both record 7 and could not be told apart here.
    void EditEntryAt(int nIndex) override { m_lstEdited.push_back(GetEntry(nIndex).m_nId); }
    std::vector<int32_t> m_lstEdited;
};

// Gives the document a frame without a main window. Both fields are open, so the fixture can set
// the window late and a test can switch the minimised state.
class CFrameStub : public IViewFrame {
public:
    explicit CFrameStub(wxWindow* pWindow)
        : m_pWindow(pWindow)
    {
    }
    wxWindow* GetFrameWindow() override { return m_pWindow; }
    bool IsFrameMinimized() const override { return m_bMinimized; }
    wxWindow* m_pWindow;
    bool m_bMinimized = false;
};

// The deletion question: its text, caption and buttons, answered with `nAnswer`.
class CExpectDeleteQuestion : public wxExpectModalBase<wxMessageDialog, CExpectDeleteQuestion> {
public:
    explicit CExpectDeleteQuestion(int nAnswer)
        : m_nAnswer(nAnswer)
    {
    }

protected:
    // Runs in place of showing the dialog, and the value returned is what the code that asked gets
    // as its answer.
    int OnInvoked(wxMessageDialog* pDialog) const override
    {
        EXPECT_EQ(pDialog->GetMessage().utf8_string(), "Are you sure you want to delete this entry?");
        EXPECT_EQ(pDialog->GetTitle().utf8_string(), "Warning.");
        // The mask leaves only the button bits, so icon or default button flags do not matter.
        // Equality with wxYES_NO then also rules out an OK or Cancel button.
        EXPECT_EQ(pDialog->GetMessageDialogStyle() & (wxYES_NO | wxOK | wxCANCEL), wxYES_NO);
        return m_nAnswer;
    }

private:
    int m_nAnswer;
};

// The destination follows from the source: "/e0" goes to "/backup/e0". The identifier is second
// here but last in the CDirCopy constructor, so take care when passing the numbers on.
std::unique_ptr<CDirCopy> MakeEntry(const std::string& strSource, int32_t nId, uint32_t dwFlags = EF_FOLDERS,
                                    int32_t nKind = 1)
{
    auto pEntry = std::make_unique<CDirCopy>(strSource, "/backup" + strSource, dwFlags, nKind, nId);
    pEntry->m_lstProcess = {"docs", "mail"};
    return pEntry;
}

// The context keeps a pointer to the settings, so they have to outlive it and every copy of it.
CAppContext MakeContext(CSettings& settings)
{
    CAppContext context;
    context.m_pSettings = &settings;
    return context;
}

class EntryViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "entries", wxPoint(0, 0), wxSize(900, 400));
        // The stub was built with a null window, because the fixture's members exist before SetUp
        // makes the frame.
        m_frameStub.m_pWindow = m_pFrame;
        m_doc.SetFrame(&m_frameStub);
    }
    void TearDown() override
    {
        DestroyTopLevel(m_pFrame);
        // The stub is declared after the document and is therefore destroyed before it; detaching
        // it here keeps the document from holding a dead pointer.
        m_doc.SetFrame(nullptr);
    }

    // Called by each test instead of SetUp, so that a test can first store the settings the view
    // reads when it is made.
    void CreateView()
    {
        m_pView = new CQMREditView(m_pFrame, &m_doc);
        // A second control that can take the focus, needed to show what the list does without it.
        m_pOther = new wxTextCtrl(m_pFrame, wxID_ANY, "", wxDefaultPosition, wxSize(100, 30));
        auto* pSizer = new wxBoxSizer(wxVERTICAL);
        pSizer->Add(m_pView, 1, wxEXPAND);
        pSizer->Add(m_pOther, 0);
        m_pFrame->SetSizer(pSizer);
        m_pFrame->Show();
        m_pFrame->Layout();
        PumpEvents(std::chrono::milliseconds(30));
    }

    // Five entries; the second and third share identifier 7, as a file made elsewhere may have it.
    void FillFive()
    {
        // Entry n has the source "/e" plus n, so row 3 is "/e3" with identifier 9 and row 4 is
        // "/e4" with identifier 4.
        const int32_t ids[] = {3, 7, 7, 9, 4};
        for (int n = 0; n < 5; ++n)
            m_doc.GetBatch().AppendEntry(MakeEntry("/e" + std::to_string(n), ids[n]));
        // Cleared after the filling, so that a later IsModified answer tells only of what the test
        // itself did.
        m_doc.GetBatch().SetModifiedFlag(false);
        m_doc.UpdateAllViews(nullptr, HINT_REFILL_ENTRIES, nullptr);
    }

    // Moves the keyboard focus and waits until the entry list has heard of it.
    void Focus(wxWindow* pWindow)
    {
        pWindow->SetFocus();
        // The flag expected depends on the target: true when the list gets the focus, false when
        // another window does. One wait thus serves for both gaining and losing it.
        const bool bToView = pWindow == m_pView;
        ASSERT_TRUE(PumpUntil([&] { return m_pView->HasFocusFlag() == bToView; }, std::chrono::milliseconds(2000)));
    }

    // Reads the model, while RowSources reads the view's own row records. Comparing the two shows
    // that the list follows the batch, in order and in number.
    std::vector<std::string> BatchSources() const
    {
        std::vector<std::string> lst;
        for (int n = 0; n < m_doc.GetEntryCount(); ++n)
            lst.push_back(m_doc.GetBatch().GetEntry(n).m_strSource);
        return lst;
    }
    std::vector<std::string> RowSources() const
    {
        std::vector<std::string> lst;
        for (int n = 0; n < m_pView->GetItemCount(); ++n)
            lst.push_back(m_pView->GetRowData(n).m_strSource);
        return lst;
    }

    // The order of these members matters: the settings refer to the hives, the context to the
    // settings, and the document is built from the context. Each must be declared after what it
    // uses, as construction runs downwards and destruction upwards.
    CMemoryHive m_user{"HKEY_CURRENT_USER"};
    CMemoryHive m_machine{"HKEY_LOCAL_MACHINE"};
    CSettings m_settings{m_user, m_machine, nullptr};
    CAppContext m_context = MakeContext(m_settings);
    CRecordingDoc m_doc{m_context};
    CFrameStub m_frameStub{nullptr};
    wxFrame* m_pFrame = nullptr;
    // The frame owns both child windows, as wx destroys children with their parent. Neither
    // pointer may be used once the frame is closed.
    CQMREditView* m_pView = nullptr;
    wxTextCtrl* m_pOther = nullptr;
};

} // namespace

TEST_F(EntryViewTest, ColumnsAndStoredWidths)
{
    // Stored before the view exists, since the widths are read at its creation. Columns 0 and 4
    // keep 240 and 230; 0 and -5 are not usable, so columns 1 and 2 get 175 and 180; column 3 has
    // nothing stored and gets 150.
    m_settings.WriteProfileInt("Startup", "EditHeader0", 240);
    m_settings.WriteProfileInt("Startup", "EditHeader1", 0);   // shut: the default comes back
    m_settings.WriteProfileInt("Startup", "EditHeader2", -5);
    m_settings.WriteProfileInt("Startup", "EditHeader4", 230);
    CreateView();
    ASSERT_EQ(m_pView->GetColumnCount(), 5);
    EXPECT_EQ(m_pView->GetColumnTitle(0), "Source Folder");
    EXPECT_EQ(m_pView->GetColumnTitle(1), "Destination Folder");
    EXPECT_EQ(m_pView->GetColumnTitle(2), "File Types, Folders, Files");
    EXPECT_EQ(m_pView->GetColumnTitle(3), "File Types in Folders");
    EXPECT_EQ(m_pView->GetColumnTitle(4), "Action");
    EXPECT_EQ(m_pView->GetColumnWidth(4), 230);
    EXPECT_EQ(m_pView->GetColumnWidth(0), 240);
    EXPECT_EQ(m_pView->GetColumnWidth(1), 175);
    EXPECT_EQ(m_pView->GetColumnWidth(2), 180);
    EXPECT_EQ(m_pView->GetColumnWidth(3), 150);
    EXPECT_TRUE(m_pView->IsFullRowSelection());
    EXPECT_FALSE(m_pView->IsShowSelectionAlways());
    // The view was only handed the document, yet the document can find it by this identifier, so
    // creating a view also registers it.
    EXPECT_EQ(m_doc.FindView(VIEW_ENTRY_LIST), m_pView);

    // Minimised: nothing is written.
    m_pView->SetColumnWidth(3, 99);
    m_frameStub.m_bMinimized = true;
    m_pView->SaveLayout();
    // Reading with -1 as the default shows that the value is absent, as neither a width nor a size
    // would be -1.
    EXPECT_EQ(m_settings.GetProfileInt("Startup", "EditHeader3", -1), -1);
    EXPECT_EQ(m_settings.GetProfileInt("Startup", "EditViewSizeX", -1), -1);

    // Closing the frame writes the widths and the view's size.
    m_frameStub.m_bMinimized = false;
    // Taken before closing, because the view is gone when the stored numbers are compared.
    const wxSize size = m_pView->GetSize();
    m_pFrame->Close(true);
    PumpEvents();
    // The closed frame has been destroyed by now; without this, TearDown would pass a dead window
    // to DestroyTopLevel.
    m_pFrame = nullptr;
    EXPECT_EQ(m_settings.GetProfileInt("Startup", "EditHeader0", -1), 240);
    // The width in use is saved, not the one read: the stored 0 is replaced by the default 175,
    // and column 3 gets the 99 that was held back while minimised.
    EXPECT_EQ(m_settings.GetProfileInt("Startup", "EditHeader1", -1), 175);
    EXPECT_EQ(m_settings.GetProfileInt("Startup", "EditHeader3", -1), 99);
    EXPECT_EQ(m_settings.GetProfileInt("Startup", "EditHeader4", -1), 230);
    EXPECT_EQ(m_settings.GetProfileInt("Startup", "EditViewSizeX", -1), size.GetWidth());
    EXPECT_EQ(m_settings.GetProfileInt("Startup", "EditViewSizeY", -1), size.GetHeight());
}

TEST_F(EntryViewTest, FilledFromTheBatch)
{
    CreateView();
    EXPECT_EQ(m_pView->GetItemCount(), 0);
    // One character more than a cell shows: of the 1001 the list displays 1000 and three dots,
    // while the row record keeps them all.
    auto pTypes = std::make_unique<CDirCopy>("/src", std::string(1001, 'd'), EF_SUBFOLDERS, 0, 1);
    pTypes->m_lstProcess = {"*.txt", "*.doc"};
    m_doc.GetBatch().AppendEntry(std::move(pTypes));
    // With 1000 characters this destination would fit, so its empty cell below comes from
    // EF_DELETE and not from the length.
    auto pFolders = std::make_unique<CDirCopy>("/src2", std::string(1000, 'e'), EF_FOLDERS | EF_DELETE, 1, 2);
    pFolders->m_lstProcess = {"a", "b"};
    pFolders->m_lstFolderTypes = {"*.h", "*.cpp"};
    m_doc.GetBatch().AppendEntry(std::move(pFolders));
    m_doc.GetBatch().AppendEntry(std::make_unique<CDirCopy>("/s\xE9", "", 0, 1, 3)); // not UTF-8

    // Tells the view directly; the second refill further down goes through the document, so both
    // ways are covered.
    m_pView->NotifyUpdate(nullptr, HINT_REFILL_ENTRIES, nullptr);
    ASSERT_EQ(m_pView->GetItemCount(), 3);
    EXPECT_EQ(m_pView->GetRowData(0).m_strItems, "*.txt, *.doc");
    EXPECT_EQ(m_pView->GetRowData(1).m_strItems, "a, b");
    EXPECT_EQ(m_pView->GetRowData(1).m_strFolderTypes, "*.h, *.cpp");
    EXPECT_EQ(m_pView->GetRowData(0).m_strDest.size(), 1001u) << "the record keeps the whole text";
    EXPECT_EQ(m_pView->GetRowData(2).m_nId, 3);

    EXPECT_EQ(m_pView->GetItemText(0, 1), wxString(1000, 'd') + "...");
    EXPECT_EQ(m_pView->GetItemText(1, 1), "");   // a delete entry shows no destination
    EXPECT_EQ(m_pView->GetItemText(0, 2), "*.txt, *.doc");
    // The single byte E9 is not valid UTF-8, so it is read as Latin-1, where it is an e with an
    // acute accent. The same letter in UTF-8 is C3 A9.
    EXPECT_EQ(m_pView->GetItemText(2, 0), wxString::FromUTF8("/s\xC3\xA9"));
    EXPECT_EQ(m_pView->GetItemImage(0), 0);
    EXPECT_EQ(m_pView->GetItemImage(1), 1);

    // A refill starts over: no selection survives it.
    m_pView->Select(1);
    m_doc.UpdateAllViews(nullptr, HINT_REFILL_ENTRIES, nullptr);
    EXPECT_EQ(m_pView->GetItemCount(), 3);
    EXPECT_EQ(m_pView->GetSelectedCount(), 0);
}

TEST_F(EntryViewTest, DeleteRemovesExactlyTheSelectedRows)
{
    CreateView();
    FillFive();
    Focus(m_pView);
    // An ASSERT inside Focus ends only that helper, so the flag is checked again here before the
    // test relies on it.
    ASSERT_TRUE(m_pView->HasFocusFlag());

    // Rows 2 and 4: row 2 is the second entry with identifier 7.
    m_pView->Select(2);
    m_pView->Select(4);
    wxTEST_DIALOG(m_doc.OnCommand(ID_EDIT_DELETE), CExpectDeleteQuestion(wxID_NO));
    EXPECT_EQ(BatchSources().size(), 5u);
    EXPECT_FALSE(m_doc.IsModified());

    // The rows are not selected again, so this also shows that answering No left the selection as
    // it was.
    wxTEST_DIALOG(m_doc.OnCommand(ID_EDIT_DELETE), CExpectDeleteQuestion(wxID_YES));
    // "/e1" and the deleted "/e2" share identifier 7. Removal by identifier would have taken both,
    // so the rows must be matched by position.
    EXPECT_EQ(BatchSources(), (std::vector<std::string>{"/e0", "/e1", "/e3"}));
    EXPECT_EQ(RowSources(), BatchSources());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_pView->GetSelectedCount(), 0);

    // No selection: the question is still asked, and Yes changes nothing.
    wxTEST_DIALOG(m_doc.OnCommand(ID_EDIT_DELETE), CExpectDeleteQuestion(wxID_YES));
    EXPECT_EQ(m_doc.GetEntryCount(), 3);

    // Without the focus the entry list leaves Delete to the other panes: no question at all (the
    // strict hook fails the test on any dialog).
    Focus(m_pOther);
    EXPECT_FALSE(m_pView->HasFocusFlag());
    // A row is selected, so an empty selection cannot be the reason that nothing is deleted.
    m_pView->Select(0);
    {
        // The braces limit the hook to this one command, and its count has to be read before it
        // goes out of scope.
        CLastingModalHook noDialog;
        m_doc.OnCommand(ID_EDIT_DELETE);
        EXPECT_EQ(noDialog.GetShownCount(), 0);
    }
    EXPECT_EQ(m_doc.GetEntryCount(), 3);
}

TEST_F(EntryViewTest, DeleteHasNoSelectionLimit)
{
    CreateView();
    // Each identifier from 0 to 9 occurs 120 times, so this too fails if entries are removed by
    // identifier.
    for (int n = 0; n < 1200; ++n)
        m_doc.GetBatch().AppendEntry(MakeEntry("/e" + std::to_string(n), n % 10));
    m_doc.UpdateAllViews(nullptr, HINT_REFILL_ENTRIES, nullptr);
    // Selects the odd rows 1, 3, up to 1199, which is 600 rows with an unselected one before each.
    for (int n = 0; n < 1200; n += 2)
        m_pView->Select(n + 1);
    ASSERT_EQ(m_pView->GetSelectedCount(), 600);
    Focus(m_pView);
    wxTEST_DIALOG(m_doc.OnCommand(ID_EDIT_DELETE), CExpectDeleteQuestion(wxID_YES));
    ASSERT_EQ(m_doc.GetEntryCount(), 600);
    // The even entries remain and close up: row 0 is "/e0", row 1 is "/e2" and row 599 is
    // "/e1198". ASSERT stops at the first wrong row instead of reporting hundreds.
    for (int n = 0; n < 600; ++n)
        ASSERT_EQ(m_doc.GetEntry(n).m_strSource, "/e" + std::to_string(2 * n));
    EXPECT_EQ(RowSources(), BatchSources());
}

TEST_F(EntryViewTest, EditAndContextMenu)
{
    CreateView();
    FillFive();

    // Edit is enabled with exactly one selected row, and edits that row's entry.
    wxUpdateUIEvent update(ID_EDIT_ENTRY);
    // The result says that the view answers for this command, not that it is enabled; hence true
    // here with GetEnabled false.
    EXPECT_TRUE(m_pView->OnUpdateCommand(ID_EDIT_ENTRY, update));
    EXPECT_FALSE(update.GetEnabled());
    m_pView->Select(3);
    // A fresh event, so that the state set on the first one cannot pass for this answer.
    wxUpdateUIEvent updateOne(ID_EDIT_ENTRY);
    m_pView->OnUpdateCommand(ID_EDIT_ENTRY, updateOne);
    EXPECT_TRUE(updateOne.GetEnabled());
    // Reached through the document's routing, as the frame offers it to the views.
    EXPECT_TRUE(m_doc.RouteCmdToViews(nullptr, ID_EDIT_ENTRY));
    EXPECT_EQ(m_doc.m_lstEdited, (std::vector<int32_t>{9}));
    // Select adds to the selection, so rows 1 and 3 are now both selected.
    m_pView->Select(1);
    // The command still counts as handled although nothing is edited, so a true result does not
    // mean that an edit took place.
    EXPECT_TRUE(m_pView->OnCommand(ID_EDIT_ENTRY));
    EXPECT_EQ(m_doc.m_lstEdited.size(), 1u) << "two rows selected: no edit";

    // The context menu: a fresh one each time, Edit and Delete enabled by the selection, the
    // script entry command, New Entry, Preview Entry for exactly one selected row, and Schedule for
    // a batch file that has a path.
    wxMenu* pFirst = m_pView->BuildContextMenu();
    ASSERT_EQ(pFirst->GetMenuItemCount(), 6u);
    EXPECT_EQ(pFirst->FindItemByPosition(0)->GetId(), ID_ENTRY_MENU_EDIT);
    EXPECT_EQ(pFirst->FindItemByPosition(0)->GetItemLabelText(), "Edit");
    EXPECT_EQ(pFirst->FindItemByPosition(1)->GetId(), ID_ENTRY_MENU_DELETE);
    EXPECT_EQ(pFirst->FindItemByPosition(1)->GetItemLabelText(), "Delete");
    EXPECT_EQ(pFirst->FindItemByPosition(2)->GetId(), ID_ENTRY_MENU_ADD_SCRIPT);
    EXPECT_EQ(pFirst->FindItemByPosition(2)->GetItemLabelText(), "Add WSH or Dos Batch File");
    EXPECT_EQ(pFirst->FindItemByPosition(4)->GetId(), ID_ENTRY_MENU_PREVIEW);
    EXPECT_EQ(pFirst->FindItemByPosition(4)->GetItemLabelText(), "Preview Entry");
    EXPECT_FALSE(pFirst->IsEnabled(ID_ENTRY_MENU_PREVIEW)) << "two rows selected";
    EXPECT_EQ(pFirst->FindItemByPosition(5)->GetId(), ID_ENTRY_MENU_SCHEDULE);
    EXPECT_EQ(pFirst->FindItemByPosition(5)->GetItemLabelText(), "Schedule...");
    // Compared with the document's path instead of a fixed value, so the check holds with or
    // without one.
    EXPECT_EQ(pFirst->IsEnabled(ID_ENTRY_MENU_SCHEDULE), !m_doc.GetFilePath().empty());
    // With two rows selected Edit is off, as it needs exactly one, while Delete works on any
    // number above zero.
    EXPECT_FALSE(pFirst->IsEnabled(ID_ENTRY_MENU_EDIT));
    EXPECT_TRUE(pFirst->IsEnabled(ID_ENTRY_MENU_DELETE));
    EXPECT_TRUE(pFirst->IsEnabled(ID_ENTRY_MENU_ADD_SCRIPT));
    EXPECT_EQ(pFirst->FindItemByPosition(3)->GetId(), ID_ENTRY_MENU_NEW);
    EXPECT_EQ(pFirst->FindItemByPosition(3)->GetItemLabelText(), "New Entry...");
    EXPECT_TRUE(pFirst->IsEnabled(ID_ENTRY_MENU_NEW));
    // Passing false clears the selection, so the next menu must come up with Edit, Delete and
    // Preview disabled.
    m_pView->SelectAll(false);
    wxMenu* pSecond = m_pView->BuildContextMenu();
    EXPECT_EQ(m_pView->GetContextMenu(), pSecond);
    EXPECT_EQ(pSecond->GetMenuItemCount(), 6u);
    EXPECT_FALSE(pSecond->IsEnabled(ID_ENTRY_MENU_EDIT));
    EXPECT_FALSE(pSecond->IsEnabled(ID_ENTRY_MENU_DELETE));
    EXPECT_FALSE(pSecond->IsEnabled(ID_ENTRY_MENU_PREVIEW));
    m_pView->Select(2);
    EXPECT_TRUE(m_pView->BuildContextMenu()->IsEnabled(ID_ENTRY_MENU_PREVIEW));
    m_pView->SelectAll(false);

    // Its commands are posted to the main window as the frame's commands of the same names.
    std::vector<int> lstPosted;
    // Records each menu command that reaches the frame. An ID_ENTRY_MENU identifier the view did
    // not handle would travel up to here as well, so the exact comparison below also shows that
    // the view consumed its own.
    m_pFrame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { lstPosted.push_back(event.GetId()); });
    for (int nId : {ID_ENTRY_MENU_EDIT, ID_ENTRY_MENU_DELETE, ID_ENTRY_MENU_ADD_SCRIPT, ID_ENTRY_MENU_NEW,
                    ID_ENTRY_MENU_PREVIEW, ID_ENTRY_MENU_SCHEDULE}) {
        wxCommandEvent event(wxEVT_MENU, nId);
        m_pView->GetEventHandler()->ProcessEvent(event);
    }
    // Posted events arrive only while events are pumped. The result of the wait is not checked,
    // because the comparison that follows names whatever is missing.
    PumpUntil([&] { return lstPosted.size() >= 6; }, std::chrono::milliseconds(2000));
    EXPECT_EQ(lstPosted, (std::vector<int>{ID_EDIT_ENTRY, ID_EDIT_DELETE, ID_ADD_SCRIPT, ID_NEW_ENTRY, ID_PREVIEW_ENTRY,
                                           ID_SCHEDULE}));

    // A double click on a row edits it; below the rows it does nothing.
    Focus(m_pView);
    wxUIActionSimulator sim;
    const int nRowHeight = m_pView->GetRowHeight();
    // The middle of row 4: with rows 20 high, y is 4 * 20 + 10 = 90. The simulator works in screen
    // coordinates, hence the conversion.
    const wxPoint ptRow4 = m_pView->GetRowWindow()->ClientToScreen(wxPoint(40, 4 * nRowHeight + nRowHeight / 2));
    sim.MouseMove(ptRow4);
    PumpEvents();
    sim.MouseDblClick();
    PumpEvents(std::chrono::milliseconds(50));
    // The 9 is from the routed command earlier; the double click added the 4, the identifier of
    // row 4.
    EXPECT_EQ(m_doc.m_lstEdited, (std::vector<int32_t>{9, 4}));
    // Five rows end at five row heights, so a point at eight lies in the empty area below them.
    sim.MouseMove(m_pView->GetRowWindow()->ClientToScreen(wxPoint(40, 8 * nRowHeight)));
    PumpEvents();
    sim.MouseDblClick();
    PumpEvents(std::chrono::milliseconds(50));
    EXPECT_EQ(m_doc.m_lstEdited.size(), 2u);
}
