// The drive tree pane in the main frame, over a scratch home and desktop with injected drives: the
// start state, selecting and navigating, Refresh from any pane and after a run, the size on close,
// and the remembered items of the gestures.
#include "AppTestFixture.h"
#include "CFakeNameSpaceSource.h"
#include "CTestFolder.h"
#include "TestFiles.h"

#include "app/ui/CMainFrame.h"
#include "browser/CShellPidl.h"
#include "browser/ui/CDriveView.h"
#include "editing/ui/CQMREditView.h"
#include "model/ui/CQMRDoc.h"
#include "resources/CommandIds.h"
#include "runner/RunMode.h"

#include <wx/uiaction.h>

namespace {

// A file list pane that records what the tree tells it.
class CRecordingFileList : public wxWindow, public CQMRView {
public:
    explicit CRecordingFileList(wxWindow* pParent) : wxWindow(pParent, wxID_ANY) {}
    int GetViewKind() const override { return VIEW_FILE_LIST; }
    wxWindow* GetViewWindow() override { return this; }
    bool AcceptsFocus() const override { return true; }
    void OnUpdate(CQMRView* pSender, int nHint, void* pHint) override
    {
        if (nHint == HINT_FOLDER_SELECTED) {
            const auto* pNode = static_cast<const ShellNodeData*>(pHint);
            m_lstFolders.push_back(pNode->strPath.empty() ? pNode->strText : pNode->strPath);
        }
        CQMRView::OnUpdate(pSender, nHint, pHint);
    }
    std::vector<std::string> m_lstFolders;   // path, or the text of an object without one
};

class DriveTreeTest : public CAppTest {
protected:
    DriveTreeTest() : m_pSource(std::make_shared<CFakeNameSpaceSource>())
    {
        m_strHome = m_scratch / "home";
        m_strData = m_scratch / "mnt/data";
        for (const char* pszFolder : {"Desktop/Projects", "docs/letters", "docs/bills", "music"})
            MakeFolder(m_strHome + "/" + pszFolder);
        MakeFolder(m_strData + "/photos/2024");
        MakeFolder(m_strData + "/video");
        m_pSource->m_strHome = m_strHome;
        m_pSource->m_strDesktop = m_strHome + "/Desktop";
        m_pSource->AddMount(m_strData, "/dev/sdb1");
        m_pNameSpace = CNameSpace::Create(m_pSource);
    }

    // The frame with the real tree and a recording file list; waits for the first fill.
    void Open()
    {
        CPaneFactories factories = CPaneFactories::Default();
        factories.m_fnFileList = [this](wxWindow* pParent, CQMRDoc&) -> CQMRView* {
            m_pList = new CRecordingFileList(pParent);
            return m_pList;
        };
        factories.m_fnDriveTree = [this](wxWindow* pParent, CQMRDoc&) -> CQMRView* {
            m_pTree = new CDriveView(pParent, m_pNameSpace);
            return m_pTree;
        };
        m_pFrame = new CMainFrame(m_context, m_doc, nullptr, factories);
        m_pFrame->ShowAtStart(false);
        PumpEvents(std::chrono::milliseconds(100));
    }

    // An item by the texts from the top level down.
    wxTreeItemId Item(const std::vector<std::string>& lstTexts)
    {
        const TreeItemId item = [&] {
            TreeItemId current = TREE_NONE;
            for (const std::string& strText : lstTexts) {
                current = m_pTree->GetShellTree().FindChildByText(current, strText);
                if (current == TREE_NONE)
                    break;
            }
            return current;
        }();
        return item == TREE_NONE ? wxTreeItemId() : CWxTreeModel::ToItem(item);
    }
    std::string DataText() const { return "data (" + m_strData + ")"; }
    wxTreeItemId DataItem() { return Item({"My Computer", DataText()}); }

    std::vector<std::string> ChildTexts(const wxTreeItemId& parent)
    {
        std::vector<std::string> lstTexts;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_pTree->GetFirstChild(parent, cookie); child.IsOk();
             child = m_pTree->GetNextChild(parent, cookie))
            lstTexts.push_back(m_pTree->GetItemText(child).utf8_string());
        return lstTexts;
    }

