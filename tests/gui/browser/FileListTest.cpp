// The file list pane under Xvfb over a scratch folder and a name space whose machine is injected:
// filling and sorting, header clicks, the lazy type look-up, the five presentations (with a
// screenshot of each in the build tree), the double click that hands a folder to the tree, the
// view commands from any pane, Refresh's refill, the layout written on close; and the real panes in
// the frame: the start state, the tree's selection filling the list, a double click on a folder
// row selecting it in the tree, F5 after files came and went.
#include "AppTestFixture.h"
#include "CFakeNameSpaceSource.h"
#include "CTestFolder.h"
#include "FolderNode.h"
#include "GuiTest.h"
#include "TestFiles.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CPaneFactories.h"
#include "browser/ui/CDriveView.h"
#include "browser/ui/CWxTreeModel.h"
#include "browser/CNameSpace.h"
#include "browser/CShellPidl.h"
#include "browser/INameSpaceSource.h"
#include "browser/ShellNodeData.h"
#include "browser/ui/CDiskWatch.h"
#include "browser/ui/CFileView.h"
#include "browser/ui/CShellIcons.h"
#include "model/ui/CQMRDoc.h"
#include "resources/CommandIds.h"

#include <wx/button.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// One root file system; home and desktop in the scratch folder.
class CScratchSource : public INameSpaceSource {
public:
    explicit CScratchSource(std::string strHome) : m_strHome(std::move(strHome)) {}
    bool ReadMountInfo(std::string& strText) override
    {
        strText = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
        return true;
    }
    std::vector<std::pair<std::string, std::string>> ReadDiskLabels() override { return {}; }
    std::string GetHomeFolder() override { return m_strHome; }
    std::string GetDesktopFolder() override { return {}; }

private:
    std::string m_strHome;
};

// "My Computer" as the tree's root item hands it over.
ShellNodeData MakeMyComputerNode(CNameSpace& nameSpace)
{
    ShellNodeData node;
    node.parentFolder = nameSpace.GetDesktopFolder();
    node.relativeId = CShellPidl::MakeItem("");
    node.absoluteId = CShellPidl::MakeItem("");
    node.strText = MY_COMPUTER_TEXT;
    return node;
}

std::vector<std::string> RowNames(const CFileView& view)
{
    std::vector<std::string> lst;
    for (int n = 0; n < view.GetRowCount(); ++n)
        lst.emplace_back(view.GetRowData(n).GetName());
    return lst;
}

// A view that records the hints it gets (the tree's part of HINT_OPEN_ITEM).
class CHintRecorder : public CQMRView {
public:
    int GetViewKind() const override { return VIEW_DRIVE_TREE; }
    wxWindow* GetViewWindow() override { return nullptr; }
    void OnUpdate(CQMRView*, int nHint, void* pHint) override
    {
        if (nHint != HINT_OPEN_ITEM)
            return;
        const auto* pItem = static_cast<const ShellItemRef*>(pHint);
        m_lstOpened.emplace_back(CShellPidl::ItemPayload(pItem->relativeId.Get()));
    }
    std::vector<std::string> m_lstOpened;
};

void Screenshot(const std::string& strName)
{
    // For a person to look at (the build tree's screenshots folder); not checked here.
    const std::string strFolder = std::string(TARVEX_SHOT_DIR);
    MakeFolder(strFolder);
    const std::string strCommand = "import -window root '" + strFolder + "/" + strName + ".png' 2>/dev/null";
    if (std::system(strCommand.c_str()) != 0)
        ADD_FAILURE() << "no screenshot " << strName;
}

} // namespace

class FileListTest : public CAppTest {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC0", 1);
        tzset();
        m_strRoot = MakeScratchFolder();
        m_strFolder = m_strRoot + "/list";
        MakeFolder(m_strFolder + "/sub");
        MakeFolder(m_strFolder + "/Zed");
        WriteFile(m_strFolder + "/b.txt", std::string(1024, 'b'));
        WriteFile(m_strFolder + "/A.txt", "");
        WriteFile(m_strFolder + "/notes.pdf", std::string(3000, 'p'));
        WriteFile(m_strFolder + "/.hidden", "h");
        WriteFile(m_strFolder + "/locked.txt", "r", 0444);
        SetWriteTime(m_strFolder + "/b.txt", 1700000000);
        m_pNameSpace = CNameSpace::Create(std::make_shared<CScratchSource>(m_strRoot));

