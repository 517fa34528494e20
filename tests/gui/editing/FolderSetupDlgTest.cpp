// The folder-types setup dialog under Xvfb: its template, opening on "*.*", Add with whole texts,
// OK's and Cancel's effect on the caller's list.
#include "SetupDlgTestSupport.h"

#include "editing/ui/CComboBoxEx.h"
#include "editing/ui/CFolderSetupDlg.h"
#include "model/EntryFlags.h"

#include <wx/frame.h>
#include <wx/listbox.h>

namespace {

using Strings = std::vector<std::string>;

// Like the file-type tests, this keeps one dialog per test and feeds it fixed types. Here the
// dialog works on a list and a flag word owned by the caller, so the tests look at those variables
// after the run.
class FolderSetupDlg : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "QMR");
        m_pDlg = new CFolderSetupDlg(m_pFrame);
        m_pDlg->m_fnReadKnownTypes = [] {
            CKnownFileTypes known;
            // "*.htm" is the beginning of "*.html", which makes this pair fit to show whether Add
            // compares whole texts.
            known.m_lstPatterns = {"*.htm", "*.html", "*.txt"};
            known.m_bAnyRead = true;
            return known;
        };
    }
    void TearDown() override
    {
        // Dialog first, then its parent, as the frame would otherwise delete it along with itself.
        DestroyTopLevel(m_pDlg);
        DestroyTopLevel(m_pFrame);
    }
    wxListBox* List(int nId) const { return dynamic_cast<wxListBox*>(m_pDlg->FindWindow(nId)); }
    Strings Items(int nId) const
    {
        Strings lst;
        for (const wxString& str : List(nId)->GetStrings())
            lst.push_back(str.utf8_string());
        return lst;
    }

    wxFrame* m_pFrame = nullptr;
    CFolderSetupDlg* m_pDlg = nullptr;
};

} // namespace

TEST_F(FolderSetupDlg, TemplateAndAllTypesOpening)
{
    Strings lstTypes = {"*.*"};
    uint32_t dwFlags = EF_FOLDERS;
    m_pDlg->Prepare(lstTypes, dwFlags);
    EXPECT_EQ(m_pDlg->GetTitle(), "Folder File Type Setup");
    EXPECT_EQ(m_pDlg->GetClientSize(), wxDLG_UNIT(m_pDlg, wxSize(FOLDER_SETUP_DLG_WIDTH, FOLDER_SETUP_DLG_HEIGHT)));
    for (const CDlgItem& item : FOLDER_SETUP_DLG_TEMPLATE) {
        if (item.m_nId < 0)
            continue;
        wxWindow* pWindow = m_pDlg->FindWindow(CDlgBuilder::ToWindowId(item.m_nId));
        // An assertion rather than an expectation, since the next step uses the pointer.
        ASSERT_NE(pWindow, nullptr) << item.m_nId;
        if (*item.m_pszText) {
            EXPECT_EQ(pWindow->GetLabel().utf8_string(), item.m_pszText) << item.m_nId;
        }
    }
    // This dialog has an "all but" control in its template but never shows it here.
    EXPECT_FALSE(m_pDlg->FindWindow(IDC_FS_ALL_BUT)->IsShown());
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(m_pDlg->FindWindow(IDC_FS_ALL_TYPES))->GetValue());
    // Opening on "*.*" ticks "all types", and that disables both ways of picking single types.
    EXPECT_FALSE(List(IDC_FS_CHOOSE_LIST)->IsEnabled());
    EXPECT_FALSE(m_pDlg->GetSpeedBox()->IsEnabled());
    TakeScreenshot(m_pDlg, "folder-file-type-setup-all-types");
}

TEST_F(FolderSetupDlg, OkReplacesTheListCancelLeavesIt)
{
    Strings lstTypes = {"*.html"};
    uint32_t dwFlags = EF_FOLDERS;
    int nResult = 0;
    wxTEST_DIALOG(nResult = m_pDlg->RunSetup(lstTypes, "/src", dwFlags),
                  CExpectDlg<CFolderSetupDlg>([this](CFolderSetupDlg* pDlg) {
                      EXPECT_EQ(Items(IDC_FS_PROCESS_LIST), (Strings{"*.html"}));
                      // With "*.html" already chosen, a search by prefix or part of a text would
                      // take "*.htm" for a duplicate and drop it. Both must end up in the list.
                      List(IDC_FS_CHOOSE_LIST)->SetSelection(0);   // *.htm beside *.html
                      ClickButton(pDlg, IDC_FS_ADD);
                      EXPECT_EQ(Items(IDC_FS_PROCESS_LIST), (Strings{"*.htm", "*.html"}));
                      pDlg->GetSpeedBox()->SetTextBytes("*.md");
                      ClickButton(pDlg, IDC_FS_ADD_ENTRY);
                      TakeScreenshot(pDlg, "folder-file-type-setup");
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }));
    EXPECT_EQ(nResult, wxID_OK);
    // OK replaces the caller's whole list: the old type, the picked one and the typed one, sorted.
    EXPECT_EQ(lstTypes, (Strings{"*.htm", "*.html", "*.md"}));
    EXPECT_EQ(dwFlags, EF_FOLDERS);

    // The same dialog again, now loaded from the three types that the first run stored.
    wxTEST_DIALOG(nResult = m_pDlg->RunSetup(lstTypes, "/src", dwFlags),
                  CExpectDlg<CFolderSetupDlg>([this](CFolderSetupDlg* pDlg) {
                      // Ticking "all types" would turn the list into "*.*" on OK. Cancel must
                      // leave the caller's three types alone.
                      ClickCheck(pDlg, IDC_FS_ALL_TYPES);
                      List(IDC_FS_PROCESS_LIST)->SetSelection(0);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(nResult, wxID_CANCEL);
    EXPECT_EQ(lstTypes, (Strings{"*.htm", "*.html", "*.md"}));
}
