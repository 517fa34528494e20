// The selection and drag rules in the frame with the real panes, calling the tree's drop-target
// operations directly (a real drag cannot be driven from inside the program): refused drops, the
// same-folder warning, left drops posting their commands, the drop menu, the hover that opens a
// folder, the right-click menus, Delete per focused pane, the selection warning; and the mends: a
// keyboard selection checked before Delete, a dismissed menu forgetting its folder, a folder drop
// from elsewhere taken as the source, the button known at a drag's enter making the drop; scrolling
// at the top and bottom rows.
#include "AppTestFixture.h"
#include "CFakeNameSpaceSource.h"
#include "CTestFolder.h"
#include "GuiTest.h"
#include "TestFiles.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CPaneFactories.h"
#include "browser/CNameSpace.h"
#include "browser/DragText.h"
#include "browser/TreeDropRules.h"
#include "browser/ui/BrowserCommands.h"
#include "browser/ui/CDriveView.h"
#include "browser/ui/CFileView.h"
#include "browser/ui/CWxTreeModel.h"
#include "model/ISetupRuns.h"
#include "model/ui/CQMRDoc.h"
#include "resources/CommandIds.h"

#include <wx/dcscreen.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using EKind = IBrowserState::EDropKind;

// What a setup run saw of the browser while it ran; every run is cancelled.
struct CSeen {
    bool bFileTypes = false;
    bool bFiles = false;
    bool bDelete = false;
    bool bTreeDeleteMode = false;
    bool bListDeleteMode = false;
    std::string strSource, strTarget, strMenuOrSelected;
    IBrowserState::CDrop drop;
    std::vector<std::string> lstSelectedNames;
};

class CSeeingRuns : public ISetupRuns {
public:
    bool RunFileTypeSetup(IBrowserState* pBrowser, const CDirCopy*, bool bDelete, CSetupResult&) override
    {
        Record(pBrowser, true, false, bDelete);
        if (bDelete)
            m_lstSeen.back().strMenuOrSelected = pBrowser->GetMenuOrSelectedPath();
        return false;
    }
    bool RunCopySetup(IBrowserState* pBrowser, bool bFiles, const CDirCopy*, bool bDelete, CSetupResult&) override
    {
        Record(pBrowser, false, bFiles, bDelete);
        if (bDelete)
            m_lstSeen.back().lstSelectedNames = pBrowser->GetSelectedNames();
        return false;
    }
    bool RunScriptSetup(IBrowserState*, const CDirCopy*, CSetupResult&) override { return false; }

    std::vector<CSeen> m_lstSeen;

private:
    void Record(IBrowserState* pBrowser, bool bFileTypes, bool bFiles, bool bDelete)
    {
        ASSERT_NE(pBrowser, nullptr);
        CSeen seen;
        seen.bFileTypes = bFileTypes;
        seen.bFiles = bFiles;
        seen.bDelete = bDelete;
        seen.bTreeDeleteMode = pBrowser->IsTreeDeleteMode();
        seen.bListDeleteMode = pBrowser->IsListDeleteMode();
        seen.strSource = pBrowser->GetSourcePath();
        seen.strTarget = pBrowser->GetTargetPath();
        seen.drop = pBrowser->GetDrop();
        m_lstSeen.push_back(std::move(seen));
    }
};

// Answers the panes' popups and records which were asked for.
class CPopupAnswers {
public:
    explicit CPopupAnswers(int nAnswer) : m_nAnswer(nAnswer)
    {
        SetBrowserPopupHook([this](const std::vector<int>& lstIds) {
            m_lstAsked.push_back(lstIds);
            return m_nAnswer;
        });
    }
    ~CPopupAnswers() { SetBrowserPopupHook(nullptr); }
    int m_nAnswer;
    std::vector<std::vector<int>> m_lstAsked;
};

CBrowserDropData::CReceived PrivateOf(EKind nKind, const std::string& strFolder, std::vector<std::string> lstNames = {})
{
    IBrowserState::CDrop drop;
    drop.nKind = nKind;
    drop.strFolder = strFolder;
    drop.lstNames = std::move(lstNames);
    CBrowserDropData::CReceived received;
    received.strPrivate = EncodePrivateDrag(drop);
    return received;
}

CBrowserDropData::CReceived TextOf(const std::string& strText)
{
    CBrowserDropData::CReceived received;
    received.strText = strText;
    return received;
}

} // namespace

