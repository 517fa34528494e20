// The setup dialogs opened from their commands, with the dialogs they open in turn: what they show,
// what their controls do, and what reaches the batch after OK (or does not, after Cancel).
#include "DialogDriving.h"

#include "CBrowserStateStub.h"
#include "editing/ui/CExternalFile.h"
#include "editing/ui/CFileDlg.h"
#include "editing/ui/CQMREditView.h"
#include "editing/ui/CSelDirDlg.h"
#include "editing/ui/CSetAttributes.h"
#include "editing/forms/SelectFolderDlgTemplate.h"
#include "editing/ui/CSetupDialogs.h"
#include "model/ui/CQMRDoc.h"
#include "model/ui/IViewFrame.h"
#include "platform/CMemoryHive.h"
#include "resources/CommandIds.h"
#include "settings/CAppContext.h"
#include "settings/CSettings.h"

#include "CTestFolder.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using F = CFileDlgForm;
using A = CSetAttributesForm;
using X = CExternalFileForm;

// Gives the document a frame without a real main window class: it hands out the fixture's window
// and reports it as not minimized.
class CFrameStub : public IViewFrame {
public:
    wxWindow* GetFrameWindow() override { return m_pWindow; }
    bool IsFrameMinimized() const override { return false; }
    wxWindow* m_pWindow = nullptr;
};

std::string Text(wxWindow* pControl) { return dynamic_cast<wxTextCtrl*>(pControl)->GetValue().utf8_string(); }

// Copies the rows in the order shown, so that one comparison checks the content, the order and the
// count of a list box.
std::vector<std::string> ListTexts(wxWindow* pControl)
{
    auto* pList = dynamic_cast<wxListBox*>(pControl);
    std::vector<std::string> lst;
    for (unsigned n = 0; n < pList->GetCount(); ++n)
        lst.push_back(pList->GetString(n).utf8_string());
    return lst;
}

// A message box with this caption (and, when given, this text), answered OK.
class CExpectBox : public wxExpectModalBase<wxMessageDialog, CExpectBox> {
public:
    explicit CExpectBox(std::string strCaption, std::string strText = {})
        : m_strCaption(std::move(strCaption))
        , m_strText(std::move(strText))
    {
    }

protected:
    // The checks are EXPECT and not ASSERT because a fatal assertion needs a function returning
    // void. A wrong caption therefore fails the test, but the box is still answered and the dialog
    // under it can go on.
    int OnInvoked(wxMessageDialog* pDialog) const override
    {
        EXPECT_EQ(pDialog->GetTitle().utf8_string(), m_strCaption);
        if (!m_strText.empty()) {
            EXPECT_EQ(pDialog->GetMessage().utf8_string(), m_strText);
        }
        return wxID_OK;
    }

private:
    std::string m_strCaption;
    std::string m_strText;
};

// Joins a real document, its view and the setup dialogs, and replaces what lies outside them:
// settings live in memory hives, the browser state is a stub, and the folder, folder type and
// script choosers are callbacks that give prepared answers. A test sets the browser state and the
// answers, sends a command, then reads the batch.
class SetupDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings go into the context before the document is constructed from it.
        m_context.m_pSettings = &m_settings;
        m_pDoc = std::make_unique<CQMRDoc>(m_context);
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "setup", wxPoint(0, 0), wxSize(900, 400));
        m_frameStub.m_pWindow = m_pFrame;
        m_pDoc->SetFrame(&m_frameStub);
        // The view is a child of the frame and holds a plain pointer to the document, which
        // decides the order in TearDown.
        m_pView = new CQMREditView(m_pFrame, m_pDoc.get());
        auto* pSizer = new wxBoxSizer(wxVERTICAL);
        pSizer->Add(m_pView, 1, wxEXPAND);
        m_pFrame->SetSizer(pSizer);
        m_pFrame->Show();
        m_pDoc->SetBrowserState(&m_browser);

        // The callbacks capture the fixture and read its answer members when they are called, so a
        // test may set an answer at any time before the click that needs it.
        CSetupDialogHost host;
        host.m_fnParent = [this] { return m_pFrame; };
        host.m_fnChooseFolder = [this](wxWindow*, std::string& strFolder) {
            // The incoming folder is recorded before it is overwritten; that is how a test learns
            // which text the dialog passed in. An empty answer counts as Cancel.
            m_lstFoldersAsked.push_back(strFolder);
            strFolder = m_strFolderAnswer;
            return !m_strFolderAnswer.empty();
        };
        host.m_fnEditFolderTypes = [this](wxWindow*, std::vector<std::string>& lstTypes, uint32_t&) {
            // The count lets a test tell one run of the folder type step from none or several. The
            // flag word passed as the last argument is left as it is.
            ++m_nFolderTypeRuns;
            lstTypes = m_lstFolderTypesAnswer;
        };
        host.m_fnChooseScript = [this](wxWindow*, std::string& strPath) {
            strPath = m_strScriptAnswer;
            return !strPath.empty();
        };
        auto pRuns = std::make_unique<CSetupDialogs>(std::move(host));
        // The plain pointer is taken before the move, because pRuns is empty afterwards. The
        // document owns the object from then on, so m_pRuns is good until m_pDoc is reset.
        m_pRuns = pRuns.get();
        m_pDoc->SetSetupRuns(std::move(pRuns));
    }
    void TearDown() override
    {
        // The order matters: the document first lets go of the frame stub, then the window goes
        // together with the view that points at the document, and the document goes last.
        m_pDoc->SetFrame(nullptr);
        DestroyTopLevel(m_pFrame);
        m_pDoc.reset();
    }
    // The temporary stream is closed at the end of the statement, so the file is on disk with its
    // one byte before the next line runs.
    void Touch(const std::string& strName) { std::ofstream(m_folder / strName) << "x"; }
    // Looks the entry up anew on each call. An edit can put another object in the row, so a
    // reference kept from before a dialog should not be used after it.
    CDirCopy& Entry(int nIndex) { return m_pDoc->GetEntry(nIndex); }
    int Rows() const { return m_pView->GetItemCount(); }

    // Members are constructed in the order declared, so both hives have to stand before
    // m_settings, which is built from them.
    CMemoryHive m_user{"HKEY_CURRENT_USER"};
    CMemoryHive m_machine{"HKEY_LOCAL_MACHINE"};
    CSettings m_settings{m_user, m_machine, nullptr};
    CAppContext m_context;
    std::unique_ptr<CQMRDoc> m_pDoc;
    CFrameStub m_frameStub;
    wxFrame* m_pFrame = nullptr;
    CQMREditView* m_pView = nullptr;
    CBrowserStateStub m_browser;
    CSetupDialogs* m_pRuns = nullptr;
    CTestFolder m_folder;

    std::vector<std::string> m_lstFoldersAsked;
    std::string m_strFolderAnswer;
    std::vector<std::string> m_lstFolderTypesAnswer;
    int m_nFolderTypeRuns = 0;
    std::string m_strScriptAnswer;
};

} // namespace

