// The keyboard in every dialog, with real keys under Xvfb: Enter presses the default button (OK in
// the template dialogs, Save in "Schedule", Close in "Preview") from every control but buttons (they
// press themselves), the speed typing box (it adds its entry), lists and trees; Escape cancels (or
// closes); Tab walks the controls in the layout's order, top to bottom and left to right (inside a
// group box before what follows it), and a combo box is one stop.
#include "AppTestFixture.h"
#include "CBrowserStateStub.h"
#include "CFakeNameSpaceSource.h"
#include "GuiTest.h"

#include "app/CScheduler.h"
#include "app/ui/COptionsDlg.h"
#include "app/ui/CScheduleDlg.h"
#include "browser/CNameSpace.h"
#include "editing/forms/CExternalFileForm.h"
#include "editing/forms/CFileDlgForm.h"
#include "editing/forms/FileTypeDlgTemplate.h"
#include "editing/forms/FolderSetupDlgTemplate.h"
#include "editing/forms/SelectFolderDlgTemplate.h"
#include "editing/ui/CExternalFile.h"
#include "editing/ui/CFileDlg.h"
#include "editing/ui/CFileTypeDlg.h"
#include "editing/ui/CFolderSetupDlg.h"
#include "editing/ui/CSelDirDlg.h"
#include "editing/ui/CSetAttributes.h"
#include "model/CBatch.h"
#include "model/CDirCopy.h"
#include "model/EntryFlags.h"
#include "runner/ui/CPreviewDlg.h"
#include "runner/ui/CPreviewList.h"
#include "TestFiles.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Answers every message box OK (a form's warning must not hang the walk) and counts them.
class CAnswerBoxes : public wxModalDialogHook {
public:
    CAnswerBoxes() { Register(); }
    ~CAnswerBoxes() override { Unregister(); }
    int m_nShown = 0;

protected:
    int Enter(wxDialog* pDialog) override
    {
        ++m_nShown;
        if (auto* pBox = dynamic_cast<wxMessageDialog*>(pDialog))
            ADD_FAILURE() << "a message box: " << pBox->GetMessage().utf8_string();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

struct CDialogCase {
    // What a dialog leaves out is the template dialogs' form: OK on Enter, Cancel on Escape.
    CDialogCase(const char* pszCaseName, std::function<wxDialog*(wxWindow*)> fnMakeDialog, std::set<int> setKeeps,
                int nEnter = wxID_OK, bool bCloses = true, int nEscape = wxID_CANCEL,
                std::function<wxWindow*(wxDialog*)> fnList = {})
        : pszName(pszCaseName), fnMake(std::move(fnMakeDialog)), setTakesEnter(std::move(setKeeps)), nEnterId(nEnter),
          bEnterCloses(bCloses), nEscapeId(nEscape), fnListKeepsEnter(std::move(fnList))
    {
    }

    const char* pszName;
    // Makes the dialog on the frame, ready for an OK that succeeds.
    std::function<wxDialog*(wxWindow* pParent)> fnMake;
    std::set<int> setTakesEnter;   // ids of controls that keep Enter for themselves
    int nEnterId = wxID_OK;        // the default button, which Enter presses
    bool bEnterCloses = true;      // it ends the dialog with its id (Save in "Schedule" does not)
    int nEscapeId = wxID_CANCEL;   // the button Escape presses, which ends the dialog
    std::function<wxWindow*(wxDialog*)> fnListKeepsEnter;   // a list without an id of its own that keeps Enter
};

// cron alone, its crontab in memory.
class CCronInMemory : public IScheduleSystem {
public:
    platform::CCommandResult Run(const std::vector<std::string>& argv, const std::string& strInput) override
    {
        platform::CCommandResult result;
        result.m_bStarted = true;
        if (argv[0] == "systemctl")
            result.m_nStatus = 1;
        else if (argv.size() > 1 && argv[1] == "-l")
            result.m_strOut = m_strCrontab;
        else
            m_strCrontab = strInput;
        return result;
    }
    bool HasProgram(const std::string& strName) override { return strName == "crontab"; }
    std::time_t Now() override { return 1799112620; }

    std::string m_strCrontab;
};

// Counts the presses of a dialog's button (the count goes first, then the button's own handlers),
// and its activations by GTK: Enter that reaches the window activates its default button at once,
// and GTK clicks it some 250 ms later.
class CPressCounter {
public:
    CPressCounter(wxDialog* pDialog, int nId) : m_pButton(pDialog->FindWindow(nId))
    {
        if (m_pButton == nullptr)
            return;
        m_pButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            ++m_nPresses;
            event.Skip();
        });
        // The count lives as long as the widget's handler or this counter, whichever is longer.
        g_signal_connect_data(m_pButton->GetHandle(), "activate", G_CALLBACK(+[](GtkWidget*, gpointer pCount) {
                                  ++**static_cast<std::shared_ptr<int>*>(pCount);
                              }),
                              new std::shared_ptr<int>(m_pActivations),
                              [](gpointer pCount, GClosure*) { delete static_cast<std::shared_ptr<int>*>(pCount); },
                              GConnectFlags(0));
    }
    wxWindow* GetButton() const { return m_pButton; }
    int GetPresses() const { return m_nPresses; }
    int GetActivations() const { return *m_pActivations; }

private:
    wxWindow* m_pButton;
    int m_nPresses = 0;
    std::shared_ptr<int> m_pActivations = std::make_shared<int>(0);
};