class DragDropTest : public CAppTest {
protected:
    DragDropTest() : m_pSource(std::make_shared<CFakeNameSpaceSource>())
    {
        m_strHome = m_scratch / "home";
        MakeFolder(m_strHome + "/dst/inner");
        MakeFolder(m_strHome + "/src/sub");
        MakeFolder(m_strHome + "/files/folder");
        for (const char* pszName : {"a.txt", "b.txt", "c.txt"})
            WriteFile(m_strHome + "/files/" + pszName, pszName);
        m_pSource->m_strHome = m_strHome;
        m_pNameSpace = CNameSpace::Create(m_pSource);
        auto pRuns = std::make_unique<CSeeingRuns>();
        m_pRuns = pRuns.get();
        m_doc.SetSetupRuns(std::move(pRuns));
        CPaneFactories factories = CPaneFactories::Default();
        factories.m_fnDriveTree = [this](wxWindow* pParent, CQMRDoc&) -> CQMRView* {
            m_pTree = new CDriveView(pParent, m_pNameSpace);
            return m_pTree;
        };
        m_pFrame = new CMainFrame(m_context, m_doc, nullptr, factories);
        m_pFrame->ShowAtStart(false);
        PumpEvents(std::chrono::milliseconds(100));
        m_pFiles = dynamic_cast<CFileView*>(m_pFrame->GetPane(VIEW_FILE_LIST));
        m_pTree->Expand(Item({"Home"}));
        m_pTree->SelectItem(Item({"Home", "files"}));
        PumpEvents(std::chrono::milliseconds(30));
    }
    ~DragDropTest() override
    {
        // Entries added here are not to be saved: the frame closes without the question.
        m_doc.SetModifiedFlag(false);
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
    wxPoint PointOf(const wxTreeItemId& item)
    {
        wxRect rc;
        EXPECT_TRUE(m_pTree->GetBoundingRect(item, rc, true));
        return rc.GetPosition() + wxPoint(4, rc.GetHeight() / 2);
    }
    int Row(const std::string& strName) const
    {
        for (int n = 0; n < m_pFiles->GetRowCount(); ++n) {
            if (m_pFiles->GetRowData(n).GetName() == strName)
                return n;
        }
        return -1;
    }
    // A drag entering the tree and moving onto an item, then dropped.
    bool DropOn(const wxTreeItemId& item, const CBrowserDropData::CReceived& received, uint32_t dwKeys = 1)
    {
        m_pTree->DragEnter(dwKeys);
        EXPECT_EQ(m_pTree->DragOver(PointOf(item), true), wxDragCopy);
        return m_pTree->Drop(received);
    }
    std::string P(const std::string& strRelative) const { return m_strHome + "/" + strRelative; }

    CTestFolder m_scratch;
    std::string m_strHome;
    std::shared_ptr<CFakeNameSpaceSource> m_pSource;
    std::shared_ptr<CNameSpace> m_pNameSpace;
    CDriveView* m_pTree = nullptr;
    CFileView* m_pFiles = nullptr;
    CSeeingRuns* m_pRuns = nullptr;
};

TEST_F(DragDropTest, RefusedDrops)
{
    const wxTreeItemId dst = Item({"Home", "dst"});
    m_pTree->DragEnter(CDriveView::DRAG_KEY_LEFT);
    // "My Computer", empty space below the items, data without text: no effect.
    EXPECT_EQ(m_pTree->DragOver(PointOf(m_pTree->GetRootItemShown()), true), wxDragNone);
    EXPECT_EQ(m_pTree->DragOver(wxPoint(10, m_pTree->GetClientSize().GetHeight() - 2), true), wxDragNone);
    EXPECT_EQ(m_pTree->GetTargetItem(), m_pTree->GetRootItemShown()) << "empty space keeps the last item hovered";
    EXPECT_EQ(m_pTree->DragOver(PointOf(dst), false), wxDragNone);
    EXPECT_EQ(m_pTree->DragOver(PointOf(dst), true), wxDragCopy);
    EXPECT_EQ(m_pTree->GetDropHighlightItem(), dst);
    // Text without the prefix, a uri list of another host, files of two folders (with a message).
    CLastingModalHook hook;
    hook.Expect([&](wxDialog* pDialog) {
        auto* pBox = dynamic_cast<wxMessageDialog*>(pDialog);
        EXPECT_NE(pBox, nullptr);
        if (pBox != nullptr) {
            EXPECT_EQ(pBox->GetMessage(), "The dropped files lie in more than one folder. Drop the files of one "
                                          "folder at a time.");
        }
        return wxID_OK;
    });
    const CBrowserDropData::CReceived REFUSED[] = {
        TextOf("hello"), TextOf("QM"),
        [&] { CBrowserDropData::CReceived r; r.strUriList = "file://elsewhere" + P("files/a.txt") + "\r\n"; return r; }(),
        [&] { CBrowserDropData::CReceived r; r.strUriList = "file://" + P("files/a.txt") + "\r\nfile://" + P("src/sub") + "\r\n"; return r; }(),
    };
    for (const CBrowserDropData::CReceived& received : REFUSED) {
        ASSERT_TRUE(DropOn(dst, PrivateOf(EKind::FOLDER, P("src"))));
        EXPECT_FALSE(DropOn(dst, received)) << received.strText << received.strUriList;
        EXPECT_EQ(m_pTree->GetDropText(), "");
        EXPECT_EQ(m_pTree->GetDrop().nKind, EKind::NONE);
        EXPECT_FALSE(m_pTree->GetDropHighlightItem().IsOk());
    }
    PumpEvents(std::chrono::milliseconds(50));
    // Only the accepted drops opened a dialog.
    EXPECT_EQ(m_pRuns->m_lstSeen.size(), std::size(REFUSED));
    EXPECT_TRUE(hook.AllMet());
}

TEST_F(DragDropTest, LeftDropsPostTheirCommandsAfterTheDrag)
{
    const wxTreeItemId dst = Item({"Home", "dst"});
    const wxTreeItemId files = Item({"Home", "files"});
    // A tree folder: the file-type setup, with the dragged folder as source and the drop folder as
    // target; the selection stays where it was.
    m_pTree->SetSourceItem(Item({"Home", "src"}));
    ASSERT_TRUE(DropOn(dst, PrivateOf(EKind::FOLDER, P("src"))));
    EXPECT_TRUE(m_pRuns->m_lstSeen.empty()) << "posted, not run inside the drag";
    EXPECT_EQ(m_pTree->GetDropText(), "D" + P("src"));
    EXPECT_EQ(m_pTree->GetSelection(), files);
    ASSERT_TRUE(PumpUntil([&] { return m_pRuns->m_lstSeen.size() == 1; }, std::chrono::milliseconds(2000)));
    EXPECT_TRUE(m_pRuns->m_lstSeen[0].bFileTypes);
    EXPECT_FALSE(m_pRuns->m_lstSeen[0].bDelete);
    EXPECT_EQ(m_pRuns->m_lstSeen[0].strSource, P("src"));
    EXPECT_EQ(m_pRuns->m_lstSeen[0].strTarget, P("dst"));

    // Rows of the list, names holding ", " kept whole: the copy setup with the names.
    m_pFiles->SetSelKind(IBrowserState::SEL_FILES);
    ASSERT_TRUE(DropOn(dst, PrivateOf(EKind::NAMES, P("files"), {"a.txt", "x, y.txt"})));
    EXPECT_EQ(m_pTree->GetDropText(), "Fa.txt, x, y.txt");
    ASSERT_TRUE(PumpUntil([&] { return m_pRuns->m_lstSeen.size() == 2; }, std::chrono::milliseconds(2000)));
    const CSeen& copy = m_pRuns->m_lstSeen[1];
    EXPECT_FALSE(copy.bFileTypes);
    EXPECT_TRUE(copy.bFiles);
    EXPECT_EQ(copy.drop.lstNames, (std::vector<std::string>{"a.txt", "x, y.txt"}));
    EXPECT_EQ(copy.drop.strFolder, P("files"));
    EXPECT_EQ(copy.strTarget, P("dst"));
    // A drag from the list leaves the tree's source item alone.
    EXPECT_EQ(copy.strSource, P("src"));

    // Plain text from another program that starts with "QMR" is taken like ours.
    ASSERT_TRUE(DropOn(dst, TextOf("QMRFb.txt, c.txt")));
    ASSERT_TRUE(PumpUntil([&] { return m_pRuns->m_lstSeen.size() == 3; }, std::chrono::milliseconds(2000)));
    EXPECT_EQ(m_pRuns->m_lstSeen[2].drop.lstNames, (std::vector<std::string>{"b.txt", "c.txt"}));
    EXPECT_EQ(m_pRuns->m_lstSeen[2].drop.strFolder, P("files")) << "the tree's current folder";
}

TEST_F(DragDropTest, AFolderDroppedFromElsewhereIsTheSource)
{
    // The tree's source item is an older one; the drop did not start in this tree.
    m_pTree->SetSourceItem(Item({"Home", "files"}));
    const std::vector<CBrowserDropData::CReceived> FOREIGN = {
        TextOf("QMRD" + P("src")),
        [&] { CBrowserDropData::CReceived r; r.strUriList = "file://" + P("src") + "/\r\n"; return r; }(),
    };
    for (const CBrowserDropData::CReceived& received : FOREIGN) {
        ASSERT_TRUE(DropOn(Item({"Home", "dst"}), received));
        const size_t nBefore = m_pRuns->m_lstSeen.size();
        ASSERT_TRUE(PumpUntil([&] { return m_pRuns->m_lstSeen.size() == nBefore + 1; }, std::chrono::milliseconds(2000)));
        EXPECT_EQ(m_pRuns->m_lstSeen.back().strSource, P("src"));
        EXPECT_EQ(m_pRuns->m_lstSeen.back().drop.nKind, EKind::FOLDER);
    }
    // The tree naming a source item again ends it.
    m_pTree->SetSourceItem(Item({"Home", "files"}));
    EXPECT_EQ(m_doc.GetBrowserState()->GetSourcePath(), P("files"));
}

TEST_F(DragDropTest, DropOnTheDraggedFolderWarnsAndGoesOn)
{
    const wxTreeItemId src = Item({"Home", "src"});
    m_pTree->SetSourceItem(src);
    CLastingModalHook hook;
    size_t nRunsAtBox = 99;
    hook.Expect([&](wxDialog* pDialog) {
        auto* pBox = dynamic_cast<wxMessageDialog*>(pDialog);
        EXPECT_NE(pBox, nullptr);
        if (pBox != nullptr) {
            EXPECT_EQ(pBox->GetMessage(), "Warning you are trying to copy to the same directory.");
        }
        nRunsAtBox = m_pRuns->m_lstSeen.size();
        return wxID_OK;
    });
    ASSERT_TRUE(DropOn(src, PrivateOf(EKind::FOLDER, P("src"))));
    EXPECT_EQ(hook.GetShownCount(), 0) << "the box comes after the drag";
    ASSERT_TRUE(PumpUntil([&] { return m_pRuns->m_lstSeen.size() == 1; }, std::chrono::milliseconds(2000)));
    EXPECT_TRUE(hook.AllMet());
    EXPECT_EQ(nRunsAtBox, 0u) << "the warning first, then the dialog";
    EXPECT_EQ(m_pRuns->m_lstSeen[0].strTarget, P("src"));
}

TEST_F(DragDropTest, DropOnASubFolderOfTheDraggedFolderWarnsNamingIt)
{
    const wxTreeItemId src = Item({"Home", "src"});
    m_pTree->Expand(src);
    PumpEvents(std::chrono::milliseconds(30));
    const wxTreeItemId sub = Item({"Home", "src", "sub"});
    ASSERT_TRUE(sub.IsOk());
    m_pTree->SetSourceItem(src);
    CLastingModalHook hook;
    hook.Expect([&](wxDialog* pDialog) {
        auto* pBox = dynamic_cast<wxMessageDialog*>(pDialog);
        EXPECT_NE(pBox, nullptr);
        if (pBox != nullptr) {
            EXPECT_EQ(pBox->GetMessage(), "Warning you are trying to copy into a sub folder of the same directory: " +
                                              P("src/sub"));
        }
        return wxID_OK;
    });
    ASSERT_TRUE(DropOn(sub, PrivateOf(EKind::FOLDER, P("src"))));
    ASSERT_TRUE(PumpUntil([&] { return m_pRuns->m_lstSeen.size() == 1; }, std::chrono::milliseconds(2000)));
    EXPECT_TRUE(hook.AllMet());
    EXPECT_EQ(m_pRuns->m_lstSeen[0].strTarget, P("src/sub"));
    // A folder whose name only begins like the dragged one's is no sub folder: no box.
    MakeFolder(P("src2"));
    m_pTree->RefreshTree();
    PumpEvents(std::chrono::milliseconds(30));
    ASSERT_TRUE(DropOn(Item({"Home", "src2"}), PrivateOf(EKind::FOLDER, P("src"))));
    ASSERT_TRUE(PumpUntil([&] { return m_pRuns->m_lstSeen.size() == 2; }, std::chrono::milliseconds(2000)));
    EXPECT_EQ(hook.GetShownCount(), 1);
}

TEST_F(DragDropTest, DropHighlightLeavesEmptySpaceAndDiffersFromTheSelection)
{
    const wxTreeItemId dst = Item({"Home", "dst"});
    const wxTreeItemId files = Item({"Home", "files"});
    ASSERT_EQ(m_pTree->GetSelection(), files);
    m_pTree->SetFocus();
    m_pTree->DragEnter(CDriveView::DRAG_KEY_LEFT);
    ASSERT_EQ(m_pTree->DragOver(PointOf(dst), true), wxDragCopy);
    EXPECT_EQ(m_pTree->GetDropHighlightItem(), dst);
    m_pTree->Update();
    PumpEvents(std::chrono::milliseconds(100));
    // The colours behind the two labels as drawn on the screen.
    const auto colourAt = [&](const wxTreeItemId& item) {
        wxRect rc;
        EXPECT_TRUE(m_pTree->GetBoundingRect(item, rc, true));
        const wxPoint pt = m_pTree->ClientToScreen(wxPoint(rc.GetRight() - 1, rc.GetTop() + 1));
        wxScreenDC screen;
        wxColour colour;
        screen.GetPixel(pt, &colour);
        return colour;
    };
    const wxColour drop = colourAt(dst);
    const wxColour selected = colourAt(files);
    EXPECT_NE(drop, selected) << "the drop highlight looks like a second selection";
    EXPECT_NE(drop, m_pTree->GetBackgroundColour()) << "no drop highlight drawn";
    // Over empty space the highlight goes (the release there drops nothing); the last item
    // hovered stays the target.
    EXPECT_EQ(m_pTree->DragOver(wxPoint(10, m_pTree->GetClientSize().GetHeight() - 2), true), wxDragNone);
    EXPECT_FALSE(m_pTree->GetDropHighlightItem().IsOk());
    EXPECT_EQ(m_pTree->GetTargetItem(), dst);
    m_pTree->DragLeave();
}

TEST_F(DragDropTest, RightClickedTreeItemIsHighlightedWhileItsMenuIsOpen)
{
    const wxTreeItemId dst = Item({"Home", "dst"});
    wxTreeItemId highlighted;
    SetBrowserPopupHook([&](const std::vector<int>&) {
        highlighted = m_pTree->GetDropHighlightItem();
        return 0;
    });
    m_pTree->RightClickAt(PointOf(dst));
    SetBrowserPopupHook(nullptr);
    EXPECT_EQ(highlighted, dst);
    EXPECT_FALSE(m_pTree->GetDropHighlightItem().IsOk()) << "the highlight goes with the menu";
}

TEST_F(DragDropTest, RightDropMenu)
{
    const wxTreeItemId dst = Item({"Home", "dst"});
    struct CCase {
        int nChoice;
        bool bNames;
        int nRuns;       // setup runs after the choice
        int nEntries;    // entries added
        bool bFileTypes;
    } const CASES[] = {
        {ID_DROP_ADD_FILE_TYPES, false, 1, 0, true},
        {ID_DROP_ADD_FILE_TYPES, true, 1, 0, false},
        {ID_DROP_ADD_DEFAULT, true, 0, 1, false},
        {ID_DROP_ADD_ALL_DEFAULTS, false, 0, 1, false},
        {0, false, 0, 0, false},
    };
    for (const CCase& c : CASES) {
        CPopupAnswers popup(c.nChoice);
        const size_t nRuns = m_pRuns->m_lstSeen.size();
        const int nEntries = m_doc.GetEntryCount();
        const CBrowserDropData::CReceived received =
            c.bNames ? PrivateOf(EKind::NAMES, P("files"), {"a.txt"}) : PrivateOf(EKind::FOLDER, P("src"));
        ASSERT_TRUE(DropOn(dst, received, CDriveView::DRAG_KEY_RIGHT));
        EXPECT_TRUE(popup.m_lstAsked.empty()) << "the menu comes after the drag";
        ASSERT_TRUE(PumpUntil([&] { return !popup.m_lstAsked.empty(); }, std::chrono::milliseconds(2000)));
        PumpEvents(std::chrono::milliseconds(50));
        EXPECT_EQ(popup.m_lstAsked[0], (std::vector<int>{1000, 1001, 1002})) << c.nChoice;
        EXPECT_EQ(m_pRuns->m_lstSeen.size(), nRuns + static_cast<size_t>(c.nRuns)) << c.nChoice;
        if (c.nRuns == 1) {
            EXPECT_EQ(m_pRuns->m_lstSeen.back().bFileTypes, c.bFileTypes) << c.nChoice;
        }
        ASSERT_EQ(m_doc.GetEntryCount(), nEntries + c.nEntries) << c.nChoice;
        if (c.nEntries == 1) {
            // Add Default after a drop of rows: their folder is the source, the drop folder the target.
            const CDirCopy& entry = m_doc.GetEntry(m_doc.GetEntryCount() - 1);
            EXPECT_EQ(entry.m_strSource, c.bNames ? P("files") : P("src"));
            EXPECT_EQ(entry.m_strDest, P("dst"));
            // "Add *.* with defaults" adds every type; Add Default the default types.
            EXPECT_EQ(entry.m_lstProcess, (c.nChoice == ID_DROP_ADD_ALL_DEFAULTS ? std::vector<std::string>{"*.*"}
                                                                                 : std::vector<std::string>{"*.Default"}));
        }
    }
}

TEST_F(DragDropTest, TheButtonAtTheEnterMakesTheDrop)
{
    // Another program's drag of one folder, as GTK delivers it: the enter with the pointer's state,
    // a move onto dst, the leave (the button is up by then), then the drop target's drop (a move
    // to the drop point) and its data. Only a right button known at the enter opens the menu; a
    // drag whose button is not known is a left drop.
    const wxTreeItemId dst = Item({"Home", "dst"});
    struct CCase {
        uint32_t dwKeysAtEnter;
        bool bMenu;
    } const CASES[] = {
        {CDriveView::DRAG_KEY_LEFT, false},
        {CDriveView::DRAG_KEY_RIGHT, true},
        {CDriveView::DRAG_KEY_RIGHT | CDriveView::DRAG_KEY_SHIFT, true},
        {CDriveView::DRAG_KEY_SHIFT, false},
        {0, false},
    };
    CBrowserDropData::CReceived received;
    received.strUriList = "file://" + P("src") + "\r\n";
    for (const CCase& c : CASES) {
        CPopupAnswers popup(0);
        const size_t nRuns = m_pRuns->m_lstSeen.size();
        m_pTree->DragEnter(c.dwKeysAtEnter);
        ASSERT_EQ(m_pTree->DragOver(PointOf(dst), true), wxDragCopy);
        m_pTree->DragLeave();
        ASSERT_EQ(m_pTree->DragOver(PointOf(dst), true), wxDragCopy);
        ASSERT_TRUE(m_pTree->Drop(received)) << c.dwKeysAtEnter;
        if (c.bMenu) {
            ASSERT_TRUE(PumpUntil([&] { return !popup.m_lstAsked.empty(); }, std::chrono::milliseconds(2000)))
                << c.dwKeysAtEnter;
            PumpEvents(std::chrono::milliseconds(50));
            EXPECT_EQ(m_pRuns->m_lstSeen.size(), nRuns) << "the menu was dismissed: " << c.dwKeysAtEnter;
        } else {
            ASSERT_TRUE(PumpUntil([&] { return m_pRuns->m_lstSeen.size() == nRuns + 1; },
                                  std::chrono::milliseconds(2000)))
                << c.dwKeysAtEnter;
            EXPECT_TRUE(popup.m_lstAsked.empty()) << c.dwKeysAtEnter;
            EXPECT_TRUE(m_pRuns->m_lstSeen.back().bFileTypes) << c.dwKeysAtEnter;
            EXPECT_EQ(m_pRuns->m_lstSeen.back().strSource, P("src")) << c.dwKeysAtEnter;
        }
    }
}

TEST_F(DragDropTest, HoverOpensAClosedFolderAfterTwoSeconds)
{
    const wxTreeItemId dst = Item({"Home", "dst"});
    ASSERT_FALSE(m_pTree->IsExpanded(dst));
    m_pTree->DragEnter(CDriveView::DRAG_KEY_LEFT);
    ASSERT_EQ(m_pTree->DragOver(PointOf(dst), true), wxDragCopy);
    EXPECT_TRUE(m_pTree->IsHoverTimerRunning());
    EXPECT_EQ(m_pTree->GetHover().GetTicks(), 1);
    PumpEvents(std::chrono::milliseconds(1300));
    EXPECT_FALSE(m_pTree->IsExpanded(dst)) << "one second is not enough";
    EXPECT_TRUE(PumpUntil([&] { return m_pTree->IsExpanded(dst); }, std::chrono::milliseconds(1500)));
    EXPECT_FALSE(m_pTree->IsHoverTimerRunning());
    // Leaving stops the count, takes the highlight away and keeps the selection.
    m_pTree->DragOver(PointOf(Item({"Home", "src"})), true);
    EXPECT_TRUE(m_pTree->IsHoverTimerRunning());
    m_pTree->DragLeave();
    EXPECT_FALSE(m_pTree->IsHoverTimerRunning());
    EXPECT_EQ(m_pTree->GetHover().GetTicks(), 0);
    EXPECT_FALSE(m_pTree->GetDropHighlightItem().IsOk());
    EXPECT_EQ(m_pTree->GetSelection(), Item({"Home", "files"}));
    EXPECT_EQ(m_pTree->GetDragKeyState(), 0u);
}

TEST_F(DragDropTest, TreeRightClickMenuAndDelete)
{
    const wxTreeItemId dst = Item({"Home", "dst"});
    {
        // "Delete Folder Setup" on a folder that is not selected: the dialog gets that folder.
        CPopupAnswers popup(ID_TREE_DELETE_SETUP);
        m_pTree->RightClickAt(PointOf(dst));
        ASSERT_EQ(popup.m_lstAsked.size(), 1u);
        EXPECT_EQ(popup.m_lstAsked[0], (std::vector<int>{1003}));
        ASSERT_EQ(m_pRuns->m_lstSeen.size(), 1u);
        const CSeen& seen = m_pRuns->m_lstSeen[0];
        EXPECT_TRUE(seen.bFileTypes && seen.bDelete && seen.bTreeDeleteMode);
        EXPECT_FALSE(seen.bListDeleteMode);
        EXPECT_EQ(seen.strMenuOrSelected, P("dst"));
        EXPECT_FALSE(m_pTree->IsDeleteMode());
        // "My Computer" and empty space have no menu.
        m_pTree->RightClickAt(PointOf(m_pTree->GetRootItemShown()));
        m_pTree->RightClickAt(wxPoint(10, m_pTree->GetClientSize().GetHeight() - 2));
        EXPECT_EQ(popup.m_lstAsked.size(), 1u);
    }
    {
        // A menu dismissed without a choice forgets its folder: Delete acts on the selection.
        CPopupAnswers popup(0);
        m_pTree->RightClickAt(PointOf(dst));
        EXPECT_FALSE(m_pTree->GetMenuItem().IsOk());
    }
    m_pTree->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return m_pTree->HasTreeFocus(); }, std::chrono::milliseconds(1000)));
    m_doc.OnCommand(ID_EDIT_DELETE);
    ASSERT_EQ(m_pRuns->m_lstSeen.size(), 2u);
    EXPECT_TRUE(m_pRuns->m_lstSeen[1].bTreeDeleteMode);
    EXPECT_EQ(m_pRuns->m_lstSeen[1].strMenuOrSelected, P("files"));
    EXPECT_FALSE(m_pTree->IsDeleteMode());
    // Delete with "My Computer" selected opens no delete dialog (it has no folder to delete).
    m_pTree->SelectItem(m_pTree->GetRootItemShown());
    PumpEvents(std::chrono::milliseconds(50));
    m_doc.OnCommand(ID_EDIT_DELETE);
    EXPECT_EQ(m_pRuns->m_lstSeen.size(), 2u);
    EXPECT_FALSE(m_pTree->IsDeleteMode());
}

