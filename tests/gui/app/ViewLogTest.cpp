// View Log from the main window: before any run and for a log that is gone a box says so and no
// editor starts; an existing log goes to the editor, whose failure is the launcher's box.
#include "AppTestFixture.h"

#include "TestFiles.h"

#include "app/ui/CMainFrame.h"
#include "resources/CommandIds.h"
#include "runner/ui/ViewRunLog.h"

#include <wx/msgdlg.h>

namespace {

// Answers OK and keeps the box's text and style.
class CExpectBox : public wxExpectModalBase<wxMessageDialog> {
public:
    CExpectBox(std::string& strText, long& nStyle) : m_strText(strText), m_nStyle(nStyle) {}

protected:
    int OnInvoked(wxMessageDialog* pDialog) const override
    {
        m_strText = pDialog->GetMessage().utf8_string();
        m_nStyle = pDialog->GetMessageDialogStyle();
        return wxID_OK;
    }

private:
    std::string& m_strText;
    long& m_nStyle;
};

} // namespace

TEST_F(CAppTest, ViewLogBeforeAnyRunSaysThereIsNoLog)
{
    // The frame's own command, as the menu, F7 and the toolbar give it: "Log File" was never written.
    OpenFrame();
    std::string strText;
    long nStyle = 0;
    wxTEST_DIALOG(EXPECT_TRUE(m_pFrame->RouteCommand(ID_VIEW_LOG)), CExpectBox(strText, nStyle));
    EXPECT_EQ(strText, "No batch file has been run yet, so there is no log to show.");
    EXPECT_TRUE(nStyle & wxICON_INFORMATION);
}

TEST_F(CAppTest, ViewLogStartsTheEditorOnlyOnALogThatIsThere)
{
    const std::string strFolder = MakeScratchFolder();
    const std::string strLog = strFolder + "/night.log";
    struct CCase {
        const char* pszName;
        std::string strLogFile;         // the "Log File" setting
        bool bWrite;                    // the log exists
        std::string strStarterMessage;  // what the editor's start says
        bool bStarted;
        std::string strBox;             // the box's text; empty: no box
    };
    const CCase cases[] = {
        {"no run yet", "", false, "", false, "No batch file has been run yet, so there is no log to show."},
        {"the log is gone", strLog, false, "", false, "The log of the last run was not found: " + strLog},
        {"the log is there", strLog, true, "", true, ""},
        {"the editor cannot start", strLog, true, "File not found while attempting to open text editor.", true,
         "File not found while attempting to open text editor."},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_TRUE(m_settings.WriteInstallValue("Log File", c.strLogFile, 0, true));
        if (c.bWrite)
            WriteFile(strLog, "log\r\n");
        std::vector<std::string> lstStarted;
        auto fnStart = [&](const std::string& strPath) {
            lstStarted.push_back(strPath);
            return c.strStarterMessage;
        };
        std::string strText;
        long nStyle = 0;
        if (c.strBox.empty()) {
            CLastingModalHook noBox;   // a box would fail the test
            ViewRunLog(nullptr, m_settings, fnStart);
            EXPECT_EQ(noBox.GetShownCount(), 0);
        } else {
            wxTEST_DIALOG(ViewRunLog(nullptr, m_settings, fnStart), CExpectBox(strText, nStyle));
        }
        EXPECT_EQ(strText, c.strBox);
        EXPECT_EQ(lstStarted, c.bStarted ? std::vector<std::string>{strLog} : std::vector<std::string>{});
    }
}