// Counts the releases of a key in a dialog's controls while it lives. X delivers a key's press
// before its release, so once the release is counted the press has been handled to its end.
class CKeyReleases : public wxEventFilter {
public:
    CKeyReleases(wxDialog* pDialog, int nKeyCode) : m_pDialog(pDialog), m_nKeyCode(nKeyCode) { wxEvtHandler::AddFilter(this); }
    ~CKeyReleases() override { wxEvtHandler::RemoveFilter(this); }
    int GetCount() const { return m_nCount; }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_KEY_UP && static_cast<wxKeyEvent&>(event).GetKeyCode() == m_nKeyCode) {
            auto* pWindow = dynamic_cast<wxWindow*>(event.GetEventObject());
            if (pWindow != nullptr && wxGetTopLevelParent(pWindow) == m_pDialog)
                ++m_nCount;
        }
        return Event_Skip;
    }

private:
    wxDialog* m_pDialog;
    int m_nKeyCode;
    int m_nCount = 0;
};

CKnownFileTypes KnownTypes()
{
    CKnownFileTypes known;
    known.m_lstPatterns = {"*.txt", "*.doc"};
    known.m_bAnyRead = true;
    return known;
}

// Whether the window is a control of the dialog: a child of it, or of one of its group boxes
// (where a dialog laid out with sizers puts a group's controls).
bool IsControlOf(wxDialog* pDialog, wxWindow* pWindow)
{
    wxWindow* pParent = pWindow->GetParent();
    return pParent == pDialog ||
           (dynamic_cast<wxStaticBox*>(pParent) != nullptr && pParent->GetParent() == pDialog);
}

// The control of the dialog that holds the focus (a combo box's entry and button are its own).
// Where wx knows no window with the focus (GTK gives a choice's focus to a button inside it), the
// control whose GTK widget holds GTK's focus.
wxWindow* FocusedControl(wxDialog* pDialog)
{
    wxWindow* pFocus = wxWindow::FindFocus();
    while (pFocus != nullptr && !IsControlOf(pDialog, pFocus))
        pFocus = pFocus->GetParent();
    if (pFocus != nullptr || wxWindow::FindFocus() != nullptr)
        return pFocus;
    GtkWidget* pGtkFocus = gtk_window_get_focus(GTK_WINDOW(pDialog->GetHandle()));
    if (pGtkFocus == nullptr)
        return nullptr;
    std::vector<wxWindow*> lstControls(pDialog->GetChildren().begin(), pDialog->GetChildren().end());
    for (wxWindow* pChild : pDialog->GetChildren()) {
        if (dynamic_cast<wxStaticBox*>(pChild) != nullptr)
            lstControls.insert(lstControls.end(), pChild->GetChildren().begin(), pChild->GetChildren().end());
    }
    for (wxWindow* pControl : lstControls) {
        GtkWidget* pWidget = pControl->GetHandle();
        if (pWidget == pGtkFocus || gtk_widget_is_ancestor(pGtkFocus, pWidget))
            return pControl;
    }
    return nullptr;
}

