// The file-type setup dialog under Xvfb: its template on screen in both modes, a new entry from the
// browser's folders, OK's data transfer and messages, the whole-drive refusal, the nested attribute
// and folder dialogs, the "Ooopsie!" box, and typing into the speed box.
#include "SetupDlgTestSupport.h"

#include "CBrowserStateStub.h"
#include "model/ISetupRuns.h"
#include "editing/ui/CComboBoxEx.h"
#include "editing/ui/CFileTypeDlg.h"
#include "model/CDirCopy.h"

#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <memory>

namespace {

using Strings = std::vector<std::string>;

// The patterns are listed out of order on purpose: the tests expect the choose list as "*.c",
// "*.doc", "*.tex", "*.txt", so the sorting must come from the dialog. A result with no patterns
// and no m_bAnyRead brings up the "Ooopsie!" box instead, and each test that expects no such box
// relies on this function.
CKnownFileTypes Known()
{
    CKnownFileTypes known;
    known.m_lstPatterns = {"*.txt", "*.tex", "*.doc", "*.c"};
    known.m_bAnyRead = true;
    return known;
}

// Holds one dialog per test, and a test may run it several times, so whatever a run leaves behind
// in the controls is still there when the next one loads. The dialog's outside sources are
// replaced by function members, which a test can replace again before calling RunSetup or Prepare.
class FileTypeDlg : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "QMR");
        m_pDlg = new CFileTypeDlg(m_pFrame);
        m_pDlg->m_fnReadKnownTypes = Known;
        // Both nested dialogs are unhooked by default. Only the test that presses Advanced and the
        // destination's browse button puts its own functions here.
        m_pDlg->m_fnEditAttributes = nullptr;
        m_pDlg->m_fnChooseFolder = nullptr;
        // These two paths make up the proposal for a new entry: the last part of the current path
        // is put below the target path, so "/data/work" and "/backup" give "/backup/work".
        m_browser.m_strCurrentPath = "/data/work";
        m_browser.m_strTargetPath = "/backup";
    }
    void TearDown() override
    {
        // The dialog must go before its parent: a wxWindow deletes its children, so destroying the
        // frame first would leave m_pDlg dangling.
        DestroyTopLevel(m_pDlg);
        DestroyTopLevel(m_pFrame);
    }
    // The cast yields null for an id that is absent or belongs to another kind of control, and the
    // result is used at once. Pass only ids of text fields here; the same holds for the list and
    // checkbox helpers below.
    wxString Text(int nId) const { return dynamic_cast<wxTextCtrl*>(m_pDlg->FindWindow(nId))->GetValue(); }
    wxListBox* List(int nId) const { return dynamic_cast<wxListBox*>(m_pDlg->FindWindow(nId)); }
    // Returns the texts in list order, so comparing the result with a literal vector also checks
    // the sorting.
    Strings Items(int nId) const
    {
        Strings lst;
        for (const wxString& str : List(nId)->GetStrings())
            lst.push_back(str.utf8_string());
        return lst;
    }
    bool Checked(int nId) const { return dynamic_cast<wxCheckBox*>(m_pDlg->FindWindow(nId))->GetValue(); }
    bool Enabled(int nId) const { return m_pDlg->FindWindow(nId)->IsEnabled(); }
    bool Shown(int nId) const { return m_pDlg->FindWindow(nId)->IsShown(); }
    // No two shown controls overlap (the gap is closed without piling rows), and each lies inside
    // the client area.
    void ExpectNoOverlap()
    {
        const wxSize client = m_pDlg->GetClientSize();
        std::vector<std::pair<int, wxRect>> lst;
        for (const CDlgItem& item : FILE_TYPE_DLG_TEMPLATE) {
            // Template items with a negative id are left out, because the check looks up each
            // window by its id.
            if (item.m_nId < 0)
                continue;
            wxWindow* pWindow = m_pDlg->FindWindow(CDlgBuilder::ToWindowId(item.m_nId));
            // A hidden control may share its place with a shown one. In delete mode the rows below
            // the hidden ones move up, so only what is visible counts.
            if (!pWindow->IsShown())
                continue;
            const wxRect rect = pWindow->GetRect();
            EXPECT_TRUE(wxRect(client).Contains(rect)) << item.m_nId;
            lst.push_back({item.m_nId, item.m_nKind == EDlgItem::COMBO ? wxRect(rect.GetPosition(), wxSize(rect.width, rect.height)) : rect});
        }
        // Each pair is compared once, since j starts after i. Controls that merely touch pass: one
        // at y 0 with height 20 and one starting at y 20 share no pixel.
        for (size_t i = 0; i < lst.size(); ++i)
            for (size_t j = i + 1; j < lst.size(); ++j)
                EXPECT_FALSE(lst[i].second.Intersects(lst[j].second)) << lst[i].first << " and " << lst[j].first;
    }

    wxFrame* m_pFrame = nullptr;
    CFileTypeDlg* m_pDlg = nullptr;
    // Handed to the dialog by pointer, so it lives as long as the fixture. Copy mode takes its
    // source from m_strCurrentPath, delete mode from m_strSelectedPath.
    CBrowserStateStub m_browser;
};

} // namespace

