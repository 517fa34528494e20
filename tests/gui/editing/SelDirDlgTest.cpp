// The "Select Folder" dialog under Xvfb over an injected name space: the tree shows the starting
// folder selected, a destination that does not exist yet comes back unchanged, a click in the tree
// sets the edit box, hidden folders are left out; and opened for real from the file-type dialog's
// and the options dialog's "..." buttons.
#include "SetupDlgTestSupport.h"

#include "browser/CNameSpace.h"
#include "browser/ui/CShellTreeCtrl.h"
#include "editing/forms/SelectFolderDlgTemplate.h"
#include "editing/ui/CComboBoxEx.h"
#include "editing/ui/CFileTypeDlg.h"
#include "editing/ui/CSelDirDlg.h"
#include "CBrowserStateStub.h"

#include "CFakeNameSpaceSource.h"
#include "CTestFolder.h"
#include "TestFiles.h"

#include <wx/frame.h>
#include <wx/textctrl.h>

namespace {

// Each test browses a folder tree made on disk by the constructor. The fake source reports that
// tree's home, desktop and one mount, so what the dialog shows follows from the folders named
// below.
class SelDirDlg : public testing::Test {
protected:
    SelDirDlg() : m_pSource(std::make_shared<CFakeNameSpaceSource>())
    {
        m_strHome = m_folder / "home";
        m_strData = m_folder / "mnt/data";
        MakeFolder(m_strHome + "/Desktop");
        // "Work/2024/q1" gives the tests a nested folder to start on, and "Work/.cache" is the
        // hidden one that the tree must leave out. "Work" itself is never made separately, so
        // MakeFolder has to create parents too.
        for (const char* psz : {"Work/2024/q1", "Work/.cache", "Music"})
            MakeFolder(m_strData + "/" + psz);
        m_pSource->m_strHome = m_strHome;
        m_pSource->m_strDesktop = m_strHome + "/Desktop";
        m_pSource->AddMount(m_strData, "/dev/sdb1");
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "QMR");
    }
    // The destructor body runs before the members are destroyed, so the frame goes while the name
    // space source and the folder on disk still exist.
    ~SelDirDlg() override { DestroyTopLevel(m_pFrame); }
    CSelDirDlg* Make(const std::string& strStart)
    {
        // The dialog outlives RunModal, which lets a test read GetResult() afterwards or run it
        // again. Each test ends by passing it to DestroyTopLevel.
        return new CSelDirDlg(m_pFrame, strStart, CNameSpace::Create(m_pSource));
    }
    static wxString EditText(wxWindow* pDlg) { return dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(IDC_SF_PATH))->GetValue(); }
    static wxString SelectedText(CSelDirDlg* pDlg)
    {
        const wxTreeItemId item = pDlg->GetTree()->GetSelection();
        // With nothing selected the item is not valid; an empty string then fails the comparison
        // instead of asking the tree for the text of no item.
        return item.IsOk() ? pDlg->GetTree()->GetItemText(item) : wxString();
    }

    CTestFolder m_folder;
    std::string m_strHome, m_strData;
    std::shared_ptr<CFakeNameSpaceSource> m_pSource;
    wxFrame* m_pFrame = nullptr;
};

} // namespace

TEST_F(SelDirDlg, OpensOnTheStartingFolderAndHandsBackTheText)
{
    CSelDirDlg* pDlg = Make(m_strData + "/Work/2024");
    int nResult = 0;
    // The lambda takes the place of the modal loop, and what it returns becomes the result of
    // RunModal. Returning GetReturnCode() instead of a literal wxID_OK proves that the button's
    // handler ended the dialog.
    wxTEST_DIALOG(nResult = pDlg->RunModal(), CExpectDlg<CSelDirDlg>([&](CSelDirDlg* p) {
                      EXPECT_EQ(p->GetTitle(), "Select Folder");
                      EXPECT_EQ(SelectedText(p), "2024");
                      EXPECT_EQ(EditText(p).utf8_string(), m_strData + "/Work/2024");
                      EXPECT_FALSE(p->FindWindow(IDC_SF_GO)->IsShown());
                      TakeScreenshot(p, "select-folder");
                      ClickButton(p, wxID_OK);
                      return p->GetReturnCode();
                  }));
    EXPECT_EQ(nResult, wxID_OK);
    EXPECT_EQ(pDlg->GetResult(), m_strData + "/Work/2024");
    DestroyTopLevel(pDlg);
}

TEST_F(SelDirDlg, ADestinationThatDoesNotExistYetComesBackUnchanged)
{
    // "Work" exists and "new-backup" does not, so the tree and the edit box must differ: the tree
    // stops at "Work" while the box keeps the whole path.
    const std::string strStart = m_strData + "/Work/new-backup";
    CSelDirDlg* pDlg = Make(strStart);
    int nResult = 0;
    wxTEST_DIALOG(nResult = pDlg->RunModal(), CExpectDlg<CSelDirDlg>([&](CSelDirDlg* p) {
                      EXPECT_EQ(SelectedText(p), "Work");   // the deepest existing folder
                      EXPECT_EQ(EditText(p).utf8_string(), strStart);
                      ClickButton(p, wxID_OK);
                      return p->GetReturnCode();
                  }));
    EXPECT_EQ(nResult, wxID_OK);
    EXPECT_EQ(pDlg->GetResult(), strStart);
    DestroyTopLevel(pDlg);
}

