// The "Set Options" dialog under Xvfb, opened by the frame's Options command: the first opening
// before any run (empty log field), OK's writing, Cancel's not writing, the "..." button's Select
// Folder, and the one dialog the frame keeps.
#include "AppTestFixture.h"
#include "SetupDlgTestSupport.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/COptionsDlg.h"
#include "app/ui/OptionsDlgTemplate.h"
#include "resources/CommandIds.h"
#include "settings/ProfileValues.h"

#include <wx/textctrl.h>

namespace {

class OptionsDlg : public CAppTest {
protected:
    static wxString Text(wxWindow* pDlg, int nId) { return dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(nId))->GetValue(); }
    static bool Checked(wxWindow* pDlg, int nId) { return dynamic_cast<wxCheckBox*>(pDlg->FindWindow(nId))->GetValue(); }
};

} // namespace

TEST_F(OptionsDlg, FirstOpeningOkAndCancelThroughTheFrameCommand)
{
    OpenFrame();
    COptionsDlg* pFirst = nullptr;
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
                      for (const CDlgItem& item : OPTIONS_DLG_TEMPLATE) {
                          if (item.m_nId > 0 && *item.m_pszText) {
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
                      ClickButton(pDlg, IDC_OPT_BROWSE);
                      EXPECT_EQ(Text(pDlg, IDC_OPT_FOLDER), "/jobs");
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }));
    EXPECT_EQ(m_settings.GetProfileInt(profile::OPT_FLAGS), 3);
    EXPECT_EQ(m_settings.GetProfileString(profile::SECTION_OPTIONS, profile::QMR_FILE_PATH, ""), "/jobs");

    // Cancel after changes writes nothing; the next opening shows the stored values, in the same dialog.
    m_settings.WriteInstallValue("Log File", "/srv/tarvex/night.log", 0, true);
    wxTEST_DIALOG(m_pFrame->RouteCommand(ID_OPTIONS),
                  CExpectDlg<COptionsDlg>([&](COptionsDlg* pDlg) {
                      EXPECT_EQ(pDlg, pFirst);
                      EXPECT_EQ(Text(pDlg, IDC_OPT_LOG), "/srv/tarvex/night.log");
                      ClickCheck(pDlg, IDC_OPT_SUPPRESS);
                      dynamic_cast<wxTextCtrl*>(pDlg->FindWindow(IDC_OPT_FOLDER))->ChangeValue("/other");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(m_settings.GetProfileInt(profile::OPT_FLAGS), 3);
    wxTEST_DIALOG(m_pFrame->RouteCommand(ID_OPTIONS),
                  CExpectDlg<COptionsDlg>([&](COptionsDlg* pDlg) {
                      EXPECT_TRUE(Checked(pDlg, IDC_OPT_SUPPRESS));
                      EXPECT_TRUE(Checked(pDlg, IDC_OPT_REFRESH));
                      EXPECT_EQ(Text(pDlg, IDC_OPT_FOLDER), "/jobs");
                      return wxID_CANCEL;
                  }));
    CloseFrame();
}