TEST_F(FileTypeDlg, NewEntryOkHandsBackWhatTheUserChose)
{
    // Zero is neither wxID_OK nor wxID_CANCEL, so the check after the run can't pass on a value
    // that was never set.
    int nResult = 0;
    // The lambda plays the user while the modal call is under way, and the value it returns
    // becomes the result of that call. Returning the dialog's own return code therefore tests that
    // the click on OK really ended it.
    wxTEST_DIALOG(nResult = m_pDlg->RunSetup(&m_browser, nullptr, false),
                  CExpectDlg<CFileTypeDlg>([this](CFileTypeDlg* pDlg) {
                      EXPECT_EQ(pDlg->GetTitle(), "File Type Property Setup");
                      EXPECT_EQ(Text(IDC_FT_SOURCE), "/data/work");
                      EXPECT_EQ(Text(IDC_FT_DEST), "/backup/work");   // the proposal
                      EXPECT_FALSE(Shown(IDC_FT_DELETE_SOURCE));
                      // Keeping the folder structure makes sense only with subfolders, so this box
                      // stays disabled until IDC_FT_SUBFOLDERS is ticked below.
                      EXPECT_FALSE(Enabled(IDC_FT_KEEP_STRUCTURE));
                      EXPECT_EQ(Items(IDC_FT_CHOOSE_LIST), (Strings{"*.c", "*.doc", "*.tex", "*.txt"}));
                      EXPECT_EQ(pDlg->GetSpeedBox()->GetCount(), 4u);
                      // Type one, pick one, tick boxes, edit the destination.
                      pDlg->GetSpeedBox()->SetTextBytes("*.md");
                      // "*.md" is not among the known types, so this also shows that a typed
                      // pattern need not be known. An accepted entry empties the box.
                      ClickButton(pDlg, IDC_FT_ADD_ENTRY);
                      EXPECT_EQ(pDlg->GetSpeedBox()->GetValue(), "");
                      List(IDC_FT_CHOOSE_LIST)->SetSelection(1);   // *.doc
                      ClickButton(pDlg, IDC_FT_ADD);
                      // "*.md" was added first but comes second: the process list is kept sorted
                      // as well.
                      EXPECT_EQ(Items(IDC_FT_PROCESS_LIST), (Strings{"*.doc", "*.md"}));
                      ClickCheck(pDlg, IDC_FT_SUBFOLDERS);
                      EXPECT_TRUE(Enabled(IDC_FT_KEEP_STRUCTURE));
                      ClickCheck(pDlg, IDC_FT_KEEP_STRUCTURE);
                      ClickCheck(pDlg, IDC_FT_SYNC);
                      // Sync and incremental exclude each other, so ticking the one disables the
                      // other.
                      EXPECT_FALSE(Enabled(IDC_FT_INCREMENTAL));
                      // ChangeValue sends no text event, so the new destination reaches
                      // m_strDestination only if OK reads the field itself.
                      dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(IDC_FT_DEST))->ChangeValue("/elsewhere");
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }));
    EXPECT_EQ(nResult, wxID_OK);
    EXPECT_EQ(m_pDlg->m_strSource, "/data/work");
    EXPECT_EQ(m_pDlg->m_strDestination, "/elsewhere");
    // EF_NO_ATTRIBUTES is there because Advanced was never used; the other three flags are the
    // three ticked boxes.
    EXPECT_EQ(m_pDlg->m_dwFlags, EF_NO_ATTRIBUTES | EF_SUBFOLDERS | EF_KEEP_STRUCTURE | EF_SYNC);
    EXPECT_EQ(m_pDlg->m_listItems, (Strings{"*.doc", "*.md"}));
    CSetupResult result;
    // HandOver moves the list into the result and leaves the dialog's own list empty, so
    // m_listItems has to be checked before this call.
    m_pDlg->HandOver(result);
    EXPECT_EQ(result.lstItems, (Strings{"*.doc", "*.md"}));
    EXPECT_TRUE(m_pDlg->m_listItems.empty());
}