        m_pTestFrame = new wxFrame(nullptr, wxID_ANY, "files", wxPoint(0, 0), wxSize(760, 520));
        m_pView = new CFileView(m_pTestFrame, &m_doc);
        m_pTestFrame->Show();
        m_pTestFrame->SendSizeEvent();
        PumpEvents(std::chrono::milliseconds(50));
    }
    void TearDown() override
    {
        if (m_pTestFrame != nullptr)
            DestroyTopLevel(m_pTestFrame);
    }

    void Fill(const std::string& strPath)
    {
        const ShellNodeData node = MakeFolderNode(*m_pNameSpace, strPath);
        m_doc.UpdateAllViews(nullptr, HINT_FOLDER_SELECTED, const_cast<ShellNodeData*>(&node));
    }

    int FindRow(const std::string& strName) const
    {
        for (int n = 0; n < m_pView->GetRowCount(); ++n) {
            if (m_pView->GetRowData(n).GetName() == strName)
                return n;
        }
        return -1;
    }

    // The centre of a row's label in screen coordinates (any presentation).
    wxPoint RowScreenPoint(int nRow)
    {
        const wxRect rc = m_pView->GetRowRect(nRow);
        wxPoint pt(rc.GetLeft() + 30, rc.GetTop() + rc.GetHeight() / 2);
        if (m_pView->GetViewType() == EListViewType::ICON)
            pt = wxPoint(rc.GetLeft() + rc.GetWidth() / 2, rc.GetTop() + 20);
        return m_pView->ClientToScreen(pt);
    }

    std::string m_strRoot;
    std::string m_strFolder;
    std::shared_ptr<CNameSpace> m_pNameSpace;
    wxFrame* m_pTestFrame = nullptr;
    CFileView* m_pView = nullptr;
};

TEST_F(FileListTest, SelectingAFolderFillsAndSortsTheList)
{
    Fill(m_strFolder);
    // Folders first, then the byte order of the names (hidden objects listed too).
    EXPECT_EQ(RowNames(*m_pView),
              (std::vector<std::string>{"Zed", "sub", ".hidden", "A.txt", "b.txt", "locked.txt", "notes.pdf"}));
    const int nB = FindRow("b.txt");
    EXPECT_EQ(m_pView->GetItemText(nB, 1), "2KB");
    EXPECT_EQ(m_pView->GetItemText(FindRow("A.txt"), 1), "1KB");
    EXPECT_EQ(m_pView->GetItemText(nB, 3), "11/14/23 10:13 PM");
    EXPECT_EQ(m_pView->GetItemText(nB, 4), "A");
    EXPECT_EQ(m_pView->GetItemText(FindRow(".hidden"), 4), "HA");
    EXPECT_EQ(m_pView->GetItemText(FindRow("locked.txt"), 4), "RA");
    EXPECT_FALSE(m_pView->GetItemText(nB, 2).empty());
    // A folder: "0 bytes", GIO's folder type, no time or letters.
    const int nSub = FindRow("sub");
    EXPECT_EQ(m_pView->GetItemText(nSub, 1), "0 bytes");
    EXPECT_FALSE(m_pView->GetItemText(nSub, 2).empty());
    EXPECT_EQ(m_pView->GetItemText(nSub, 3), "");
    EXPECT_EQ(m_pView->GetItemText(nSub, 4), "");
    EXPECT_GE(m_pView->GetItemImage(nSub), 0);
    EXPECT_EQ(m_pView->GetFolderPath(), m_strFolder);

    // Another folder replaces the rows; one that cannot be bound leaves them.
    Fill(m_strFolder + "/sub");
    EXPECT_EQ(m_pView->GetRowCount(), 0);
    Fill(m_strFolder);
    ShellNodeData gone = MakeFolderNode(*m_pNameSpace, m_strFolder + "/not-there");
    EXPECT_FALSE(m_pView->FillFromNode(gone));
    EXPECT_EQ(m_pView->GetRowCount(), 7);
}

TEST_F(FileListTest, NamesWithControlCharactersShowOnOneLine)
{
    // Drawn as they are, a line feed put the rest of the name over the next row.
    const std::string strFolder = m_strRoot + "/controls";
    struct CCase {
        std::string strName;
        const char* pszShown;
    };
    const CCase cases[] = {
        {"two\nlines.txt", "two\\nlines.txt"},
        {"cr\r.txt", "cr\\r.txt"},
        {"tab\there", "tab\\there"},
        {std::string("bell\x07") + "x", "bell\\x07x"},
        {"del\x7f", "del\\x7f"},
    };
    for (const CCase& c : cases)
        WriteFile(strFolder + "/" + c.strName, "x");
    Fill(strFolder);
    for (const CCase& c : cases) {
        const int nRow = FindRow(c.strName);
        ASSERT_GE(nRow, 0) << c.pszShown;
        EXPECT_EQ(m_pView->GetItemText(nRow, 0).utf8_string(), c.pszShown);
    }
}