TEST_F(DragDropTest, ListRightClickMenuAndDeletePerFocusedPane)
{
    ASSERT_EQ(m_pFiles->GetRowCount(), 4);
    const int nA = Row("a.txt");
    const int nB = Row("b.txt");
    {
        // A real right click on a row: the row is selected, the menu comes at the release.
        CPopupAnswers popup(ID_LIST_DELETE_SETUP);
        const wxRect rc = m_pFiles->GetRowRect(nB);
        wxUIActionSimulator sim;
        sim.MouseMove(m_pFiles->ClientToScreen(wxPoint(rc.GetLeft() + 30, rc.GetTop() + rc.GetHeight() / 2)));
        PumpEvents(std::chrono::milliseconds(30));
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        ASSERT_TRUE(PumpUntil([&] { return !m_pRuns->m_lstSeen.empty(); }, std::chrono::milliseconds(2000)));
        EXPECT_EQ(popup.m_lstAsked[0], (std::vector<int>{1004}));
        const CSeen& seen = m_pRuns->m_lstSeen[0];
        EXPECT_TRUE(!seen.bFileTypes && seen.bDelete && seen.bListDeleteMode && seen.bFiles);
        EXPECT_FALSE(seen.bTreeDeleteMode);
        EXPECT_EQ(seen.lstSelectedNames, (std::vector<std::string>{"b.txt"}));
        EXPECT_FALSE(m_pFiles->IsDeleteMode());
    }
    // Delete with the list focused: the list's selection; the tree does nothing.
    m_pFiles->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return m_pFiles->HasFocusFlag(); }, std::chrono::milliseconds(1000)));
    m_pFiles->Select(nA);
    m_doc.OnCommand(ID_EDIT_DELETE);
    ASSERT_EQ(m_pRuns->m_lstSeen.size(), 2u);
    EXPECT_FALSE(m_pRuns->m_lstSeen[1].bFileTypes);
    EXPECT_EQ(m_pRuns->m_lstSeen[1].lstSelectedNames, (std::vector<std::string>{"a.txt", "b.txt"}));
    // Nothing selected: nothing happens.
    m_pFiles->SelectAll(false);
    m_doc.OnCommand(ID_EDIT_DELETE);
    EXPECT_EQ(m_pRuns->m_lstSeen.size(), 2u);
}

