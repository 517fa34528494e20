// The file-type dialog and the folder-types dialog as the document's commands open them, with the
// real nested dialogs: "Ad&vanced >>" the attribute dialog, "..." Select Folder, the copy dialog's
// "File T&ype Setup" the folder-types dialog. The known file types come from a fixture globs2
// through $XDG_DATA_DIRS.
#include "SetupDlgTestSupport.h"

#include "CBrowserStateStub.h"
#include "editing/forms/CSetAttributesForm.h"
#include "editing/ui/CComboBoxEx.h"
#include "editing/ui/CFileDlg.h"
#include "editing/ui/CFileTypeDlg.h"
#include "editing/ui/CFolderSetupDlg.h"
#include "editing/ui/CQMREditView.h"
#include "editing/ui/CSelDirDlg.h"
#include "editing/ui/CSetAttributes.h"
#include "editing/ui/FileTypeSetupRun.h"
#include "model/ui/CQMRDoc.h"
#include "model/ui/IViewFrame.h"
#include "platform/CMemoryHive.h"
#include "resources/CommandIds.h"
#include "settings/CAppContext.h"
#include "settings/CSettings.h"

#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <memory>

namespace {

using Strings = std::vector<std::string>;

class CFrameStub : public IViewFrame {
public:
    wxWindow* GetFrameWindow() override { return m_pWindow; }
    bool IsFrameMinimized() const override { return false; }
    wxWindow* m_pWindow = nullptr;
};

Strings ListTexts(wxWindow* pControl)
{
    Strings lst;
    for (const wxString& str : dynamic_cast<wxListBox*>(pControl)->GetStrings())
        lst.push_back(str.utf8_string());
    return lst;
}

class FileTypeCommands : public testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("XDG_DATA_HOME", "/nonexistent-data-home", 1);
        ::setenv("XDG_DATA_DIRS", TARVEX_EDITING_DATA_DIR "/mime-share", 1);
        m_context.m_pSettings = &m_settings;
        m_pDoc = std::make_unique<CQMRDoc>(m_context);
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "setup", wxPoint(0, 0), wxSize(900, 400));
        m_frameStub.m_pWindow = m_pFrame;
        m_pDoc->SetFrame(&m_frameStub);
        m_pView = new CQMREditView(m_pFrame, m_pDoc.get());
        auto* pSizer = new wxBoxSizer(wxVERTICAL);
        pSizer->Add(m_pView, 1, wxEXPAND);
        m_pFrame->SetSizer(pSizer);
        m_pFrame->Show();
        m_pDoc->SetBrowserState(&m_browser);
        CSetupDialogHost host;
        host.m_fnParent = [this] { return m_pFrame; };
        AddFileTypeDialogs(host);
        m_pDoc->SetSetupRuns(std::make_unique<CSetupDialogs>(std::move(host)));
        m_browser.m_strCurrentPath = "/data/work";
        m_browser.m_strTargetPath = "/backup";
    }
    void TearDown() override
    {
        m_pDoc->SetFrame(nullptr);
        DestroyTopLevel(m_pFrame);
        m_pDoc.reset();
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_DATA_DIRS");
    }

    CMemoryHive m_user{"HKEY_CURRENT_USER"};
    CMemoryHive m_machine{"HKEY_LOCAL_MACHINE"};
    CSettings m_settings{m_user, m_machine, nullptr};
    CAppContext m_context;
    std::unique_ptr<CQMRDoc> m_pDoc;
    CFrameStub m_frameStub;
    wxFrame* m_pFrame = nullptr;
    CQMREditView* m_pView = nullptr;
    CBrowserStateStub m_browser;
};

} // namespace

