#pragma once
// Shell node records for tests and benchmarks, made through the name space's public calls as the
// drive tree makes them: a folder bound level by level from the desktop, and the node record of a
// folder. Header only, so that the benchmarks (built without the tests) take it too. One thread.
#include "browser/CNameSpace.h"
#include "browser/CShellPidl.h"
#include "browser/ShellNodeData.h"

#include <string>

// The folder an absolute list names (the desktop for none or an empty list), bound item by item
// from the desktop; null when it names no folder.
inline CShellFolderRef BindToAbsolute(CNameSpace& nameSpace, const uint8_t* pAbsolute)
{
    CShellFolderRef pFolder = nameSpace.GetDesktopFolder();
    if (pAbsolute == nullptr)
        return pFolder;
    for (const uint8_t* p = pAbsolute; pFolder != nullptr && CShellPidl::ItemListSize(p) > 2;
         p = CShellPidl::SkipItemId(p)) {
        const CItemIdList id = CShellPidl::DupFirstItemId(p);
        if (!id)
            return nullptr;
        pFolder = pFolder->BindToObject(id.Get());
    }
    return pFolder;
}

// The node record the tree makes for a folder: its parent folder, its one-item list, its absolute
// list, text and path.
inline ShellNodeData MakeFolderNode(CNameSpace& nameSpace, const std::string& strPath)
{
    ShellNodeData node;
    node.absoluteId = nameSpace.ParseDisplayName(strPath);
    const uint8_t* pAbsolute = node.absoluteId.Get();
    const size_t nItems = CShellPidl::ItemCount(pAbsolute);
    CItemIdList parent = CShellPidl::DupFirstItems(pAbsolute, nItems - 1);
    node.parentFolder = BindToAbsolute(nameSpace, parent.Get());
    const uint8_t* pLast = pAbsolute;
    for (size_t n = 0; n + 1 < nItems; ++n)
        pLast = CShellPidl::SkipItemId(pLast);
    node.relativeId = CShellPidl::DupFirstItemId(pLast);
    node.strPath = strPath;
    node.strText = strPath.substr(strPath.rfind('/') + 1);
    return node;
}
