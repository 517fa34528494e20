/*
 * Decides from plain values where a drag scrolls the tree, which command a drop becomes, and
 * whether a folder lands on or inside itself. Nothing is kept between calls, so each answer
 * depends on the arguments alone.
 */
#include "browser/TreeDropRules.h"

EDragScroll DragScrollZone(int y, int nRowHeight, int nBottom)
{
    // Both zones include their edges: with rows of 16 and a bottom of 200, y 0 to 16 scrolls up
    // and 184 to 200 down. Where the zones overlap in a very low window, up wins.
    if (y >= 0 && y <= nRowHeight)
        return EDragScroll::LINE_UP;
    if (y >= nBottom - nRowHeight && y <= nBottom)
        return EDragScroll::LINE_DOWN;
    return EDragScroll::NONE;
}

EDropCommand LeftDropCommand(const std::string& strDropText)
{
    if (!strDropText.empty() && strDropText[0] == 'F')
        return EDropCommand::COPY;
    return EDropCommand::FILE_TYPES_TO_TREE;
}

EDropCommand DropMenuCommand(int nMenuId, const std::string& strDropText)
{
    switch (nMenuId) {
    case ID_DROP_ADD_FILE_TYPES:
        // One menu item serves both kinds of drop text: "F..." gives COPY, anything else, even an
        // empty text, FILE_TYPES.
        return !strDropText.empty() && strDropText[0] == 'F' ? EDropCommand::COPY : EDropCommand::FILE_TYPES;
    case ID_DROP_ADD_DEFAULT:
        return EDropCommand::DEFAULT;
    case ID_DROP_ADD_ALL_DEFAULTS:
        return EDropCommand::ALL_TYPES_DEFAULT;
    default:
        return EDropCommand::NONE;
    }
}

const char* BrowserMenuText(int nMenuId)
{
    switch (nMenuId) {
    case ID_DROP_ADD_FILE_TYPES:
        return "Add File Types";
    case ID_DROP_ADD_DEFAULT:
        return "Add Default File Configuration";
    case ID_DROP_ADD_ALL_DEFAULTS:
        return "Add *.* with defaults";
    case ID_TREE_DELETE_SETUP:
        return "Delete Folder Setup";
    case ID_LIST_DELETE_SETUP:
        return "Delete Folder/File Setup";
    default:
        return "";
    }
}

EFolderDropWarning FolderDropWarning(const std::string& strDragged, const std::string& strTarget)
{
    if (strDragged.empty() || strTarget.empty())
        return EFolderDropWarning::NONE;
    if (strTarget == strDragged)
        return EFolderDropWarning::SAME_FOLDER;
    // The root already ends in "/", so the byte after the prefix is no separator there: in "/a" it
    // is 'a'.
    const bool bRoot = strDragged == "/";
    // The separator test keeps siblings apart: "/a/b" dragged to "/a/bc" finds 'c' and gives NONE.
    // The size test comes first, so the index stays in range.
    if (strTarget.size() > strDragged.size() && strTarget.compare(0, strDragged.size(), strDragged) == 0 &&
        (bRoot || strTarget[strDragged.size()] == '/'))
        return EFolderDropWarning::SUB_FOLDER;
    return EFolderDropWarning::NONE;
}

std::string SubFolderDropWarningText(const std::string& strTarget)
{
    return "Warning you are trying to copy into a sub folder of the same directory: " + strTarget;
}
