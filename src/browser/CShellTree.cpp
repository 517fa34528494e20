/*
 * Fills a tree model from the shell name space level by level and keeps it in step with the disk.
 * InitialFill loads the top level; deeper levels are read when an item opens or is selected, and
 * both paths share the model's expanded-once flag so that a level is not filled twice. Items carry
 * a ShellNodeData whose folder and id lists serve later binds, comparisons and path look-ups. The
 * first top-level item is the root that holds the drives. Refresh adds what is new, then removes
 * what has gone, and reports the selection last.
 */
#include "browser/CShellTree.h"

#include "browser/CDeepPath.h"
#include "browser/CShellPidl.h"
#include "browser/NameOrder.h"
#include "browser/ShellFlags.h"
#include "browser/TreeFillRules.h"
#include "platform/FolderEnum.h"

#include <algorithm>
#include <unistd.h>
#include <unordered_map>

namespace {

// The attributes a fill asks of each object.
constexpr uint32_t FILL_ATTRIBUTES = SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR |
                                     SFGAO_HIDDEN | SFGAO_CANRENAME;

// True when a list lies below the fixed objects (the desktop's, "My Computer"'s drives): a folder
// whose icon needs no look-up.
bool IsBelowFixedLevel(const uint8_t* pAbsolute)
{
    // Depth is counted from the desktop, and a first item with an empty payload marks the
    // computer. Computer, drive, folder makes 3 items and lies below the fixed level; computer,
    // drive makes 2 and does not. Under any other first item, 2 items are enough.
    const size_t nItems = CShellPidl::ItemCount(pAbsolute);
    const bool bUnderComputer = nItems > 0 && CShellPidl::ItemPayload(pAbsolute).empty();
    return bUnderComputer ? nItems > 2 : nItems > 1;
}

} // namespace

// The model is held by reference and must outlive this object; the name space is shared. The tree
// stays as it is until InitialFill.
CShellTree::CShellTree(ITreeModel& model, std::shared_ptr<CNameSpace> pNameSpace)
    : m_model(model), m_pNameSpace(std::move(pNameSpace))
{
}

void CShellTree::InitialFill()
{
    m_model.DeleteAllItems();
    FillNode(m_pNameSpace->GetDesktopFolder(), nullptr, TREE_NONE);
    // Sorting must come before GetRootItem, which takes whatever item stands first at the top
    // level.
    SortShellOrder(TREE_NONE);
    const TreeItemId root = GetRootItem();
    if (root == TREE_NONE)
        return;
    m_strCurrentPath = m_model.GetNode(root)->strText;
    m_model.Expand(root);
    m_model.SelectItem(root);
}

// Builds the record and the look of one item, then passes ownership of the record to the model.
// The relative id is the single item that the parent folder understands; the absolute id is the
// parent's list with that item added. If either cannot be allocated, the result is TREE_NONE and
// the tree is unchanged.
TreeItemId CShellTree::InsertObject(const CShellFolderRef& folder, const uint8_t* pParentAbsolute, TreeItemId parent,
                                    TreeItemId after, const uint8_t* pRelative, std::string strText,
                                    uint32_t dwAttributes)
{
    auto pNode = std::make_unique<ShellNodeData>();
    pNode->parentFolder = folder;
    pNode->relativeId = CShellPidl::DupFirstItemId(pRelative);
    pNode->absoluteId = CShellPidl::JoinItemLists(pParentAbsolute, pRelative);
    if (!pNode->relativeId || !pNode->absoluteId)
        return TREE_NONE;
    pNode->strText = std::move(strText);
    pNode->dwAttributes = dwAttributes;
    // strPath stays empty for an object outside the file system. FindDriveOf, RevealPath and
    // Refresh pass over items with an empty path.
    if ((dwAttributes & SFGAO_FILESYSTEM) != 0)
        m_pNameSpace->GetPathFromIDList(pNode->absoluteId.Get(), pNode->strPath);

    CTreeItemLook look;
    if (IsBelowFixedLevel(pNode->absoluteId.Get())) {
        look.strIcon = "folder";
        look.strOpenIcon = "folder-open";
    } else {
        look.strIcon = CShellPidl::ItemIconName(*m_pNameSpace, pNode->absoluteId.Get(), SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON);
        look.strOpenIcon = CShellPidl::ItemIconName(*m_pNameSpace, pNode->absoluteId.Get(),
                                                    SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON | SHGFI_OPENICON);
    }
    look.bHasChildren = (dwAttributes & SFGAO_HASSUBFOLDER) != 0;
    // Folders that are links, and folders that cannot be read, carry the theme's emblems.
    if (!pNode->strPath.empty() && IsBelowFixedLevel(pNode->absoluteId.Get())) {
        const CDeepPath deep(pNode->strPath);
        platform::CFindData data;
        // Listing a folder needs read permission and entering it needs execute permission, so
        // lacking either earns the unreadable emblem. This test comes first: a link that fails it
        // shows as unreadable, not as a link.
        if (::access(deep.Get().c_str(), R_OK | X_OK) != 0)
            look.strEmblem = "emblem-unreadable";
        else if (platform::LookUpFile(deep.Get(), data) && data.bLink)
            look.strEmblem = "emblem-symbolic-link";
    }
    return m_model.InsertItem(parent, after, std::move(pNode), look);
}