TEST_F(FileTypeDlg, NoTypesWarnsAndStillCloses)
{
    int nResult = 0;
    // Expectations are met in the order in which the windows open. The warning is raised by the
    // click on OK inside the first lambda, so it stands second.
    wxTEST_DIALOG(nResult = m_pDlg->RunSetup(&m_browser, nullptr, false),
                  CExpectDlg<CFileTypeDlg>([](CFileTypeDlg* pDlg) {
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }),
                  CExpectMessage("Warning!  There are no filetypes to process.  ", "Tarvex"));
    EXPECT_EQ(nResult, wxID_OK);
    // The warning does not block: the run still ends with wxID_OK, and a caller must be ready for
    // an empty list.
    EXPECT_TRUE(m_pDlg->m_listItems.empty());
}

TEST_F(FileTypeDlg, EditingAnAllTypesEntryAndCancel)
{
    CDirCopy entry("/src", "/dst", EF_ALL_TYPES | EF_SUBFOLDERS | EF_ATTR_HIDDEN | EF_ATTR_OR, 0, 4);
    entry.m_lstProcess = {"*.*"};
    // A copy to compare with, since the dialog gets a pointer to the entry itself and could change
    // it.
    const CDirCopy before = entry;
    int nResult = 0;
    wxTEST_DIALOG(nResult = m_pDlg->RunSetup(&m_browser, &entry, false),
                  CExpectDlg<CFileTypeDlg>([this](CFileTypeDlg*) {
                      EXPECT_TRUE(Checked(IDC_FT_ALL_TYPES));
                      // With all types ticked there is nothing to pick, so the list, the speed box
                      // and the "all but" choice are disabled.
                      EXPECT_FALSE(Enabled(IDC_FT_CHOOSE_LIST));
                      EXPECT_FALSE(Enabled(IDC_FT_SPEED_BOX));
                      EXPECT_FALSE(Enabled(IDC_FT_ALL_BUT));
                      EXPECT_TRUE(Checked(IDC_FT_SUBFOLDERS));
                      EXPECT_EQ(Text(IDC_FT_SOURCE), "/src");
                      // The change is made in the control only. After Cancel the entry must still
                      // equal its copy.
                      ClickCheck(m_pDlg, IDC_FT_ALL_TYPES);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(nResult, wxID_CANCEL);
    EXPECT_EQ(entry, before);
    // An unchanged OK keeps the entry as it is.
    wxTEST_DIALOG(nResult = m_pDlg->RunSetup(&m_browser, &entry, false),
                  CExpectDlg<CFileTypeDlg>([](CFileTypeDlg* pDlg) {
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }));
    EXPECT_EQ(nResult, wxID_OK);
    // The cancelled run left "all types" unticked, so getting EF_ALL_TYPES back proves that the
    // second run loaded the entry afresh. The hidden and OR attribute flags also have to survive,
    // although Advanced was not opened.
    EXPECT_EQ(m_pDlg->m_dwFlags, before.m_dwFlags);
    EXPECT_EQ(m_pDlg->m_listItems, (Strings{"*.*"}));
    EXPECT_EQ(m_pDlg->m_strSource, "/src");
    EXPECT_EQ(m_pDlg->m_strDestination, "/dst");
}

TEST_F(FileTypeDlg, TemplateOnScreenInBothModes)
{
    // Prepare fills and lays out the dialog without a modal loop, so the controls can be measured
    // directly.
    m_pDlg->Prepare(&m_browser, nullptr, false);
    const wxSize copySize = m_pDlg->GetClientSize();
    // The template is in dialog units, which depend on the font, so the expected size is converted
    // for this dialog rather than written in pixels.
    EXPECT_EQ(copySize, wxDLG_UNIT(m_pDlg, wxSize(FILE_TYPE_DLG_WIDTH, FILE_TYPE_DLG_HEIGHT)));
    for (const CDlgItem& item : FILE_TYPE_DLG_TEMPLATE) {
        wxWindow* pWindow = m_pDlg->FindWindow(CDlgBuilder::ToWindowId(item.m_nId));
        if (item.m_nId < 0)
            continue;
        ASSERT_NE(pWindow, nullptr) << item.m_nId;
        if (*item.m_pszText) {
            EXPECT_EQ(pWindow->GetLabel().utf8_string(), item.m_pszText) << item.m_nId;
        }
        // Only the horizontal place is compared item by item. The vertical layout is covered by
        // the overlap check and, in delete mode, by how far OK moves.
        EXPECT_EQ(pWindow->GetPosition().x, wxDLG_UNIT(m_pDlg, wxPoint(item.m_nX, 0)).x) << item.m_nId;
    }
    ExpectNoOverlap();
    TakeScreenshot(m_pDlg, "file-type-setup");
    // Taken now, because the second Prepare lays out the same dialog again and moves OK.
    const int nOkCopy = m_pDlg->FindWindow(wxID_OK)->GetPosition().y;

    m_browser.m_strSelectedPath = "/data/old";
    m_pDlg->Prepare(&m_browser, nullptr, true);
    EXPECT_EQ(m_pDlg->GetTitle(), "Delete File Type Setup");
    EXPECT_EQ(Text(IDC_FT_SOURCE), "/data/old");
    // These controls matter only when something is copied, so delete mode hides them rather than
    // disabling them.
    for (int nId : {IDC_FT_DEST_LABEL, IDC_FT_DEST, IDC_FT_DEST_BROWSE, IDC_FT_SYNC, IDC_FT_INCREMENTAL,
                    IDC_FT_KEEP_STRUCTURE, IDC_FT_OVERWRITE_READONLY})
        EXPECT_FALSE(Shown(nId)) << nId;
    EXPECT_TRUE(Shown(IDC_FT_DELETE_SOURCE));
    // Closing the gap of the hidden rows takes 13 dialog units: OK moves up by that much, and the
    // client area gets shorter by the same amount.
    const int nGap = wxDLG_UNIT(m_pDlg, wxPoint(0, 13)).y;
    EXPECT_EQ(m_pDlg->FindWindow(wxID_OK)->GetPosition().y, nOkCopy - nGap);
    EXPECT_EQ(m_pDlg->GetClientSize().y, wxDLG_UNIT(m_pDlg, wxSize(0, FILE_TYPE_DLG_HEIGHT - 13)).y);
    ExpectNoOverlap();
    TakeScreenshot(m_pDlg, "delete-file-type-setup");
}

TEST_F(FileTypeDlg, WholeDriveDeletionIsRefusedAndTheDialogStays)
{
    m_browser.m_strSelectedPath = "/";
    int nResult = 0;
    wxTEST_DIALOG(nResult = m_pDlg->RunSetup(&m_browser, nullptr, true),
                  CExpectDlg<CFileTypeDlg>([this](CFileTypeDlg* pDlg) {
                      ClickCheck(pDlg, IDC_FT_DELETE_SOURCE);
                      // Deleting the source folder as a whole leaves no types to choose, so the
                      // process list is disabled.
                      EXPECT_FALSE(Enabled(IDC_FT_PROCESS_LIST));
                      ClickButton(pDlg, wxID_OK);
                      // The refusal must not end the dialog, and the return code is what shows it.
                      EXPECT_NE(pDlg->GetReturnCode(), wxID_OK);   // still open
                      // A folder below the root may go.
                      dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(IDC_FT_SOURCE))->ChangeValue("/data/old");
                      // Set only after the first click, so the refusal above came from the form's
                      // own check. From here on just "/" counts as a whole drive, and "/data/old"
                      // passes on any machine.
                      pDlg->GetForm().m_fnIsWholeDrive = [](const std::string& str) { return str == "/"; };
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }),
                  CExpectMessage(WHOLE_DRIVE_TEXT, "Tarvex"));
    EXPECT_EQ(nResult, wxID_OK);
    EXPECT_EQ(m_pDlg->m_strSource, "/data/old");
    // Two delete flags come back although one box was ticked; the other one belongs to the mode.
    // The types become "*.*" without any being picked, and no warning about missing types is
    // expected.
    EXPECT_EQ(m_pDlg->m_dwFlags, EF_NO_ATTRIBUTES | EF_DELETE | EF_DELETE_FOLDERS);
    EXPECT_EQ(m_pDlg->m_listItems, (Strings{"*.*"}));
}

TEST_F(FileTypeDlg, AdvancedAndTheFolderButtonsOpenTheirDialogs)
{
    // Counts the calls, because the checks inside the function would pass unnoticed if it were
    // never run.
    int nAttributeRuns = 0;
    m_pDlg->m_fnEditAttributes = [&](wxWindow* pParent, uint32_t& dwWord) {
        ++nAttributeRuns;
        EXPECT_EQ(pParent, m_pDlg);
        EXPECT_EQ(dwWord, EF_NO_ATTRIBUTES);
        dwWord = EF_ATTR_READONLY | EF_ATTR_AND | EF_SYNC;   // only the attribute group is taken
        return true;
    };
    m_pDlg->m_fnChooseFolder = [&](wxWindow*, std::string& strFolder) {
        // The folder dialog starts from the text in the field, which here is still the proposal.
        EXPECT_EQ(strFolder, "/backup/work");
        strFolder = "/chosen";
        return true;
    };
    int nResult = 0;
    wxTEST_DIALOG(nResult = m_pDlg->RunSetup(&m_browser, nullptr, false),
                  CExpectDlg<CFileTypeDlg>([this](CFileTypeDlg* pDlg) {
                      ClickButton(pDlg, IDC_FT_ADVANCED);
                      ClickButton(pDlg, IDC_FT_DEST_BROWSE);
                      EXPECT_EQ(Text(IDC_FT_DEST), "/chosen");
                      // At least one type is needed here, or OK would bring up the warning about
                      // missing types, which this test does not expect.
                      pDlg->GetSpeedBox()->SetTextBytes("*.c");
                      ClickButton(pDlg, IDC_FT_ADD_ENTRY);
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }));
    EXPECT_EQ(nResult, wxID_OK);
    EXPECT_EQ(nAttributeRuns, 1);
    // The chosen attributes replace EF_NO_ATTRIBUTES, and the EF_SYNC that the function slipped in
    // is gone.
    EXPECT_EQ(m_pDlg->m_dwFlags, EF_ATTR_READONLY | EF_ATTR_AND);
    EXPECT_EQ(m_pDlg->m_strDestination, "/chosen");
}

TEST_F(FileTypeDlg, InvalidTypedTypeShowsTheBoxAndStays)
{
    wxTEST_DIALOG(m_pDlg->RunSetup(&m_browser, nullptr, false),
                  CExpectDlg<CFileTypeDlg>([this](CFileTypeDlg* pDlg) {
                      pDlg->GetSpeedBox()->SetTextBytes("../*.txt");
                      ClickButton(pDlg, IDC_FT_ADD_ENTRY);
                      EXPECT_TRUE(Items(IDC_FT_PROCESS_LIST).empty());
                      // A refused entry stays in the box so that the user can correct it; only an
                      // accepted one is cleared.
                      EXPECT_EQ(pDlg->GetSpeedBox()->GetValue(), "../*.txt");
                      return wxID_CANCEL;
                  }),
                  CExpectMessage(INVALID_TYPE_TEXT, "Invalid characters"));
}

TEST_F(FileTypeDlg, NoGlobsFileShowsOoopsieAndTheDialogStillWorks)
{
    m_pDlg->m_fnReadKnownTypes = [] { return CKnownFileTypes{}; };
    // The message stands first here because the known types are read before the dialog opens.
    wxTEST_DIALOG(m_pDlg->RunSetup(&m_browser, nullptr, false),
                  CExpectMessage("Ooopsie! Problem opening a registry key!", ""),
                  CExpectDlg<CFileTypeDlg>([this](CFileTypeDlg* pDlg) {
                      EXPECT_TRUE(Items(IDC_FT_CHOOSE_LIST).empty());
                      pDlg->GetSpeedBox()->SetTextBytes("*.txt");
                      ClickButton(pDlg, IDC_FT_ADD_ENTRY);
                      EXPECT_EQ(Items(IDC_FT_PROCESS_LIST), (Strings{"*.txt"}));
                      return wxID_CANCEL;
                  }));
}

TEST_F(FileTypeDlg, TypingIntoTheSpeedBoxCompletesAndEnterAdds)
{
    m_pDlg->Prepare(&m_browser, nullptr, false);
    // Shown without a modal loop: the simulated keys need a real window with the focus, and the
    // test pumps the events itself.
    m_pDlg->Show();
    CComboBoxEx* pBox = m_pDlg->GetSpeedBox();
    pBox->SetFocus();
    // Gives the focus time to arrive; keys sent earlier could go elsewhere.
    PumpEvents(std::chrono::milliseconds(200));
    wxUIActionSimulator sim;
    sim.Text("*.t");
    // Both "*.tex" and "*.txt" begin with "*.t", and the first in sorted order is filled in. The
    // keys arrive through the event loop, so the value is waited for.
    ASSERT_TRUE(PumpUntil([&] { return pBox->GetValue() == "*.tex"; }, std::chrono::seconds(3))) << pBox->GetValue();
    long nFrom = 0, nTo = 0;
    pBox->GetSelection(&nFrom, &nTo);
    // The selection covers only what was filled in: three typed characters stay, and "ex" from 3
    // to 5 is replaced by the next key.
    EXPECT_EQ(nFrom, 3);
    EXPECT_EQ(nTo, 5);
    TakeScreenshot(m_pDlg, "speed-box-completion");
    sim.Char('x');   // replaces the selected "ex" and completes to the other type
    ASSERT_TRUE(PumpUntil([&] { return pBox->GetValue() == "*.txt"; }, std::chrono::seconds(3))) << pBox->GetValue();
    pBox->GetSelection(&nFrom, &nTo);
    EXPECT_EQ(nFrom, 4);
    EXPECT_EQ(nTo, 5);
    sim.Char(WXK_BACK);   // deletes the completed "t"; no completion again
    ASSERT_TRUE(PumpUntil([&] { return pBox->GetValue() == "*.tx"; }, std::chrono::seconds(3))) << pBox->GetValue();
    // The wait above ends at the first match, so a completion coming a moment later would be
    // missed without this pause and second look.
    PumpEvents(std::chrono::milliseconds(200));
    EXPECT_EQ(pBox->GetValue(), "*.tx");
    sim.Char(WXK_RETURN);
    // The shortened "*.tx" is added as it stands, although it matches no known type exactly.
    ASSERT_TRUE(PumpUntil([&] { return Items(IDC_FT_PROCESS_LIST) == Strings{"*.tx"}; }, std::chrono::seconds(3)));
    EXPECT_EQ(pBox->GetValue(), "");
    EXPECT_EQ(m_pDlg->GetReturnCode(), wxID_CANCEL);   // Enter went to the box, not to OK
    m_pDlg->Hide();
}

TEST_F(FileTypeDlg, PathBytesThatAreNotUtf8SurviveAnUnchangedOk)
{
    // A lone byte e9 is not valid UTF-8. The field shows it as the letter whose UTF-8 form is c3
    // a9, but OK must give back the single byte: storing the shown text would name a different
    // file.
    const std::string strSource = "/data/caf\xe9";   // Latin-1 bytes, shown as such
    CDirCopy entry(strSource, "/dst/\xff", EF_NO_ATTRIBUTES, 0, 1);
    entry.m_lstProcess = {"*.txt"};
    int nResult = 0;
    wxTEST_DIALOG(nResult = m_pDlg->RunSetup(&m_browser, &entry, false),
                  CExpectDlg<CFileTypeDlg>([this](CFileTypeDlg* pDlg) {
                      EXPECT_EQ(Text(IDC_FT_SOURCE), wxString::FromUTF8("/data/caf\xc3\xa9"));
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }));
    EXPECT_EQ(nResult, wxID_OK);
    EXPECT_EQ(m_pDlg->m_strSource, strSource);
    // The byte ff never occurs in UTF-8, so the destination also has to come through by its
    // original bytes and not by way of the displayed text.
    EXPECT_EQ(m_pDlg->m_strDestination, "/dst/\xff");
}
