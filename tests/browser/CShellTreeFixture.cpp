/*
 * Builds scratch folders on disk, then describes them to the fake source as home, desktop and two
 * mounts. The tree reports through the model's events, and its callbacks append to the lists that
 * tests inspect.
 */
#include "CShellTreeFixture.h"

#include "TestFiles.h"

CShellTreeFixture::CShellTreeFixture()
    : m_pSource(std::make_shared<CFakeNameSpaceSource>()), m_pNameSpace(CNameSpace::Create(m_pSource)),
      m_tree(m_model, m_pNameSpace)
{
    m_strHome = m_folder / "home";
    m_strDesktop = m_strHome + "/Desktop";
    m_strData = m_folder / "mnt/data";
    m_strUsb = m_folder / "mnt/usb";
    for (const char* pszFolder : {"Desktop/Projects/a", "Desktop/Projects/b", "docs/x", "docs/y", "music", ".config"})
        MakeFolder(m_strHome + "/" + pszFolder);
    for (const char* pszFolder : {"A/B/deep", "B", "C"})
        MakeFolder(m_strData + "/" + pszFolder);
    WriteFile(m_strData + "/file.txt", "text");
    MakeFolder(m_strUsb);
    m_pSource->m_strHome = m_strHome;
    m_pSource->m_strDesktop = m_strDesktop;
    m_pSource->AddMount(m_strData, "/dev/sdb1");
    m_pSource->AddMount(m_strUsb, "/dev/sdc1");
    m_model.SetEvents(&m_tree);
    m_tree.m_fnFolderSelected = [this](const ShellNodeData& node) { m_lstSelected.push_back(node.strText); };
    m_tree.m_fnItemDeleted = [this](TreeItemId item) { m_lstDeleted.push_back(item); };
}

TreeItemId CShellTreeFixture::Item(const std::vector<std::string>& lstTexts) const
{
    TreeItemId item = TREE_NONE;
    for (const std::string& strText : lstTexts) {
        item = m_tree.FindChildByText(item, strText);
        // Stop here, because TREE_NONE as parent means the top level: with a missing first text,
        // the second would be looked up among the top items and could return a wrong match.
        if (item == TREE_NONE)
            return TREE_NONE;
    }
    return item;
}
