// The document's life cycle in the window: New after Open, the save question before the batch is
// emptied or the window closes, Save As, the recent files, the title, and the run dialog's hook.
#include "AppTestFixture.h"
#include "TestFiles.h"

#include "app/ui/CAppCommands.h"
#include "app/ui/CFrameCaption.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COpenDialog.h"
#include "resources/CommandIds.h"

#include <wx/menu.h>

#include <filesystem>

namespace {

using EAnswer = IDocumentPrompts::EAnswer;

// A run dialog that is "busy" while the test says so.
class CFakeProgressDialog : public IProgressDialog {
public:
    CFakeProgressDialog(CQMRDoc& doc, int& nAlive, int& nRuns, bool& bKillDuringRun)
        : m_doc(doc), m_nAlive(nAlive), m_nRuns(nRuns), m_bKillDuringRun(bKillDuringRun)
    {
        ++m_nAlive;
    }
    ~CFakeProgressDialog() override { --m_nAlive; }
    int RunModal() override
    {
        ++m_nRuns;
        m_bBusy = true;
        // What a user or a stray posted number could do while the run is shown.
        m_doc.OnCommand(ID_KILL_PROGRESS);
        m_doc.OnCommand(ID_START_BATCH);
        m_bKillDuringRun = m_doc.GetProgressDialog() == this;
        m_bBusy = false;
        return wxID_OK;
    }
    bool IsBusy() const override { return m_bBusy; }

private:
    CQMRDoc& m_doc;
    int& m_nAlive;
    int& m_nRuns;
    bool& m_bKillDuringRun;
    bool m_bBusy = false;
};

} // namespace

TEST_F(CAppTest, NewAfterOpenEmptiesTheBatch)
{
    OpenFrame();
    ASSERT_TRUE(m_doc.DoFileOpen(GetExampleBatchPath()));
    EXPECT_EQ(m_doc.GetEntryCount(), 2);
    m_doc.GetBatch().m_dwReserved1 = 7;
    ASSERT_TRUE(m_doc.DoFileNew());
    EXPECT_EQ(m_doc.GetEntryCount(), 0);
    EXPECT_EQ(m_doc.GetFilePath(), "");
    EXPECT_EQ(m_doc.GetBatch().m_dwReserved1, 0u);
    EXPECT_EQ(m_doc.GetBatch().m_dwReserved2, 0u);
    EXPECT_TRUE(m_prompts.m_lstQuestions.empty());   // nothing was modified
    EXPECT_EQ(m_pFrame->GetTitle(), "QMR Untitled");
}

TEST_F(CAppTest, SaveQuestionBeforeTheBatchIsEmptied)
{
    const std::string strFolder = MakeScratchFolder();
    const std::string strCopy = strFolder + "/night.qmr";
    std::filesystem::copy_file(GetExampleBatchPath(), strCopy);

    struct CCase {
        EAnswer nAnswer;
        bool bNewDone;      // the batch is empty afterwards
        bool bFileWritten;  // the entry removed before New is in the file
    };
    const CCase cases[] = {
        {EAnswer::CANCEL, false, false},
        {EAnswer::DISCARD, true, false},
        {EAnswer::SAVE, true, true},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.nAnswer));
        std::filesystem::copy_file(GetExampleBatchPath(), strCopy, std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(m_doc.DoFileOpen(strCopy));
        m_doc.GetBatch().RemoveEntryAt(0);
        m_prompts.m_nAnswer = c.nAnswer;
        m_prompts.m_lstQuestions.clear();
        EXPECT_EQ(m_doc.DoFileNew(), c.bNewDone);
        EXPECT_EQ(m_prompts.m_lstQuestions, std::vector<std::string>{"night.qmr"});
        EXPECT_EQ(m_doc.GetEntryCount(), c.bNewDone ? 0 : 1);
        EXPECT_EQ(ReadFile(strCopy) == ReadFile(GetExampleBatchPath()), !c.bFileWritten);
        m_doc.SetModifiedFlag(false);
    }
}

