#pragma once
// The tree that the browser's tree algorithms (CShellTree) fill and refresh: items with a
// ShellNodeData record each, an expand button flag, the expanded and expanded-once states, a
// selection. The window's tree control implements it (browser/ui), tests use CMemoryTreeModel.
// The events a model raises (expanding, selection changed, item deleted) go to its ITreeEvents.
#include "browser/ShellNodeData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// An item of the tree; TREE_NONE is no item, and as a parent the top level.
using TreeItemId = uintptr_t;
inline constexpr TreeItemId TREE_NONE = 0;

// How an item looks: its icon theme names and whether it shows an expand button.
struct CTreeItemLook {
    std::string strIcon;
    std::string strOpenIcon;
    bool bHasChildren = false;
    // A theme emblem drawn over the icon's corner ("emblem-symbolic-link", "emblem-unreadable"),
    // empty for none.
    std::string strEmblem;
};

class ITreeEvents {
public:
    virtual ~ITreeEvents() = default;
    // Before an item opens (by the user or by Expand); the children may be made here.
    virtual void OnItemExpanding(TreeItemId item) = 0;
    // After the selection changed to `item` (TREE_NONE: nothing selected).
    virtual void OnSelectionChanged(TreeItemId item) = 0;
    // For every item the tree deletes (with its subtree, or all at once), before its record goes.
    virtual void OnItemDeleted(TreeItemId item) = 0;
};

class ITreeModel {
public:
    virtual ~ITreeModel() = default;

    virtual TreeItemId GetFirstChild(TreeItemId parent) const = 0;
    virtual TreeItemId GetNextSibling(TreeItemId item) const = 0;
    // TREE_NONE for a top-level item.
    virtual TreeItemId GetParent(TreeItemId item) const = 0;
    virtual ShellNodeData* GetNode(TreeItemId item) const = 0;

    // Makes an item under `parent` (TREE_NONE: the top level) directly after `after`
    // (TREE_NONE: as the first child); the item owns `pNode`. Its text is pNode->strText.
    virtual TreeItemId InsertItem(TreeItemId parent, TreeItemId after, std::unique_ptr<ShellNodeData> pNode,
                                  const CTreeItemLook& look) = 0;
    // Deletes an item with its subtree; OnItemDeleted for each.
    virtual void DeleteItem(TreeItemId item) = 0;
    virtual void DeleteAllItems() = 0;

    // The expand-button flag the item was made with.
    virtual bool HasChildrenFlag(TreeItemId item) const = 0;
    virtual bool IsExpanded(TreeItemId item) const = 0;
    // Set once an item was opened or filled; kept when it closes.
    virtual bool IsExpandedOnce(TreeItemId item) const = 0;
    virtual void SetExpandedOnce(TreeItemId item) = 0;
    // Opens an item (OnItemExpanding first, which sets expanded-once when it fills) / closes it.
    virtual void Expand(TreeItemId item) = 0;
    virtual void Collapse(TreeItemId item) = 0;
    // Sorts the children of `parent` by `fnLess`.
    virtual void SortChildren(TreeItemId parent,
                              const std::function<bool(const ShellNodeData&, const ShellNodeData&)>& fnLess) = 0;

    virtual TreeItemId GetSelection() const = 0;
    // Selects an item; OnSelectionChanged when the selection changes.
    virtual void SelectItem(TreeItemId item) = 0;
    virtual void EnsureVisible(TreeItemId item) = 0;
};