TEST_F(FileListTest, SelectionStaysVisibleWithoutTheFocus)
{
    Fill(m_strFolder);
    const int nRow = FindRow("b.txt");
    m_pView->Select(nRow);
    auto* pOther = new wxButton(m_pTestFrame, wxID_ANY, "x", wxPoint(700, 480), wxSize(40, 30));
    // The colour on the screen behind the row's label (the X server's picture, as a user sees it).
    const std::string strShot = m_strRoot + "/screen.png";
    const auto colourBehind = [&] {
        const wxRect rc = m_pView->GetRowRect(nRow);
        const wxPoint pt = m_pView->ClientToScreen(wxPoint(rc.GetLeft() + 22, rc.GetTop() + 2));
        if (std::system(("import -window root '" + strShot + "' 2>/dev/null").c_str()) != 0)
            return wxColour();
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        wxLogNull quiet;
        wxImage image(wxString::FromUTF8(strShot), wxBITMAP_TYPE_PNG);
        if (!image.IsOk() || pt.x >= image.GetWidth() || pt.y >= image.GetHeight())
            return wxColour();
        return wxColour(image.GetRed(pt.x, pt.y), image.GetGreen(pt.x, pt.y), image.GetBlue(pt.x, pt.y));
    };
    m_pView->SetFocus();
    PumpEvents(std::chrono::milliseconds(100));
    const wxColour focused = colourBehind();
    pOther->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return !m_pView->HasFocusFlag(); }, std::chrono::milliseconds(1000)));
    // Drawn in another colour than the focused selection, but drawn.
    wxColour unfocused;
    EXPECT_TRUE(PumpUntil([&] { unfocused = colourBehind(); return unfocused != focused; }, std::chrono::milliseconds(1500)))
        << unfocused.GetAsString().utf8_string();
    EXPECT_NE(unfocused, wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    EXPECT_NE(unfocused, *wxWHITE);
}

TEST_F(FileListTest, DiskWatchTellsOnceForABurstOfChanges)
{
    const std::string strWatched = m_strRoot + "/watched";
    MakeFolder(strWatched);
    std::vector<CDiskWatch::CChanges> lstTold;
    CDiskWatch watch([&](const CDiskWatch::CChanges& changes) { lstTold.push_back(changes); }, 150);
    watch.WatchFolders({strWatched, m_strFolder});
    PumpEvents(std::chrono::milliseconds(50));
    for (int n = 0; n < 200; ++n)
        WriteFile(strWatched + "/f" + std::to_string(n), "x");
    ASSERT_TRUE(PumpUntil([&] { return !lstTold.empty(); }, std::chrono::milliseconds(3000)));
    PumpEvents(std::chrono::milliseconds(300));
    // 200 files made at once: told once or twice, never per file; only the folder that changed.
    EXPECT_LE(lstTold.size(), 2u);
    EXPECT_EQ(lstTold[0].lstFolders, (std::set<std::string>{strWatched}));
    EXPECT_FALSE(lstTold[0].bMounts);
    // A folder no longer watched tells nothing.
    const size_t nTold = lstTold.size();
    watch.WatchFolders({m_strFolder});
    WriteFile(strWatched + "/later", "x");
    PumpEvents(std::chrono::milliseconds(400));
    EXPECT_EQ(lstTold.size(), nTold);
    WriteFile(m_strFolder + "/new-in-list", "x");
    ASSERT_TRUE(PumpUntil([&] { return lstTold.size() == nTold + 1; }, std::chrono::milliseconds(3000)));
    EXPECT_EQ(lstTold.back().lstFolders, (std::set<std::string>{m_strFolder}));
}