TEST_F(DragDropTest, KeyboardSelectionIsCheckedBeforeDelete)
{
    m_pFiles->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return m_pFiles->HasFocusFlag(); }, std::chrono::milliseconds(1000)));
    // Files chosen with the keyboard after the kind was folders: the dialog is told files.
    m_pFiles->SetSelKind(IBrowserState::SEL_FOLDERS);
    m_pFiles->Select(Row("a.txt"));
    m_pFiles->Select(Row("c.txt"));
    m_doc.OnCommand(ID_EDIT_DELETE);
    ASSERT_EQ(m_pRuns->m_lstSeen.size(), 1u);
    EXPECT_TRUE(m_pRuns->m_lstSeen[0].bFiles);
    // A folder and a file together: no dialog, by Delete or by the menu, but the selection
    // warning as for the mouse, and the list refilled with nothing selected.
    CLastingModalHook hook;
    for (int n = 0; n < 3; ++n) {
        hook.Expect([&](wxDialog* pDialog) {
            EXPECT_EQ(pDialog->GetTitle(), "Selection Warning.");
            return wxID_OK;
        });
    }
    m_pFiles->Select(Row("a.txt"));
    m_pFiles->Select(Row("folder"));
    m_doc.OnCommand(ID_EDIT_DELETE);
    EXPECT_EQ(hook.GetShownCount(), 1);
    EXPECT_EQ(m_pFiles->GetSelectedCount(), 0);
    EXPECT_EQ(m_pFiles->GetSelKind(), IBrowserState::SEL_NONE);
    m_pFiles->Select(Row("a.txt"));
    m_pFiles->Select(Row("folder"));
    m_pFiles->SendDeleteSetup();
    EXPECT_EQ(hook.GetShownCount(), 2);
    // The menu key on a mixed selection: the warning instead of the menu.
    CPopupAnswers popup(ID_LIST_DELETE_SETUP);
    m_pFiles->Select(Row("a.txt"));
    m_pFiles->Select(Row("folder"));
    m_pFiles->ContextMenuFromKeyboard();
    EXPECT_EQ(hook.GetShownCount(), 3);
    EXPECT_TRUE(popup.m_lstAsked.empty());
    EXPECT_EQ(m_pRuns->m_lstSeen.size(), 1u);
}