TEST_F(SetupDialogsTest, AFileCopyEntryFromItsCommandWithSelectFolderAndTheAttributes)
{
    Touch("a.txt");
    Touch("b.txt");
    Touch("c,d.txt");
    m_browser.m_strCurrentPath = m_folder.GetPath();
    m_browser.m_strTargetPath = "/dest/x";
    m_browser.m_nSelKind = IBrowserState::SEL_FILES;
    m_browser.m_drop.nKind = IBrowserState::EDropKind::NAMES;
    // The comma in the name is deliberate: "c,d.txt" must stay one name in the lists and in the
    // stored entry and not become "c" and "d.txt".
    m_browser.m_drop.lstNames = {"c,d.txt"};
    m_strFolderAnswer = "/chosen";

    // The expectations are listed in the order the dialogs open. The attribute dialog comes up
    // inside the click on IDC_ADVANCED, while the first lambda is still running.
    wxTEST_DIALOG(m_pDoc->OnCommand(ID_ADD_COPY),
                  CExpectDlg<CFileDlg>([&](CFileDlg* pDlg) {
                      EXPECT_EQ(pDlg->GetTitle(), "Copy File Property Setup");
                      EXPECT_EQ(Text(pDlg->GetControl(F::IDC_SOURCE)), m_folder.GetPath());
                      EXPECT_EQ(Text(pDlg->GetControl(F::IDC_DEST)), "/dest/x");
                      EXPECT_FALSE(pDlg->GetControl(F::IDC_SUBFOLDERS)->IsShown());
                      EXPECT_FALSE(pDlg->GetControl(F::IDC_FOLDER_TYPES)->IsShown());
                      EXPECT_EQ(ListTexts(pDlg->GetControl(F::IDC_CHOOSE_LIST)),
                                (std::vector<std::string>{"a.txt", "b.txt", "c,d.txt"}));
                      EXPECT_EQ(ListTexts(pDlg->GetControl(F::IDC_PROCESS_LIST)), (std::vector<std::string>{"c,d.txt"}));
                      // The rows below the hidden sub folder boxes have moved up.
                      EXPECT_LT(pDlg->GetControl(F::IDC_SYNC)->GetPosition().y,
                                pDlg->ConvertDialogToPixels(wxPoint(0, 58)).y);

                      // "c,d.txt" is already in the process list, yet "a.txt" is expected above it
                      // afterwards: the list does not simply show names in the order they were
                      // added.
                      ToggleListItem(pDlg->GetControl(F::IDC_CHOOSE_LIST), 0);
                      ClickButton(pDlg->GetControl(F::IDC_ADD));
                      dynamic_cast<wxComboBox*>(pDlg->GetControl(F::IDC_SPEED_BOX))->SetValue("typed.txt");
                      ClickButton(pDlg->GetControl(F::IDC_ADD_ENTRY));
                      EXPECT_EQ(dynamic_cast<wxComboBox*>(pDlg->GetControl(F::IDC_SPEED_BOX))->GetValue(), "");
                      EXPECT_EQ(ListTexts(pDlg->GetControl(F::IDC_PROCESS_LIST)),
                                (std::vector<std::string>{"a.txt", "c,d.txt", "typed.txt"}));
                      ToggleCheck(pDlg->GetControl(F::IDC_SYNC));
                      // Ticking synchronise makes the incremental box unavailable.
                      EXPECT_FALSE(pDlg->GetControl(F::IDC_INCREMENTAL)->IsEnabled());
                      // The fixture's chooser answers this click at once with "/chosen", having
                      // noted the "/dest/x" it was given. No folder dialog opens, so none is
                      // expected here.
                      ClickButton(pDlg->GetControl(F::IDC_DEST_BROWSE));
                      EXPECT_EQ(Text(pDlg->GetControl(F::IDC_DEST)), "/chosen");
                      ClickButton(pDlg->GetControl(F::IDC_ADVANCED));
                      ClickButton(pDlg->FindWindow(wxID_OK));
                      return wxID_OK;
                  }),
                  CExpectDlg<CSetAttributes>([](CSetAttributes* pDlg) {
                      EXPECT_EQ(pDlg->GetTitle(), "Set File Processing Attributes");
                      EXPECT_TRUE(IsChecked(pDlg->FindWindow(A::IDC_NO_ATTRIBUTES)));
                      EXPECT_FALSE(pDlg->FindWindow(A::IDC_ARCHIVE)->IsEnabled());
                      // This has to come first: the archive box is disabled as long as "no
                      // attributes" is ticked, as the check above shows.
                      ToggleCheck(pDlg->FindWindow(A::IDC_NO_ATTRIBUTES));
                      ToggleCheck(pDlg->FindWindow(A::IDC_ARCHIVE));
                      ClickButton(pDlg->FindWindow(wxID_OK));
                      return wxID_OK;
                  }));

    EXPECT_EQ(m_lstFoldersAsked, (std::vector<std::string>{"/dest/x"}));
    // A fatal check, because the lines below would otherwise ask for an entry that is not there.
    ASSERT_EQ(m_pDoc->GetEntryCount(), 1);
    EXPECT_EQ(Entry(0).m_strSource, m_folder.GetPath());
    EXPECT_EQ(Entry(0).m_strDest, "/chosen");
    // The word shows both dialogs' work: archive and the cleared "no attributes" come from the
    // attribute dialog, synchronise from the copy dialog. The test never picks between And and Or,
    // so EF_ATTR_OR is what an untouched choice gives.
    EXPECT_EQ(Entry(0).m_dwFlags, EF_ATTR_OR | EF_ATTR_ARCHIVE | EF_SYNC);
    EXPECT_EQ(Entry(0).m_nKind, 1);
    EXPECT_EQ(Entry(0).m_lstProcess, (std::vector<std::string>{"a.txt", "c,d.txt", "typed.txt"}));
    EXPECT_TRUE(Entry(0).m_lstFolderTypes.empty());
    EXPECT_TRUE(m_pDoc->IsModified());
    // The entry has also reached the view, so the document told it about the change.
    EXPECT_EQ(Rows(), 1);
}