TEST_F(CAppTest, ClosingTheWindowAsksFirstAndCancelKeepsIt)
{
    OpenFrame();
    std::string strError;
    ASSERT_TRUE(m_doc.OnOpenDocument(GetExampleBatchPath(), strError)) << strError;
    m_doc.GetBatch().RemoveEntryAt(0);
    m_prompts.m_nAnswer = EAnswer::CANCEL;
    m_pFrame->Close();
    PumpEvents(std::chrono::milliseconds(20));
    EXPECT_EQ(m_prompts.m_lstQuestions, std::vector<std::string>{"example106.qmr"});
    EXPECT_TRUE(m_pFrame->IsShown());
    // Nothing of the layout was written for a close that did not happen.
    EXPECT_EQ(GetStartupInt("WindowState"), -12345);

    m_prompts.m_nAnswer = EAnswer::DISCARD;
    CloseFrame();
    EXPECT_EQ(GetStartupInt("WindowState"), 2);
}

TEST_F(CAppTest, TitleFollowsThePath)
{
    const std::string strFolder = MakeScratchFolder();
    OpenFrame();
    m_doc.OnNewDocument();
    EXPECT_EQ(m_pFrame->GetTitle(), "QMR Untitled");
    EXPECT_EQ(m_pFrame->GetCaption()->GetContent().m_strTitle, "QMR");
    EXPECT_EQ(m_pFrame->GetCaption()->GetContent().m_strPath, "Untitled");

    ASSERT_TRUE(m_doc.DoFileOpen(GetExampleBatchPath()));
    EXPECT_EQ(m_pFrame->GetTitle(), wxString::FromUTF8("QMR " + GetExampleBatchPath()));
    EXPECT_EQ(m_pFrame->GetCaption()->GetContent().m_strPath, wxString::FromUTF8(GetExampleBatchPath()));

    m_prompts.m_strSavePath = strFolder + "/copy.qmr";
    ASSERT_TRUE(m_doc.DoFileSaveAs());
    EXPECT_EQ(m_pFrame->GetTitle(), wxString::FromUTF8("QMR " + strFolder + "/copy.qmr"));

    // A Save As that cannot write keeps the document at its path (and the log name with it).
    m_prompts.m_strSavePath = strFolder + "/no-such-folder/x.qmr";
    EXPECT_FALSE(m_doc.DoFileSaveAs());
    EXPECT_EQ(m_doc.GetFilePath(), strFolder + "/copy.qmr");
    EXPECT_EQ(m_pFrame->GetTitle(), wxString::FromUTF8("QMR " + strFolder + "/copy.qmr"));
    ASSERT_EQ(m_prompts.m_lstErrors.size(), 1u);
    EXPECT_NE(m_prompts.m_lstErrors[0].find("x.qmr"), std::string::npos);
}

TEST_F(CAppTest, RecentFilesKeepEightNewestFirstInTheMenu)
{
    const std::string strFolder = MakeScratchFolder();
    std::vector<std::string> lstPaths;
    for (int i = 0; i < 10; ++i) {
        lstPaths.push_back(strFolder + "/job" + std::to_string(i) + ".qmr");
        std::filesystem::copy_file(GetExampleBatchPath(), lstPaths.back());
    }
    OpenFrame();
    for (const std::string& strPath : lstPaths)
        ASSERT_TRUE(m_doc.DoFileOpen(strPath));
    ASSERT_TRUE(m_doc.DoFileOpen(lstPaths[5]));   // again: moves to the front

    const CRecentFileList& files = m_doc.GetRecentFiles();
    ASSERT_EQ(files.GetCount(), 8);
    EXPECT_EQ(files.Get(0), lstPaths[5]);
    EXPECT_EQ(files.Get(1), lstPaths[9]);
    EXPECT_EQ(files.Get(7), lstPaths[2]);
    EXPECT_EQ(m_settings.GetProfileString("Recent File List", "File1", ""), lstPaths[5]);
    wxMenuItem* pFirst = m_pFrame->GetMenuBar()->FindItem(ToMenuId(ID_FILE_MRU_FIRST));
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetItemLabelText(), wxString::FromUTF8("1 " + lstPaths[5]));

    // A recent file that is gone leaves the list when chosen.
    std::filesystem::remove(lstPaths[9]);
    CAppCommands commands(m_context, m_doc);
    commands.OnCommand(ID_FILE_MRU_FIRST + 1);
    EXPECT_EQ(m_doc.GetRecentFiles().GetCount(), 7);
    EXPECT_EQ(m_doc.GetRecentFiles().Get(1), lstPaths[8]);
    EXPECT_EQ(m_prompts.m_lstErrors.size(), 1u);

    // The next document object reads the list back.
    CQMRDoc next(m_context);
    EXPECT_EQ(next.GetRecentFiles().GetCount(), 7);
    EXPECT_EQ(next.GetRecentFiles().Get(0), lstPaths[5]);
}