TEST_F(DragDropTest, KeyboardOpensFoldersGoesUpAndSelectsAll)
{
    const wxTreeItemId files = Item({"Home", "files"});
    m_pFiles->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return m_pFiles->HasFocusFlag(); }, std::chrono::milliseconds(1000)));
    wxUIActionSimulator sim;
    // Enter on a folder row opens it, as the double click does; on a file it does nothing.
    m_pFiles->SetFocusedItem(Row("a.txt"));
    sim.Char(WXK_RETURN);
    PumpEvents(std::chrono::milliseconds(100));
    EXPECT_EQ(m_pTree->GetSelection(), files);
    m_pFiles->SetFocusedItem(Row("folder"));
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return m_pTree->GetSelection() == Item({"Home", "files", "folder"}); },
                          std::chrono::milliseconds(1000)));
    // Backspace and Alt+Up go to the parent folder.
    m_pFiles->SetFocus();
    PumpEvents(std::chrono::milliseconds(50));
    sim.Char(WXK_BACK);
    ASSERT_TRUE(PumpUntil([&] { return m_pTree->GetSelection() == files; }, std::chrono::milliseconds(1000)));
    m_pFiles->SetFocus();
    PumpEvents(std::chrono::milliseconds(50));
    sim.Char(WXK_UP, wxMOD_ALT);
    ASSERT_TRUE(PumpUntil([&] { return m_pTree->GetSelection() == Item({"Home"}); }, std::chrono::milliseconds(1000)));
    // Ctrl+A selects every row.
    m_pTree->SelectItem(files);
    PumpEvents(std::chrono::milliseconds(50));
    m_pFiles->SetFocus();
    PumpEvents(std::chrono::milliseconds(50));
    sim.Char('A', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return m_pFiles->GetSelectedCount() == m_pFiles->GetRowCount(); },
                          std::chrono::milliseconds(1000)));
    EXPECT_EQ(m_pFiles->GetRowCount(), 4);
}