bool TakesFocus(wxWindow* pWindow)
{
    return pWindow->IsShown() && pWindow->IsEnabled() && pWindow->CanAcceptFocus() &&
           dynamic_cast<wxStaticText*>(pWindow) == nullptr && dynamic_cast<wxStaticBox*>(pWindow) == nullptr &&
           pWindow->GetSize().x > 1;
}

// The group box around a control (its parent, or a box of the dialog it lies in), or none.
wxStaticBox* GroupOf(wxDialog* pDialog, wxWindow* pWindow)
{
    if (auto* pParent = dynamic_cast<wxStaticBox*>(pWindow->GetParent()))
        return pParent;
    for (wxWindow* pChild : pDialog->GetChildren()) {
        auto* pGroup = dynamic_cast<wxStaticBox*>(pChild);
        if (pGroup != nullptr && pGroup->IsShown() && pGroup->GetScreenRect().Contains(pWindow->GetScreenRect()))
            return pGroup;
    }
    return nullptr;
}

// Whether b comes after a in reading order: on a later row, or beside it to the right. Controls in
// different group boxes are compared by their boxes.
bool ComesAfter(wxDialog* pDialog, wxWindow* a, wxWindow* b)
{
    wxRect ra = a->GetScreenRect();
    wxRect rb = b->GetScreenRect();
    wxStaticBox* pGroupA = GroupOf(pDialog, a);
    wxStaticBox* pGroupB = GroupOf(pDialog, b);
    if (pGroupA != pGroupB) {
        if (pGroupA != nullptr)
            ra = pGroupA->GetScreenRect();
        if (pGroupB != nullptr)
            rb = pGroupB->GetScreenRect();
    }
    constexpr int SLACK = 3;   // pixels: GTK's taller controls reach a little into the next row
    const bool bBelow = rb.GetTop() >= ra.GetBottom() - SLACK;
    const bool bBeside = rb.GetTop() <= ra.GetBottom() && rb.GetBottom() >= ra.GetTop() && rb.GetLeft() > ra.GetLeft();
    return bBelow || bBeside;
}

std::string Describe(wxWindow* pWindow)
{
    wxString strLabel = pWindow->GetLabel();
    if (strLabel.empty())
        strLabel = pWindow->GetClassInfo()->GetClassName();
    return strLabel.utf8_string() + " (" + std::to_string(pWindow->GetId()) + ")";
}

// The dialogs of the table, in its order (the test names).
constexpr const char* DIALOG_NAMES[] = {"CopySetup",    "FileTypeSetup", "FolderFileTypeSetup", "Attributes",
                                        "ScriptEntry",  "SelectFolder",  "Options",             "Schedule",
                                        "PreviewWindow"};

class DialogKeys : public CAppTest, public testing::WithParamInterface<int> {
protected:
    DialogKeys() : m_pSource(std::make_shared<CFakeNameSpaceSource>())
    {
        m_pSource->m_strHome = m_folder.GetPath();
        m_pSource->m_strDesktop = m_folder.GetPath();
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Tarvex");
        m_pFrame->Show();
        // The preview's batch: a sync that finds one file to copy; its log goes to the scratch folder.
        const std::string strLogs = m_folder / "logs";
        MakeFolder(strLogs);
        m_machineHive.SetValue("Software\\Zellor Software\\Tarvex\\1.00", "Install Path", CRegValue::Text(strLogs));
        WriteFile(m_folder / "src/a.txt", "a");
        m_previewBatch.m_strFilePath = m_folder / "job.qmr";
        auto pEntry = std::make_unique<CDirCopy>(m_folder / "src", m_folder / "dst", EF_NO_ATTRIBUTES | EF_SYNC, 0,
                                                 m_previewBatch.NextEntryId());
        pEntry->m_lstProcess = {"*.txt"};
        m_previewBatch.AppendEntry(std::move(pEntry));
    }
    ~DialogKeys() override { DestroyTopLevel(m_pFrame); }

