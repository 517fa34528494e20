// The browser tree: first fill, lazy filling, the current folder, navigation, look-ups by path.
#include "browser/CShellPidl.h"
#include "browser/ShellFlags.h"

#include "CShellTreeFixture.h"
#include "TestFiles.h"

#include <unistd.h>

namespace {

using ShellTree = CShellTreeFixture;

TEST_F(ShellTree, StartStateShowsMyComputerOpenAndSelected)
{
    m_tree.InitialFill();
    EXPECT_EQ(Texts(TREE_NONE), (std::vector<std::string>{"My Computer", "Home", "Projects"}));
    const TreeItemId root = m_tree.GetRootItem();
    EXPECT_TRUE(m_model.IsExpanded(root));
    EXPECT_EQ(m_model.GetSelection(), root);
    EXPECT_EQ(m_tree.GetCurrentPath(), "My Computer");
    // The whole list is compared, so the first fill must report the selection exactly once.
    EXPECT_EQ(m_lstSelected, std::vector<std::string>{"My Computer"});
    EXPECT_EQ(Texts(root), (std::vector<std::string>{"File System (/)", DataText(), UsbText()}));

    // The records: the drive's folder is "My Computer", its lists name it from the desktop down.
    const ShellNodeData* pData = m_model.GetNode(DataItem());
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->parentFolder->GetKind(), CShellFolder::EKind::MY_COMPUTER);
    EXPECT_EQ(CShellPidl::ItemPayload(pData->relativeId.Get()), m_strData);
    // Two items: one for "My Computer", then one for the drive.
    EXPECT_EQ(CShellPidl::ItemCount(pData->absoluteId.Get()), 2u);
    EXPECT_EQ(pData->strPath, m_strData);
    // The root has no path on disk, so its record stays empty; the "My Computer" that
    // GetCurrentPath returns is a display text, not this field.
    EXPECT_EQ(m_model.GetNode(root)->strPath, "");

    // Icons and expand buttons.
    struct CLook {
        TreeItemId item;
        const char* pszIcon;
        const char* pszOpen;
        // Whether an expand button shows. It is known before any child is read: Home has it here
        // although it was never opened.
        bool bChildren;
    };
    const CLook looks[] = {
        {root, "computer", "computer", true},
        {DataItem(), "drive-harddisk", "drive-harddisk", true},
        {Item({"My Computer", UsbText()}), "drive-harddisk", "drive-harddisk", false},   // empty
        {Item({"Home"}), "user-home", "user-home", true},
        {Item({"Projects"}), "folder", "folder-open", true},
    };
    for (const CLook& l : looks) {
        const CTreeItemLook* pLook = m_model.GetLook(l.item);
        ASSERT_NE(pLook, nullptr) << l.pszIcon;
        EXPECT_EQ(pLook->strIcon, l.pszIcon);
        EXPECT_EQ(pLook->strOpenIcon, l.pszOpen);
        EXPECT_EQ(pLook->bHasChildren, l.bChildren) << l.pszIcon;
    }
}

TEST_F(ShellTree, ANodeIsReadOnceWhenItOpens)
{
    m_tree.InitialFill();
    const TreeItemId home = Item({"Home"});
    EXPECT_EQ(m_model.GetFirstChild(home), TREE_NONE);   // nothing read before it opens
    m_model.Expand(home);
    // The first fill shows hidden folders too, in the shell order.
    EXPECT_EQ(Texts(home), (std::vector<std::string>{".config", "Desktop", "docs", "music"}));
    const size_t nItems = m_model.GetCount();

    MakeFolder(m_strHome + "/added");
    m_model.Collapse(home);
    m_model.Expand(home);
    // The count stays the same although "added" is now on disk. Only a Refresh brings new folders
    // into a level that was already read.
    EXPECT_EQ(m_model.GetCount(), nItems);   // opening it again reads nothing
}

