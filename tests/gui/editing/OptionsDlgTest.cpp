// The "Set Options" dialog under Xvfb, opened by the frame's Options command: the first opening
// before any run (empty log field), OK's writing, Cancel's not writing, the "..." button's Select
// Folder, and the one dialog the frame keeps.
#include "AppTestFixture.h"
#include "SetupDlgTestSupport.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/COptionsDlg.h"
#include "app/ui/OptionsDlgTemplate.h"
#include "editing/ui/CFileTypeDlg.h"
#include "resources/CommandIds.h"
#include "settings/ProfileValues.h"

#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace {

// The helpers take the dialog as an argument because the frame creates it, and the tests get hold
// of it only inside the lambdas.
class OptionsDlg : public CAppTest {
protected:
    static wxString Text(wxWindow* pDlg, int nId) { return dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(nId))->GetValue(); }
    static bool Checked(wxWindow* pDlg, int nId) { return dynamic_cast<wxCheckBox*>(pDlg->FindWindow(nId))->GetValue(); }
};

} // namespace

TEST_F(OptionsDlg, FirstOpeningOkAndCancelThroughTheFrameCommand)
{
    OpenFrame();
    // Remembers the dialog's address so that the second opening can be compared with it.
    COptionsDlg* pFirst = nullptr;
    // The command returns only when the dialog has closed, so the settings can be checked right
    // after it.
    wxTEST_DIALOG(m_pFrame->RouteCommand(ID_OPTIONS),
                  CExpectDlg<COptionsDlg>([&](COptionsDlg* pDlg) {
                      pFirst = pDlg;
                      EXPECT_EQ(pDlg->GetTitle(), "Set Options");
                      EXPECT_EQ(pDlg->GetParent(), m_pFrame);
                      EXPECT_FALSE(Checked(pDlg, IDC_OPT_SUPPRESS));
                      EXPECT_FALSE(Checked(pDlg, IDC_OPT_REFRESH));
                      EXPECT_EQ(Text(pDlg, IDC_OPT_FOLDER), "/srv/tarvex");
                      EXPECT_EQ(Text(pDlg, IDC_OPT_LOG), "");   // no run has written "Log File"
                      EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(IDC_OPT_LOG))->IsEditable());
                      // The editor line names the editor that opens the log.
                      EXPECT_EQ(pDlg->FindWindow(IDC_OPT_EDITOR)->GetLabel().utf8_string(),
                                "Text editor for log file:  " + pDlg->GetForm().m_strEditor);
                      EXPECT_EQ(Text(pDlg, IDC_OPT_THREADS), "0");
                      EXPECT_EQ(Text(pDlg, IDC_OPT_TOLERANCE), "0");
                      for (const CDlgItem& item : OPTIONS_DLG_TEMPLATE) {
                          // The editor line is left out because its label is put together at run
                          // time; controls without a template text have nothing to compare.
                          if (item.m_nId > 0 && *item.m_pszText && item.m_nId != IDC_OPT_EDITOR) {
                              EXPECT_EQ(pDlg->FindWindow(CDlgBuilder::ToWindowId(item.m_nId))->GetLabel().utf8_string(),
                                        item.m_pszText);
                          }
                      }
                      TakeScreenshot(pDlg, "set-options");
                      ClickCheck(pDlg, IDC_OPT_SUPPRESS);
                      ClickCheck(pDlg, IDC_OPT_REFRESH);
                      // "..." opens Select Folder on the field's text.
                      pDlg->m_fnChooseFolder = [](wxWindow*, std::string& strFolder) {
                          EXPECT_EQ(strFolder, "/srv/tarvex");
                          strFolder = "/jobs";
                          return true;
                      };
                      // The function set above replaces the real folder dialog. Its true return
                      // stands for OK, and only the field changes now; the setting is written
                      // later by the dialog's own OK.
                      ClickButton(pDlg, IDC_OPT_BROWSE);
                      EXPECT_EQ(Text(pDlg, IDC_OPT_FOLDER), "/jobs");
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }));
    // Both boxes are kept in one number with one bit each, so two ticks give 1 + 2 = 3.
    EXPECT_EQ(m_settings.GetProfileInt(profile::OPT_FLAGS), 3);
    EXPECT_EQ(m_settings.GetProfileString(profile::SECTION_OPTIONS, profile::QMR_FILE_PATH, ""), "/jobs");

    // Cancel after changes writes nothing; the next opening shows the stored values, in the same dialog.
    m_settings.WriteInstallValue("Log File", "/srv/tarvex/night.log", 0, true);
    wxTEST_DIALOG(m_pFrame->RouteCommand(ID_OPTIONS),
                  CExpectDlg<COptionsDlg>([&](COptionsDlg* pDlg) {
                      EXPECT_EQ(pDlg, pFirst);
                      EXPECT_EQ(Text(pDlg, IDC_OPT_LOG), "/srv/tarvex/night.log");
                      // The box was ticked, so this click clears it. Had Cancel written, the flags
                      // would no longer be 3.
                      ClickCheck(pDlg, IDC_OPT_SUPPRESS);
                      dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(IDC_OPT_FOLDER))->ChangeValue("/other");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(m_settings.GetProfileInt(profile::OPT_FLAGS), 3);
    wxTEST_DIALOG(m_pFrame->RouteCommand(ID_OPTIONS),
                  CExpectDlg<COptionsDlg>([&](COptionsDlg* pDlg) {
                      // Since the frame reuses one dialog, the abandoned changes are still in its
                      // controls until they are loaded again. This opening shows that they are.
                      EXPECT_TRUE(Checked(pDlg, IDC_OPT_SUPPRESS));
                      EXPECT_TRUE(Checked(pDlg, IDC_OPT_REFRESH));
                      EXPECT_EQ(Text(pDlg, IDC_OPT_FOLDER), "/jobs");
                      return wxID_CANCEL;
                  }));
    CloseFrame();
}

// Threads and Time Tolerance: a value out of range shows its range and keeps the dialog open;
// values in range are written on OK.
TEST_F(OptionsDlg, ThreadsAndTimeToleranceAreCheckedThenWritten)
{
    OpenFrame();
    wxTEST_DIALOG(m_pFrame->RouteCommand(ID_OPTIONS),
                  CExpectDlg<COptionsDlg>([&](COptionsDlg* pDlg) {
                      // Out of range on purpose. The field accepts any text, and the check comes
                      // with OK.
                      dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(IDC_OPT_THREADS))->ChangeValue("99");
                      // A nested expectation: the range message opens from the click while the
                      // options dialog is still up, so it belongs to this inner call and not to
                      // the outer one.
                      wxTEST_DIALOG(ClickButton(pDlg, wxID_OK),
                                    wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the range of Threads"));
                      EXPECT_NE(pDlg->GetReturnCode(), wxID_OK);
                      // A refused OK must not store anything, so the value is still the one from
                      // before.
                      EXPECT_EQ(m_settings.GetProfileInt(profile::THREADS), 0);
                      dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(IDC_OPT_THREADS))->ChangeValue("4");
                      dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(IDC_OPT_TOLERANCE))->ChangeValue("3");
                      // The same dialog accepts the corrected values, and no message is expected
                      // this time.
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }));
    EXPECT_EQ(m_settings.GetProfileInt(profile::THREADS), 4);
    EXPECT_EQ(m_settings.GetProfileInt(profile::TIME_TOLERANCE), 3);
    CloseFrame();
}