    std::vector<CDialogCase> Cases()
    {
        using F = CFileDlgForm;
        return {
            {"Copy File Property Setup",
             [this](wxWindow* pParent) -> wxDialog* {
                 m_copyEntry.m_lstProcess = {"a.txt"};
                 m_copyForm.RunSetupOpen(nullptr, true, &m_copyEntry, false);
                 return new CFileDlg(pParent, m_copyForm, {});
             },
             {F::IDC_SPEED_BOX, F::IDC_CHOOSE_LIST, F::IDC_PROCESS_LIST}},
            {"File Type Property Setup",
             [this](wxWindow* pParent) -> wxDialog* {
                 auto* pDlg = new CFileTypeDlg(pParent);
                 pDlg->m_fnReadKnownTypes = KnownTypes;
                 m_typeEntry.m_lstProcess = {"*.txt"};
                 pDlg->Prepare(&m_browser, &m_typeEntry, false);
                 return pDlg;
             },
             {IDC_FT_SPEED_BOX, IDC_FT_CHOOSE_LIST, IDC_FT_PROCESS_LIST}},
            {"Folder File Type Setup",
             [this](wxWindow* pParent) -> wxDialog* {
                 auto* pDlg = new CFolderSetupDlg(pParent);
                 pDlg->m_fnReadKnownTypes = KnownTypes;
                 m_lstFolderTypes = {"*.txt"};
                 pDlg->Prepare(m_lstFolderTypes, m_dwFolderFlags);
                 return pDlg;
             },
             {IDC_FS_SPEED_BOX, IDC_FS_CHOOSE_LIST, IDC_FS_PROCESS_LIST}},
            {"Set File Processing Attributes",
             [this](wxWindow* pParent) -> wxDialog* { return new CSetAttributes(pParent, &m_dwAttributes); },
             {}},
            {"WSH, Dos Batch File Entry",
             [this](wxWindow* pParent) -> wxDialog* {
                 m_scriptForm.Open(&m_scriptEntry);
                 return new CExternalFile(pParent, m_scriptForm, {});
             },
             {}},
            {"Select Folder",
             [this](wxWindow* pParent) -> wxDialog* {
                 auto* pDlg = new CSelDirDlg(pParent, m_folder.GetPath(), CNameSpace::Create(m_pSource));
                 pDlg->Prepare();
                 return pDlg;
             },
             {IDC_SF_TREE}},
            {"Set Options",
             [this](wxWindow* pParent) -> wxDialog* {
                 auto* pDlg = new COptionsDlg(pParent, m_settings);
                 pDlg->Prepare();
                 return pDlg;
             },
             {}},
            {"Schedule",
             [this](wxWindow* pParent) -> wxDialog* {
                 m_pScheduler = std::make_unique<CScheduler>(m_cron, m_folder / "units", "/usr/bin/tarvex");
                 auto* pDlg = new CScheduleDlg(pParent, *m_pScheduler, m_folder / "night.qmr");
                 pDlg->Prepare();
                 return pDlg;
             },
             {},
             wxID_SAVE,
             false},
            {"Preview",
             [this](wxWindow* pParent) -> wxDialog* {
                 auto* pDlg = new CPreviewDlg(pParent, m_previewBatch, m_context);
                 pDlg->StartPreview();
                 EXPECT_TRUE(PumpUntil([pDlg] { return pDlg->IsPreviewEnded(); }, std::chrono::seconds(20)));
                 return pDlg;
             },
             // The entry's drop-down opens on Enter, the path filter applies as it is typed, and
             // Enter in the rows does nothing either. Everywhere else Enter closes the window: a run
             // that may delete files is started only by Start itself.
             {CPreviewDlg::ID_PREVIEW_ENTRY_FILTER, CPreviewDlg::ID_PREVIEW_TEXT_FILTER},
             wxID_CLOSE,
             true,
             wxID_CLOSE,
             [](wxDialog* pDialog) { return static_cast<CPreviewDlg*>(pDialog)->GetList(); }},
        };
    }

    // Shows the dialog afresh with no answer yet.
    static void ShowAgain(wxDialog* pDialog)
    {
        pDialog->SetReturnCode(0);
        if (!pDialog->IsShown())
            pDialog->Show();
        PumpEvents(std::chrono::milliseconds(30));
    }

    // The controls that take the focus, in the dialog's order of children (a group box's own
    // controls where it stands).
    static std::vector<wxWindow*> FocusStops(wxDialog* pDialog)
    {
        std::vector<wxWindow*> lst;
        for (wxWindow* pChild : pDialog->GetChildren()) {
            if (TakesFocus(pChild))
                lst.push_back(pChild);
            if (dynamic_cast<wxStaticBox*>(pChild) != nullptr) {
                for (wxWindow* pInBox : pChild->GetChildren()) {
                    if (TakesFocus(pInBox))
                        lst.push_back(pInBox);
                }
            }
        }
        return lst;
    }