TEST_F(FileListTest, StatusBarCountsItemsAndTheSelection)
{
    m_pTestFrame->CreateStatusBar(2);
    Fill(m_strFolder);
    EXPECT_EQ(m_pTestFrame->GetStatusBar()->GetStatusText(0), "7 items");
    wxUIActionSimulator sim;
    sim.MouseMove(RowScreenPoint(FindRow("b.txt")));
    PumpEvents(std::chrono::milliseconds(30));
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return m_pView->GetSelectedCount() == 1; }, std::chrono::milliseconds(1000)));
    EXPECT_EQ(m_pTestFrame->GetStatusBar()->GetStatusText(0), "7 items, 1 selected (1.0 KB)");
    sim.MouseMove(RowScreenPoint(FindRow("notes.pdf")));
    PumpEvents(std::chrono::milliseconds(30));
    sim.KeyDown(WXK_CONTROL);
    sim.MouseClick();
    sim.KeyUp(WXK_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return m_pView->GetSelectedCount() == 2; }, std::chrono::milliseconds(1000)));
    EXPECT_EQ(m_pTestFrame->GetStatusBar()->GetStatusText(0), "7 items, 2 selected (3.9 KB)");
}

TEST_F(FileListTest, AnUnreadableFolderSaysWhyInTheEmptyList)
{
    const std::string strLocked = m_strRoot + "/locked";
    MakeFolder(strLocked + "/inside");
    ASSERT_EQ(::chmod(strLocked.c_str(), 0), 0);
    if (::access(strLocked.c_str(), R_OK) == 0) {
        ::chmod(strLocked.c_str(), 0755);
        GTEST_SKIP() << "a privileged user reads every folder";
    }
    Fill(strLocked);
    EXPECT_EQ(m_pView->GetRowCount(), 0);
    EXPECT_EQ(m_pView->GetEmptyText(), "Permission denied");
    // In its parent's list it carries the unreadable emblem.
    Fill(m_strRoot);
    ASSERT_GE(FindRow("locked"), 0);
    EXPECT_EQ(m_pView->GetItemOverlay(FindRow("locked")), CFileView::OVERLAY_UNREADABLE);
    EXPECT_EQ(m_pView->GetItemOverlay(FindRow("list")), 0);
    // A readable folder says nothing.
    Fill(m_strFolder);
    EXPECT_EQ(m_pView->GetEmptyText(), "");
    ::chmod(strLocked.c_str(), 0755);
}

TEST_F(FileListTest, LinksCarryTheLinkEmblem)
{
    ASSERT_EQ(::symlink((m_strFolder + "/b.txt").c_str(), (m_strFolder + "/to-b").c_str()), 0);
    ASSERT_EQ(::symlink((m_strFolder + "/sub").c_str(), (m_strFolder + "/to-sub").c_str()), 0);
    Fill(m_strFolder);
    EXPECT_EQ(m_pView->GetItemOverlay(FindRow("to-b")), CFileView::OVERLAY_LINK);
    EXPECT_EQ(m_pView->GetItemOverlay(FindRow("to-sub")), CFileView::OVERLAY_LINK);
    EXPECT_EQ(m_pView->GetItemOverlay(FindRow("b.txt")), 0);
    EXPECT_EQ(m_pView->GetItemOverlay(FindRow("sub")), 0);
}

TEST_F(FileListTest, MyComputerListsTheDrives)
{
    const ShellNodeData node = MakeMyComputerNode(*m_pNameSpace);
    ASSERT_TRUE(m_pView->FillFromNode(node));
    ASSERT_EQ(m_pView->GetRowCount(), 1);
    EXPECT_EQ(m_pView->GetItemText(0, 0), "File System (/)");
    EXPECT_EQ(m_pView->GetItemText(0, 1), "0 bytes");
    EXPECT_TRUE(m_pView->GetRowData(0).IsFolder());
}

TEST_F(FileListTest, HeaderClickSortsTheSameWayEachTime)
{
    Fill(m_strFolder);
    m_pView->Select(FindRow("b.txt"));
    // A click on the "Size" header: folders first, then files smallest first; again: the same.
    const wxRect rcFirst = m_pView->GetRowRect(0);
    const wxPoint ptHeader = m_pView->ClientToScreen(wxPoint(m_pView->GetColumnWidth(0) + 20, rcFirst.GetTop() - 8));
    wxUIActionSimulator sim;
    for (int nClick = 0; nClick < 2; ++nClick) {
        sim.MouseMove(ptHeader);
        PumpEvents(std::chrono::milliseconds(30));
        sim.MouseClick();
        PumpEvents(std::chrono::milliseconds(80));
        EXPECT_EQ(RowNames(*m_pView),
                  (std::vector<std::string>{"Zed", "sub", ".hidden", "A.txt", "locked.txt", "b.txt", "notes.pdf"}))
            << "click " << nClick;
    }
    // The selection went with its row.
    EXPECT_TRUE(m_pView->IsSelected(FindRow("b.txt")));
    EXPECT_EQ(m_pView->GetSelectedCount(), 1);
    EXPECT_EQ(m_pView->GetSelectedPaths(), (std::vector<std::string>{m_strFolder + "/b.txt"}));

    // By type (every row's type is looked up for that), by attributes, and back by name.
    m_pView->SortByColumn(2);
    EXPECT_EQ(RowNames(*m_pView)[0], "Zed");
    m_pView->SortByColumn(4);
    EXPECT_EQ(RowNames(*m_pView)[2], "notes.pdf"); // "A" < "HA" < "RA": file of ".hidden" later
    m_pView->SortByColumn(0);
    EXPECT_EQ(RowNames(*m_pView)[2], ".hidden");
}