// The callback steers the listing: true goes on to the next object, false ends it. Items go in one
// after another in listing order, which is why callers follow with SortShellOrder.
bool CShellTree::FillNode(const CShellFolderRef& folder, const uint8_t* pParentAbsolute, TreeItemId parent)
{
    if (folder == nullptr)
        return false;
    CFillContext context;
    context.bTopLevel = parent == TREE_NONE;
    // The TREE_NONE guard matters on an empty tree, where GetRootItem returns TREE_NONE as well:
    // without it the top level would pass for the children of the root.
    context.bParentIsRootItem = parent != TREE_NONE && parent == GetRootItem();
    context.bParentHasIdList = CShellPidl::ItemCount(pParentAbsolute) > 0;
    std::string strParentText;
    if (const ShellNodeData* pParent = parent != TREE_NONE ? m_model.GetNode(parent) : nullptr)
        strParentText = pParent->strText;
    context.strParentText = strParentText;

    TreeItemId previous = TREE_NONE;
    return folder->EnumObjects(
        SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, FILL_ATTRIBUTES, [&](const CShellEnumItem& item) {
            // A copy, because DecideFillObject works on it; the item gets the text as it stands
            // after that call.
            std::string strName(item.strName);
            switch (DecideFillObject(context, item.dwAttributes, strName)) {
            case EFillAction::SKIP:
                return true;
            case EFillAction::COUNT:
                // An object that is counted but not inserted still raises nCounted, so the context
                // differs when DecideFillObject judges the next object. A skipped object leaves
                // the count alone.
                ++context.nCounted;
                return true;
            case EFillAction::INSERT:
                break;
            }
            const TreeItemId inserted = InsertObject(folder, pParentAbsolute, parent, previous, item.pRelativeId,
                                                     std::move(strName), item.dwAttributes);
            if (inserted == TREE_NONE)
                return false;   // out of memory: the fill ends, what is in stays
            previous = inserted;
            ++context.nCounted;
            return true;
        });
}

void CShellTree::SortShellOrder(TreeItemId parent)
{
    // Siblings lie in the same folder, so the folder of either record can compare both relative
    // ids. A negative result puts `a` first.
    m_model.SortChildren(parent, [](const ShellNodeData& a, const ShellNodeData& b) {
        if (a.parentFolder == nullptr || !a.relativeId || !b.relativeId)
            return false;
        return a.parentFolder->CompareIDs(a.relativeId.Get(), b.relativeId.Get()) < 0;
    });
}