    CTestFolder m_scratch;
    std::string m_strHome, m_strData;
    std::shared_ptr<CFakeNameSpaceSource> m_pSource;
    std::shared_ptr<CNameSpace> m_pNameSpace;
    CDriveView* m_pTree = nullptr;
    CRecordingFileList* m_pList = nullptr;
};

TEST_F(DriveTreeTest, StartsWithMyComputerOpenAndSelected)
{
    Open();
    ASSERT_NE(m_pTree, nullptr);
    EXPECT_EQ(ChildTexts(m_pTree->GetRootItem()), (std::vector<std::string>{"My Computer", "Home", "Projects"}));
    const wxTreeItemId computer = Item({"My Computer"});
    EXPECT_TRUE(m_pTree->IsExpanded(computer));
    EXPECT_EQ(m_pTree->GetSelection(), computer);
    EXPECT_EQ(m_pTree->GetCurrentPath(), "My Computer");
    EXPECT_EQ(ChildTexts(computer), (std::vector<std::string>{"File System (/)", DataText()}));
    // The file list was told about "My Computer" (it shows the drives).
    EXPECT_EQ(m_pList->m_lstFolders, std::vector<std::string>{"My Computer"});
    const ShellNodeData* pNode = nullptr;
    ASSERT_TRUE(m_pTree->GetSelectedNode(pNode));
    EXPECT_EQ(pNode->parentFolder->GetKind(), CShellFolder::EKind::DESKTOP);
    // Folders not yet opened show an expand button; an empty one does not.
    EXPECT_TRUE(m_pTree->ItemHasChildren(Item({"Home"})));
    EXPECT_FALSE(m_pTree->ItemHasChildren(Item({"Projects"})));
}

TEST_F(DriveTreeTest, RunSwitchesLeaveTheTreeEmpty)
{
    for (const uint32_t nSwitch : {RUN_SWITCH_VS, RUN_SWITCH_VO, RUN_SWITCH_I}) {
        m_context.m_nRunSwitches = nSwitch;
        Open();
        EXPECT_EQ(m_pTree->GetCount(), 0u) << nSwitch;
        EXPECT_TRUE(m_pList->m_lstFolders.empty());
        m_pFrame->RouteCommand(ID_REFRESH);
        EXPECT_EQ(m_pTree->GetCount(), 0u);
        EXPECT_TRUE(m_pList->m_lstFolders.empty());
        CloseFrame();
        PumpEvents(std::chrono::milliseconds(20));
    }
}

TEST_F(DriveTreeTest, SelectingFoldersTellsTheFileList)
{
    Open();
    // A click on "Home", as the user does it.
    const wxTreeItemId home = Item({"Home"});
    wxRect rect;
    ASSERT_TRUE(m_pTree->GetBoundingRect(home, rect, true));
    wxUIActionSimulator sim;
    sim.MouseMove(m_pTree->ClientToScreen(rect.GetPosition() + wxPoint(4, rect.height / 2)));
    PumpEvents(std::chrono::milliseconds(30));
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return m_pTree->GetSelection() == home; }, std::chrono::milliseconds(1000)));
    EXPECT_EQ(m_pTree->GetCurrentPath(), m_strHome);
    EXPECT_EQ(m_pList->m_lstFolders.back(), m_strHome);
    // Selected, Home's sub folders exist (for the file list's double click) in the shell order.
    EXPECT_EQ(ChildTexts(home), (std::vector<std::string>{"Desktop", "docs", "music"}));

    m_pTree->SelectItem(Item({"Home", "docs"}));
    EXPECT_EQ(m_pTree->GetCurrentPath(), m_strHome + "/docs");
    EXPECT_EQ(m_pList->m_lstFolders.back(), m_strHome + "/docs");
    EXPECT_EQ(ChildTexts(Item({"Home", "docs"})), (std::vector<std::string>{"bills", "letters"}));

    // Opening a drive fills it; its path is its mount path.
    m_pTree->Expand(DataItem());
    EXPECT_EQ(ChildTexts(DataItem()), (std::vector<std::string>{"photos", "video"}));
    m_pTree->SelectItem(DataItem());
    EXPECT_EQ(m_pTree->GetCurrentPath(), m_strData);
    std::string strText;
    ASSERT_TRUE(m_pTree->GetSelectedItemText(strText));
    EXPECT_EQ(strText, DataText());
}