TEST_F(FileListTest, TypesAreLookedUpOnlyForRowsThatAreDrawn)
{
    const std::string strBig = m_strRoot + "/many";
    for (int n = 0; n < 2000; ++n)
        WriteFile(strBig + "/f" + std::to_string(10000 + n) + ".e" + std::to_string(n), "");
    Fill(strBig);
    ASSERT_EQ(m_pView->GetRowCount(), 2000);
    m_pView->Update();
    PumpEvents(std::chrono::milliseconds(50));
    int nLookedUp = 0;
    for (int n = 0; n < m_pView->GetRowCount(); ++n)
        nLookedUp += m_pView->GetRowData(n).m_pTypeName != nullptr ? 1 : 0;
    EXPECT_GT(nLookedUp, 0);
    EXPECT_LE(nLookedUp, m_pView->GetCountPerPage() + 2);
    EXPECT_EQ(m_pView->GetRowData(1999).m_pTypeName, nullptr);
}

TEST(ShellIcons, OneLookUpPerExtensionSharedImageLists)
{
    CShellIcons& icons = CShellIcons::Get();
    const CShellIcons::CFileType& text = icons.GetFileType("a.txt");
    // The same extension: the same record (and so the same name text and image).
    EXPECT_EQ(&icons.GetFileType("other name.txt"), &text);
    EXPECT_FALSE(text.strName.empty());
    const CShellIcons::CFileType& pdf = icons.GetFileType("paper.pdf");
    EXPECT_NE(pdf.strName, text.strName);
    // A name without an extension, and one GIO does not know, still get a type and an image.
    const CShellIcons::CFileType& unknown = icons.GetFileType("data.qqzz9");
    EXPECT_FALSE(unknown.strName.empty());
    EXPECT_GE(unknown.nImage, 0);
    EXPECT_GE(icons.GetFileType("Makefile").nImage, 0);
    // The folder type's text is GIO's; one index for both sizes.
    EXPECT_FALSE(icons.GetContentType("inode/directory").strName.empty());
    const int nFolder = icons.GetIconIndex({"folder", "text-x-generic"});
    EXPECT_EQ(icons.GetIconIndex({"folder", "text-x-generic"}), nFolder);
    EXPECT_LT(nFolder, icons.GetSmallImages()->GetImageCount());
    EXPECT_EQ(icons.GetSmallImages()->GetImageCount(), icons.GetLargeImages()->GetImageCount());
    EXPECT_EQ(icons.GetLargeImages()->GetSize(), wxSize(32, 32));
    // A theme without any of the names: a drawn page, not a missing image.
    const int nNone = icons.GetIconIndex({"no-such-icon-name-at-all"});
    EXPECT_TRUE(icons.GetSmallImages()->GetBitmap(nNone).IsOk());
}