void CShellTree::FillChildrenOf(TreeItemId item)
{
    ShellNodeData* pNode = m_model.GetNode(item);
    if (pNode == nullptr || pNode->parentFolder == nullptr || !pNode->relativeId)
        return;
    // An object that no longer binds leaves the item without children.
    if (CShellFolderRef bound = pNode->parentFolder->BindToObject(pNode->relativeId.Get())) {
        FillNode(bound, pNode->absoluteId.Get(), item);
        SortShellOrder(item);
    }
}

void CShellTree::OnItemExpanding(TreeItemId item)
{
    if (item == TREE_NONE || m_model.IsExpandedOnce(item))
        return;
    // Set before the fill, so a further call for the same item returns at once, even one raised
    // while the children go in.
    m_model.SetExpandedOnce(item);
    FillChildrenOf(item);
}

// Works in a fixed order: fill the item if it was not read yet, update the current path, then call
// the listener. A listener that asks GetCurrentPath therefore gets the new folder, and finds the
// children in the tree.
void CShellTree::OnSelectionChanged(TreeItemId item)
{
    std::string strPath;
    ShellNodeData* pNode = item != TREE_NONE ? m_model.GetNode(item) : nullptr;
    if (pNode != nullptr && pNode->parentFolder != nullptr && pNode->relativeId) {
        if (CShellFolderRef bound = pNode->parentFolder->BindToObject(pNode->relativeId.Get())) {
            // The folder is asked again instead of using dwAttributes from the record, which dates
            // from the insertion.
            if ((pNode->parentFolder->GetAttributesOf(pNode->relativeId.Get(), SFGAO_FILESYSTEM) & SFGAO_FILESYSTEM) != 0)
                m_pNameSpace->GetPathFromIDList(pNode->absoluteId.Get(), strPath);
            // The flag is set here only once the object has been bound, so an item whose bind
            // failed is tried again at its next selection.
            if (m_model.HasChildrenFlag(item) && !m_model.IsExpandedOnce(item)) {
                FillNode(bound, pNode->absoluteId.Get(), item);
                SortShellOrder(item);
                m_model.SetExpandedOnce(item);
            }
        }
    }
    // A selection without a path leaves the former current path standing. The root is the
    // exception: the next test gives it the fixed text, and comes second so that it wins.
    if (!strPath.empty())
        m_strCurrentPath = strPath;
    if (item != TREE_NONE && item == GetRootItem())
        m_strCurrentPath = MY_COMPUTER_TEXT;
    if (pNode != nullptr && m_fnFolderSelected)
        m_fnFolderSelected(*pNode);
}

void CShellTree::OnItemDeleted(TreeItemId item)
{
    if (m_fnItemDeleted)
        m_fnItemDeleted(item);
}

void CShellTree::NotifySelection()
{
    // Repeats the report for the present selection without filling anything or touching the
    // current path. Refresh needs it because the selection may not have changed, and then no
    // selection event would reach the listener.
    const TreeItemId selected = m_model.GetSelection();
    if (selected == TREE_NONE)
        return;
    if (const ShellNodeData* pNode = m_model.GetNode(selected); pNode != nullptr && m_fnFolderSelected)
        m_fnFolderSelected(*pNode);
}

bool CShellTree::Navigate(const ShellItemRef& row)
{
    const TreeItemId selected = m_model.GetSelection();
    if (selected == TREE_NONE || row.parentFolder == nullptr || !row.relativeId)
        return false;
    // Only direct children of the selected item are searched, and ids are compared within the
    // row's folder, so the row has to come from the listing of the selected folder.
    for (TreeItemId child = m_model.GetFirstChild(selected); child != TREE_NONE; child = m_model.GetNextSibling(child)) {
        const ShellNodeData* pNode = m_model.GetNode(child);
        if (pNode == nullptr || !pNode->relativeId)
            continue;
        if (row.parentFolder->CompareIDs(row.relativeId.Get(), pNode->relativeId.Get()) == 0) {
            m_model.EnsureVisible(child);
            m_model.SelectItem(child);
            return true;
        }
    }
    return false;
}