TEST_F(CAppTest, OpenStartsInTheQmrFilePathAndSelectFileReturnsThePath)
{
    CAppCommands commands(m_context, m_doc);
    // Without "Qmr File Path" the picker starts in the installation's folder.
    commands.OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(m_picker.m_strFolderAsked, "/srv/tarvex");
    EXPECT_EQ(m_doc.GetFilePath(), "");   // cancelled: nothing opened

    m_settings.WriteProfileString("Options", "Qmr File Path", "/home/jobs");
    m_picker.m_strAnswer = GetExampleBatchPath();
    commands.OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(m_picker.m_strFolderAsked, "/home/jobs");
    EXPECT_EQ(m_doc.GetFilePath(), GetExampleBatchPath());

    COpenDialog dlg(nullptr);
    std::string strPath = "left over";
    EXPECT_EQ(dlg.DoModalGetPath(strPath), wxID_OK);
    EXPECT_EQ(strPath, GetExampleBatchPath());
    EXPECT_EQ(m_picker.m_strTitleAsked, "Select File");
    m_picker.m_strAnswer.clear();
    EXPECT_EQ(dlg.DoModalGetPath(strPath), wxID_CANCEL);
    // Select File starts in the folder of the path it is given (the box's).
    strPath = "/jobs/scripts/night.sh";
    dlg.DoModalGetPath(strPath);
    EXPECT_EQ(m_picker.m_strFolderAsked, "/jobs/scripts");

    // Save As of a batch file never saved starts in the "Qmr File Folder"; of a saved one, at its path.
    m_doc.OnNewDocument();
    m_prompts.m_strSavePath.clear();
    EXPECT_FALSE(m_doc.DoFileSaveAs());
    EXPECT_EQ(m_prompts.m_strSaveStart, "/home/jobs/");
    ASSERT_TRUE(m_doc.DoFileOpen(GetExampleBatchPath()));
    EXPECT_FALSE(m_doc.DoFileSaveAs());
    EXPECT_EQ(m_prompts.m_strSaveStart, GetExampleBatchPath());
    EXPECT_EQ(strPath, "");
}

TEST_F(CAppTest, StartShowsTheRunDialogAndKillProgressSparesARunningOne)
{
    int nAlive = 0;
    int nRuns = 0;
    bool bStillThere = false;
    m_doc.SetProgressDialogFactory([&](wxWindow*, CQMRDoc& doc) -> std::unique_ptr<IProgressDialog> {
        return std::make_unique<CFakeProgressDialog>(doc, nAlive, nRuns, bStillThere);
    });
    EXPECT_TRUE(m_doc.OnCommand(ID_START_BATCH));
    // Kill Progress and a second Start during the run changed nothing; the dialog went afterwards.
    EXPECT_EQ(nRuns, 1);
    EXPECT_TRUE(bStillThere);
    EXPECT_EQ(nAlive, 0);
    EXPECT_EQ(m_doc.GetProgressDialog(), nullptr);
}

TEST_F(CAppTest, RealSaveQuestionBoxAnswersMapToTheDocument)
{
    // The box itself, as the user sees it (the stub answers every other test).
    m_doc.SetPrompts(nullptr);
    std::string strError;
    ASSERT_TRUE(m_doc.OnOpenDocument(GetExampleBatchPath(), strError)) << strError;
    m_doc.GetBatch().RemoveEntryAt(0);
    bool bDone = true;
    wxTEST_DIALOG(bDone = m_doc.DoFileNew(), wxExpectModal<wxMessageDialog>(wxID_CANCEL).Describe("save question"));
    EXPECT_FALSE(bDone);
    wxTEST_DIALOG(bDone = m_doc.DoFileNew(), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_TRUE(bDone);
    EXPECT_EQ(m_doc.GetEntryCount(), 0);
}
