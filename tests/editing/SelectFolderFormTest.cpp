// The Select Folder rules over the browser's tree in memory: navigation to the starting folder
// (existing, partly existing, on no drive, empty), the edit text after selections, hidden folders
// left out, and OK and Cancel.
#include "editing/forms/CSelectFolderForm.h"

#include "browser/CMemoryTreeModel.h"
#include "browser/CNameSpace.h"

#include "CFakeNameSpaceSource.h"
#include "CLookRecordingTreeModel.h"
#include "CTestFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class SelectFolderForm : public testing::Test {
protected:
    SelectFolderForm()
        : m_pSource(std::make_shared<CFakeNameSpaceSource>()), m_pNameSpace(CNameSpace::Create(m_pSource)),
          m_tree(m_model, m_pNameSpace)
    {
        m_strHome = m_folder / "home";
        m_strData = m_folder / "mnt/data";
        for (const char* psz : {"Desktop", "docs"})
            MakeFolder(m_strHome + "/" + psz);
        for (const char* psz : {"Work/2024/q1", "Work/.cache", "Music", ".hidden/inside"})
            MakeFolder(m_strData + "/" + psz);
        m_pSource->m_strHome = m_strHome;
        m_pSource->m_strDesktop = m_strHome + "/Desktop";
        m_pSource->AddMount(m_strData, "/dev/sdb1");
    }

    // Opens a form on the start text, the model's events going to it.
    std::unique_ptr<CSelectFolderForm> Open(const std::string& strStart)
    {
        auto pForm = std::make_unique<CSelectFolderForm>(m_tree, strStart);
        m_model.SetEvents(pForm.get());
        pForm->m_fnEditTextChanged = [this](const std::string& strText) { m_lstShown.push_back(strText); };
        pForm->Open();
        return pForm;
    }
    std::string SelectedPath() const
    {
        std::string strPath;
        m_tree.TreeItemPath(m_model.GetSelection(), strPath);
        return strPath;
    }
    std::string SelectedText() const
    {
        const ShellNodeData* pNode = m_model.GetNode(m_model.GetSelection());
        return pNode ? pNode->strText : std::string();
    }
    TreeItemId DataDrive() const
    {
        for (TreeItemId item = m_model.GetFirstChild(m_tree.GetRootItem()); item != TREE_NONE;
             item = m_model.GetNextSibling(item))
            if (m_model.GetNode(item)->strPath == m_strData)
                return item;
        return TREE_NONE;
    }

    CTestFolder m_folder;
    std::string m_strHome, m_strData;
    std::shared_ptr<CFakeNameSpaceSource> m_pSource;
    std::shared_ptr<CNameSpace> m_pNameSpace;
    CMemoryTreeModel m_model;
    CShellTree m_tree;
    std::vector<std::string> m_lstShown;
};

} // namespace

TEST_F(SelectFolderForm, NavigationToTheStartingText)
{
    struct CCase {
        std::string strStart;
        std::string strSelectedPath;   // empty: the root ("My Computer") stays selected
    };
    const std::vector<CCase> cases = {
        {m_strData + "/Work/2024", m_strData + "/Work/2024"},          // two levels below the drive
        {m_strData + "/Work/2024/", m_strData + "/Work/2024"},
        {m_strData + "/Work/new/deeper", m_strData + "/Work"},          // the deepest existing folder
        {m_strData + "/work/2024", m_strData + "/Work/2024"},          // no exact name: ignoring case
        {m_strData, m_strData},
        {m_strData + "/.hidden/inside", m_strData},                    // hidden folders are not in this tree
        {"", ""},
        {"relative/path", ""},
        {"My Computer", ""},
    };
    for (const CCase& c : cases) {
        auto pForm = Open(c.strStart);
        if (c.strSelectedPath.empty()) {
            EXPECT_EQ(m_model.GetSelection(), m_tree.GetRootItem()) << c.strStart;
        } else {
            EXPECT_EQ(SelectedPath(), c.strSelectedPath) << c.strStart;
        }
        // The edit box shows the starting text, and OK hands it back unchanged (a destination that
        // does not exist yet stays as it was given).
        EXPECT_EQ(pForm->m_strEditText, c.strStart);
        pForm->Ok();
        EXPECT_EQ(pForm->GetResult(), c.strStart);
    }
}

TEST_F(SelectFolderForm, HiddenFoldersAreLeftOut)
{
    auto pForm = Open(m_strData + "/Work");
    EXPECT_EQ(ChildTexts(m_model, DataDrive()), (std::vector<std::string>{"Music", "Work"}));
    EXPECT_EQ(ChildTexts(m_model, m_model.GetSelection()), (std::vector<std::string>{"2024"}));
}

TEST_F(SelectFolderForm, SelectionsSetTheEditTextAndCancelKeepsTheStart)
{
    auto pForm = Open(m_strData + "/Work/2024");
    m_lstShown.clear();
    m_model.SelectItem(DataDrive());
    EXPECT_EQ(pForm->m_strEditText, m_strData);
    m_model.SelectItem(m_tree.GetRootItem());   // "My Computer" has no path: the text stays
    EXPECT_EQ(pForm->m_strEditText, m_strData);
    EXPECT_EQ(m_lstShown, (std::vector<std::string>{m_strData}));
    // Cancel: no OK, the result is the starting text.
    EXPECT_EQ(pForm->GetResult(), m_strData + "/Work/2024");
    // A typed text goes back exactly as typed.
    pForm->m_strEditText = "/not/there yet/";
    pForm->Ok();
    EXPECT_EQ(pForm->GetResult(), "/not/there yet/");
}
