#include "editing/forms/CSelectFolderForm.h"

#include "browser/ShellFlags.h"
#include "platform/AsciiText.h"
#include "platform/Paths.h"

#include <vector>

CSelectFolderForm::CSelectFolderForm(CShellTree& tree, std::string strStart)
    : m_tree(tree), m_strResult(std::move(strStart))
{
}

void CSelectFolderForm::Open()
{
    m_bOpening = true;
    m_tree.InitialFill();
    ITreeModel& model = m_tree.GetModel();
    for (TreeItemId item = model.GetFirstChild(TREE_NONE); item != TREE_NONE; item = model.GetNextSibling(item))
        RemoveHiddenChildren(item);
    Navigate(m_strResult);
    m_bOpening = false;
    m_strEditText = m_strResult;
    if (m_fnEditTextChanged)
        m_fnEditTextChanged(m_strEditText);
}

void CSelectFolderForm::SelectAndShow(TreeItemId item)
{
    m_tree.GetModel().EnsureVisible(item);
    m_tree.GetModel().SelectItem(item);
}

void CSelectFolderForm::Navigate(const std::string& strPath)
{
    if (strPath.empty() || strPath.front() != '/')
        return;
    const std::string strFolded = platform::NormalizeAbsolute(strPath);
    ITreeModel& model = m_tree.GetModel();
    const TreeItemId root = m_tree.GetRootItem();
    if (root == TREE_NONE)
        return;
    // The drive: the child of the root whose mount path leads the path longest.
    TreeItemId drive = TREE_NONE;
    size_t nDriveLength = 0;
    for (TreeItemId item = model.GetFirstChild(root); item != TREE_NONE; item = model.GetNextSibling(item)) {
        const ShellNodeData* pNode = model.GetNode(item);
        if (pNode == nullptr || pNode->strPath.empty())
            continue;
        const std::string& strMount = pNode->strPath;
        const bool bLeads = strMount == "/" || strFolded == strMount ||
                            (strFolded.size() > strMount.size() && strFolded.compare(0, strMount.size(), strMount) == 0 &&
                             strFolded[strMount.size()] == '/');
        if (bLeads && (drive == TREE_NONE || strMount.size() > nDriveLength)) {
            drive = item;
            nDriveLength = strMount.size();
        }
    }
    if (drive == TREE_NONE)
        return;
    SelectAndShow(drive);
    std::string strRest = nDriveLength == 1 ? strFolded.substr(1) : strFolded.substr(nDriveLength);
    TreeItemId current = drive;
    size_t nStart = 0;
    while (nStart < strRest.size()) {
        size_t nEnd = strRest.find('/', nStart);
        if (nEnd == std::string::npos)
            nEnd = strRest.size();
        const std::string strComponent = strRest.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (strComponent.empty())
            continue;
        TreeItemId next = m_tree.FindChildByText(current, strComponent);
        if (next == TREE_NONE) {
            for (TreeItemId item = model.GetFirstChild(current); item != TREE_NONE; item = model.GetNextSibling(item)) {
                const ShellNodeData* pNode = model.GetNode(item);
                if (pNode != nullptr && !pNode->strPath.empty() && EqualsAsciiNoCase(pNode->strText, strComponent)) {
                    next = item;
                    break;
                }
            }
        }
        if (next == TREE_NONE)
            return;   // the deepest existing folder stays selected
        SelectAndShow(next);
        current = next;
    }
}

void CSelectFolderForm::OnItemExpanding(TreeItemId item)
{
    m_tree.OnItemExpanding(item);
    RemoveHiddenChildren(item);
}

void CSelectFolderForm::OnSelectionChanged(TreeItemId item)
{
    m_tree.OnSelectionChanged(item);
    if (item == TREE_NONE)
        return;
    RemoveHiddenChildren(item);
    if (m_bOpening)
        return;
    // Objects without a path ("My Computer") leave the text as it is.
    std::string strPath;
    if (m_tree.TreeItemPath(item, strPath) && !strPath.empty()) {
        m_strEditText = strPath;
        if (m_fnEditTextChanged)
            m_fnEditTextChanged(m_strEditText);
    }
}

void CSelectFolderForm::RemoveHiddenChildren(TreeItemId parent)
{
    ITreeModel& model = m_tree.GetModel();
    std::vector<TreeItemId> lstHidden;
    for (TreeItemId item = model.GetFirstChild(parent); item != TREE_NONE; item = model.GetNextSibling(item)) {
        const ShellNodeData* pNode = model.GetNode(item);
        if (pNode != nullptr && (pNode->dwAttributes & SFGAO_HIDDEN) != 0)
            lstHidden.push_back(item);
    }
    for (TreeItemId item : lstHidden)
        model.DeleteItem(item);
}
