#pragma once
// The browser's tree of the name space over an ITreeModel: the first fill, lazy filling of a node
// when it opens or is selected, the shell order of each level, the current folder, navigation to
// a sub folder, the look-up of an item by path, and Refresh (new and vanished drives and folders,
// keeping the selection and the open nodes). Used by the drive tree pane and meant for any other
// folder tree. One thread (the user-interface thread).
#include "browser/CNameSpace.h"
#include "browser/ITreeModel.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CShellTree : public ITreeEvents {
public:
    CShellTree(ITreeModel& model, std::shared_ptr<CNameSpace> pNameSpace);

    // Called with the selected item's record after every selection change and by
    // NotifySelection (the file list's HINT_FOLDER_SELECTED).
    std::function<void(const ShellNodeData& node)> m_fnFolderSelected;
    // Called for each item the tree deletes (the owner forgets the handles it keeps).
    std::function<void(TreeItemId item)> m_fnItemDeleted;

    // Clears the tree, fills the top level in shell order, opens and selects "My Computer".
    void InitialFill();
    // Inserts the surviving objects of `folder` under `parent` (TREE_NONE: the top level); the
    // caller sorts the level. False when the folder could not be listed (nothing changed).
    bool FillNode(const CShellFolderRef& folder, const uint8_t* pParentAbsolute, TreeItemId parent);
    // Sorts the children of `parent` in the shell order of their folder.
    void SortShellOrder(TreeItemId parent);

    // ITreeEvents.
    void OnItemExpanding(TreeItemId item) override;
    void OnSelectionChanged(TreeItemId item) override;
    void OnItemDeleted(TreeItemId item) override;

    // Tells m_fnFolderSelected about the selected item, if any.
    void NotifySelection();
    // Selects the child of the selected item that the row names (the file list's double click on
    // a folder); nothing when there is none. True when an item was selected.
    bool Navigate(const ShellItemRef& row);

    // The file-system path of an item: false for no item, no record, an object that is no longer
    // a folder there, or one without a path.
    bool TreeItemPath(TreeItemId item, std::string& strPath) const;
    // The item of a path: the drive whose mount path leads the path longest, then the children
    // whose names equal the components (bytes, exactly). A drive without children in the tree
    // answers for everything below it; TREE_NONE when a component has no item.
    TreeItemId FindItemByPath(const std::string& strPath) const;
    // The drive item whose mount path leads the path (the longest), and that path's length.
    TreeItemId FindDriveOf(const std::string& strPath, size_t& nDriveLength) const;
    // The child of `parent` whose name bytes are `strText`, or TREE_NONE.
    TreeItemId FindChildByText(TreeItemId parent, std::string_view strText) const;
    // The item of a typed absolute path, its parents opened (filled) on the way down from the
    // drive that holds it; none when a component is not a folder of the tree. Selects nothing.
    TreeItemId RevealPath(const std::string& strPath);

    // Brings the open part of the tree up to date with the disk: drives that appeared are added,
    // those unmounted removed; open folders gain new sub folders (not hidden ones) and lose those
    // that vanished. Then NotifySelection.
    void Refresh();

    // The browser's current folder: "My Computer", or the path of the last selected item that had
    // one. Empty before the first fill.
    const std::string& GetCurrentPath() const { return m_strCurrentPath; }
    TreeItemId GetRootItem() const { return m_model.GetFirstChild(TREE_NONE); }
    CNameSpace& GetNameSpace() const { return *m_pNameSpace; }
    ITreeModel& GetModel() const { return m_model; }

private:
    TreeItemId InsertObject(const CShellFolderRef& folder, const uint8_t* pParentAbsolute, TreeItemId parent,
                            TreeItemId after, const uint8_t* pRelative, std::string strText, uint32_t dwAttributes);
    bool RefreshDrives();
    void RefreshNode(TreeItemId item);
    void PruneNode(TreeItemId item);
    void RemoveVanishedDrives();
    void FillChildrenOf(TreeItemId item);

    ITreeModel& m_model;
    std::shared_ptr<CNameSpace> m_pNameSpace;
    std::string m_strCurrentPath;
    std::vector<std::string> m_lstMountSet;   // the drive paths of the last Refresh's reading
};