TEST_F(FileListTest, FivePresentations)
{
    Fill(m_strFolder);
    struct {
        int nId;
        EListViewType nType;
        bool bFullRow;
        const char* pszShot;
    } const cases[] = {
        {ID_VIEW_STYLE_FIRST, EListViewType::ICON, false, "filelist-large-icons"},
        {ID_VIEW_STYLE_FIRST + 1, EListViewType::SMALL_ICON, false, "filelist-small-icons"},
        {ID_VIEW_STYLE_FIRST + 2, EListViewType::LIST, false, "filelist-list"},
        {ID_VIEW_STYLE_FIRST + 3, EListViewType::REPORT, false, "filelist-report"},
        {ID_VIEW_STYLE_LAST, EListViewType::REPORT, true, "filelist-row-detail"},
    };
    wxUIActionSimulator sim;
    for (const auto& c : cases) {
        ASSERT_TRUE(m_pView->OnCommand(c.nId));
        EXPECT_EQ(m_pView->GetViewType(), c.nType) << c.pszShot;
        EXPECT_EQ(m_pView->IsFullRowSelection(), c.bFullRow) << c.pszShot;
        EXPECT_EQ(m_pView->GetViewStyleCommand(), c.nId);
        // Click the third row: it is selected, in every presentation.
        const int nRow = FindRow("A.txt");
        sim.MouseMove(RowScreenPoint(nRow));
        PumpEvents(std::chrono::milliseconds(30));
        sim.MouseClick();
        PumpEvents(std::chrono::milliseconds(80));
        EXPECT_TRUE(m_pView->IsSelected(nRow)) << c.pszShot;
        EXPECT_EQ(m_pView->GetSelectedCount(), 1) << c.pszShot;
        Screenshot(c.pszShot);
    }
    // Arrows move across the grid of large icons: Right goes to the next item.
    m_pView->OnCommand(ID_VIEW_STYLE_FIRST);
    m_pView->SetFocus();
    PumpEvents(std::chrono::milliseconds(30));
    const int nFocus = m_pView->GetFocusedItem();
    sim.Char(WXK_RIGHT);
    PumpEvents(std::chrono::milliseconds(50));
    EXPECT_EQ(m_pView->GetFocusedItem(), nFocus + 1);
}

TEST_F(FileListTest, ViewsButtonCyclesFromAnyPane)
{
    // The list takes 32789 when another view offers it (the frame's route to the other views).
    CHintRecorder other;
    m_doc.AddView(&other);
    m_pView->OnCommand(ID_VIEW_STYLE_FIRST);
    std::vector<int> lstChecked;
    for (int n = 0; n < 5; ++n) {
        EXPECT_TRUE(m_doc.RouteCmdToViews(&other, ID_VIEWS_DROPDOWN));
        lstChecked.push_back(m_pView->GetViewStyleCommand());
    }
    EXPECT_EQ(lstChecked, (std::vector<int>{111, 112, 113, 114, 110}));
    m_doc.RemoveView(&other);
}

TEST_F(FileListTest, DoubleClickOnARowHandsItToTheTree)
{
    CHintRecorder tree;
    m_doc.AddView(&tree);
    Fill(m_strFolder);
    wxUIActionSimulator sim;
    sim.MouseMove(RowScreenPoint(FindRow("sub")));
    PumpEvents(std::chrono::milliseconds(30));
    sim.MouseDblClick();
    PumpEvents(std::chrono::milliseconds(100));
    EXPECT_EQ(tree.m_lstOpened, (std::vector<std::string>{"sub"}));
    m_doc.RemoveView(&tree);
}

TEST_F(FileListTest, RefillOfTheSameFolderKeepsTheSelection)
{
    Fill(m_strFolder);
    m_pView->Select(FindRow("b.txt"));
    m_pView->SetFocusedItem(FindRow("b.txt"));
    WriteFile(m_strFolder + "/new.txt", "n");
    RemoveTree(m_strFolder + "/A.txt");
    MakeFolder(m_strFolder + "/added");
    Fill(m_strFolder); // what the tree's Refresh sends
    EXPECT_EQ(RowNames(*m_pView), (std::vector<std::string>{"Zed", "added", "sub", ".hidden", "b.txt", "locked.txt",
                                                            "new.txt", "notes.pdf"}));
    EXPECT_TRUE(m_pView->IsSelected(FindRow("b.txt")));
    EXPECT_EQ(m_pView->GetSelectedCount(), 1);
    EXPECT_EQ(m_pView->GetFocusedItem(), FindRow("b.txt"));
    // Another folder starts with no selection.
    Fill(m_strFolder + "/Zed");
    Fill(m_strFolder);
    EXPECT_EQ(m_pView->GetSelectedCount(), 0);
}