TEST_F(DriveTreeTest, DoubleClickInTheFileListSelectsTheSubFolder)
{
    Open();
    m_pTree->SelectItem(DataItem());
    m_pTree->Expand(Item({"My Computer", DataText(), "photos"}));
    m_pTree->SelectItem(DataItem());
    const ShellNodeData* pNode = nullptr;
    ASSERT_TRUE(m_pTree->GetSelectedNode(pNode));
    ShellItemRef row;
    row.parentFolder = pNode->parentFolder->BindToObject(pNode->relativeId.Get());
    row.relativeId = CShellPidl::MakeItem("video");
    m_doc.UpdateAllViews(m_pList, HINT_OPEN_ITEM, &row);
    EXPECT_EQ(m_pTree->GetSelection(), Item({"My Computer", DataText(), "video"}));
    EXPECT_EQ(m_pList->m_lstFolders.back(), m_strData + "/video");

    // A file selects nothing.
    WriteFile(m_strData + "/video/clip.mp4", "x");
    row.parentFolder = row.parentFolder->BindToObject(CShellPidl::MakeItem("video").Get());
    row.relativeId = CShellPidl::MakeItem("clip.mp4");
    m_doc.UpdateAllViews(m_pList, HINT_OPEN_ITEM, &row);
    EXPECT_EQ(m_pTree->GetSelection(), Item({"My Computer", DataText(), "video"}));
}

TEST_F(DriveTreeTest, F5FromAnotherPaneKeepsTheSelection)
{
    Open();
    m_pTree->Expand(Item({"Home"}));
    m_pTree->SelectItem(Item({"Home", "docs"}));
    m_pTree->Expand(Item({"Home", "docs"}));
    MakeFolder(m_strHome + "/docs/contracts");
    RemoveTree(m_strHome + "/docs/bills");
    MakeFolder(m_strHome + "/games");
    const size_t nTold = m_pList->m_lstFolders.size();

    // F5 with the entry list focused (the keyboard follows the pointer without a window manager).
    wxWindow* pEntries = m_pFrame->GetPane(VIEW_ENTRY_LIST)->GetViewWindow();
    wxUIActionSimulator sim;
    sim.MouseMove(pEntries->GetScreenRect().GetPosition() + wxPoint(30, 30));
    pEntries->SetFocus();
    PumpEvents(std::chrono::milliseconds(50));
    sim.Char(WXK_F5);
    ASSERT_TRUE(PumpUntil([&] { return m_pList->m_lstFolders.size() > nTold; }, std::chrono::milliseconds(2000)));

    EXPECT_EQ(ChildTexts(Item({"Home", "docs"})), (std::vector<std::string>{"contracts", "letters"}));
    EXPECT_EQ(ChildTexts(Item({"Home"})), (std::vector<std::string>{"Desktop", "docs", "games", "music"}));
    EXPECT_EQ(m_pTree->GetSelection(), Item({"Home", "docs"}));
    EXPECT_EQ(m_pList->m_lstFolders.back(), m_strHome + "/docs");
    EXPECT_EQ(m_pTree->GetCurrentPath(), m_strHome + "/docs");
}