TEST_F(ShellTree, SelectingAFolderFillsItAndMakesItCurrent)
{
    m_tree.InitialFill();
    // docs has no item until Home has been read, so the lambda expands Home first and looks docs
    // up afterwards.
    const TreeItemId docs = [&] {
        m_model.Expand(Item({"Home"}));
        return Item({"Home", "docs"});
    }();
    m_model.SelectItem(docs);
    EXPECT_EQ(m_tree.GetCurrentPath(), m_strHome + "/docs");
    EXPECT_EQ(Texts(docs), (std::vector<std::string>{"x", "y"}));   // there for navigation
    // Filled and open are separate states: selecting reads the children and marks the item as
    // expanded once, but leaves it closed.
    EXPECT_TRUE(m_model.IsExpandedOnce(docs));
    EXPECT_FALSE(m_model.IsExpanded(docs));
    EXPECT_EQ(m_lstSelected.back(), "docs");

    // Selecting the item later, or opening it, does not read it again.
    MakeFolder(m_strHome + "/docs/z");
    // Moves the selection away, so that the Expand below meets a docs folder that is filled but
    // neither selected nor open. The new folder z must not appear.
    m_model.SelectItem(m_tree.GetRootItem());
    EXPECT_EQ(m_tree.GetCurrentPath(), "My Computer");
    m_model.Expand(docs);
    EXPECT_EQ(Texts(docs), (std::vector<std::string>{"x", "y"}));

    // A selected folder that vanished keeps the previous current path; the list is still told.
    m_model.SelectItem(DataItem());
    // Gives a known current path that differs from docs, so the check after the removal can tell
    // "kept" from "changed". No Refresh runs in between, so the docs item is still there to
    // select.
    EXPECT_EQ(m_tree.GetCurrentPath(), m_strData);
    RemoveTree(m_strHome + "/docs");
    m_model.SelectItem(docs);
    EXPECT_EQ(m_tree.GetCurrentPath(), m_strData);
    EXPECT_EQ(m_lstSelected.back(), "docs");
}

// Navigate takes a row of the file list, a parent folder with a relative id, and looks for it
// among the children of the selected item. The selection therefore has to be put back on the data
// drive before the next group of look-ups.
TEST_F(ShellTree, NavigationSelectsAChildOfTheSelectedFolderOnly)
{
    m_tree.InitialFill();
    const TreeItemId data = DataItem();
    m_model.SelectItem(data);
    EXPECT_EQ(Texts(data), (std::vector<std::string>{"A", "B", "C"}));
    // A/B is in the tree too, before data/B in pre-order.
    m_model.Expand(Item({"My Computer", DataText(), "A"}));
    // With this item present the pre-order is A, A/B, B, C, so a search through the whole subtree
    // by name would stop at A/B instead of B.
    ASSERT_NE(Item({"My Computer", DataText(), "A", "B"}), TREE_NONE);
    m_model.SelectItem(data);

    auto Row = [&](const std::string& strName) {
        ShellItemRef row;
        // The node's parentFolder is the folder that holds the drive, "My Computer". Binding it to
        // the drive's relative id gives the drive's own folder, which is the parent of the rows in
        // its list.
        row.parentFolder = m_model.GetNode(data)->parentFolder->BindToObject(m_model.GetNode(data)->relativeId.Get());
        row.relativeId = CShellPidl::MakeItem(strName);
        return row;
    };
    EXPECT_TRUE(m_tree.Navigate(Row("B")));
    EXPECT_EQ(m_model.GetSelection(), Item({"My Computer", DataText(), "B"}));
    EXPECT_EQ(m_tree.GetCurrentPath(), m_strData + "/B");

    m_model.SelectItem(data);
    EXPECT_FALSE(m_tree.Navigate(Row("file.txt")));   // a file selects nothing
    EXPECT_FALSE(m_tree.Navigate(Row("b")));          // names are case-sensitive
    EXPECT_FALSE(m_tree.Navigate(Row("deep")));       // deeper folders are not children
    EXPECT_EQ(m_model.GetSelection(), data);

    // The drives, from "My Computer".
    m_model.SelectItem(m_tree.GetRootItem());
    ShellItemRef drive;
    // No binding here: a drive's row sits directly in "My Computer", and its id holds the whole
    // mount path, not just a name.
    drive.parentFolder = m_model.GetNode(data)->parentFolder;
    drive.relativeId = CShellPidl::MakeItem(m_strUsb);
    EXPECT_TRUE(m_tree.Navigate(drive));
    EXPECT_EQ(m_tree.GetCurrentPath(), m_strUsb);
}