TEST_F(FileListTest, LayoutFromAndToTheProfile)
{
    // Widths of 0 or less count as absent; the view type and full-row selection come back.
    DestroyTopLevel(m_pTestFrame);
    SetStartupInt("FileHeader1", 0);
    SetStartupInt("FileHeader2", -5);
    SetStartupInt("FileHeader4", 77);
    SetStartupInt("ViewStyle", 4 + 2);
    SetStartupInt("FullRowSel", 3);
    m_pTestFrame = new wxFrame(nullptr, wxID_ANY, "files", wxPoint(0, 0), wxSize(700, 500));
    m_pView = new CFileView(m_pTestFrame, &m_doc);
    m_pTestFrame->Show();
    PumpEvents(std::chrono::milliseconds(30));
    EXPECT_EQ(m_pView->GetColumnWidth(1), 70);
    EXPECT_EQ(m_pView->GetColumnWidth(2), 120);
    EXPECT_EQ(m_pView->GetColumnWidth(4), 77);
    EXPECT_EQ(m_pView->GetViewType(), EListViewType::SMALL_ICON);
    EXPECT_TRUE(m_pView->IsFullRowSelection());

    // Closing in small icons: the widths stay as stored, the style and the stored full-row value
    // are written back.
    m_pView->SetColumnWidth(0, 300);
    m_pTestFrame->Close(true);
    PumpEvents(std::chrono::milliseconds(30));
    m_pTestFrame = nullptr;
    EXPECT_EQ(GetStartupInt("FileHeader0"), -12345);
    EXPECT_EQ(GetStartupInt("FileHeader4"), 77);
    EXPECT_EQ(GetStartupInt("ViewStyle"), 2);
    EXPECT_EQ(GetStartupInt("FullRowSel"), 3);
    EXPECT_GT(GetStartupInt("FileViewSizeX"), 0);

    // From report type the widths are written.
    m_pTestFrame = new wxFrame(nullptr, wxID_ANY, "files", wxPoint(0, 0), wxSize(700, 500));
    m_pView = new CFileView(m_pTestFrame, &m_doc);
    m_pView->OnCommand(ID_VIEW_STYLE_FIRST + 3);
    m_pView->SetColumnWidth(0, 222);
    m_pTestFrame->Close(true);
    PumpEvents(std::chrono::milliseconds(30));
    m_pTestFrame = nullptr;
    EXPECT_EQ(GetStartupInt("FileHeader0"), 222);
    EXPECT_EQ(GetStartupInt("ViewStyle"), 1);
    EXPECT_EQ(GetStartupInt("FullRowSel"), 0);
}

// The real panes in the frame: the tree over the scratch name space, the file list it tells.
class FileListFrameTest : public CAppTest {
protected:
    FileListFrameTest() : m_pSource(std::make_shared<CFakeNameSpaceSource>())
    {
        setenv("TZ", "UTC0", 1);
        tzset();
        m_strHome = m_scratch / "home";
        m_strData = m_scratch / "mnt/data";
        MakeFolder(m_strHome + "/docs/letters");
        MakeFolder(m_strHome + "/docs/Bills");
        WriteFile(m_strHome + "/docs/readme.txt", "r");
        MakeFolder(m_strData);
        m_pSource->m_strHome = m_strHome;
        m_pSource->AddMount(m_strData, "/dev/sdb1");
        m_pNameSpace = CNameSpace::Create(m_pSource);
        CPaneFactories factories = CPaneFactories::Default();
        factories.m_fnDriveTree = [this](wxWindow* pParent, CQMRDoc&) -> CQMRView* {
            m_pTree = new CDriveView(pParent, m_pNameSpace);
            return m_pTree;
        };
        m_pFrame = new CMainFrame(m_context, m_doc, nullptr, factories);
        m_pFrame->ShowAtStart(false);
        PumpEvents(std::chrono::milliseconds(100));
        m_pFiles = dynamic_cast<CFileView*>(m_pFrame->GetPane(VIEW_FILE_LIST));
    }
    ~FileListFrameTest() override
    {
        if (m_pFrame != nullptr)
            CloseFrame();
    }

    wxTreeItemId Item(const std::vector<std::string>& lstTexts)
    {
        TreeItemId current = TREE_NONE;
        for (const std::string& strText : lstTexts) {
            current = m_pTree->GetShellTree().FindChildByText(current, strText);
            if (current == TREE_NONE)
                return wxTreeItemId();
        }
        return CWxTreeModel::ToItem(current);
    }
    int FindRow(const std::string& strName) const
    {
        for (int n = 0; n < m_pFiles->GetRowCount(); ++n) {
            if (m_pFiles->GetRowData(n).GetName() == strName)
                return n;
        }
        return -1;
    }

    CTestFolder m_scratch;
    std::string m_strHome, m_strData;
    std::shared_ptr<CFakeNameSpaceSource> m_pSource;
    std::shared_ptr<CNameSpace> m_pNameSpace;
    CDriveView* m_pTree = nullptr;
    CFileView* m_pFiles = nullptr;
};