bool CShellTree::TreeItemPath(TreeItemId item, std::string& strPath) const
{
    const ShellNodeData* pNode = item != TREE_NONE ? m_model.GetNode(item) : nullptr;
    if (pNode == nullptr || pNode->parentFolder == nullptr || !pNode->relativeId)
        return false;
    // The bind serves as a test that the folder is still there; its result is not kept. The record
    // alone cannot tell, since it outlives the object on disk.
    if (pNode->parentFolder->BindToObject(pNode->relativeId.Get()) == nullptr)
        return false;
    if ((pNode->parentFolder->GetAttributesOf(pNode->relativeId.Get(), SFGAO_FILESYSTEM) & SFGAO_FILESYSTEM) == 0)
        return false;
    return m_pNameSpace->GetPathFromIDList(pNode->absoluteId.Get(), strPath);
}

TreeItemId CShellTree::FindChildByText(TreeItemId parent, std::string_view strText) const
{
    // Of several siblings with the same text the first is returned. Children not read yet cannot
    // be found, which is why RevealPath opens the parent beforehand.
    for (TreeItemId child = m_model.GetFirstChild(parent); child != TREE_NONE; child = m_model.GetNextSibling(child)) {
        const ShellNodeData* pNode = m_model.GetNode(child);
        if (pNode != nullptr && pNode->strText == strText)
            return child;
    }
    return TREE_NONE;
}