TEST_F(DragDropTest, ATypedPathSelectsItsFolder)
{
    // Down through folders never opened; "~" is the home folder; a trailing "/" is fine.
    EXPECT_TRUE(m_pTree->SelectTypedPath(P("src/sub")));
    EXPECT_EQ(m_pTree->GetSelection(), Item({"Home", "src", "sub"}));
    EXPECT_EQ(m_pTree->GetCurrentPath(), P("src/sub"));
    EXPECT_TRUE(m_pTree->SelectTypedPath("~/dst/inner/"));
    EXPECT_EQ(m_pTree->GetSelection(), Item({"Home", "dst", "inner"}));
    // No such folder: a message, the selection stays.
    CLastingModalHook hook;
    hook.Expect([&](wxDialog* pDialog) {
        auto* pBox = dynamic_cast<wxMessageDialog*>(pDialog);
        EXPECT_NE(pBox, nullptr);
        if (pBox != nullptr) {
            EXPECT_EQ(pBox->GetMessage(), "There is no folder " + P("nothing") + " in the tree.");
        }
        return wxID_OK;
    });
    EXPECT_FALSE(m_pTree->SelectTypedPath(P("nothing")));
    EXPECT_TRUE(hook.AllMet());
    EXPECT_EQ(m_pTree->GetSelection(), Item({"Home", "dst", "inner"}));
}