TEST_F(FileListFrameTest, StartShowsTheDrivesThenTheSelectedFolder)
{
    ASSERT_NE(m_pFiles, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return m_pFiles->GetRowCount() > 0; }, std::chrono::milliseconds(2000)));
    EXPECT_EQ(RowNames(*m_pFiles), (std::vector<std::string>{"File System (/)", "data (" + m_strData + ")"}));
    m_pTree->Expand(Item({"Home"}));
    m_pTree->SelectItem(Item({"Home", "docs"}));
    PumpEvents(std::chrono::milliseconds(30));
    EXPECT_EQ(RowNames(*m_pFiles), (std::vector<std::string>{"Bills", "letters", "readme.txt"}));
    EXPECT_EQ(m_pFiles->GetFolderPath(), m_strHome + "/docs");
}

TEST_F(FileListFrameTest, DoubleClickOnAFolderRowSelectsItInTheTree)
{
    m_pTree->Expand(Item({"Home"}));
    m_pTree->SelectItem(Item({"Home", "docs"}));
    PumpEvents(std::chrono::milliseconds(30));
    const int nRow = FindRow("letters");
    ASSERT_GE(nRow, 0);
    const wxRect rc = m_pFiles->GetRowRect(nRow);
    wxUIActionSimulator sim;
    sim.MouseMove(m_pFiles->ClientToScreen(wxPoint(rc.GetLeft() + 30, rc.GetTop() + rc.GetHeight() / 2)));
    PumpEvents(std::chrono::milliseconds(30));
    sim.MouseDblClick();
    ASSERT_TRUE(PumpUntil([&] { return m_pFiles->GetFolderPath() == m_strHome + "/docs/letters"; },
                          std::chrono::milliseconds(2000)));
    EXPECT_EQ(m_pTree->GetSelection(), Item({"Home", "docs", "letters"}));
    EXPECT_EQ(m_pFiles->GetRowCount(), 0);
    // A double click on a file changes nothing.
    m_pTree->SelectItem(Item({"Home", "docs"}));
    PumpEvents(std::chrono::milliseconds(30));
    const wxRect rcFile = m_pFiles->GetRowRect(FindRow("readme.txt"));
    sim.MouseMove(m_pFiles->ClientToScreen(wxPoint(rcFile.GetLeft() + 30, rcFile.GetTop() + rcFile.GetHeight() / 2)));
    PumpEvents(std::chrono::milliseconds(30));
    sim.MouseDblClick();
    PumpEvents(std::chrono::milliseconds(100));
    EXPECT_EQ(m_pTree->GetSelection(), Item({"Home", "docs"}));
    EXPECT_EQ(m_pFiles->GetFolderPath(), m_strHome + "/docs");
}

TEST_F(FileListFrameTest, F5AfterFilesComeAndGoKeepsTheListsPlace)
{
    m_pTree->Expand(Item({"Home"}));
    m_pTree->SelectItem(Item({"Home", "docs"}));
    PumpEvents(std::chrono::milliseconds(30));
    m_pFiles->Select(FindRow("readme.txt"));
    WriteFile(m_strHome + "/docs/added.txt", "a");
    RemoveTree(m_strHome + "/docs/Bills");
    // F5 with the file list focused (the tree takes the command whichever pane is active).
    wxUIActionSimulator sim;
    sim.MouseMove(m_pFiles->GetScreenRect().GetPosition() + wxPoint(60, 60));
    m_pFiles->SetFocus();
    PumpEvents(std::chrono::milliseconds(50));
    sim.Char(WXK_F5);
    ASSERT_TRUE(PumpUntil([&] { return FindRow("added.txt") >= 0; }, std::chrono::milliseconds(2000)));
    EXPECT_EQ(RowNames(*m_pFiles), (std::vector<std::string>{"letters", "added.txt", "readme.txt"}));
    EXPECT_TRUE(m_pFiles->IsSelected(FindRow("readme.txt")));
    EXPECT_EQ(m_pTree->GetSelection(), Item({"Home", "docs"}));
}

TEST_F(FileListFrameTest, ViewsCommandFromTheTreePane)
{
    // The Views button's number with the tree active reaches the file list (the frame has no
    // handler of its own for it).
    m_pTree->SetFocus();
    PumpEvents(std::chrono::milliseconds(30));
    const int nBefore = m_pFiles->GetViewStyleCommand();
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_VIEWS_DROPDOWN));
    EXPECT_EQ(m_pFiles->GetViewStyleCommand(), nBefore == ID_VIEW_STYLE_LAST ? ID_VIEW_STYLE_FIRST : nBefore + 1);
    m_pFrame->Update();
    Screenshot("frame-after-views-button");
}