TEST_F(ShellTree, FindItemByPath)
{
    m_tree.InitialFill();
    m_model.Expand(DataItem());
    m_model.Expand(Item({"My Computer", DataText(), "A"}));
    const TreeItemId data = DataItem();
    struct CCase {
        std::string strPath;
        TreeItemId expected;
    };
    // Built after the two Expand calls, because Item looks the handles up at once. In a level that
    // was read, a name that is not found gives TREE_NONE; a drive that was never opened answers
    // for everything below it. A drive matches whole path parts only: with one at /mnt/data,
    // /mnt/database belongs to "File System (/)".
    const std::vector<CCase> cases = {
        {m_strData, data},
        {m_strData + "/", data},
        {m_strData + "/A", Item({"My Computer", DataText(), "A"})},
        {m_strData + "/A/B", Item({"My Computer", DataText(), "A", "B"})},
        {m_strData + "/A/B/deep", TREE_NONE},           // A/B has no children in the tree yet
        {m_strData + "/a", TREE_NONE},                  // case-sensitive
        {m_strData + "/missing", TREE_NONE},
        {m_strUsb + "/never/opened", Item({"My Computer", UsbText()})},   // a drive never opened
        {"/usr/share", Item({"My Computer", "File System (/)"})},
        {m_strData + "base", Item({"My Computer", "File System (/)"})},   // not below the data drive
        {"relative", TREE_NONE},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(m_tree.FindItemByPath(c.strPath), c.expected) << c.strPath;
}

TEST_F(ShellTree, ItemPaths)
{
    m_tree.InitialFill();
    m_model.Expand(DataItem());
    // A marker value: a failed call must leave the caller's string untouched.
    std::string strPath = "unchanged";
    EXPECT_FALSE(m_tree.TreeItemPath(m_tree.GetRootItem(), strPath));
    EXPECT_FALSE(m_tree.TreeItemPath(TREE_NONE, strPath));
    EXPECT_EQ(strPath, "unchanged");
    ASSERT_TRUE(m_tree.TreeItemPath(Item({"My Computer", DataText(), "C"}), strPath));
    EXPECT_EQ(strPath, m_strData + "/C");
    ASSERT_TRUE(m_tree.TreeItemPath(Item({"Home"}), strPath));
    EXPECT_EQ(strPath, m_strHome);
    RemoveTree(m_strData + "/C");
    // The item is still in the tree, since no Refresh ran, but the call fails because the folder
    // is gone from disk.
    EXPECT_FALSE(m_tree.TreeItemPath(Item({"My Computer", DataText(), "C"}), strPath));
}

TEST_F(ShellTree, NamesThatAreNotUtf8StayBytes)
{
    // Not valid UTF-8: the byte e9 would need continuation bytes but a space follows, and ff never
    // occurs in UTF-8.
    const std::string strName = "caf\xe9 \xff";
    MakeFolder(m_strData + "/" + strName + "/inner");
    m_tree.InitialFill();
    m_model.Expand(DataItem());
    const TreeItemId item = Item({"My Computer", DataText(), strName});
    ASSERT_NE(item, TREE_NONE);
    EXPECT_EQ(m_model.GetNode(item)->strPath, m_strData + "/" + strName);
    // Selecting also fills the item, which the two checks for "inner" below depend on.
    m_model.SelectItem(item);
    EXPECT_EQ(m_tree.GetCurrentPath(), m_strData + "/" + strName);
    EXPECT_EQ(Texts(item), std::vector<std::string>{"inner"});
    EXPECT_EQ(m_tree.FindItemByPath(m_strData + "/" + strName + "/inner"), Item({"My Computer", DataText(), strName, "inner"}));
}

TEST_F(ShellTree, LongNamesAreNotCut)
{
    // 255 bytes is the usual limit for one file name on Linux. With the "/" and the drive's path
    // in front, the full path passes 259 bytes.
    const std::string strName(255, 'L');
    MakeFolder(m_strData + "/" + strName);
    m_tree.InitialFill();
    m_model.Expand(DataItem());
    const TreeItemId item = Item({"My Computer", DataText(), strName});
    ASSERT_NE(item, TREE_NONE);
    EXPECT_EQ(m_model.GetNode(item)->strText.size(), 255u);
    EXPECT_GT(m_model.GetNode(item)->strPath.size(), 259u);
}

} // namespace