TreeItemId CShellTree::RevealPath(const std::string& strPath)
{
    // From the drive, or from a top-level folder ("Home", the desktop's) that leads the path further.
    size_t nDriveLength = 0;
    // Also sets nDriveLength, the length that a top-level folder has to beat below. With no drive
    // found it is 0, so any top-level folder that leads the path wins.
    TreeItemId drive = FindDriveOf(strPath, nDriveLength);
    if (strPath.empty() || strPath[0] != '/')
        return TREE_NONE;
    for (TreeItemId top = m_model.GetFirstChild(TREE_NONE); top != TREE_NONE; top = m_model.GetNextSibling(top)) {
        const ShellNodeData* pNode = m_model.GetNode(top);
        if (pNode == nullptr || pNode->strPath.empty() || pNode->strPath == "/")
            continue;
        const std::string& strBase = pNode->strPath;
        // The character after the base must be a slash or the end, so that "/mnt/a" leads
        // "/mnt/a/b" but not "/mnt/ab".
        const bool bLeads = strPath.compare(0, strBase.size(), strBase) == 0 &&
                            (strPath.size() == strBase.size() || strPath[strBase.size()] == '/');
        // The longest base wins, which leaves the fewest levels to open. On equal length the drive
        // is kept.
        if (bLeads && strBase.size() > nDriveLength) {
            drive = top;
            nDriveLength = strBase.size();
        }
    }
    if (drive == TREE_NONE)
        return TREE_NONE;
    // For the drive "/mnt/data" and the path "/mnt/data/a//b" the rest is "/a//b". The loop below
    // cuts it into "", "a", "" and "b" and skips the empty parts, so doubled or trailing slashes
    // do no harm. A path equal to the base has no rest and gives the starting item itself.
    const std::string_view strRest = std::string_view(strPath).substr(nDriveLength == 1 ? 1 : nDriveLength);
    TreeItemId current = drive;
    for (size_t nPos = 0; nPos < strRest.size();) {
        // find gives npos for the last part; the minimum turns that into the end of the text, and
        // nPos then passes the end and stops the loop.
        const size_t nEnd = std::min(strRest.find('/', nPos), strRest.size());
        const std::string_view strPart = strRest.substr(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        if (strPart.empty())
            continue;
        // Opening fills a node not read yet (as the user's click would).
        if (!m_model.IsExpanded(current))
            m_model.Expand(current);
        current = FindChildByText(current, strPart);
        if (current == TREE_NONE)
            return TREE_NONE;
    }
    return current;
}

TreeItemId CShellTree::FindDriveOf(const std::string& strPath, size_t& nDriveLength) const
{
    // Reset first, so a caller reads 0 when no drive is found.
    nDriveLength = 0;
    const TreeItemId root = GetRootItem();
    if (root == TREE_NONE || strPath.empty() || strPath[0] != '/')
        return TREE_NONE;
    TreeItemId drive = TREE_NONE;
    for (TreeItemId child = m_model.GetFirstChild(root); child != TREE_NONE; child = m_model.GetNextSibling(child)) {
        const ShellNodeData* pNode = m_model.GetNode(child);
        if (pNode == nullptr || pNode->strPath.empty())
            continue;
        const std::string& strMount = pNode->strPath;
        // "/" needs its own case, because in "/usr" the character after the mount path is "u" and
        // not a slash. Other mounts must end at a component border: "/mnt/usb" does not lead
        // "/mnt/usbkey".
        const bool bLeads = strMount == "/" ||
                            (strPath.compare(0, strMount.size(), strMount) == 0 &&
                             (strPath.size() == strMount.size() || strPath[strMount.size()] == '/'));
        // With the drives "/" and "/mnt/usb", the path "/mnt/usb/x" fits both, and the second wins
        // with length 8 against 1, whichever order they stand in.
        if (bLeads && (drive == TREE_NONE || strMount.size() > nDriveLength)) {
            drive = child;
            nDriveLength = strMount.size();
        }
    }
    return drive;
}

// Looks only at what the tree already holds and opens nothing, unlike RevealPath. It starts from
// the drives under the root, so items under the other top-level folders are not found here.
TreeItemId CShellTree::FindItemByPath(const std::string& strPath) const
{
    size_t nDriveLength = 0;
    const TreeItemId drive = FindDriveOf(strPath, nDriveLength);
    if (drive == TREE_NONE)
        return TREE_NONE;

    // The components after the drive's mount path.
    std::vector<std::string_view> lstParts;
    const std::string_view strRest = std::string_view(strPath).substr(nDriveLength == 1 ? 1 : nDriveLength);
    for (size_t nPos = 0; nPos < strRest.size();) {
        const size_t nEnd = std::min(strRest.find('/', nPos), strRest.size());
        if (nEnd > nPos)
            lstParts.push_back(strRest.substr(nPos, nEnd - nPos));
        nPos = nEnd + 1;
    }
    // A drive with no children in the tree stands for the paths below it. Further down that no
    // longer holds: a folder without children ends the search with TREE_NONE.
    if (lstParts.empty() || m_model.GetFirstChild(drive) == TREE_NONE)
        return drive;
    TreeItemId current = drive;
    for (const std::string_view strPart : lstParts) {
        if (m_model.GetFirstChild(current) == TREE_NONE)
            return TREE_NONE;
        current = FindChildByText(current, strPart);
        if (current == TREE_NONE)
            return TREE_NONE;
    }
    return current;
}

void CShellTree::Refresh()
{
    // Drives are removed only after a complete reading. After a failed one m_lstMountSet is out of
    // date, and a drive still mounted could be missing from it.
    if (RefreshDrives())
        RemoveVanishedDrives();
    // Home and the desktop's folders: their open nodes too (they lie outside "My Computer").
    for (TreeItemId item = m_model.GetFirstChild(TREE_NONE); item != TREE_NONE; item = m_model.GetNextSibling(item)) {
        const ShellNodeData* pNode = m_model.GetNode(item);
        // The root is left out because RefreshDrives has dealt with its children. Removing
        // children of `item` does not disturb the loop, as PruneNode leaves the item itself in
        // place.
        if (item != GetRootItem() && pNode != nullptr && !pNode->strPath.empty() && m_model.IsExpanded(item)) {
            RefreshNode(item);
            PruneNode(item);
        }
    }
    NotifySelection();
}

bool CShellTree::RefreshDrives()
{
    const TreeItemId root = GetRootItem();
    if (root == TREE_NONE)
        return false;
    const CShellFolderRef desktop = m_pNameSpace->GetDesktopFolder();
    CItemIdList computerId;
    // The desktop's first object is taken as the computer; returning false ends the listing right
    // after it.
    desktop->EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, 0, [&](const CShellEnumItem& item) {
        computerId = CShellPidl::DupFirstItemId(item.pRelativeId);
        return false;
    });
    if (!computerId)
        return false;
    const CShellFolderRef computer = desktop->BindToObject(computerId.Get());
    // The computer sits directly on the desktop, so its absolute list has no parent part: joining
    // with null copies the single item.
    const CItemIdList computerAbsolute = CShellPidl::JoinItemLists(nullptr, computerId.Get());
    if (computer == nullptr || !computerAbsolute)
        return false;

    // Gathered in a local list and moved to m_lstMountSet at the end, so that a reading broken off
    // halfway leaves the earlier set untouched.
    std::vector<std::string> lstMounts;
    TreeItemId last = TREE_NONE;
    bool bNameFailed = false;
    const bool bListed = computer->EnumObjects(
        SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, SFGAO_FILESYSTEM | SFGAO_FOLDER, [&](const CShellEnumItem& item) {
            if ((item.dwAttributes & (SFGAO_FILESYSTEM | SFGAO_FOLDER)) != (SFGAO_FILESYSTEM | SFGAO_FOLDER))
                return true;
            std::string strPath;
            // One drive without a path makes the whole reading count as failed, since the list of
            // mounts would have a gap and RemoveVanishedDrives would take that drive for
            // unmounted.
            if (!computer->GetPathOf(item.pRelativeId, strPath)) {
                bNameFailed = true;
                return false;
            }
            lstMounts.push_back(strPath);
            TreeItemId drive = TREE_NONE;
            for (TreeItemId child = m_model.GetFirstChild(root); child != TREE_NONE; child = m_model.GetNextSibling(child)) {
                const ShellNodeData* pNode = m_model.GetNode(child);
                // Matched by mount path and not by text, so a drive whose display name has changed
                // keeps its item, its open children and the selection.
                if (pNode != nullptr && pNode->strPath == strPath) {
                    drive = child;
                    break;
                }
            }
            if (drive != TREE_NONE) {
                // Additions come before removals. A closed drive is left as it is.
                if (m_model.IsExpanded(drive)) {
                    RefreshNode(drive);
                    PruneNode(drive);
                }
                // Remembers where the next new drive goes: after the drive listed before it. No
                // sort follows here, so this alone decides its place.
                last = drive;
                return true;
            }
            // Whether there are sub folders is asked only for a drive about to be inserted; drives
            // already in the tree are spared the question.
            const uint32_t dwAttributes = computer->GetAttributesOf(item.pRelativeId, SFGAO_HASSUBFOLDER) | item.dwAttributes |
                                          SFGAO_CANRENAME;
            const TreeItemId inserted = InsertObject(computer, computerAbsolute.Get(), root, last, item.pRelativeId,
                                                     std::string(item.strName), dwAttributes);
            if (inserted != TREE_NONE)
                last = inserted;
            return true;
        });
    if (!bListed || bNameFailed)
        return false;
    m_lstMountSet = std::move(lstMounts);
    return true;
}