// "Default File Configuration..." opens the file-type dialog on "Options\Default"; its OK saves the
// flags and types that "Add Default File Configuration" then uses.
TEST_F(OptionsDlg, TheDefaultFileConfigurationIsSetInTheFileTypeDialog)
{
    OpenFrame();
    wxTEST_DIALOG(m_pFrame->RouteCommand(ID_OPTIONS),
                  CExpectDlg<COptionsDlg>([&](COptionsDlg* pDlg) {
                      // Two dialogs deep: the button opens the file-type dialog over the options
                      // dialog, and the inner lambda must finish before the outer one goes on.
                      wxTEST_DIALOG(ClickButton(pDlg, IDC_OPT_DEFAULTS),
                                    CExpectDlg<CFileTypeDlg>([&](CFileTypeDlg* pTypes) {
                                        EXPECT_EQ(pTypes->GetTitle(), "Default File Configuration");
                                        EXPECT_EQ(pTypes->GetForm().m_lstProcess.GetTexts(),
                                                  (std::vector<std::string>{"*.Default"}));
                                        // The form's list is changed directly instead of through
                                        // the buttons. Without this Clear, "*.Default" would be
                                        // saved beside the new types.
                                        pTypes->GetForm().m_lstProcess.Clear();
                                        pTypes->GetForm().m_lstProcess.Add("*.txt");
                                        pTypes->GetForm().m_lstProcess.Add("*.log");
                                        ClickButton(pTypes, wxID_OK);
                                        return pTypes->GetReturnCode();
                                    }));
                      // The options dialog itself is cancelled. The default configuration was
                      // already saved by the inner OK and does not depend on the outer one.
                      return wxID_CANCEL;
                  }));
    // The types are stored as one string, sorted and without a separator: "*.txt" was added first,
    // yet "*.log" leads.
    EXPECT_EQ(m_settings.GetProfileString(profile::FILE_TYPES), "*.log*.txt");
    CloseFrame();
}
