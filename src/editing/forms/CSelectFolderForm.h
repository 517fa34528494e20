#pragma once
// The rules of the "Select Folder" dialog over the browser's folder tree (CShellTree on any tree
// model): the first fill without hidden folders, the navigation to the starting folder, the edit
// text that follows the selection, and the result. The form receives the model's events and hands
// them on to the tree. User-interface thread only.
#include "browser/CShellTree.h"
#include "browser/ITreeModel.h"

#include <functional>
#include <string>

class CSelectFolderForm : public ITreeEvents {
public:
    // The result starts as the starting text (what Cancel leaves).
    CSelectFolderForm(CShellTree& tree, std::string strStart);

    // Opening: the first fill, then the navigation to the starting text. The edit text is the
    // starting text itself afterwards, so a folder that does not exist yet comes back unchanged.
    void Open();
    // Selects the deepest existing folder of the path: its drive (the longest leading mount path),
    // then each component by its name (exact bytes first, else ignoring ASCII case).
    void Navigate(const std::string& strPath);

    // The edit box's text; the dialog shows it and writes back what the user types.
    std::string m_strEditText;
    // Called when a selection changes the edit text.
    std::function<void(const std::string& strText)> m_fnEditTextChanged;

    // OK: the result is the edit text, unchecked.
    void Ok() { m_strResult = m_strEditText; }
    const std::string& GetResult() const { return m_strResult; }

    // ITreeEvents: handed on to the tree; hidden folders that a fill brought are removed.
    void OnItemExpanding(TreeItemId item) override;
    void OnSelectionChanged(TreeItemId item) override;
    void OnItemDeleted(TreeItemId item) override { m_tree.OnItemDeleted(item); }

private:
    void RemoveHiddenChildren(TreeItemId parent);
    void SelectAndShow(TreeItemId item);

    CShellTree& m_tree;
    std::string m_strResult;
    bool m_bOpening = false;
};