TEST_F(DragDropTest, SelectionWarningRefillsTheList)
{
    const int nA = Row("a.txt");
    const int nB = Row("b.txt");
    const int nFolder = Row("folder");
    m_pFiles->Select(nA);
    m_pFiles->Select(nB);
    EXPECT_TRUE(m_pFiles->CheckSelection(-1, false));
    EXPECT_EQ(m_pFiles->GetSelKind(), IBrowserState::SEL_FILES);
    EXPECT_EQ(m_pFiles->BuildNames(), "a.txt, b.txt");
    // A plain click on the folder flips the kind, no box.
    EXPECT_FALSE(m_pFiles->CheckSelection(nFolder, false));
    EXPECT_EQ(m_pFiles->GetSelKind(), IBrowserState::SEL_FOLDERS);
    m_pFiles->SetSelKind(IBrowserState::SEL_FILES);
    // Ctrl-click on the folder: the warning, then the list refilled with nothing selected.
    CLastingModalHook hook;
    hook.Expect([&](wxDialog* pDialog) {
        auto* pBox = dynamic_cast<wxMessageDialog*>(pDialog);
        EXPECT_NE(pBox, nullptr);
        if (pBox != nullptr) {
            EXPECT_EQ(pBox->GetTitle(), "Selection Warning.");
            EXPECT_EQ(pBox->GetMessage(), "Files and folders can not be selected at the same time.  See help topic "
                                          "\"Selection Error\".");
        }
        return wxID_OK;
    });
    EXPECT_FALSE(m_pFiles->CheckSelection(nFolder, true));
    EXPECT_TRUE(hook.AllMet());
    EXPECT_EQ(m_pFiles->GetSelectedCount(), 0);
    EXPECT_EQ(m_pFiles->GetRowCount(), 4);
    EXPECT_EQ(m_pFiles->GetSelKind(), IBrowserState::SEL_NONE);
}