    CTestFolder m_folder;
    std::shared_ptr<CFakeNameSpaceSource> m_pSource;
    wxFrame* m_pFrame = nullptr;
    CBrowserStateStub m_browser;
    CDirCopy m_copyEntry{"/src", "/dst", EF_NO_ATTRIBUTES, 1, 0};
    CFileDlgForm m_copyForm;
    CDirCopy m_typeEntry{"/src", "/dst", EF_NO_ATTRIBUTES, 0, 0};
    std::vector<std::string> m_lstFolderTypes;
    uint32_t m_dwFolderFlags = 0;
    uint32_t m_dwAttributes = EF_ATTR_READONLY | EF_ATTR_HIDDEN | EF_ATTR_OR;
    CDirCopy m_scriptEntry{"/jobs/night.sh", "", EF_DOS_BATCH, 1, 0};
    CExternalFileForm m_scriptForm;
    CCronInMemory m_cron;
    std::unique_ptr<CScheduler> m_pScheduler;
    CBatch m_previewBatch;
};

} // namespace

TEST_P(DialogKeys, EnterPressesTheDefaultButtonFromEveryControlButTheOnesThatUseItAndEscapeCancels)
{
    CAnswerBoxes boxes;
    const std::vector<CDialogCase> lstCases = Cases();
    ASSERT_EQ(lstCases.size(), std::size(DIALOG_NAMES));
    const CDialogCase& c = lstCases[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.pszName);
    wxDialog* pDialog = c.fnMake(m_pFrame);
    const CPressCounter enter(pDialog, c.nEnterId);
    const CPressCounter escape(pDialog, c.nEscapeId);
    ASSERT_NE(enter.GetButton(), nullptr);
    ASSERT_NE(escape.GetButton(), nullptr);
    EXPECT_EQ(pDialog->GetDefaultItem(), enter.GetButton()) << "the default button";
    pDialog->Show();
    PumpEvents(std::chrono::milliseconds(100));
    std::set<wxWindow*> setKeeps;
    for (int nId : c.setTakesEnter)
        setKeeps.insert(pDialog->FindWindow(nId));
    if (c.fnListKeepsEnter)
        setKeeps.insert(c.fnListKeepsEnter(pDialog));
    int nTried = 0;
    for (wxWindow* pControl : FocusStops(pDialog)) {
        if (dynamic_cast<wxButton*>(pControl) != nullptr || setKeeps.count(pControl) != 0)
            continue;
        SCOPED_TRACE(Describe(pControl));
        ShowAgain(pDialog);
        pControl->SetFocus();
        PumpEvents(std::chrono::milliseconds(30));
        ASSERT_EQ(FocusedControl(pDialog), pControl);
        const int nPresses = enter.GetPresses();
        wxUIActionSimulator().Char(WXK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return enter.GetPresses() > nPresses; }, std::chrono::milliseconds(1500)))
            << "Enter did not press the default button";
        if (c.bEnterCloses) {
            EXPECT_TRUE(PumpUntil([&] { return pDialog->GetReturnCode() == c.nEnterId; }, std::chrono::milliseconds(1500)))
                << "the default button did not end the dialog";
        } else {
            PumpEvents(std::chrono::milliseconds(30));
            EXPECT_TRUE(pDialog->IsShown()) << "the default button ended the dialog";
        }
        ++nTried;
    }
    EXPECT_GT(nTried, 0);
    const CKeyReleases enterReleases(pDialog, WXK_RETURN);
    // The controls that keep Enter press no default button with it (left out: a choice, where Enter
    // opens its list, and a tree, where it chooses the folder and so ends the dialog).
    for (wxWindow* pControl : setKeeps) {
        if (pControl == nullptr || !TakesFocus(pControl) || dynamic_cast<wxChoice*>(pControl) != nullptr ||
            dynamic_cast<wxTreeCtrl*>(pControl) != nullptr)
            continue;
        SCOPED_TRACE(Describe(pControl));
        ShowAgain(pDialog);
        pControl->SetFocus();
        PumpEvents(std::chrono::milliseconds(30));
        const int nPresses = enter.GetPresses();
        const int nActivations = enter.GetActivations();
        const int nReleases = enterReleases.GetCount();
        wxUIActionSimulator().Char(WXK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return enterReleases.GetCount() > nReleases; }, std::chrono::milliseconds(1500)))
            << "Enter never reached the control";
        PumpEvents();   // what the key posted
        EXPECT_EQ(enter.GetActivations(), nActivations) << "Enter pressed the default button";
        EXPECT_EQ(enter.GetPresses(), nPresses) << "Enter pressed the default button";
        // A press on its way lands here, not in what follows.
        if (enter.GetActivations() != nActivations)
            PumpUntil([&] { return enter.GetPresses() > nPresses; }, std::chrono::milliseconds(1500));
    }
    // Where Enter and Escape press one button (Close in "Preview"), its presses are both counts.
    const bool bOneButton = c.nEnterId == c.nEscapeId;
    EXPECT_EQ(escape.GetPresses(), bOneButton ? enter.GetPresses() : 0);
    ShowAgain(pDialog);
    FocusStops(pDialog).front()->SetFocus();
    PumpEvents(std::chrono::milliseconds(30));
    const int nEnterPresses = enter.GetPresses();
    wxUIActionSimulator().Char(WXK_ESCAPE);
    // Outside a modal loop the platform's Cancel only hides the dialog.
    EXPECT_TRUE(PumpUntil([&] { return escape.GetPresses() > 0 && !pDialog->IsShown(); }, std::chrono::milliseconds(1500)))
        << "Escape did not cancel";
    EXPECT_NE(pDialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(enter.GetPresses(), bOneButton ? nEnterPresses + 1 : nEnterPresses);
    pDialog->Destroy();
    PumpEvents(std::chrono::milliseconds(20));
    EXPECT_EQ(boxes.m_nShown, 0);
}