TEST_F(SelDirDlg, ClicksInTheTreeAndTypedTextAndCancel)
{
    CSelDirDlg* pDlg = Make(m_strData + "/Work");
    int nResult = 0;
    wxTEST_DIALOG(nResult = pDlg->RunModal(), CExpectDlg<CSelDirDlg>([&](CSelDirDlg* p) {
                      CShellTreeCtrl* pTree = p->GetTree();
                      const wxTreeItemId work = pTree->GetSelection();
                      wxTreeItemIdValue cookie;
                      std::vector<std::string> lstChildren;
                      for (wxTreeItemId child = pTree->GetFirstChild(work, cookie); child.IsOk();
                           child = pTree->GetNextChild(work, cookie))
                          lstChildren.push_back(pTree->GetItemText(child).utf8_string());
                      EXPECT_EQ(lstChildren, (std::vector<std::string>{"2024"}));   // no ".cache"
                      // Selecting the item in code stands in for the click. GetFirstChild starts
                      // the enumeration again, so the cookie used up by the loop can be passed
                      // once more.
                      pTree->SelectItem(pTree->GetFirstChild(work, cookie));
                      EXPECT_EQ(EditText(p).utf8_string(), m_strData + "/Work/2024");
                      // The edit box now reads ".../Work/2024", yet the result checked below must
                      // still be ".../Work": a cancelled run does not take over the box's text.
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(nResult, wxID_CANCEL);
    EXPECT_EQ(pDlg->GetResult(), m_strData + "/Work");   // Cancel: the starting text
    wxTEST_DIALOG(nResult = pDlg->RunModal(), CExpectDlg<CSelDirDlg>([&](CSelDirDlg* p) {
                      // The path does not exist, holds a space and ends in a slash; it must come
                      // back without being checked or tidied.
                      dynamic_cast<wxTextCtrl*>(p->FindWindow(IDC_SF_PATH))->SetValue("/typed/as is/");
                      ClickButton(p, wxID_OK);
                      return p->GetReturnCode();
                  }));
    EXPECT_EQ(pDlg->GetResult(), "/typed/as is/");
    DestroyTopLevel(pDlg);
}

TEST_F(SelDirDlg, OpenedFromTheFileTypeDialogsFolderButton)
{
    auto* pDlg = new CFileTypeDlg(m_pFrame);
    // Supplies an empty set of known types that is marked as read, in place of the dialog's usual
    // reader.
    pDlg->m_fnReadKnownTypes = [] {
        CKnownFileTypes known;
        known.m_bAnyRead = true;
        return known;
    };
    CBrowserStateStub browser;
    browser.m_strCurrentPath = m_strData + "/Music";
    // The proposed destination is the target path plus the last part of the current path:
    // ".../Work" and ".../Music" give ".../Work/Music".
    browser.m_strTargetPath = m_strData + "/Work";
    int nResult = 0;
    wxTEST_DIALOG(nResult = pDlg->RunSetup(&browser, nullptr, false),
                  CExpectDlg<CFileTypeDlg>([&](CFileTypeDlg* p) {
                      // The folder dialog opens inside this click and is answered by the second
                      // expectation below, so the next line already sees the path chosen there.
                      ClickButton(p, IDC_FT_DEST_BROWSE);
                      EXPECT_EQ(dynamic_cast<wxTextCtrl*>(p->FindWindow(IDC_FT_DEST))->GetValue().utf8_string(),
                                m_strData + "/Work/2024");
                      p->GetSpeedBox()->SetTextBytes("*.mp3");
                      ClickButton(p, IDC_FT_ADD_ENTRY);
                      ClickButton(p, wxID_OK);
                      return p->GetReturnCode();
                  }),
                  CExpectDlg<CSelDirDlg>([&](CSelDirDlg* p) {
                      // Started on the destination box's text (the proposal, which does not exist yet).
                      EXPECT_EQ(EditText(p).utf8_string(), m_strData + "/Work/Music");
                      EXPECT_EQ(SelectedText(p), "Work");
                      dynamic_cast<wxTextCtrl*>(p->FindWindow(IDC_SF_PATH))->SetValue(m_strData + "/Work/2024");
                      ClickButton(p, wxID_OK);
                      return p->GetReturnCode();
                  }));
    EXPECT_EQ(nResult, wxID_OK);
    EXPECT_EQ(pDlg->m_strDestination, m_strData + "/Work/2024");
    DestroyTopLevel(pDlg);
}