TEST_F(FileTypeCommands, NewEntryWithAttributesAndSelectFolderThenEditInPlace)
{
    CFileTypeDlg* pKept = nullptr;
    wxTEST_DIALOG(m_pDoc->OnCommand(ID_ADD_FILE_TYPES),
                  CExpectDlg<CFileTypeDlg>([&](CFileTypeDlg* pDlg) {
                      pKept = pDlg;
                      // The known types of the fixture's globs2.
                      EXPECT_EQ(ListTexts(pDlg->FindWindow(IDC_FT_CHOOSE_LIST)), (Strings{"*.htm", "*.html", "*.txt"}));
                      pDlg->GetSpeedBox()->SetTextBytes("*.txt");
                      ClickButton(pDlg, IDC_FT_ADD_ENTRY);
                      ClickButton(pDlg, IDC_FT_ADVANCED);
                      ClickButton(pDlg, IDC_FT_DEST_BROWSE);
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }),
                  CExpectDlg<CSetAttributes>([](CSetAttributes* pDlg) {
                      EXPECT_TRUE(dynamic_cast<wxCheckBox*>(pDlg->FindWindow(CSetAttributesForm::IDC_NO_ATTRIBUTES))->GetValue());
                      ClickCheck(pDlg, CSetAttributesForm::IDC_NO_ATTRIBUTES);
                      ClickCheck(pDlg, CSetAttributesForm::IDC_ARCHIVE);
                      ClickButton(pDlg, wxID_OK);
                      return wxID_OK;
                  }),
                  CExpectDlg<CSelDirDlg>([](CSelDirDlg* pDlg) {
                      // Started on the proposal, which does not exist.
                      EXPECT_EQ(dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(1121))->GetValue(), "/backup/work");
                      dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(1121))->SetValue("/backup/new");
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }));
    ASSERT_EQ(m_pDoc->GetEntryCount(), 1);
    const CDirCopy& entry = m_pDoc->GetEntry(0);
    EXPECT_EQ(entry.m_nKind, 0);
    EXPECT_EQ(entry.m_strSource, "/data/work");
    EXPECT_EQ(entry.m_strDest, "/backup/new");
    EXPECT_EQ(entry.m_lstProcess, (Strings{"*.txt"}));
    EXPECT_NE(entry.m_dwFlags & EF_ATTR_ARCHIVE, 0u);
    EXPECT_EQ(entry.m_dwFlags & EF_NO_ATTRIBUTES, 0u);
    EXPECT_EQ(m_pView->GetItemCount(), 1);

    // Editing it: the same kept dialog, opened on the entry; the entry is replaced in place.
    wxTEST_DIALOG(m_pDoc->EditEntryAt(0),
                  CExpectDlg<CFileTypeDlg>([&](CFileTypeDlg* pDlg) {
                      EXPECT_EQ(pDlg, pKept);
                      EXPECT_EQ(ListTexts(pDlg->FindWindow(IDC_FT_PROCESS_LIST)), (Strings{"*.txt"}));
                      EXPECT_EQ(dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(IDC_FT_DEST))->GetValue(), "/backup/new");
                      ClickCheck(pDlg, IDC_FT_SUBFOLDERS);
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }));
    ASSERT_EQ(m_pDoc->GetEntryCount(), 1);
    EXPECT_NE(m_pDoc->GetEntry(0).m_dwFlags & EF_SUBFOLDERS, 0u);
    EXPECT_NE(m_pDoc->GetEntry(0).m_dwFlags & EF_ATTR_ARCHIVE, 0u);
    EXPECT_EQ(m_pDoc->GetEntry(0).m_lstProcess, (Strings{"*.txt"}));
}

TEST_F(FileTypeCommands, DeleteOfTheRootAsAWholeIsRefusedAndCancelAddsNothing)
{
    m_browser.m_bTreeDeleteMode = true;
    m_browser.m_strSelectedPath = "/";
    wxTEST_DIALOG(m_pDoc->OnCommand(ID_ADD_FILE_TYPES),
                  CExpectDlg<CFileTypeDlg>([](CFileTypeDlg* pDlg) {
                      EXPECT_EQ(pDlg->GetTitle(), "Delete File Type Setup");
                      ClickCheck(pDlg, IDC_FT_DELETE_SOURCE);
                      ClickButton(pDlg, wxID_OK);
                      EXPECT_NE(pDlg->GetReturnCode(), wxID_OK);
                      return wxID_CANCEL;
                  }),
                  CExpectMessage(WHOLE_DRIVE_TEXT));
    EXPECT_EQ(m_pDoc->GetEntryCount(), 0);
    EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(FileTypeCommands, TheCopyDialogsFolderTypeButtonOpensTheFolderTypesDialog)
{
    m_browser.m_nSelKind = IBrowserState::SEL_FOLDERS;
    IBrowserState::CDrop drop;
    drop.nKind = IBrowserState::EDropKind::NAMES;
    drop.strFolder = "/data/work";
    drop.lstNames = {"photos"};
    m_browser.m_drop = drop;
    wxTEST_DIALOG(m_pDoc->OnCommand(ID_ADD_COPY),
                  CExpectDlg<CFileDlg>([](CFileDlg* pDlg) {
                      ClickButton(pDlg, CFileDlgForm::IDC_FOLDER_TYPES);
                      ClickButton(pDlg, wxID_OK);
                      return wxID_OK;
                  }),
                  CExpectDlg<CFolderSetupDlg>([](CFolderSetupDlg* pDlg) {
                      EXPECT_EQ(pDlg->GetTitle(), "Folder File Type Setup");
                      auto* pChoose = dynamic_cast<wxListBox*>(pDlg->FindWindow(IDC_FS_CHOOSE_LIST));
                      pChoose->SetSelection(0);   // *.htm
                      ClickButton(pDlg, IDC_FS_ADD);
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }));
    ASSERT_EQ(m_pDoc->GetEntryCount(), 1);
    EXPECT_EQ(m_pDoc->GetEntry(0).m_lstFolderTypes, (Strings{"*.htm"}));
}