// Unlike FindItemByPath, RevealPath reads and opens the levels it passes, so it reaches folders
// that had no item before the call.
TEST_F(ShellTree, RevealPathOpensTheWayDownToATypedFolder)
{
    MakeFolder(m_strData + "/deep/er/est");
    m_tree.InitialFill();
    struct CCase {
        std::string strPath;
        // Texts instead of handles, because the items do not exist until RevealPath has run. The
        // cases share one tree, so later ones meet levels that the first has already opened.
        std::vector<std::string> lstItem;   // empty: none
    };
    const CCase cases[] = {
        {m_strData + "/deep/er/est", {"My Computer", DataText(), "deep", "er", "est"}},
        {m_strData + "/deep/er/", {"My Computer", DataText(), "deep", "er"}},   // a trailing "/"
        {m_strData + "//deep", {"My Computer", DataText(), "deep"}},            // doubled "/"
        {m_strData, {"My Computer", DataText()}},
        {m_strData + "/deep/missing", {}},
        {"relative/path", {}},
        {"", {}},
    };
    for (const CCase& c : cases) {
        const TreeItemId item = m_tree.RevealPath(c.strPath);
        if (c.lstItem.empty()) {
            EXPECT_EQ(item, TREE_NONE) << c.strPath;
            continue;
        }
        EXPECT_EQ(item, Item(c.lstItem)) << c.strPath;
        // Item gives TREE_NONE for a way it cannot find, so without this line two failed look-ups
        // would compare as equal and pass.
        EXPECT_NE(item, TREE_NONE) << c.strPath;
    }
    // The way down is open; the folder itself is not selected by the look-up.
    EXPECT_TRUE(m_model.IsExpanded(Item({"My Computer", DataText(), "deep"})));
    EXPECT_EQ(m_model.GetSelection(), m_tree.GetRootItem());
}

TEST_F(ShellTree, LinkedFoldersCarryTheLinkEmblem)
{
    MakeFolder(m_strData + "/real/inside");
    // The link has to exist before the drive is expanded, as a level is read only once. A link to
    // a folder is listed like a folder, under its own name.
    ASSERT_EQ(::symlink((m_strData + "/real").c_str(), (m_strData + "/linked").c_str()), 0);
    m_tree.InitialFill();
    m_model.Expand(DataItem());
    const CTreeItemLook* pLinked = m_model.GetLook(Item({"My Computer", DataText(), "linked"}));
    const CTreeItemLook* pReal = m_model.GetLook(Item({"My Computer", DataText(), "real"}));
    ASSERT_NE(pLinked, nullptr);
    ASSERT_NE(pReal, nullptr);
    EXPECT_EQ(pLinked->strEmblem, "emblem-symbolic-link");
    EXPECT_EQ(pReal->strEmblem, "");
    // Drives and the fixed objects carry none.
    EXPECT_EQ(m_model.GetLook(DataItem())->strEmblem, "");
}