// Adds sub folders that are not in the tree yet, here and in the open folders below. It removes
// nothing; that is left to PruneNode, which callers run afterwards.
void CShellTree::RefreshNode(TreeItemId item)
{
    ShellNodeData* pNode = m_model.GetNode(item);
    if (pNode == nullptr || pNode->parentFolder == nullptr || !pNode->relativeId)
        return;
    const CShellFolderRef bound = pNode->parentFolder->BindToObject(pNode->relativeId.Get());
    if (bound == nullptr)
        return;

    // The children by their name bytes, looked up once per object.
    std::unordered_map<std::string_view, TreeItemId> mapChildren;
    // The keys are views of the text inside the children's records, so no child may be deleted or
    // renamed until the listing is done. Of children with equal text the first is kept, as in
    // FindChildByText.
    for (TreeItemId child = m_model.GetFirstChild(item); child != TREE_NONE; child = m_model.GetNextSibling(child)) {
        if (const ShellNodeData* pChild = m_model.GetNode(child))
            mapChildren.emplace(pChild->strText, child);
    }

    TreeItemId previous = TREE_NONE;
    bool bInserted = false;
    bound->EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, SFGAO_FILESYSTEM | SFGAO_FOLDER, [&](const CShellEnumItem& object) {
        // Both bits are required, so plain files and objects outside the file system are passed
        // over.
        if ((object.dwAttributes & (SFGAO_FILESYSTEM | SFGAO_FOLDER)) != (SFGAO_FILESYSTEM | SFGAO_FOLDER) ||
            object.strName == "Control Panel")
            return true;
        const auto it = mapChildren.find(object.strName);
        if (it != mapChildren.end()) {
            // Goes down only into open children, which bounds the work to the part of the tree
            // that is open.
            if (m_model.IsExpanded(it->second))
                RefreshNode(it->second);
            // A known child also moves the insertion point, so a new folder goes in next to its
            // neighbour in the listing.
            previous = it->second;
            return true;
        }
        const uint32_t dwAttributes =
            bound->GetAttributesOf(object.pRelativeId, SFGAO_HASSUBFOLDER) | object.dwAttributes | SFGAO_CANRENAME;
        const TreeItemId inserted = InsertObject(bound, pNode->absoluteId.Get(), item, previous, object.pRelativeId,
                                                 std::string(object.strName), dwAttributes);
        if (inserted == TREE_NONE)
            return false;
        previous = inserted;
        bInserted = true;
        return true;
    });
    if (bInserted) {
        // The order of the first fill: one order for every fill and insert, so F5 never reorders.
        SortShellOrder(item);
    }
}

