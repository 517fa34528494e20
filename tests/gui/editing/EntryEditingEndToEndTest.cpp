// A batch file made and changed in the window from start to end: opened in the frame, an entry
// edited by a double click, entries of each kind added through the command route, saved; then the
// batch tool shows the entries and an unattended run carries them out.
#include "DialogDriving.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/IFilePicker.h"
#include "app/ui/SetupDialogsInstall.h"
#include "CBrowserStateStub.h"
#include "editing/ui/CExternalFile.h"
#include "editing/ui/CComboBoxEx.h"
#include "editing/ui/CFileDlg.h"
#include "editing/ui/CFileTypeDlg.h"
#include "editing/ui/CQMREditView.h"
#include "model/CBatch.h"
#include "model/ui/CQMRDoc.h"
#include "model/ui/IDocumentPrompts.h"
#include "platform/CMemoryHive.h"
#include "resources/CommandIds.h"
#include "settings/CAppContext.h"
#include "settings/CSettings.h"

#include "CTestFolder.h"

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

using F = CFileDlgForm;
using X = CExternalFileForm;

class CScriptPicker : public IFilePicker {
public:
    bool ChooseOpenPath(wxWindow*, const wxString& strTitle, const std::string&, const wxString&,
                        std::string& strPath) override
    {
        m_strTitle = strTitle.utf8_string();
        strPath = m_strAnswer;
        return true;
    }
    std::string m_strAnswer;
    std::string m_strTitle;
};

class CNoPrompts : public IDocumentPrompts {
public:
    EAnswer AskSaveChanges(wxWindow*, const wxString&) override { return EAnswer::CANCEL; }
    bool ChooseSavePath(wxWindow*, const std::string&, std::string&) override { return false; }
    void ShowFileError(wxWindow*, const wxString& strMessage) override { ADD_FAILURE() << strMessage.utf8_string(); }
};

void WriteFile(const std::string& strPath, const std::string& strText) { std::ofstream(strPath) << strText; }

bool Exists(const std::string& strPath)
{
    struct stat st {};
    return ::stat(strPath.c_str(), &st) == 0;
}

std::string RunAndRead(const std::string& strCommand, int& nStatus)
{
    std::string strOut;
    FILE* pPipe = ::popen(strCommand.c_str(), "r");
    if (pPipe == nullptr) {
        nStatus = -1;
        return strOut;
    }
    char buffer[4096];
    size_t nRead = 0;
    while ((nRead = std::fread(buffer, 1, sizeof buffer, pPipe)) > 0)
        strOut.append(buffer, nRead);
    nStatus = ::pclose(pPipe);
    return strOut;
}

int IndexOf(wxWindow* pList, const std::string& strItem)
{
    return dynamic_cast<wxListBox*>(pList)->FindString(wxString::FromUTF8(strItem), true);
}

} // namespace