TEST_F(SetupDialogsTest, AFolderCopyEntryGetsStarDotStarOrItsFolderTypes)
{
    ASSERT_EQ(mkdir((m_folder / "sub1").c_str(), 0755), 0);
    // A plain file beside "sub1"; the choose list of a folder entry must not offer it.
    Touch("file.txt");
    m_browser.m_strCurrentPath = m_folder.GetPath();
    m_browser.m_nSelKind = IBrowserState::SEL_FOLDERS;

    wxTEST_DIALOG(m_pDoc->OnCommand(ID_ADD_COPY),
                  CExpectDlg<CFileDlg>([&](CFileDlg* pDlg) {
                      EXPECT_EQ(pDlg->GetTitle(), "Copy Folder Property Setup");
                      EXPECT_TRUE(pDlg->GetControl(F::IDC_FOLDER_TYPES)->IsShown());
                      EXPECT_FALSE(pDlg->GetControl(F::IDC_ALL_BUT)->IsShown());
                      EXPECT_EQ(ListTexts(pDlg->GetControl(F::IDC_CHOOSE_LIST)), (std::vector<std::string>{"sub1"}));
                      ToggleListItem(pDlg->GetControl(F::IDC_CHOOSE_LIST), 0);
                      ClickButton(pDlg->GetControl(F::IDC_ADD));
                      ToggleCheck(pDlg->GetControl(F::IDC_SUBFOLDERS));
                      EXPECT_TRUE(pDlg->GetControl(F::IDC_KEEP_STRUCTURE)->IsEnabled());
                      // No folder types have been set up, so OK brings the "Folders Default"
                      // message and the entry gets "*.*" as its one type.
                      ClickButton(pDlg->FindWindow(wxID_OK));
                      return wxID_OK;
                  }),
                  CExpectBox("Folders Default"));
    ASSERT_EQ(m_pDoc->GetEntryCount(), 1);
    EXPECT_EQ(Entry(0).m_lstProcess, (std::vector<std::string>{"sub1"}));
    EXPECT_EQ(Entry(0).m_lstFolderTypes, (std::vector<std::string>{"*.*"}));
    // EF_FOLDERS comes from the folder selection and EF_SUBFOLDERS from the box ticked above;
    // EF_NO_ATTRIBUTES is there because the attribute dialog was never opened.
    EXPECT_EQ(Entry(0).m_dwFlags, EF_NO_ATTRIBUTES | EF_FOLDERS | EF_SUBFOLDERS);

    // Editing it: its folder types come from "File T&ype Setup"; no message this time.
    m_lstFolderTypesAnswer = {"*.c", "*.h"};
    // No message box is listed, so if one appeared it would be reported as an unexpected dialog
    // and fail the test.
    wxTEST_DIALOG(m_pDoc->EditEntryAt(0), CExpectDlg<CFileDlg>([&](CFileDlg* pDlg) {
                      EXPECT_TRUE(IsChecked(pDlg->GetControl(F::IDC_SUBFOLDERS)));
                      ClickButton(pDlg->GetControl(F::IDC_FOLDER_TYPES));
                      ClickButton(pDlg->FindWindow(wxID_OK));
                      return wxID_OK;
                  }));
    EXPECT_EQ(m_nFolderTypeRuns, 1);
    EXPECT_EQ(Entry(0).m_lstFolderTypes, (std::vector<std::string>{"*.c", "*.h"}));
}