TEST_F(DriveTreeTest, RefreshAfterARunAddsTheNewDrive)
{
    Open();
    const std::string strUsb = m_scratch / "mnt/usb";
    MakeFolder(strUsb + "/backup");
    m_pSource->AddMount(strUsb, "/dev/sdc1");
    // The run's dialog posts Refresh to the main window once its modal loop is over.
    wxQueueEvent(m_pFrame, new wxCommandEvent(wxEVT_MENU, ToMenuId(ID_REFRESH)));
    ASSERT_TRUE(PumpUntil([&] { return Item({"My Computer", "usb (" + strUsb + ")"}).IsOk(); },
                          std::chrono::milliseconds(2000)));
    EXPECT_EQ(ChildTexts(Item({"My Computer"})),
              (std::vector<std::string>{"File System (/)", DataText(), "usb (" + strUsb + ")"}));
    EXPECT_EQ(m_pTree->GetSelection(), Item({"My Computer"}));
}

TEST_F(DriveTreeTest, DeletedItemsAreForgotten)
{
    Open();
    m_pTree->Expand(DataItem());
    const wxTreeItemId photos = Item({"My Computer", DataText(), "photos"});
    const wxTreeItemId video = Item({"My Computer", DataText(), "video"});
    m_pTree->SetSourceItem(photos);
    m_pTree->SetTargetItem(photos);
    m_pTree->SetMenuItem(photos);
    m_pTree->SetSelAtDragEnter(video);
    EXPECT_EQ(m_pTree->GetSourcePath(), m_strData + "/photos");
    EXPECT_EQ(m_pTree->GetTargetPath(), m_strData + "/photos");

    RemoveTree(m_strData + "/photos");
    m_pFrame->RouteCommand(ID_REFRESH);
    EXPECT_FALSE(Item({"My Computer", DataText(), "photos"}).IsOk());
    EXPECT_FALSE(m_pTree->GetSourceItem().IsOk());
    EXPECT_FALSE(m_pTree->GetTargetItem().IsOk());
    EXPECT_FALSE(m_pTree->GetMenuItem().IsOk());
    EXPECT_EQ(m_pTree->GetSourcePath(), "");
    EXPECT_EQ(m_pTree->GetTargetPath(), "");
    // Without a menu item the selected item answers ("My Computer": no path).
    EXPECT_EQ(m_pTree->GetMenuOrSelectedPath(), "");
    EXPECT_EQ(m_pTree->GetSelAtDragEnter(), video);

    // A drive that is unmounted goes, and with it what was kept of it.
    m_pTree->SetSourceItem(video);
    m_pTree->SetMenuItem(DataItem());
    EXPECT_EQ(m_pTree->GetMenuOrSelectedPath(), m_strData);
    EXPECT_FALSE(m_pTree->GetMenuItem().IsOk());   // used once
    m_pSource->RemoveMount(m_strData);
    m_pFrame->RouteCommand(ID_REFRESH);
    EXPECT_FALSE(DataItem().IsOk());
    EXPECT_FALSE(m_pTree->GetSourceItem().IsOk());
    EXPECT_FALSE(m_pTree->GetSelAtDragEnter().IsOk());
}

TEST_F(DriveTreeTest, SelectedFolderThatVanishedHandsOverToItsParent)
{
    Open();
    m_pTree->Expand(DataItem());
    m_pTree->SelectItem(Item({"My Computer", DataText(), "video"}));
    EXPECT_EQ(m_pList->m_lstFolders.back(), m_strData + "/video");
    RemoveTree(m_strData + "/video");
    m_pFrame->RouteCommand(ID_REFRESH);
    // The control selects the parent once it is idle; the file list follows.
    ASSERT_TRUE(PumpUntil([&] { return m_pTree->GetSelection() == DataItem(); }, std::chrono::milliseconds(2000)));
    ASSERT_TRUE(PumpUntil([&] { return m_pList->m_lstFolders.back() == m_strData; }, std::chrono::milliseconds(2000)));
    EXPECT_EQ(m_pTree->GetCurrentPath(), m_strData);
    // A vanished folder with siblings before and after it hands over to its parent too, not to a
    // sibling, and neither the control nor the idle time picks a sibling later.
    MakeFolder(m_strData + "/alpha");
    MakeFolder(m_strData + "/middle");
    MakeFolder(m_strData + "/zulu");
    m_pTree->Expand(DataItem());   // the vanished last child closed it
    m_pFrame->RouteCommand(ID_REFRESH);
    PumpEvents(std::chrono::milliseconds(50));
    m_pTree->SelectItem(Item({"My Computer", DataText(), "middle"}));
    ASSERT_TRUE(PumpUntil([&] { return m_pList->m_lstFolders.back() == m_strData + "/middle"; },
                          std::chrono::milliseconds(2000)));
    RemoveTree(m_strData + "/middle");
    m_pFrame->RouteCommand(ID_REFRESH);
    ASSERT_TRUE(PumpUntil([&] { return m_pTree->GetSelection() == DataItem(); }, std::chrono::milliseconds(2000)));
    PumpEvents(std::chrono::milliseconds(200));
    EXPECT_EQ(m_pTree->GetSelection(), DataItem());
    EXPECT_EQ(m_pList->m_lstFolders.back(), m_strData);
    EXPECT_EQ(m_pTree->GetCurrentPath(), m_strData);
}