TEST(EntryEditingEndToEnd, MakeEditSaveDumpAndRun)
{
    CTestFolder root;
    auto P = [&](const std::string& strName) { return root / strName; };
    for (const char* pszFolder : {"src", "src/docs", "config", "state"})
        ASSERT_EQ(::mkdir(P(pszFolder).c_str(), 0755), 0);
    WriteFile(P("src/a.txt"), "a");
    WriteFile(P("src/b.doc"), "b");
    WriteFile(P("src/docs/d.txt"), "d");
    WriteFile(P("src/docs/e.log"), "e");
    WriteFile(P("src/docs/f.bin"), "f");
    WriteFile(P("job.sh"), "echo done > '" + P("script-ran") + "'\n");

    // The batch file as it was made before: one file entry.
    const std::string strBatch = P("job.qmr");
    {
        CBatch batch;
        auto pEntry = std::make_unique<CDirCopy>(P("src"), P("dst1"), EF_NO_ATTRIBUTES, 1, 0);
        pEntry->m_lstProcess = {"a.txt"};
        batch.AppendEntry(std::move(pEntry));
        std::string strError;
        ASSERT_TRUE(batch.OnSaveDocument(strBatch, strError)) << strError;
    }

    CMemoryHive user("HKEY_CURRENT_USER");
    CMemoryHive machine("HKEY_LOCAL_MACHINE");
    CSettings settings(user, machine, nullptr);
    ASSERT_TRUE(settings.WriteProfileInt("Options\\Default", "FileBits", static_cast<int>(EF_NO_ATTRIBUTES)));
    ASSERT_TRUE(settings.WriteProfileString("Options\\Default", "FileTypes", "*.txt*.log"));
    CAppContext context;
    context.m_pSettings = &settings;
    CQMRDoc doc(context);
    CNoPrompts prompts;
    doc.SetPrompts(&prompts);
    CBrowserStateStub browser;
    doc.SetBrowserState(&browser);
    InstallSetupDialogs(doc);
    CScriptPicker picker;
    picker.m_strAnswer = P("job.sh");
    SetFilePicker(&picker);

    auto* pFrame = new CMainFrame(context, doc, nullptr);
    pFrame->ShowAtStart(false);
    PumpEvents(std::chrono::milliseconds(100));
    ASSERT_TRUE(doc.DoFileOpen(strBatch));
    auto* pList = dynamic_cast<CQMREditView*>(pFrame->GetPane(VIEW_ENTRY_LIST));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetItemCount(), 1);

    // A double click on the row opens its dialog; the changed destination shows in the same row.
    wxTEST_DIALOG(
        {
            wxUIActionSimulator sim;
            const int nRowHeight = pList->GetRowHeight();
            sim.MouseMove(pList->GetRowWindow()->ClientToScreen(wxPoint(40, nRowHeight / 2)));
            PumpEvents(std::chrono::milliseconds(20));
            sim.MouseDblClick();
            PumpUntil([&] { return doc.IsModified(); }, std::chrono::milliseconds(3000));
        },
        CExpectDlg<CFileDlg>([&](CFileDlg* pDlg) {
            EXPECT_EQ(pDlg->GetTitle(), "Copy File Property Setup");
            dynamic_cast<wxTextCtrl*>(pDlg->GetControl(F::IDC_DEST))->SetValue(P("dst2"));
            ClickButton(pDlg->FindWindow(wxID_OK));
            return wxID_OK;
        }));
    ASSERT_EQ(doc.GetEntryCount(), 1);
    EXPECT_EQ(pList->GetItemText(0, 1).utf8_string(), P("dst2"));
    EXPECT_EQ(doc.GetEntry(0).m_lstProcess, (std::vector<std::string>{"a.txt"}));

    // A file entry through the command route, picked from the source folder's files.
    browser.m_strCurrentPath = P("src");
    browser.m_strTargetPath = P("dst3");
    browser.m_nSelKind = IBrowserState::SEL_FILES;
    wxTEST_DIALOG(EXPECT_TRUE(pFrame->RouteCommand(ID_ADD_COPY)), CExpectDlg<CFileDlg>([&](CFileDlg* pDlg) {
                      const int nIndex = IndexOf(pDlg->GetControl(F::IDC_CHOOSE_LIST), "b.doc");
                      EXPECT_GE(nIndex, 0);
                      ToggleListItem(pDlg->GetControl(F::IDC_CHOOSE_LIST), nIndex);
                      ClickButton(pDlg->GetControl(F::IDC_ADD));
                      ClickButton(pDlg->FindWindow(wxID_OK));
                      return wxID_OK;
                  }));

    // A script entry, its file from the browse button.
    wxTEST_DIALOG(EXPECT_TRUE(pFrame->RouteCommand(ID_ADD_SCRIPT)), CExpectDlg<CExternalFile>([&](CExternalFile* pDlg) {
                      ClickButton(pDlg->FindWindow(X::IDC_BROWSE));
                      ClickRadio(pDlg->FindWindow(X::IDC_DOS));
                      ClickButton(pDlg->FindWindow(wxID_OK));
                      return wxID_OK;
                  }));
    EXPECT_EQ(picker.m_strTitle, "Select File");

    // A file-type entry: "*.txt" typed into the speed box and added.
    browser.m_strCurrentPath = P("src");
    browser.m_strSourcePath = P("src");
    browser.m_strTargetPath = P("dst5");
    wxTEST_DIALOG(EXPECT_TRUE(pFrame->RouteCommand(ID_ADD_FILE_TYPES)),
                  CExpectDlg<CFileTypeDlg>([&](CFileTypeDlg* pDlg) {
                      EXPECT_EQ(pDlg->GetTitle(), "File Type Property Setup");
                      pDlg->GetSpeedBox()->SetTextBytes("*.txt");
                      ClickButton(pDlg->FindWindow(IDC_FT_ADD_ENTRY));
                      ClickButton(pDlg->FindWindow(wxID_OK));
                      return wxID_OK;
                  }));
    ASSERT_EQ(doc.GetEntryCount(), 4);
    EXPECT_EQ(doc.GetEntry(3).m_nKind, 0);
    EXPECT_EQ(doc.GetEntry(3).m_lstProcess, (std::vector<std::string>{"*.txt"}));
    const std::string strTypesDest = doc.GetEntry(3).m_strDest;
    EXPECT_EQ(strTypesDest.rfind(P("dst5"), 0), 0u) << strTypesDest;

    // Add Default: the dragged folder, the drop folder and the profile's defaults.
    browser.m_strSourcePath = P("src/docs");
    browser.m_strTargetPath = P("dst4");
    EXPECT_TRUE(pFrame->RouteCommand(ID_ADD_DEFAULT));

    ASSERT_EQ(doc.GetEntryCount(), 5);
    EXPECT_EQ(pList->GetItemCount(), 5);
    EXPECT_EQ(pList->GetItemText(4, 2).utf8_string(), "*.txt, *.log");
    EXPECT_TRUE(pFrame->RouteCommand(ID_FILE_SAVE));
    EXPECT_FALSE(doc.IsModified());
    DestroyTopLevel(pFrame);
    SetFilePicker(nullptr);

    // The batch tool reads back what was saved.
    int nStatus = 0;
    const std::string strDump = RunAndRead(std::string("'") + TARVEX_BATCH_PROGRAM + "' dump '" + strBatch + "'", nStatus);
    EXPECT_EQ(nStatus, 0);
    for (const std::string& strPart : {P("dst2"), P("dst3"), std::string("b.doc"), P("job.sh"), std::string("*.log"),
                                       P("src/docs"), P("dst4")})
        EXPECT_NE(strDump.find(strPart), std::string::npos) << strPart << " not in\n" << strDump;

    // An unattended run carries the entries out.
    const std::string strRun = "XDG_CONFIG_HOME='" + P("config") + "' XDG_STATE_HOME='" + P("state") + "' '" +
                               TARVEX_PROGRAM + "' '" + strBatch + "' /I";
    const int nRun = std::system(strRun.c_str());
    EXPECT_TRUE(WIFEXITED(nRun) && WEXITSTATUS(nRun) == 0) << strRun;
    EXPECT_TRUE(Exists(P("dst2/a.txt")));
    EXPECT_FALSE(Exists(P("dst1/a.txt")));
    EXPECT_TRUE(Exists(P("dst3/b.doc")));
    EXPECT_FALSE(Exists(P("dst3/a.txt")));
    EXPECT_TRUE(Exists(P("script-ran")));
    EXPECT_TRUE(Exists(P("dst4/d.txt")));
    EXPECT_TRUE(Exists(P("dst4/e.log")));
    EXPECT_FALSE(Exists(P("dst4/f.bin")));
    EXPECT_TRUE(Exists(strTypesDest + "/a.txt")) << strTypesDest;
    EXPECT_FALSE(Exists(strTypesDest + "/b.doc"));
}