TEST_F(DragDropTest, DragNearTheTopOrBottomRowScrollsALine)
{
    // Enough folders that the tree scrolls.
    for (int n = 0; n < 80; ++n)
        MakeFolder(P("many/f" + std::to_string(100 + n)));
    m_pTree->RefreshTree();
    PumpEvents(std::chrono::milliseconds(30));
    const wxTreeItemId many = Item({"Home", "many"});
    ASSERT_TRUE(many.IsOk());
    m_pTree->Expand(many);
    PumpEvents(std::chrono::milliseconds(30));
    const int nBottom = m_pTree->GetClientSize().GetHeight();
    const auto viewY = [&] {
        int nX = 0, nY = 0;
        m_pTree->GetViewStart(&nX, &nY);
        return nY;
    };
    ASSERT_EQ(viewY(), 0);
    m_pTree->DragEnter(CDriveView::DRAG_KEY_LEFT);
    EXPECT_EQ(m_pTree->DragScroll(wxPoint(20, nBottom / 2)), EDragScroll::NONE);
    EXPECT_EQ(m_pTree->DragScroll(wxPoint(20, nBottom - 2)), EDragScroll::LINE_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return viewY() > 0; }, std::chrono::milliseconds(1000)));
    const int nDown = viewY();
    EXPECT_EQ(m_pTree->DragScroll(wxPoint(20, 2)), EDragScroll::LINE_UP);
    ASSERT_TRUE(PumpUntil([&] { return viewY() < nDown; }, std::chrono::milliseconds(1000)));
    EXPECT_EQ(viewY(), 0);
    // Held in the bottom row without moving, the tree goes on scrolling; the leave stops it.
    EXPECT_EQ(m_pTree->DragScroll(wxPoint(20, nBottom - 2)), EDragScroll::LINE_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return viewY() >= 4 * nDown; }, std::chrono::milliseconds(3000))) << viewY();
    m_pTree->DragLeave();
    const int nStopped = viewY();
    PumpEvents(std::chrono::milliseconds(300));
    EXPECT_EQ(viewY(), nStopped);
}