TEST_F(DriveTreeTest, TheDiskWatchFollowsOpenFoldersAndTheShownOneWithoutF5)
{
    Open();
    m_pTree->Expand(DataItem());
    m_pTree->SelectItem(Item({"My Computer", DataText(), "video"}));
    PumpEvents(std::chrono::milliseconds(50));
    m_pTree->SetDiskWatch(true);
    PumpEvents(std::chrono::milliseconds(50));
    // A folder made in an open folder appears; a file made in the shown folder reaches the list.
    MakeFolder(m_strData + "/fresh");
    ASSERT_TRUE(PumpUntil([&] { return Item({"My Computer", DataText(), "fresh"}).IsOk(); }, std::chrono::milliseconds(3000)));
    const size_t nFills = m_pList->m_lstFolders.size();
    WriteFile(m_strData + "/video/new.mp4", "x");
    ASSERT_TRUE(PumpUntil([&] { return m_pList->m_lstFolders.size() > nFills; }, std::chrono::milliseconds(3000)));
    EXPECT_EQ(m_pList->m_lstFolders.back(), m_strData + "/video");
    EXPECT_EQ(m_pTree->GetSelection(), Item({"My Computer", DataText(), "video"}));
    m_pTree->SetDiskWatch(false);
}

TEST_F(DriveTreeTest, DoubleClickMakesTheItemTheSource)
{
    Open();
    const wxTreeItemId home = Item({"Home"});
    wxRect rect;
    ASSERT_TRUE(m_pTree->GetBoundingRect(home, rect, true));
    wxUIActionSimulator sim;
    sim.MouseMove(m_pTree->ClientToScreen(rect.GetPosition() + wxPoint(4, rect.height / 2)));
    PumpEvents(std::chrono::milliseconds(30));
    sim.MouseDblClick();
    ASSERT_TRUE(PumpUntil([&] { return m_pTree->GetSourceItem() == home; }, std::chrono::milliseconds(1000)));
    EXPECT_EQ(m_pTree->GetSourcePath(), m_strHome);
    // A double click beside every item names none.
    const wxRect client = m_pTree->GetClientRect();
    sim.MouseMove(m_pTree->ClientToScreen(wxPoint(client.width / 2, client.height - 12)));
    PumpEvents(std::chrono::milliseconds(600));   // past the double-click time: not a triple click
    sim.MouseDblClick();
    ASSERT_TRUE(PumpUntil([&] { return !m_pTree->GetSourceItem().IsOk(); }, std::chrono::milliseconds(1000)));
    EXPECT_EQ(m_pTree->GetSourcePath(), "");
}

TEST_F(DriveTreeTest, SizeIsWrittenOnClose)
{
    Open();
    const wxSize size = m_pTree->GetSize();
    ASSERT_GT(size.x, 0);
    CloseFrame();
    EXPECT_EQ(GetStartupInt("DriveViewSizeX"), size.x);
    EXPECT_EQ(GetStartupInt("DriveViewSizeY"), size.y);
}

} // namespace
