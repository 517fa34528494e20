// The "Preview" window on a scratch batch: the preview runs on its worker and the rows come in the
// walk's order; the group boxes (with counts, unchanged hidden at first), the entry and path
// filters, the column sort, Save As (CSV and the preview's log) and Start; nothing on the disk
// changes. A screenshot of the window is written when TARVEX_PREVIEW_SHOT names a file.
#include "CTestFolder.h"
#include "GuiTest.h"
#include "TestFiles.h"

#include "model/CBatch.h"
#include "model/EntryFlags.h"
#include "resources/HelpPages.h"
#include "platform/CMemoryHive.h"
#include "runner/ui/CPreviewDlg.h"
#include "runner/ui/CPreviewList.h"
#include "settings/CAppContext.h"
#include "settings/CSettings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/headerctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <functional>

namespace {

// Lets the preview window run its own modal loop; every other dialog fails the test.
class CPreviewHook : public CLastingModalHook {
protected:
    // The modal hook asks this before a dialog opens. wxID_NONE lets the dialog go on and show
    // itself; any other value would become the result of its ShowModal without the dialog ever
    // appearing. The base class decides for every window that is not a preview.
    int Enter(wxDialog* pDialog) override
    {
        if (dynamic_cast<CPreviewDlg*>(pDialog) != nullptr)
            return wxID_NONE;
        return CLastingModalHook::Enter(pDialog);
    }
};

class PreviewDlgTest : public ::testing::Test {
protected:
    // Builds the world every test here starts from: the install path in the machine hive, a batch
    // of two entries, and source and destination trees with fixed sizes and times. The tests'
    // expected rows, counts and sizes all come from these lines, so a change here has to be
    // followed there.
    PreviewDlgTest()
    {
        std::string strError;
        const std::string strMachine = "Windows Registry Editor Version 5.00\n\n"
                                       "[HKEY_LOCAL_MACHINE\\Software\\Zellor Software\\Tarvex\\1.00]\n"
                                       "\"Install Path\"=\"" + P("logs") + "\"\n";
        // ADD_FAILURE and not ASSERT_TRUE, because a fatal assertion returns from its function,
        // which a constructor cannot do.
        if (!m_machine.LoadText(strMachine, strError))
            ADD_FAILURE() << strError;
        MakeFolder(P("logs"));
        m_context.m_pSettings = &m_settings;
        // The log's name comes from this one: "job.qmr" under the install path gives
        // "logs/job.preview.log".
        m_batch.m_strFilePath = P("job.qmr");

        // Entry 1, a sync: one new file, one newer, one the same, one read-only newer (an error).
        WriteFile(P("src/new.txt"), "new file");
        // The content lengths are the numbers the Size column must show: 5000 here is "5,000",
        // "new file" is 8, "locked, newer" is 13 and "same" is 4.
        WriteFile(P("src/changed.txt"), std::string(5000, 'c'));
        WriteFile(P("src/same.txt"), "same");
        WriteFile(P("src/locked.txt"), "locked, newer");
        WriteFile(P("dst/changed.txt"), "old");
        WriteFile(P("dst/same.txt"), "same");
        WriteFile(P("dst/locked.txt"), "old", 0444);
        // Times are set after the writes, since writing stamps a file with the current time. All
        // three destinations get the same moment; a source 500 seconds later is newer, one with
        // the same time is not.
        for (const char* pszName : {"changed.txt", "same.txt", "locked.txt"})
            SetWriteTime(P("dst/") + pszName, 1'700'000'000);
        SetWriteTime(P("src/changed.txt"), 1'700'000'500);
        SetWriteTime(P("src/same.txt"), 1'700'000'000);
        SetWriteTime(P("src/locked.txt"), 1'700'000'500);
        // A sync copies only what is missing or newer, so the four sources fall into four
        // different outcomes: new.txt is copied, changed.txt replaces, same.txt is left and
        // locked.txt fails on its 0444 destination.
        auto pSync = std::make_unique<CDirCopy>(P("src"), P("dst"), EF_NO_ATTRIBUTES | EF_SYNC, 0, m_batch.NextEntryId());
        pSync->m_lstProcess = {"*.txt"};
        m_batch.AppendEntry(std::move(pSync));
        // Entry 2 deletes the two temporary files.
        WriteFile(P("trash/a.tmp"), "a");
        WriteFile(P("trash/b.tmp"), std::string(2048, 'b'));
        // Does not match "*.tmp" below, so it must appear in no row.
        WriteFile(P("trash/keep.txt"), "k");
        // A delete has no destination, hence the empty string.
        auto pDelete = std::make_unique<CDirCopy>(P("trash"), "", EF_NO_ATTRIBUTES | EF_DELETE, 0, m_batch.NextEntryId());
        pDelete->m_lstProcess = {"*.tmp"};
        m_batch.AppendEntry(std::move(pDelete));
    }

    std::string P(const std::string& strName) const { return m_dir / strName; }

    // The texts of one column of the rows shown.
    static std::vector<std::string> Column(const CPreviewDlg& dlg, EPreviewColumn nColumn)
    {
        std::vector<std::string> lstTexts;
        // The index is a place in the view, which holds the rows that pass the filters in the
        // order of the sort, and not a place among all the rows found.
        for (size_t n = 0; n < dlg.GetView().size(); ++n)
            lstTexts.push_back(dlg.GetList()->GetCellText(n, nColumn).utf8_string());
        return lstTexts;
    }

    static void Check(CPreviewDlg& dlg, EPreviewCategory nCategory, bool bOn)
    {
        // Setting a wxCheckBox from code sends no event, so the one a user's click would cause is
        // made by hand. It goes through the box itself and climbs to the dialog like a real one.
        wxCheckBox* pBox = dlg.GetCategoryBox(nCategory);
        pBox->SetValue(bOn);
        wxCommandEvent event(wxEVT_CHECKBOX, pBox->GetId());
        event.SetEventObject(pBox);
        event.SetInt(bOn ? 1 : 0);
        pBox->ProcessWindowEvent(event);
    }

    static void Click(CPreviewDlg& dlg, int nId)
    {
        // Takes the button by its id and sends its event directly, without looking at whether it
        // is enabled. The assertion leaves only this helper when the button is missing; the
        // calling test goes on.
        auto* pButton = dynamic_cast<wxButton*>(dlg.FindWindow(nId));
        ASSERT_NE(pButton, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, nId);
        event.SetEventObject(pButton);
        pButton->ProcessWindowEvent(event);
    }

    // Members are built in this order and destroyed in the reverse one: the folder outlives
    // everything that works in it, and both hives exist before the settings that are made from
    // them.
    CTestFolder m_dir;
    CMemoryHive m_user{"HKEY_CURRENT_USER"};
    CMemoryHive m_machine{"HKEY_LOCAL_MACHINE"};
    CSettings m_settings{m_user, m_machine, nullptr};
    CAppContext m_context;
    CBatch m_batch;
    CPreviewHook m_hook;
};

TEST_F(PreviewDlgTest, ListsFiltersSortsAndSavesTheDecisions)
{
    // On the heap, because a shown top-level window is taken down through DestroyTopLevel at the
    // end. The steps below share this one window, and each starts from the filters and the sort
    // the last one left.
    auto* pDlg = new CPreviewDlg(nullptr, m_batch, m_context);
    CPreviewDlg& dlg = *pDlg;
    dlg.Show();
    // Show() here runs no modal loop, so the test starts the preview itself;
    // StartEndsTheWindowForTheRun covers the window that starts its own.
    dlg.StartPreview();
    ASSERT_TRUE(PumpUntil([&] { return dlg.IsPreviewEnded(); }, std::chrono::seconds(20)));
    // Gives events still queued when the preview ended time to be handled before the list is read.
    PumpEvents(std::chrono::milliseconds(100));

    // The walk's order (names as the listing orders them), unchanged files hidden.
    EXPECT_EQ(Column(dlg, EPreviewColumn::ACTION),
              (std::vector<std::string>{"Replace older", "Replace older", "Copy new", "Delete file", "Delete file"}));
    EXPECT_EQ(Column(dlg, EPreviewColumn::SOURCE),
              (std::vector<std::string>{P("src/changed.txt"), P("src/locked.txt"), P("src/new.txt"), P("trash/a.tmp"),
                                        P("trash/b.tmp")}));
    EXPECT_EQ(Column(dlg, EPreviewColumn::ENTRY), (std::vector<std::string>{"1", "1", "1", "2", "2"}));
    // Sizes are those of the source files, with the thousands grouped.
    EXPECT_EQ(Column(dlg, EPreviewColumn::SIZE), (std::vector<std::string>{"5,000", "13", "8", "1", "2,048"}));
    const std::vector<std::string> lstNotes = Column(dlg, EPreviewColumn::NOTE);
    EXPECT_EQ(lstNotes[0], "");
    EXPECT_NE(lstNotes[1], "") << "the read-only file's error";
    EXPECT_FALSE(dlg.GetCategoryBox(EPreviewCategory::UNCHANGED)->GetValue());
    EXPECT_EQ(dlg.GetCategoryBox(EPreviewCategory::UNCHANGED)->GetLabel(), "Show unchanged (1)");
    EXPECT_EQ(dlg.GetCategoryBox(EPreviewCategory::COPY_NEW)->GetLabel(), "Copy new (1)");
    // Two rows say "Replace older", but a row with an error is counted under Errors alone:
    // changed.txt is the one here and locked.txt the one there.
    EXPECT_EQ(dlg.GetCategoryBox(EPreviewCategory::REPLACE)->GetLabel(), "Replace (1)");
    EXPECT_EQ(dlg.GetCategoryBox(EPreviewCategory::ERROR)->GetLabel(), "Errors (1)");
    EXPECT_EQ(dlg.GetCategoryBox(EPreviewCategory::DELETE)->GetLabel(), "Delete (2)");
    const std::string strSummary = dlg.GetSummaryText()->GetLabel().utf8_string();
    // One file for each count of entry 1: new.txt copied, changed.txt synced, same.txt not synced,
    // locked.txt an error. The two deletions are entry 2's.
    EXPECT_NE(strSummary.find("Batch: Copy Count 1, Sync Count 1, Didn't Sync Count 1, Backup Count 0, Delete Count 2, "
                              "Error Count 1."),
              std::string::npos)
        << strSummary;
    EXPECT_EQ(dlg.GetList()->GetRowBox()->GetItemCount(), 5u);

    // Unchanged shown: the same file comes in its place in the walk.
    Check(dlg, EPreviewCategory::UNCHANGED, true);
    EXPECT_EQ(Column(dlg, EPreviewColumn::ACTION),
              (std::vector<std::string>{"Replace older", "Replace older", "Copy new", "Not newer (left)", "Delete file",
                                        "Delete file"}));
    // Errors hidden.
    Check(dlg, EPreviewCategory::ERROR, false);
    // Six rows less locked.txt leave five, and new.txt moves up to its place.
    EXPECT_EQ(Column(dlg, EPreviewColumn::SOURCE).size(), 5u);
    EXPECT_EQ(Column(dlg, EPreviewColumn::SOURCE)[1], P("src/new.txt"));
    Check(dlg, EPreviewCategory::ERROR, true);

    // One entry: its rows and its summary.
    wxChoice* pEntry = dynamic_cast<wxChoice*>(dlg.FindWindow(CPreviewDlg::ID_PREVIEW_ENTRY_FILTER));
    ASSERT_NE(pEntry, nullptr);
    // The choice for all entries, then one for each of the two, so selection 2 below is entry 2.
    EXPECT_EQ(pEntry->GetCount(), 3u);
    // SetSelection sends no event either, so the choice event is made below and used again for the
    // way back to all entries.
    pEntry->SetSelection(2);
    wxCommandEvent choice(wxEVT_CHOICE, pEntry->GetId());
    choice.SetEventObject(pEntry);
    pEntry->ProcessWindowEvent(choice);
    EXPECT_EQ(Column(dlg, EPreviewColumn::SOURCE), (std::vector<std::string>{P("trash/a.tmp"), P("trash/b.tmp")}));
    // rfind with position 0 looks only at the start of the text, so this is a "begins with" check.
    EXPECT_EQ(dlg.GetSummaryText()->GetLabel().utf8_string().rfind("Entry 2: Copy Count 0, Sync Count 0, Didn't Sync Count 0, "
                                                                    "Backup Count 0, Delete Count 2, Error Count 0.", 0),
              0u)
        << dlg.GetSummaryText()->GetLabel().utf8_string();
    EXPECT_EQ(dlg.GetCategoryBox(EPreviewCategory::DELETE)->GetLabel(), "Delete (2)");
    // The counts on the boxes follow the entry filter: entry 2 has no copies, although the batch
    // has one.
    EXPECT_EQ(dlg.GetCategoryBox(EPreviewCategory::COPY_NEW)->GetLabel(), "Copy new (0)");
    pEntry->SetSelection(0);
    pEntry->ProcessWindowEvent(choice);

    // A part of the path, in any case.
    auto* pText = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(CPreviewDlg::ID_PREVIEW_TEXT_FILTER));
    ASSERT_NE(pText, nullptr);
    pText->SetValue("CHANGED");   // sends the text event
    EXPECT_EQ(Column(dlg, EPreviewColumn::SOURCE), (std::vector<std::string>{P("src/changed.txt")}));
    pText->SetValue("");
    // All six rows are back, since unchanged files are still shown from the step above.
    EXPECT_EQ(dlg.GetView().size(), 6u);

    // Sorting: a click on Size, then again for the other way; the header shows it.
    wxHeaderCtrlEvent click(wxEVT_HEADER_CLICK, dlg.GetList()->GetHeader()->GetId());
    click.SetEventObject(dlg.GetList()->GetHeader());
    click.SetColumn(static_cast<int>(EPreviewColumn::SIZE));
    dlg.GetList()->GetHeader()->ProcessWindowEvent(click);
    // Sorted by value and not by text. As text the order would be "1", "13", "2,048", "4",
    // "5,000", "8".
    EXPECT_EQ(Column(dlg, EPreviewColumn::SIZE), (std::vector<std::string>{"1", "4", "8", "13", "2,048", "5,000"}));
    bool bAscending = false;
    EXPECT_TRUE(dlg.GetList()->IsSortKey(EPreviewColumn::SIZE, &bAscending));
    EXPECT_TRUE(bAscending);
    dlg.GetList()->GetHeader()->ProcessWindowEvent(click);
    EXPECT_EQ(Column(dlg, EPreviewColumn::SIZE), (std::vector<std::string>{"5,000", "2,048", "13", "8", "4", "1"}));
    EXPECT_TRUE(dlg.GetList()->IsSortKey(EPreviewColumn::SIZE, &bAscending));
    EXPECT_FALSE(bAscending);
    EXPECT_FALSE(dlg.GetList()->IsSortKey(EPreviewColumn::SOURCE));
    // A column clicked for the first time sorts upwards, even after the downward sort by size:
    // "src/changed.txt" comes first and "trash/b.tmp" last.
    dlg.ClickColumn(EPreviewColumn::SOURCE);
    EXPECT_EQ(Column(dlg, EPreviewColumn::SOURCE)[0], P("src/changed.txt"));
    EXPECT_EQ(Column(dlg, EPreviewColumn::SOURCE)[5], P("trash/b.tmp"));
    // Sorting by the order column brings back the walk's order for the steps that follow.
    dlg.ClickColumn(EPreviewColumn::ORDER);

    // Save As: the rows shown as CSV, and the preview's log as it is.
    std::string strChosen = P("rows.csv");
    // Stands in for the file dialog, which the modal hook would report as a failure. It holds
    // strChosen by reference, so giving that a new value below changes the next answer.
    dlg.SetSavePathChooser([&](wxWindow*, std::string& strPath) {
        strPath = strChosen;
        return true;
    });
    // Hides same.txt again, so that the CSV can show that it takes only the rows in view.
    Check(dlg, EPreviewCategory::UNCHANGED, false);
    Click(dlg, CPreviewDlg::ID_PREVIEW_SAVE_AS);
    const std::string strCsv = ReadFile(P("rows.csv"));
    EXPECT_EQ(strCsv.substr(0, strCsv.find("\r\n")),
              "Entry,Action,Source,Destination,Size,Source time,Destination time,Backup name,Error");
    EXPECT_NE(strCsv.find("1,Copy new," + P("src/new.txt") + "," + P("dst/new.txt") + ",8,"), std::string::npos) << strCsv;
    EXPECT_EQ(strCsv.find("same.txt"), std::string::npos) << "a hidden row was written";
    // The extension picks the format: ".csv" wrote the rows, ".log" copies the preview's log byte
    // for byte.
    strChosen = P("saved.log");
    Click(dlg, CPreviewDlg::ID_PREVIEW_SAVE_AS);
    EXPECT_EQ(dlg.GetLogPath(), P("logs/job.preview.log"));
    EXPECT_EQ(ReadFile(P("saved.log")), ReadFile(P("logs/job.preview.log")));
    EXPECT_EQ(ReadFile(P("saved.log")).rfind("PREVIEW: ", 0), 0u);

    // Nothing was changed.
    EXPECT_FALSE(Exists(P("dst/new.txt")));
    EXPECT_EQ(ReadFile(P("dst/changed.txt")), "old");
    EXPECT_TRUE(Exists(P("trash/a.tmp")));
    // The log of a real run is not made either; a preview writes only to its own.
    EXPECT_FALSE(Exists(P("logs/job.log")));

    if (const char* pszShot = std::getenv("TARVEX_PREVIEW_SHOT")) {
        Check(dlg, EPreviewCategory::UNCHANGED, true);
        dlg.Raise();
        // Leaves the raised window time to be painted before the screen is taken.
        PumpEvents(std::chrono::milliseconds(300));
        const std::string strCommand = std::string("import -window root '") + pszShot + "'";
        EXPECT_EQ(std::system(strCommand.c_str()), 0);
    }
    DestroyTopLevel(pDlg);
}

TEST_F(PreviewDlgTest, StartEndsTheWindowForTheRun)
{
    CPreviewDlg dlg(nullptr, m_batch, m_context);
    wxTimer timer;
    bool bClicked = false;
    // ShowModal blocks the test until the window closes, so the click has to come from inside its
    // loop. The timer looks every 20 ms and clicks once the preview has ended.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!dlg.IsPreviewEnded() || bClicked)
            return;
        // Set before the event is sent, so that a further tick cannot click a second time.
        bClicked = true;
        wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
        event.SetEventObject(dlg.FindWindow(wxID_OK));
        dlg.FindWindow(wxID_OK)->ProcessWindowEvent(event);
    });
    timer.Start(20);
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    timer.Stop();
    EXPECT_TRUE(bClicked);
    EXPECT_GT(dlg.GetRows().GetCount(), 0u) << "the window started its preview when shown";
    EXPECT_FALSE(Exists(P("dst/new.txt"))) << "the window itself ran nothing";
}

// One entry alone, numbered as in the batch; Close while the preview may still run.
TEST_F(PreviewDlgTest, PreviewsOneEntryAlone)
{
    // The last argument counts from 0, while the title and the Entry column count from 1: index 1
    // is "Entry 2".
    auto* pDlg = new CPreviewDlg(nullptr, m_batch, m_context, 1);
    CPreviewDlg& dlg = *pDlg;
    EXPECT_EQ(dlg.GetTitle(), "Preview of Entry 2");
    dlg.Show();
    dlg.StartPreview();
    ASSERT_TRUE(PumpUntil([&] { return dlg.IsPreviewEnded(); }, std::chrono::seconds(20)));
    PumpEvents(std::chrono::milliseconds(50));
    EXPECT_EQ(Column(dlg, EPreviewColumn::ENTRY), (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(Column(dlg, EPreviewColumn::ACTION), (std::vector<std::string>{"Delete file", "Delete file"}));
    EXPECT_EQ(dlg.GetSummaryText()->GetLabel().utf8_string().rfind("Entry 2: ", 0), 0u);

    // F1 opens the window's page of the help book.
    std::vector<std::string> lstPages;
    // The viewer only notes the page asked for; no help window opens.
    SetHelpPageViewer([&](wxWindow*, const char* pszPage) { lstPages.emplace_back(pszPage); });
    // The simulated key goes to whatever window has the focus, so the focus must be inside the
    // dialog, and settled, before the key is sent.
    dlg.FindWindow(CPreviewDlg::ID_PREVIEW_TEXT_FILTER)->SetFocus();
    PumpEvents(std::chrono::milliseconds(100));
    wxUIActionSimulator input;
    input.Char(WXK_F1);
    EXPECT_TRUE(PumpUntil([&] { return !lstPages.empty(); }, std::chrono::milliseconds(2000)));
    EXPECT_EQ(lstPages, std::vector<std::string>{"preview.html"});
    // The viewer set above refers to the local list of pages, so it has to be taken out before the
    // test returns.
    SetHelpPageViewer({});
    DestroyTopLevel(pDlg);
}

} // namespace

namespace {

// Stop ends a preview under way (the rows so far stay); closing the window while one runs waits
// for its worker and leaves nothing behind.
TEST_F(PreviewDlgTest, StopAndCloseWhileThePreviewRuns)
{
    // Enough files that the preview is likely to be still at work when Stop is clicked right after
    // the start.
    for (int n = 0; n < 3000; ++n)
        WriteFile(P("many/f") + std::to_string(n) + ".txt", "x");
    auto pEntry = std::make_unique<CDirCopy>(P("many"), P("many-copy"), EF_NO_ATTRIBUTES, 0, m_batch.NextEntryId());
    pEntry->m_lstProcess = {"*.txt"};
    m_batch.AppendEntry(std::move(pEntry));

    auto* pDlg = new CPreviewDlg(nullptr, m_batch, m_context);
    pDlg->Show();
    pDlg->StartPreview();
    Click(*pDlg, CPreviewDlg::ID_PREVIEW_STOP);
    ASSERT_TRUE(PumpUntil([&] { return pDlg->IsPreviewEnded(); }, std::chrono::seconds(20)));
    EXPECT_FALSE(pDlg->FindWindow(CPreviewDlg::ID_PREVIEW_STOP)->IsEnabled());
    // 4 rows from the sync, 2 from the delete and 3000 from the new entry. Only an upper limit can
    // be checked, since Stop may take effect at any row.
    EXPECT_LE(pDlg->GetRows().GetCount(), 3006u);
    DestroyTopLevel(pDlg);

    auto* pSecond = new CPreviewDlg(nullptr, m_batch, m_context);
    pSecond->Show();
    pSecond->StartPreview();
    pSecond->Close();   // the close box: the worker is stopped and joined at once
    EXPECT_FALSE(pSecond->IsShown());
    DestroyTopLevel(pSecond);
    // Lets anything the worker queued before it was joined come out now, with the window gone,
    // where mishandling it would show up in this test.
    PumpEvents(std::chrono::milliseconds(50));
    // The copy entry's destination folder must not have been made by either preview.
    EXPECT_FALSE(Exists(P("many-copy")));
}

} // namespace
