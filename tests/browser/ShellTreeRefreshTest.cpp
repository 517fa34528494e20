// Refresh: folders and drives that come and go while the tree keeps its place.
#include "CShellTreeFixture.h"
#include "TestFiles.h"

#include <algorithm>

namespace {

using ShellTreeRefresh = CShellTreeFixture;

TEST_F(ShellTreeRefresh, OpenFoldersGainNewSubFoldersInTheOrderOfTheFirstFill)
{
    MakeFolder(m_strData + "/C/c1");
    m_tree.InitialFill();
    m_model.Expand(DataItem());
    const TreeItemId c = Item({"My Computer", DataText(), "C"});
    m_model.SelectItem(c);   // filled, not open
    m_lstSelected.clear();

    MakeFolder(m_strData + "/a");
    MakeFolder(m_strData + "/W");
    MakeFolder(m_strData + "/.hidden");
    WriteFile(m_strData + "/new-file.txt", "x");
    MakeFolder(m_strData + "/C/c2");   // C is not open: not read again
    m_tree.Refresh();

    // The order of the first fill (ASCII case folded, ties by bytes) after an insertion too, so that
    // F5 never reorders a level: "A" and "a", then "B", "C", "W".
    EXPECT_EQ(Texts(DataItem()), (std::vector<std::string>{"A", "a", "B", "C", "W"}));
    EXPECT_EQ(Texts(c), std::vector<std::string>{"c1"});
    // The selection stays, and the file list is told again.
    EXPECT_EQ(m_model.GetSelection(), c);
    EXPECT_EQ(m_lstSelected, std::vector<std::string>{"C"});
    // The new items are made like the first fill's.
    const ShellNodeData* pW = m_model.GetNode(Item({"My Computer", DataText(), "W"}));
    ASSERT_NE(pW, nullptr);
    EXPECT_EQ(pW->strPath, m_strData + "/W");
    EXPECT_EQ(pW->parentFolder->GetPath(), m_strData);
    // Nothing changed on disk: a second Refresh keeps the tree as it is.
    const size_t nItems = m_model.GetCount();
    m_tree.Refresh();
    EXPECT_EQ(m_model.GetCount(), nItems);
}

TEST_F(ShellTreeRefresh, NestedOpenFoldersAndHomeAreRefreshed)
{
    m_tree.InitialFill();
    m_model.Expand(DataItem());
    m_model.Expand(Item({"My Computer", DataText(), "A"}));
    m_model.Expand(Item({"Home"}));
    MakeFolder(m_strData + "/A/A2");
    MakeFolder(m_strHome + "/pictures");
    RemoveTree(m_strHome + "/music");
    m_tree.Refresh();
    EXPECT_EQ(Texts(Item({"My Computer", DataText(), "A"})), (std::vector<std::string>{"A2", "B"}));
    EXPECT_EQ(Texts(Item({"Home"})), (std::vector<std::string>{".config", "Desktop", "docs", "pictures"}));
}

TEST_F(ShellTreeRefresh, VanishedFoldersAreRemoved)
{
    m_tree.InitialFill();
    const TreeItemId data = DataItem();
    m_model.Expand(data);
    m_model.Expand(Item({"My Computer", DataText(), "A"}));
    const TreeItemId a = Item({"My Computer", DataText(), "A"});
    const TreeItemId ab = Item({"My Computer", DataText(), "A", "B"});

    // One that is not the last: the parent stays open.
    RemoveTree(m_strData + "/B");
    m_tree.Refresh();
    EXPECT_EQ(Texts(data), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(m_model.IsExpanded(data));

    // The last of its siblings (others before it): its parent closes.
    RemoveTree(m_strData + "/C");
    m_tree.Refresh();
    EXPECT_EQ(Texts(data), std::vector<std::string>{"A"});
    EXPECT_FALSE(m_model.IsExpanded(data));

    // Every deleted item is reported, the subtree's too (the pane forgets handles it keeps).
    m_lstDeleted.clear();
    m_model.Expand(data);
    RemoveTree(m_strData + "/A");
    m_tree.Refresh();
    EXPECT_TRUE(Texts(data).empty());
    EXPECT_NE(std::find(m_lstDeleted.begin(), m_lstDeleted.end(), a), m_lstDeleted.end());
    EXPECT_NE(std::find(m_lstDeleted.begin(), m_lstDeleted.end(), ab), m_lstDeleted.end());
}

TEST_F(ShellTreeRefresh, SelectedFolderThatVanishedHandsTheSelectionToItsParent)
{
    m_tree.InitialFill();
    m_model.Expand(DataItem());
    const TreeItemId b = Item({"My Computer", DataText(), "B"});
    m_model.SelectItem(b);
    EXPECT_EQ(m_tree.GetCurrentPath(), m_strData + "/B");
    RemoveTree(m_strData + "/B");
    m_tree.Refresh();
    EXPECT_EQ(m_model.GetSelection(), DataItem());
    EXPECT_EQ(m_tree.GetCurrentPath(), m_strData);
    EXPECT_EQ(m_lstSelected.back(), DataText());
}

TEST_F(ShellTreeRefresh, DrivesComeAndGo)
{
    m_tree.InitialFill();
    const TreeItemId root = m_tree.GetRootItem();
    const std::string strCam = m_folder / "mnt/cam";
    const std::string strZip = m_folder / "mnt/zip";
    MakeFolder(strCam + "/DCIM");
    MakeFolder(strZip);
    m_pSource->AddMount(strCam, "/dev/sdd1");
    m_pSource->AddMount(strZip, "/dev/sde1");
    m_tree.Refresh();
    // Each new drive goes after the drive handled before it in the table's order.
    EXPECT_EQ(Texts(root), (std::vector<std::string>{"File System (/)", "cam (" + strCam + ")", DataText(), UsbText(),
                                                     "zip (" + strZip + ")"}));
    EXPECT_TRUE(m_model.HasChildrenFlag(Item({"My Computer", "cam (" + strCam + ")"})));

    // Two adjacent drives unmounted: both go in one Refresh, although their folders remain
    // (a drive stays exactly while its path is mounted).
    m_pSource->RemoveMount(m_strData);
    m_pSource->RemoveMount(m_strUsb);
    m_tree.Refresh();
    EXPECT_EQ(Texts(root), (std::vector<std::string>{"File System (/)", "cam (" + strCam + ")", "zip (" + strZip + ")"}));

    // A mount table that cannot be read removes nothing.
    m_pSource->m_bMountInfoReadable = false;
    m_pSource->RemoveMount(strZip);
    m_tree.Refresh();
    EXPECT_EQ(Texts(root).size(), 3u);
    m_pSource->m_bMountInfoReadable = true;
    m_tree.Refresh();
    EXPECT_EQ(Texts(root).size(), 2u);
}

TEST_F(ShellTreeRefresh, OpenDriveIsRefreshedInPlace)
{
    m_tree.InitialFill();
    const TreeItemId data = DataItem();
    m_model.Expand(data);
    MakeFolder(m_strData + "/D");
    m_tree.Refresh();
    EXPECT_EQ(DataItem(), data);   // the same item, not a new one
    EXPECT_EQ(Texts(data), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(ShellTreeRefresh, EmptyTreeHasNothingToRefresh)
{
    m_tree.Refresh();
    EXPECT_EQ(m_model.GetCount(), 0u);
    EXPECT_TRUE(m_lstSelected.empty());
}

} // namespace
