#pragma once
// The records the browser panes keep per tree item and per list row. Both begin with the folder
// that holds the object and the object's relative list, so that either can name an object to the
// other pane (HINT_OPEN_ITEM passes a ShellItemRef). HINT_FOLDER_SELECTED passes the selected
// tree item's ShellNodeData (const): bind its folder with
//     node.parentFolder->BindToObject(node.relativeId.Get())
// and its path, when it has one, is node.strPath.
#include "browser/CItemIdList.h"
#include "browser/CShellFolder.h"

#include <cstdint>
#include <string>

struct ShellItemRef {
    CShellFolderRef parentFolder;   // the folder that holds the object (shared handle)
    CItemIdList relativeId;         // the object inside parentFolder: one item and terminator
};

struct ShellNodeData : ShellItemRef {
    CItemIdList absoluteId;         // the object from the desktop down
    std::string strText;            // the shown name as bytes (what look-ups and Refresh compare)
    std::string strPath;            // the file-system path; empty for the desktop objects without one
    uint32_t dwAttributes = 0;      // SFGAO_* bits read when the item was made
};