// Removes children whose name is no longer found on disk. It asks the disk and not the folder's
// listing, so an item that RefreshNode's listing leaves out, such as a hidden folder, stays as
// long as it exists.
void CShellTree::PruneNode(TreeItemId item)
{
    std::string strBase;
    if (!TreeItemPath(item, strBase))
        return;   // no path to test the children against (they go with the item if it vanished)
    for (TreeItemId child = m_model.GetFirstChild(item); child != TREE_NONE;) {
        // Read before the child may be deleted, since its handle cannot be used to go on
        // afterwards.
        const TreeItemId next = m_model.GetNextSibling(child);
        if (m_model.IsExpanded(child))
            PruneNode(child);
        const ShellNodeData* pChild = m_model.GetNode(child);
        platform::CFindData data;
        // The path is the item's own path joined with the child's text, so this relies on the text
        // of a child being its file name.
        if (pChild != nullptr && !platform::LookUpFile(CDeepPath(JoinPath(strBase, pChild->strText)).Get(), data)) {
            // The selection in what goes moves to the parent first (the control would pick a
            // sibling of the deleted item).
            for (TreeItemId up = m_model.GetSelection(); up != TREE_NONE; up = m_model.GetParent(up)) {
                // Walking up from the selection finds it wherever it lies, whether it is the child
                // itself or several levels below.
                if (up == child) {
                    m_model.SelectItem(item);
                    break;
                }
            }
            m_model.DeleteItem(child);
            if (next == TREE_NONE)
                m_model.Collapse(item);
        }
        child = next;
    }
}

// Compares the root's children with the mounts of the last complete reading, so it may run only
// after RefreshDrives has returned true: before the first one the set is empty and all drives
// would go.
void CShellTree::RemoveVanishedDrives()
{
    const TreeItemId root = GetRootItem();
    if (root == TREE_NONE)
        return;
    for (TreeItemId child = m_model.GetFirstChild(root); child != TREE_NONE;) {
        const TreeItemId next = m_model.GetNextSibling(child);
        const ShellNodeData* pNode = m_model.GetNode(child);
        // A linear search is enough for the list of mounts. A child without a record counts as not
        // mounted.
        const bool bMounted = pNode != nullptr &&
                              std::find(m_lstMountSet.begin(), m_lstMountSet.end(), pNode->strPath) != m_lstMountSet.end();
        if (!bMounted)
            m_model.DeleteItem(child);
        child = next;
    }
}
