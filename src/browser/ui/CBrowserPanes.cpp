/*
 * Answers each question by asking the tree or the file list at that moment; no answer is cached,
 * so it follows the panes' present state. The tree is held by reference and must outlive this
 * object, while the file list is looked up through the tree's document each time and may be
 * absent.
 */
#include "browser/ui/CBrowserPanes.h"

#include "browser/ui/CDriveView.h"
#include "browser/ui/CFileView.h"
#include "model/ui/CQMRDoc.h"

CFileView* CBrowserPanes::GetFileView() const
{
    // Null without a document, without such a view, or when the view is not a CFileView, so
    // callers must test the result.
    CQMRDoc* pDoc = m_tree.GetDocument();
    return pDoc != nullptr ? dynamic_cast<CFileView*>(pDoc->FindView(VIEW_FILE_LIST)) : nullptr;
}

std::string CBrowserPanes::GetCurrentPath() const
{
    // After rows dropped from another program the dialog lists their folder, not the tree's.
    if (m_tree.GetOuterSelKind() != SEL_NONE)
        return m_tree.GetDrop().strFolder;
    return m_tree.GetCurrentPath();
}
std::string CBrowserPanes::GetSourcePath() { return m_tree.GetSourcePath(); }
std::string CBrowserPanes::GetTargetPath() { return m_tree.GetTargetPath(); }
std::string CBrowserPanes::GetMenuOrSelectedPath() { return m_tree.GetMenuOrSelectedPath(); }
IBrowserState::CDrop CBrowserPanes::GetDrop() const { return m_tree.GetDrop(); }
bool CBrowserPanes::IsTreeDeleteMode() const { return m_tree.IsDeleteMode(); }

bool CBrowserPanes::IsListDeleteMode() const
{
    const CFileView* pList = GetFileView();
    return pList != nullptr && pList->IsDeleteMode();
}

int CBrowserPanes::GetSelKind() const
{
    const CFileView* pList = GetFileView();
    // The kind of an outer drop wins over the list's own selection, except while the list is in
    // delete mode. With neither a drop nor a list the answer is SEL_NONE.
    if (m_tree.GetOuterSelKind() != SEL_NONE && (pList == nullptr || !pList->IsDeleteMode()))
        return m_tree.GetOuterSelKind();
    return pList != nullptr ? pList->GetSelKind() : SEL_NONE;
}

std::vector<std::string> CBrowserPanes::GetSelectedNames()
{
    // Asks the list alone, even when GetSelKind takes its answer from an outer drop.
    CFileView* pList = GetFileView();
    return pList != nullptr ? pList->GetSelectedNames() : std::vector<std::string>();
}
