// Help: F1 in a dialog goes to the frame's viewer with the dialog's page; the book opens at that
// page and at its contents; a missing book gives the frame's message, never a crash.
#include "AppTestFixture.h"

#include "app/ui/CMainFrame.h"
#include "resources/CommandIds.h"
#include "resources/HelpPages.h"
#include "resources/HelpTopics.h"

#include <wx/dialog.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <wx/html/helpfrm.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace {

class CExpectBoxText : public wxExpectModalBase<wxMessageDialog> {
public:
    explicit CExpectBoxText(std::string& strText) : m_strText(strText) {}

protected:
    int OnInvoked(wxMessageDialog* pDialog) const override
    {
        m_strText = pDialog->GetMessage().utf8_string();
        return wxID_OK;
    }

private:
    std::string& m_strText;
};

} // namespace

TEST_F(CAppTest, F1InADialogAsksForItsPage)
{
    std::vector<std::string> lstPages;
    SetHelpPageViewer([&](wxWindow*, const char* pszPage) { lstPages.emplace_back(pszPage); });
    auto* pDialog = new wxDialog(nullptr, wxID_ANY, "Set Options");
    auto* pEdit = new wxTextCtrl(pDialog, wxID_ANY, "", wxPoint(10, 10));
    BindHelpKey(pDialog, help::IDD_OPTIONS);
    pDialog->Show();
    pEdit->SetFocus();
    PumpEvents(std::chrono::milliseconds(100));
    wxUIActionSimulator input;
    input.Char(WXK_F1);
    EXPECT_TRUE(PumpUntil([&] { return !lstPages.empty(); }, std::chrono::milliseconds(2000)));
    input.Char('a');   // other keys still reach the control
    PumpEvents(std::chrono::milliseconds(100));
    EXPECT_EQ(lstPages, std::vector<std::string>{"options.html"});
    EXPECT_EQ(pEdit->GetValue().utf8_string(), "a");
    pDialog->Destroy();
    SetHelpPageViewer({});

    // Every window the book explains has a page; an unknown template has none.
    for (int nId : {help::IDD_MAIN_WINDOW, help::IDD_PROCESS_FILES, help::IDD_COPY_SETUP, help::IDD_FILE_TYPE_SETUP,
                    help::IDD_FOLDER_TYPES, help::IDD_OPTIONS, help::IDD_ATTRIBUTES, help::IDD_SCRIPT_ENTRY,
                    help::IDD_SELECT_FOLDER, help::IDD_SCHEDULE})
        EXPECT_NE(GetHelpPage(nId), nullptr) << nId;
    EXPECT_EQ(GetHelpPage(4711), nullptr);
}

TEST_F(CAppTest, AMissingHelpBookGivesTheFramesMessage)
{
    m_context.m_strHelpFile = MakeScratchFolder() + "/no-such-book.zip";
    OpenFrame();
    std::string strText;
    wxTEST_DIALOG(EXPECT_TRUE(m_pFrame->RouteCommand(ID_HELP_FINDER)), CExpectBoxText(strText));
    EXPECT_EQ(strText, "Failed to launch help.");
    // F1 in a dialog reaches the same viewer while the frame lives.
    strText.clear();
    wxTEST_DIALOG(ShowHelpPage(m_pFrame, help::IDD_ATTRIBUTES), CExpectBoxText(strText));
    EXPECT_EQ(strText, "Failed to launch help.");
}

TEST_F(CAppTest, TheBuiltHelpBookOpensAtAPage)
{
    // The book the build made, as a program run from the build tree finds it.
    m_context.m_strHelpFile = TARVEX_HELP_BOOK;
    static const bool s_bZip = (wxFileSystem::AddHandler(new wxZipFSHandler), true);   // as the application does
    (void)s_bZip;
    OpenFrame();
    // GTK's complaints go to standard error: caught there while the viewer opens and lays out.
    fflush(stderr);
    const std::string strErrors = MakeScratchFolder() + "/stderr.txt";
    const int nSaved = dup(2);
    const int nFile = open(strErrors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(nFile, 0);
    dup2(nFile, 2);
    ShowHelpPage(m_pFrame, help::IDD_COPY_SETUP);
    wxWindow* pHelpFrame = nullptr;
    EXPECT_TRUE(PumpUntil(
        [&] {
            for (wxWindow* pWindow : wxTopLevelWindows) {
                if (dynamic_cast<wxHtmlHelpFrame*>(pWindow) != nullptr)
                    pHelpFrame = pWindow;
            }
            return pHelpFrame != nullptr;
        },
        std::chrono::milliseconds(3000)));
    PumpEvents(std::chrono::milliseconds(300));
    fflush(stderr);
    dup2(nSaved, 2);
    close(nSaved);
    close(nFile);
    std::ifstream in(strErrors);
    const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(strText.find("Gtk-CRITICAL"), std::string::npos) << strText;
    if (pHelpFrame) {
        // The viewer shows the copy dialog's page (its title is the page's).
        EXPECT_TRUE(pHelpFrame->GetLabel().Contains("Copy and Delete File or Folder Property Setup"))
            << pHelpFrame->GetLabel();
        pHelpFrame->Close(true);
    }
    PumpEvents(std::chrono::milliseconds(100));
}