TEST_F(SetupDialogsTest, EditingTheSecondRowReplacesItInPlaceAndCancelLeavesEverything)
{
    // The last constructor argument is the identifier, so the rows "/e0", "/e1" and "/e2" hold 0,
    // 1 and 2.
    for (int n = 0; n < 3; ++n)
        m_pDoc->GetBatch().AppendEntry(std::make_unique<CDirCopy>("/e" + std::to_string(n), "/d", 0, 1, n));
    // The entries went straight into the batch, past the document's commands. Clearing the flag
    // makes later checks speak of the edit alone, and the refill hint gives the view the rows that
    // Select needs.
    m_pDoc->SetModifiedFlag(false);
    m_pDoc->UpdateAllViews(nullptr, HINT_REFILL_ENTRIES, nullptr);
    // Comparing the saved bytes covers everything the batch writes out, so the Cancel check need
    // not go field by field.
    const std::string strBefore = m_pDoc->GetBatch().SaveToBytes();

    // Cancel after changes: nothing reaches the batch.
    m_pView->Select(1);
    wxTEST_DIALOG(m_pView->OnCommand(ID_EDIT_ENTRY), CExpectDlg<CFileDlg>([&](CFileDlg* pDlg) {
                      EXPECT_EQ(Text(pDlg->GetControl(F::IDC_SOURCE)), "/e1");
                      // Both a box and a text are changed before Cancel, so a dialog that wrote
                      // its changes into the entry as they happen would be caught.
                      ToggleCheck(pDlg->GetControl(F::IDC_SYNC));
                      dynamic_cast<wxTextCtrl*>(pDlg->GetControl(F::IDC_SOURCE))->SetValue("/changed");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(m_pDoc->GetBatch().SaveToBytes(), strBefore);
    EXPECT_FALSE(m_pDoc->IsModified());

    m_pView->Select(1);
    wxTEST_DIALOG(m_pView->OnCommand(ID_EDIT_ENTRY), CExpectDlg<CFileDlg>([&](CFileDlg* pDlg) {
                      dynamic_cast<wxTextCtrl*>(pDlg->GetControl(F::IDC_SOURCE))->SetValue("/changed");
                      ClickButton(pDlg->FindWindow(wxID_OK));
                      return wxID_OK;
                  }));
    ASSERT_EQ(m_pDoc->GetEntryCount(), 3);
    EXPECT_EQ(Entry(1).m_strSource, "/changed");
    // The edited entry takes a new identifier, the smallest one free while the old entry still
    // holds its own: 0, 1 and 2 are taken, so it gets 3.
    EXPECT_EQ(Entry(1).m_nId, 3);
    // The neighbours are unchanged, so the new entry replaced the middle row and was neither
    // appended nor inserted.
    EXPECT_EQ(Entry(0).m_strSource, "/e0");
    EXPECT_EQ(Entry(2).m_strSource, "/e2");
    EXPECT_EQ(m_pView->GetItemText(1, 0), "/changed");
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(SetupDialogsTest, EditOnTheSecondOfTwoEntriesWithOneIdentifierEditsThatRow)
{
    // Both entries carry identifier 5. A search by identifier would stop at "/first", so the edit
    // has to go by the selected row.
    m_pDoc->GetBatch().AppendEntry(std::make_unique<CDirCopy>("/first", "/d", 0, 1, 5));
    m_pDoc->GetBatch().AppendEntry(std::make_unique<CDirCopy>("/second", "/d", 0, 1, 5));
    m_pDoc->UpdateAllViews(nullptr, HINT_REFILL_ENTRIES, nullptr);
    m_pView->Select(1);
    wxTEST_DIALOG(m_pView->OnCommand(ID_EDIT_ENTRY), CExpectDlg<CFileDlg>([&](CFileDlg* pDlg) {
                      EXPECT_EQ(Text(pDlg->GetControl(F::IDC_SOURCE)), "/second");
                      dynamic_cast<wxTextCtrl*>(pDlg->GetControl(F::IDC_SOURCE))->SetValue("/second changed");
                      ClickButton(pDlg->FindWindow(wxID_OK));
                      return wxID_OK;
                  }));
    EXPECT_EQ(Entry(0).m_strSource, "/first");
    EXPECT_EQ(Entry(1).m_strSource, "/second changed");
    EXPECT_EQ(Entry(1).m_nId, 0);   // the smallest identifier no entry held
}

TEST_F(SetupDialogsTest, ADeleteFolderEntryFromTheFileListsSelection)
{
    ASSERT_EQ(mkdir((m_folder / "old").c_str(), 0755), 0);
    m_browser.m_strCurrentPath = m_folder.GetPath();
    m_browser.m_nSelKind = IBrowserState::SEL_FOLDERS;
    // With the file list in delete mode the same ID_ADD_COPY command makes a delete entry. The
    // test sets no drop; the name comes from the list's selection.
    m_browser.m_bListDeleteMode = true;
    m_browser.m_lstSelectedNames = {"old"};
    wxTEST_DIALOG(m_pDoc->OnCommand(ID_ADD_COPY), CExpectDlg<CFileDlg>([&](CFileDlg* pDlg) {
                      EXPECT_EQ(pDlg->GetTitle(), "Delete Folder Property Setup");
                      EXPECT_FALSE(pDlg->GetControl(F::IDC_DEST)->IsShown());
                      EXPECT_FALSE(pDlg->GetControl(F::IDC_SYNC)->IsShown());
                      EXPECT_TRUE(pDlg->GetControl(F::IDC_DELETE_FOLDERS)->IsShown());
                      EXPECT_EQ(ListTexts(pDlg->GetControl(F::IDC_PROCESS_LIST)), (std::vector<std::string>{"old"}));
                      // Sub folders is ticked first on purpose: ticking "delete folders" after it
                      // must both clear the box and disable it, not just leave it grey and ticked.
                      ToggleCheck(pDlg->GetControl(F::IDC_SUBFOLDERS));
                      ToggleCheck(pDlg->GetControl(F::IDC_DELETE_FOLDERS));
                      EXPECT_FALSE(pDlg->GetControl(F::IDC_SUBFOLDERS)->IsEnabled());
                      EXPECT_FALSE(IsChecked(pDlg->GetControl(F::IDC_SUBFOLDERS)));
                      ClickButton(pDlg->FindWindow(wxID_OK));
                      return wxID_OK;
                  }));
    ASSERT_EQ(m_pDoc->GetEntryCount(), 1);
    // EF_SUBFOLDERS is absent although its box was ticked for a moment; the word follows the final
    // state of the boxes.
    EXPECT_EQ(Entry(0).m_dwFlags, EF_NO_ATTRIBUTES | EF_FOLDERS | EF_DELETE | EF_DELETE_FOLDERS);
    // Unlike a folder copy, this entry gets no "*.*", and no "Folders Default" message is
    // expected.
    EXPECT_TRUE(Entry(0).m_lstFolderTypes.empty());
}

TEST_F(SetupDialogsTest, TheSpeedBoxRefusesFileTypesAndNamesOutsideTheFolder)
{
    m_browser.m_strCurrentPath = m_folder.GetPath();
    m_browser.m_nSelKind = IBrowserState::SEL_FILES;
    wxTEST_DIALOG(m_pDoc->OnCommand(ID_ADD_COPY),
                  CExpectDlg<CFileDlg>([&](CFileDlg* pDlg) {
                      auto* pSpeed = dynamic_cast<wxComboBox*>(pDlg->GetControl(F::IDC_SPEED_BOX));
                      pSpeed->SetValue("*.txt");
                      // Enter in the speed box is Add Entry.
                      wxCommandEvent enter(wxEVT_TEXT_ENTER, pSpeed->GetId());
                      enter.SetEventObject(pSpeed);
                      pSpeed->GetEventHandler()->ProcessEvent(enter);
                      // The second refusal: this text leads out of the source folder. It gets the
                      // same caption, and its message text is left unchecked.
                      pSpeed->SetValue("../up");
                      ClickButton(pDlg->GetControl(F::IDC_ADD_ENTRY));
                      // Both texts were refused and their messages answered by now, in the order
                      // listed below, and neither reached the list.
                      EXPECT_TRUE(ListTexts(pDlg->GetControl(F::IDC_PROCESS_LIST)).empty());
                      return wxID_CANCEL;
                  }),
                  CExpectBox("Invalid characters",
                             "File types cannot be added in the File Setup Dialog.  Activate the folders setup dialog "
                             "to add file types."),
                  CExpectBox("Invalid characters"));
    EXPECT_EQ(m_pDoc->GetEntryCount(), 0);
}

TEST_F(SetupDialogsTest, AScriptEntryWithTheBrowseAndEditingItsType)
{
    m_strScriptAnswer = "/scripts/job.sh";
    wxTEST_DIALOG(m_pDoc->OnCommand(ID_ADD_SCRIPT),
                  CExpectDlg<CExternalFile>([&](CExternalFile* pDlg) {
                      EXPECT_EQ(pDlg->GetTitle(), "WSH, Dos Batch File Entry");
                      EXPECT_EQ(Text(pDlg->FindWindow(X::IDC_PATH)), "");
                      EXPECT_FALSE(IsChecked(pDlg->FindWindow(X::IDC_WSH)));
                      EXPECT_FALSE(IsChecked(pDlg->FindWindow(X::IDC_DOS)));
                      // The chooser callback answers with m_strScriptAnswer, and the path goes
                      // into the box without a file dialog.
                      ClickButton(pDlg->FindWindow(X::IDC_BROWSE));
                      EXPECT_EQ(Text(pDlg->FindWindow(X::IDC_PATH)), "/scripts/job.sh");
                      ClickButton(pDlg->FindWindow(wxID_OK));   // no type yet: the message, the dialog stays
                      // This line runs after the message has been answered. It works because the
                      // refused OK left the dialog open with its path in place.
                      ClickRadio(pDlg->FindWindow(X::IDC_DOS));
                      ClickButton(pDlg->FindWindow(wxID_OK));
                      return wxID_OK;
                  }),
                  CExpectBox("Tarvex", "You need to select the file type  Windows Shell Host or Dos Batch File before "
                                       "you can go on."));
    ASSERT_EQ(m_pDoc->GetEntryCount(), 1);
    EXPECT_EQ(Entry(0).m_strSource, "/scripts/job.sh");
    // The type is the whole flag word of a script entry; no attribute bit such as EF_NO_ATTRIBUTES
    // joins it, as it does for a copy.
    EXPECT_EQ(Entry(0).m_dwFlags, EF_DOS_BATCH);
    EXPECT_EQ(Entry(0).m_nKind, 1);
    EXPECT_EQ(Entry(0).m_strDest, "");

    // Editing: the type shown is the entry's; a typed path is the one stored.
    wxTEST_DIALOG(m_pDoc->EditEntryAt(0), CExpectDlg<CExternalFile>([&](CExternalFile* pDlg) {
                      EXPECT_TRUE(IsChecked(pDlg->FindWindow(X::IDC_DOS)));
                      // The two types exclude each other, so choosing one must clear the other.
                      ClickRadio(pDlg->FindWindow(X::IDC_WSH));
                      EXPECT_FALSE(IsChecked(pDlg->FindWindow(X::IDC_DOS)));
                      dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(X::IDC_PATH))->SetValue("/scripts/other.vbs");
                      ClickButton(pDlg->FindWindow(wxID_OK));
                      return wxID_OK;
                  }));
    ASSERT_EQ(m_pDoc->GetEntryCount(), 1);
    EXPECT_EQ(Entry(0).m_strSource, "/scripts/other.vbs");
    EXPECT_EQ(Entry(0).m_dwFlags, EF_WSH_SCRIPT);
    // The first entry got 0. That was still taken when its replacement was made, so the smallest
    // free identifier was 1.
    EXPECT_EQ(Entry(0).m_nId, 1);
}

TEST_F(SetupDialogsTest, TheAttributeDialogOpensWithAndOverOrAndCancelKeepsTheWord)
{
    // And and Or are both set, a state the two radio buttons cannot show; And wins. EF_SYNC is no
    // attribute and is there to show that foreign bits survive.
    uint32_t dwWord = EF_ATTR_AND | EF_ATTR_OR | EF_ATTR_READONLY | EF_SYNC;
    wxTEST_DIALOG(
        {
            CSetAttributes dlg(m_pFrame, &dwWord);
            EXPECT_EQ(dlg.DoModal(), wxID_CANCEL);
        },
        CExpectDlg<CSetAttributes>([](CSetAttributes* pDlg) {
            EXPECT_TRUE(IsChecked(pDlg->FindWindow(A::IDC_AND)));
            EXPECT_FALSE(IsChecked(pDlg->FindWindow(A::IDC_OR)));
            EXPECT_TRUE(IsChecked(pDlg->FindWindow(A::IDC_READONLY)));
            EXPECT_TRUE(pDlg->FindWindow(A::IDC_LOGICAL)->IsEnabled());
            // A change is made and then dropped. The dialog holds a pointer to dwWord, so it must
            // not write through it before OK.
            ToggleCheck(pDlg->FindWindow(A::IDC_NO_ATTRIBUTES));
            EXPECT_FALSE(pDlg->FindWindow(A::IDC_READONLY)->IsEnabled());
            return wxID_CANCEL;
        }));
    EXPECT_EQ(dwWord, EF_ATTR_AND | EF_ATTR_OR | EF_ATTR_READONLY | EF_SYNC);
}

TEST_F(SetupDialogsTest, WithoutTheFileTypeDialogItsCommandChangesNothing)
{
    // SetUp gives the host no way to run the file type dialog. The command must then end without
    // an entry and without marking the document as changed.
    m_pDoc->OnCommand(ID_ADD_FILE_TYPES);
    EXPECT_EQ(m_pDoc->GetEntryCount(), 0);
    EXPECT_FALSE(m_pDoc->IsModified());
    // Add Default needs no dialog.
    m_browser.m_strSourcePath = "/dragged";
    // Add Default takes its folders from the browser's source and target paths, and its process
    // list is the single item "*.Default".
    m_browser.m_strTargetPath = "/dropped";
    m_pDoc->OnCommand(ID_ADD_DEFAULT);
    ASSERT_EQ(m_pDoc->GetEntryCount(), 1);
    EXPECT_EQ(Entry(0).m_lstProcess, (std::vector<std::string>{"*.Default"}));
    EXPECT_EQ(Rows(), 1);
}

TEST_F(SetupDialogsTest, TheSourceButtonOpensSelectFolderOnTheBoxsTextAndKeepsTheChooseList)
{
    Touch("kept.txt");
    ASSERT_EQ(mkdir((m_folder / "other").c_str(), 0755), 0);
    m_browser.m_strCurrentPath = m_folder.GetPath();
    m_browser.m_nSelKind = IBrowserState::SEL_FILES;
    // Puts the real chooser in place of the fixture's prepared answer, so the button opens the
    // "Select Folder" dialog. This has to happen before the command runs.
    m_pRuns->GetHost().m_fnChooseFolder = DefaultFolderChooser();
    wxTEST_DIALOG(m_pDoc->OnCommand(ID_ADD_COPY),
                  CExpectDlg<CFileDlg>([&](CFileDlg* pDlg) {
                      // The folder dialog opens and is answered within this click, by the second
                      // expectation below.
                      ClickButton(pDlg->GetControl(F::IDC_SOURCE_BROWSE));
                      EXPECT_EQ(Text(pDlg->GetControl(F::IDC_SOURCE)), m_folder / "other");
                      // "other" is an empty folder, yet "kept.txt" is still offered: a new source
                      // path does not make the dialog read the choose list again.
                      EXPECT_EQ(ListTexts(pDlg->GetControl(F::IDC_CHOOSE_LIST)), (std::vector<std::string>{"kept.txt"}));
                      return wxID_CANCEL;
                  }),
                  CExpectDlg<CSelDirDlg>([&](CSelDirDlg* pDlg) {
                      EXPECT_EQ(Text(pDlg->FindWindow(IDC_SF_PATH)), m_folder.GetPath());
                      dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(IDC_SF_PATH))->SetValue(m_folder / "other");
                      ClickButton(pDlg->FindWindow(wxID_OK));
                      return pDlg->GetReturnCode();
                  }));
    EXPECT_EQ(m_pDoc->GetEntryCount(), 0);
}

TEST_F(SetupDialogsTest, TypingIntoTheCopyDialogsSpeedBoxCompletesAndEnterAdds)
{
    Touch("notes.txt");
    Touch("nothing.doc");
    m_browser.m_strCurrentPath = m_folder.GetPath();
    CFileDlgForm& form = m_pRuns->GetCopyForm();
    // The form is opened before the dialog is built on it. The test drives both without a modal
    // loop, because simulated keys need events that the test itself can pump.
    form.RunSetupOpen(&m_browser, true, nullptr, false);
    CFileDlg dlg(m_pFrame, form, {});
    dlg.Show();
    auto* pBox = dynamic_cast<wxComboBox*>(dlg.GetControl(F::IDC_SPEED_BOX));
    // Simulated keys go to whatever has the focus, so the box is focused and the change given time
    // to take effect before any typing.
    pBox->SetFocus();
    PumpEvents(std::chrono::milliseconds(200));
    wxUIActionSimulator sim;
    sim.Text("not");
    // "not" begins both names; "notes.txt" is offered because it sorts before "nothing.doc".
    // Waiting on a condition with a time limit avoids a fixed delay, as the keys arrive through
    // the window system.
    ASSERT_TRUE(PumpUntil([&] { return pBox->GetValue() == "notes.txt"; }, std::chrono::seconds(3))) << pBox->GetValue();
    sim.Char('h');   // replaces the completed part and completes to the other name
    ASSERT_TRUE(PumpUntil([&] { return pBox->GetValue() == "nothing.doc"; }, std::chrono::seconds(3)))
        << pBox->GetValue();
    sim.Char(WXK_RETURN);
    // Waits for the form's own data to change; the list box and the emptied speed box are checked
    // after that.
    ASSERT_TRUE(PumpUntil([&] { return !form.GetProcessItems().empty(); }, std::chrono::seconds(3)));
    EXPECT_EQ(ListTexts(dlg.GetControl(F::IDC_PROCESS_LIST)), (std::vector<std::string>{"nothing.doc"}));
    EXPECT_EQ(pBox->GetValue(), "");
    EXPECT_NE(dlg.GetReturnCode(), wxID_OK);   // Enter went to the box, not to OK
    dlg.Hide();
}

TEST_F(SetupDialogsTest, AFolderOfManyFilesFillsTheSpeedBoxsDropDownOnlyWhenItOpens)
{
    // One GTK insert a name made a drop of a large folder's files freeze the window before the
    // dialog showed and after Cancel; the names wait until the drop-down is opened.
    constexpr int NAMES = 2000;
    for (int n = 0; n < NAMES; ++n) {
        char szName[32];
        // Padding to five digits makes name order equal to number order, so the first and last
        // rows can be foretold: 0 gives "file00000.txt" and 1999 gives "file01999.txt".
        std::snprintf(szName, sizeof szName, "file%05d.txt", n);
        Touch(szName);
    }
    m_browser.m_strCurrentPath = m_folder.GetPath();
    CFileDlgForm& form = m_pRuns->GetCopyForm();
    form.RunSetupOpen(&m_browser, true, nullptr, false);
    CFileDlg dlg(m_pFrame, form, {});
    dlg.Show();
    auto* pBox = dynamic_cast<wxComboBox*>(dlg.GetControl(F::IDC_SPEED_BOX));
    // The dialog is already showing and the names are known to the form, but none has been put
    // into the control.
    EXPECT_EQ(pBox->GetCount(), 0u);
    // Completion works on the names before the drop-down has them.
    pBox->SetFocus();
    PumpEvents(std::chrono::milliseconds(200));
    wxUIActionSimulator sim;
    // Ten names begin with "file0199", from "file01990.txt" to "file01999.txt"; the first of them
    // is the one completed.
    sim.Text("file0199");
    ASSERT_TRUE(PumpUntil([&] { return pBox->GetValue() == "file01990.txt"; }, std::chrono::seconds(3)))
        << pBox->GetValue();
    // Sends the event that the control raises when its list opens, so the handler fills the list
    // without a real click on the arrow.
    wxCommandEvent dropDown(wxEVT_COMBOBOX_DROPDOWN, pBox->GetId());
    dropDown.SetEventObject(pBox);
    pBox->GetEventHandler()->ProcessEvent(dropDown);
    ASSERT_EQ(pBox->GetCount(), static_cast<unsigned>(NAMES));
    EXPECT_EQ(pBox->GetString(0), "file00000.txt");
    EXPECT_EQ(pBox->GetString(NAMES - 1), "file01999.txt");
    EXPECT_EQ(pBox->GetValue(), "file01990.txt");   // the text stays as it was
    dlg.Hide();
}

TEST_F(SetupDialogsTest, PathBytesThatAreNotUtf8SurviveTheCopyDialogsUnchangedOk)
{
    // A lone byte E9 at the end is not valid UTF-8; in Latin-1 it is an e with an acute accent.
    // The byte FF in the destination cannot occur in UTF-8 at all.
    const std::string strSource = "/data/caf\xe9";
    m_pDoc->GetBatch().AppendEntry(std::make_unique<CDirCopy>(strSource, "/dst/\xff", EF_NO_ATTRIBUTES, 1, 0));
    m_pDoc->GetEntry(0).m_lstProcess = {"r\xe9sum\xe9.txt"};
    wxTEST_DIALOG(m_pDoc->EditEntryAt(0), CExpectDlg<CFileDlg>([&](CFileDlg* pDlg) {
                      // The box shows the name as readable text, where the one byte E9 has become
                      // the two bytes C3 A9.
                      EXPECT_EQ(Text(pDlg->GetControl(F::IDC_SOURCE)), "/data/caf\xc3\xa9");
                      ClickButton(pDlg->FindWindow(wxID_OK));
                      return wxID_OK;
                  }));
    // Reading the box back would store C3 A9 and so name another file. An unchanged OK must return
    // the original bytes, in the source, the destination and the process list alike.
    EXPECT_EQ(Entry(0).m_strSource, strSource);
    EXPECT_EQ(Entry(0).m_strDest, "/dst/\xff");
    EXPECT_EQ(Entry(0).m_lstProcess, (std::vector<std::string>{"r\xe9sum\xe9.txt"}));
}

// Pictures of every dialog for a person to look at: only when TARVEX_SCREENSHOT_DIR names a folder
// (each dialog shown without a modal loop, then the whole screen taken with ImageMagick's import).
// GTK allocates a check box or radio button no less than its least size (and complains when the
// dialog gives it less): each one shown has room for its box and its whole label, in every mode
// of the copy dialog and in the attribute and script dialogs.
TEST_F(SetupDialogsTest, EveryCheckBoxAndRadioButtonHasRoomForItsLabel)
{
    Touch("a,b.txt");
    m_browser.m_strCurrentPath = m_folder.GetPath();
    m_browser.m_strTargetPath = "/srv/backup";
    // Shows the dialog without a modal loop and pumps events briefly, so that sizes are read after
    // the layout. Hidden controls are passed over, since each mode of the copy dialog shows a
    // different set.
    auto expectRoom = [](wxDialog& dlg, const std::string& strName) {
        dlg.Show();
        PumpEvents(std::chrono::milliseconds(50));
        // Looks at the dialog's direct children; a box nested in a panel would not be measured.
        for (wxWindow* pChild : dlg.GetChildren()) {
            if ((!dynamic_cast<wxCheckBox*>(pChild) && !dynamic_cast<wxRadioButton*>(pChild)) || !pChild->IsShown())
                continue;
            const wxSize size = pChild->GetSize();
            const wxSize best = pChild->GetBestSize();
            // Both directions must fit, and the message gives the mode, the label and both sizes,
            // so one failing label can be found among all the dialogs.
            EXPECT_TRUE(size.x >= best.x && size.y >= best.y)
                << strName << ": \"" << pChild->GetLabel().utf8_string() << "\" is " << size.x << "x" << size.y
                << ", needs " << best.x << "x" << best.y;
        }
        dlg.Hide();
    };
    for (const bool bFiles : {true, false}) {
        for (const bool bDelete : {false, true}) {
            m_browser.m_drop.nKind = IBrowserState::EDropKind::NAMES;
            m_browser.m_drop.lstNames = {bFiles ? "a,b.txt" : "Projects"};
            // The same form serves all four modes and is opened anew in each round. The dialog is
            // local to the loop body, so it is gone before the form changes under it.
            CFileDlgForm& form = m_pRuns->GetCopyForm();
            form.RunSetupOpen(&m_browser, bFiles, nullptr, bDelete);
            CFileDlg dlg(m_pFrame, form, {});
            expectRoom(dlg, std::string(bFiles ? "files" : "folders") + (bDelete ? ", delete" : ", copy"));
        }
    }
    // Declared before the dialog that points at it, so the word outlives the dialog.
    uint32_t dwWord = EF_ATTR_READONLY | EF_ATTR_OR;
    CSetAttributes attributes(m_pFrame, &dwWord);
    expectRoom(attributes, "attributes");
    CDirCopy script("/home/user/jobs/nightly.sh", "", EF_DOS_BATCH, 1, 0);
    // The form is filled from the entry first; the dialog built on the next line then shows its
    // path and type.
    m_pRuns->GetScriptForm().Open(&script);
    CExternalFile external(m_pFrame, m_pRuns->GetScriptForm(), {});
    expectRoom(external, "script");
}

TEST_F(SetupDialogsTest, Screenshots)
{
    const char* pszDir = std::getenv("TARVEX_SCREENSHOT_DIR");
    // An empty value counts as not set; otherwise the pictures would be written to the root of the
    // file system.
    if (pszDir == nullptr || *pszDir == '\0')
        GTEST_SKIP() << "TARVEX_SCREENSHOT_DIR is not set";
    const std::string strDir = pszDir;
    ASSERT_EQ(mkdir((m_folder / "Projects").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((m_folder / "Mail").c_str(), 0755), 0);
    Touch("notes.txt");
    Touch("report.doc");
    Touch("a,b.txt");
    m_browser.m_strCurrentPath = m_folder.GetPath();
    m_browser.m_strTargetPath = "/srv/backup";
    // The whole screen is captured, not one window, so the dialog is raised and given time to
    // paint first. With the folder "/tmp/shots" and the name "external-file" the command becomes:
    // import -window root '/tmp/shots/external-file.png'.
    auto shoot = [&](wxDialog& dlg, const std::string& strName) {
        dlg.Show();
        dlg.Raise();
        PumpEvents(std::chrono::milliseconds(300));
        const std::string strCommand = "import -window root '" + strDir + "/" + strName + ".png'";
        // A result other than 0, for instance when the import program is not installed, fails the
        // test and prints the command.
        EXPECT_EQ(std::system(strCommand.c_str()), 0) << strCommand;
        dlg.Hide();
    };
    struct CMode {
        const char* pszName;
        bool bFiles, bDelete;
    };
    // The two flags are files and delete, in that order; together the four rows cover each
    // combination once.
    for (const CMode& mode : {CMode{"copy-files", true, false}, CMode{"copy-folders", false, false},
                              CMode{"delete-files", true, true}, CMode{"delete-folders", false, true}}) {
        m_browser.m_drop.nKind = IBrowserState::EDropKind::NAMES;
        m_browser.m_drop.lstNames = mode.bFiles ? std::vector<std::string>{"a,b.txt", "notes.txt"}
                                                : std::vector<std::string>{"Projects"};
        // The names are set both as the drop and as the list's selection, so the copy and the
        // delete modes each find them.
        m_browser.m_lstSelectedNames = m_browser.m_drop.lstNames;
        CFileDlgForm& form = m_pRuns->GetCopyForm();
        form.RunSetupOpen(&m_browser, mode.bFiles, nullptr, mode.bDelete);
        // Puts each mode into a state worth seeing: both copy modes get synchronise, and
        // delete-folders gets its folder box. Delete-files stays as opened. The clicks go to the
        // form before the dialog exists, so the dialog has to pick the state up when it is built.
        if (!mode.bDelete)
            form.Click(F::IDC_SYNC);
        else if (!mode.bFiles)
            form.Click(F::IDC_DELETE_FOLDERS);
        CFileDlg dlg(m_pFrame, form, {});
        shoot(dlg, std::string("file-dlg-") + mode.pszName);
    }
    // Two attributes with Or, so that the picture shows ticked boxes and enabled controls.
    uint32_t dwWord = EF_ATTR_READONLY | EF_ATTR_HIDDEN | EF_ATTR_OR;
    CSetAttributes attributes(m_pFrame, &dwWord);
    shoot(attributes, "set-attributes");
    CDirCopy script("/home/user/jobs/nightly.sh", "", EF_DOS_BATCH, 1, 0);
    // As in the copy modes, the form is opened before its dialog is built.
    m_pRuns->GetScriptForm().Open(&script);
    CExternalFile external(m_pFrame, m_pRuns->GetScriptForm(), {});
    shoot(external, "external-file");
}