TEST_P(DialogKeys, TabFollowsTheLayoutAndAComboBoxIsOneStop)
{
    CAnswerBoxes boxes;
    const std::vector<CDialogCase> lstCases = Cases();
    ASSERT_EQ(lstCases.size(), std::size(DIALOG_NAMES));
    const CDialogCase& c = lstCases[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.pszName);
    wxDialog* pDialog = c.fnMake(m_pFrame);
    pDialog->Show();
    PumpEvents(std::chrono::milliseconds(100));
    const std::vector<wxWindow*> lstStops = FocusStops(pDialog);
    ASSERT_FALSE(lstStops.empty());
    lstStops.front()->SetFocus();
    PumpEvents(std::chrono::milliseconds(30));
    std::vector<wxWindow*> lstWalk{FocusedControl(pDialog)};
    ASSERT_NE(lstWalk.front(), nullptr);
    for (size_t n = 0; n < lstStops.size() + 2; ++n) {
        wxUIActionSimulator().Char(WXK_TAB);
        PumpEvents(std::chrono::milliseconds(30));
        wxWindow* pNow = FocusedControl(pDialog);
        ASSERT_NE(pNow, nullptr) << "the focus left the dialog after " << Describe(lstWalk.back());
        if (pNow == lstWalk.front())
            break;   // round to the first again
        lstWalk.push_back(pNow);
    }
    for (size_t i = 1; i < lstWalk.size(); ++i) {
        EXPECT_NE(lstWalk[i], lstWalk[i - 1]) << Describe(lstWalk[i]) << " takes two Tab stops";
        if (lstWalk[i] != lstWalk[i - 1]) {
            EXPECT_TRUE(ComesAfter(pDialog, lstWalk[i - 1], lstWalk[i]))
                << Describe(lstWalk[i]) << " is reached after " << Describe(lstWalk[i - 1]);
        }
    }
    // Every control that takes the focus is reached by Tab.
    for (wxWindow* pStop : lstStops) {
        if (dynamic_cast<wxRadioButton*>(pStop) != nullptr)
            continue;   // a group of radio buttons is one stop, at its checked button
        EXPECT_NE(std::find(lstWalk.begin(), lstWalk.end(), pStop), lstWalk.end()) << Describe(pStop) << " is never reached";
    }
    pDialog->Destroy();
    PumpEvents(std::chrono::milliseconds(20));
    EXPECT_EQ(boxes.m_nShown, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogKeys, testing::Range(0, static_cast<int>(std::size(DIALOG_NAMES))),
                         [](const testing::TestParamInfo<int>& param) { return std::string(DIALOG_NAMES[param.param]); });
